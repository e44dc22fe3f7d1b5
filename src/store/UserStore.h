#pragma once
// The user profiles of users.dat. The store owns them: frames ask it for names and profiles and
// hand it whole changes, each of which starts from the file as it is now and ends with it
// written, and listen to changed().

#include "FileIdentity.h"
#include "RecordFile.h"
#include "Records.h"
#include "UserNameMatcher.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class Backups;

class UserStore : public QObject {
    Q_OBJECT
public:
    // A store that only reads (the command-line export) opens its file read-only, so a file the
    // person may not write can still be read.
    explicit UserStore(QString path, RecordFile::Access access = RecordFile::Access::ReadWrite,
                       QObject* parent = nullptr);

    QString path() const { return m_path; }

    // Where a change that takes profiles out keeps the file first (Backups); none: nowhere.
    void setBackups(Backups* backups) { m_backups = backups; }

    // Reads the file when another program changed it since it was last read or written. A missing
    // file leaves the profiles as they were. A failure throws FileError, and until a read succeeds
    // every change is refused with that error, so profiles that could not be read are never
    // written over.
    void refresh();

    // Every display name once (letter case ignored, as a list box looks up: the first spelling
    // stands), in file order.
    QStringList displayNames() const;
    // The index of each display name's first profile, in the order of displayNames(): one per
    // person, a name listed twice being one person.
    QList<int> people() const;
    int count() const { return static_cast<int>(m_records.size()); }
    // Index of the first profile of that display name, or -1.
    int find(const QString& displayName) const;
    const TUserRecord& at(int index) const { return m_records.at(static_cast<std::size_t>(index)); }
    std::optional<TUserRecord> profile(const QString& displayName) const;
    // The rule that picks a profile's day records: its display name as stored bytes.
    UserNameMatcher recordsMatcher(int index) const;

    // Counts a stored day record in the first profile of that name, in memory only: the count
    // reaches the file with the next change of the profiles.
    void countRecord(const QString& displayName);
    // Counts day records stored at once (an import) in the first profile of each display name,
    // as a whole change written to the file.
    void countRecords(const QList<QPair<QString, qint64>>& counts);

    // Whole changes. Each reads the file first if it changed, applies the change to what it
    // holds now, writes it and announces it; a failure throws FileError with the file as it was.
    void addProfile(const QString& firstName, const QString& lastName, std::uint8_t gender, double birthDate);
    // Removes every profile of that display name (a-z compared as A-Z). A name without a blank
    // names no profile: nothing is written.
    // This and replaceProfile(), when they take a profile out, keep the file in a snapshot
    // first; one that can't be written refuses the change with its FileError.
    void removeProfile(const QString& displayName);
    // Every profile of the old display name out, the new one in at the end, in one write.
    void replaceProfile(const QString& oldDisplayName, const QString& firstName, const QString& lastName,
                        std::uint8_t gender, double birthDate);
    // The same, with another file of the data folder, `writtenFirst` (its name in the folder),
    // written under the same folder lock just before users.dat: `writeFirst` runs once the
    // profiles are read and changed in memory (and the snapshot holding both files is kept), and
    // when it throws users.dat is not written. When the write of users.dat fails after it,
    // `undoFirst` runs before the error propagates.
    void replaceProfile(const QString& oldDisplayName, const QString& firstName, const QString& lastName,
                        std::uint8_t gender, double birthDate, const QString& writtenFirst,
                        const std::function<void()>& writeFirst, const std::function<void()>& undoFirst);

signals:
    void changed();

private:
    // Reads the file first if it changed, applies the change, writes it; a failed write leaves
    // the profiles as they were.
    // `apply` gives whether it took a profile out: then, with a cause, a snapshot comes first,
    // holding the file `writeFirst` replaces too.
    void change(const std::function<bool(TUsers&)>& apply, const QString& cause = QString(),
                const QString& writtenFirst = QString(), const std::function<void()>& writeFirst = {},
                const std::function<void()>& undoFirst = {});
    void write();
    static TUserRecord makeProfile(const QString& firstName, const QString& lastName, std::uint8_t gender,
                                   double birthDate);
    bool removeFromMemory(const QString& displayName); // gives whether a profile went

    QString m_path;
    TUsers m_records;
    RecordFile::Access m_access;
    FileIdentity m_identity; // the file m_records mirror
    Backups* m_backups = nullptr;
};
