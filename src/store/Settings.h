#pragma once
// zelvora.ini: the current user and the three input histories.

#include "IniFile.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <exception>
#include <future>
#include <memory>

class CurrentUser;
class FolderLock;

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

    QString path() const { return m_path; }

    // Sets the current user from the file (a missing or empty value leaves it as it was) and
    // gives the input histories. Throws FileError when the file is no plain file or too large to
    // be one; nothing is set then. A file without read permission reads as none.
    InputHistories read(CurrentUser& currentUser) const;
    // Waits for the next flush.
    void writeCurrentUser(const QString& text);
    // Comes with a stored day record, not a keystroke: written at once, with anything waiting,
    // and on the disk when it returns.
    // Each history written is the file's own, oldest first, followed by each given text it
    // doesn't hold yet (compared as the input boxes compare), so a value another program added
    // since the start stays. Gives the histories written. Throws FileError: "Unable to write
    // to <path>" for a text the file can't hold, the read's error for a file that can't be
    // read, which is then left as it is, and "Unable to write to <path>: <reason>" for a write
    // that fails.
    InputHistories writeInputHistory(const QStringList& heights, const QStringList& weights,
                                     const QStringList& calories);

    // writeInputHistory() around other work on the data folder, the day record that the
    // histories come with: the folder is locked, the histories merged and the new file written
    // and on its way to the disk while that work goes on (the other work's own lock of the
    // folder goes through at once), and commit() puts the file in place. Beginning never throws:
    // what it meets is thrown by commit(). Dropping the write uncommitted leaves the file as it
    // was and lets the folder go.
    class HistoryWrite {
    public:
        ~HistoryWrite();
        // Gives the histories written; throws as writeInputHistory().
        InputHistories commit();

    private:
        friend class Settings;
        explicit HistoryWrite(Settings& settings);
        Settings& m_settings;
        std::unique_ptr<FolderLock> m_lock;
        IniFile::Replacement m_replacement;
        InputHistories m_written;
        std::exception_ptr m_error;
    };
    // The histories' file is in place, whole, when commit() returns; the folder's sync that
    // makes the rename durable goes on meanwhile. This waits for it, and throws its failure as
    // "Unable to write to <path>: <reason>"; the next write (and the end of the program) waits
    // for it too.
    void finishWriting();

    std::unique_ptr<HistoryWrite> beginInputHistory(const QStringList& heights, const QStringList& weights,
                                                    const QStringList& calories);

    // Keeps the value for the next flush; a later value of the same key replaces it. A value the
    // file can't hold on one line is refused at once with FileError "Unable to write to <path>".
    void set(const QString& section, const QString& key, const QString& value);

    bool isEmpty() const { return m_entries.isEmpty(); }

    // Writes every waiting value in one replace of the file. A failure throws FileError (as
    // writeInputHistory), leaves the old file whole and keeps the values for the next flush.
    void flush();

    // Forgets the waiting values unwritten.
    void discard() { m_entries.clear(); }

signals:
    // After each set(): a value waits, so that the user interface can arrange a flush.
    void pending();
    // The file now holds the values written (the waiting ones, the histories).
    void changed();

private:
    QString m_path;
    QList<IniFile::Entry> m_entries;
    std::future<int> m_folderSync; // the last history write's, until taken up
};
