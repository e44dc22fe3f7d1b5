#pragma once
// zelvora.ini: the current user and the three input histories.

#include "IniFile.h"
#include "SerialQueue.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <future>

class CurrentUser;

struct InputHistories {
    QStringList heights;
    QStringList weights;
    QStringList calories;
};

// The user box writes at every keystroke, and the file on disk only matters to the next start,
// so writes wait here and reach the file together in one safe replace: on flush(), which the
// user interface calls when typing has paused and at exit.
//
// Another program may write the file too: a write keeps every line it doesn't set, the
// histories keep the values the file holds, and a file that can't be read is never written.
class Settings : public QObject {
    Q_OBJECT
public:
    explicit Settings(QString path, QObject* parent = nullptr);
    ~Settings() override; // waits for the histories still being written

    QString path() const { return m_path; }

    // Sets the current user from the file (a missing or empty value leaves it as it was) and
    // gives the input histories. Throws FileError when the file is no plain file or too large to
    // be one; nothing is set then. A file without read permission reads as none.
    InputHistories read(CurrentUser& currentUser) const;
    // Waits for the next flush.
    void writeCurrentUser(const QString& text);
    // Comes with a stored day record, not a keystroke: written at once, with anything waiting.
    // Each history written is the file's own, oldest first, followed by each given text it
    // doesn't hold yet (compared as the input boxes compare), so a value another program added
    // since the start stays. Gives the histories written. Throws FileError: "Unable to write
    // to <path>" for a text the file can't hold, the read's error for a file that can't be
    // read, which is then left as it is, and "Unable to write to <path>: <reason>" for a write
    // that fails.
    InputHistories writeInputHistory(const QStringList& heights, const QStringList& weights,
                                     const QStringList& calories);
    // As writeInputHistory, on a thread of its own: "Ok" waits for its record to reach the disk,
    // not for a second file's syncs. The file is still replaced whole and synced, so a power cut
    // brings back the previous histories or these, never a cut file. Writes run one after another
    // in the order given. A text the file can't hold is refused here at once; anything else that
    // fails arrives as writeFailed(), and the values waiting for flush() that went with it wait again.
    void writeInputHistoryInBackground(const QStringList& heights, const QStringList& weights,
                                       const QStringList& calories);
    void waitForWrites() const;

    // Keeps the value for the next flush; a later value of the same key replaces it. A value the
    // file can't hold on one line is refused at once with FileError "Unable to write to <path>".
    void set(const QString& section, const QString& key, const QString& value);

    bool isEmpty() const { return m_entries.isEmpty(); }

    // Writes every waiting value in one replace of the file. A failure throws FileError (as
    // writeInputHistory), leaves the old file whole and keeps the values for the next flush.
    void flush();

signals:
    // After each set(): a value waits, so that the user interface can arrange a flush.
    void pending();
    // The file now holds the values written (the waiting ones, the histories).
    void changed();
    // A write in the background failed, with the text writeInputHistory would have thrown.
    void writeFailed(const QString& text);

private:
    QString m_path;
    QList<IniFile::Entry> m_entries;
    SerialQueue m_writes;
    std::shared_future<void> m_lastWrite;
};
