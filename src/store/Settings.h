#pragma once
// zelvora.ini: the current user and the three input histories.

#include "IniFile.h"
#include "SerialQueue.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <future>
#include <mutex>

class CurrentUser;

struct InputHistories {
    QStringList heights;
    QStringList weights;
    QStringList calories;

    bool isEmpty() const { return heights.isEmpty() && weights.isEmpty() && calories.isEmpty(); }
};

// The user box writes at every keystroke, and the file on disk only matters to the next start,
// so writes wait here and reach the file together in one safe replace: on a flush, which the
// user interface asks for in the background when typing has paused, and at exit.
//
// The texts an "Ok" adds to the input histories must reach the disk with its record, not at the
// next flush, and a safe replace of zelvora.ini costs three syncs of the disk. So they are
// appended to a journal beside the file (zelvora.ini-journal), synced right after the record
// without the window waiting for that, and wait with the other values for the next flush,
// which writes them into zelvora.ini and empties the journal (the flush at exit removes it).
// A start after a crash finds them in the journal.
//
// Another program may write the file too: a write keeps every line it doesn't set, the
// histories keep the values the file holds, and a file that can't be read is never written.
class Settings : public QObject {
    Q_OBJECT
public:
    // The texts one "Ok" adds to the input histories, on their way to the disk with its record.
    class HistoryAddition {
    public:
        HistoryAddition(const HistoryAddition&) = delete;
        HistoryAddition& operator=(const HistoryAddition&) = delete;
        // Without commit(), the record was not stored: the journal is cut back to where it was.
        ~HistoryAddition();

        // Once the record is on the disk: the texts' sync is started on the writer thread, and
        // they wait for the next flush.
        // A journal that can't be written (a full disk, a folder in its place) leaves them
        // waiting in memory only, for the flush that follows, which reports its own failure:
        // a second message for one "Ok" would only name a file nobody knows. A text the file
        // can't hold is not kept, and arrives as writeFailed().
        void commit();

    private:
        friend class Settings;
        HistoryAddition(Settings& settings, InputHistories texts);

        Settings* m_settings;
        InputHistories m_texts;
        int m_fd = -1;
        qint64 m_sizeBefore = -1; // the journal's size before this addition's lines
        QString m_refusal;        // the text writeFailed() will give
    };

    explicit Settings(QString path, QObject* parent = nullptr);
    ~Settings() override; // waits for the values still being written

    QString path() const { return m_path; }
    QString journalPath() const { return m_journalPath; }

    // Sets the current user from the file (a missing or empty value leaves it as it was) and
    // gives the input histories, with the texts a journal left by an earlier run holds (they
    // then wait for the next flush). Throws FileError when the file is no plain file or too
    // large to be one; nothing is set then. A file without read permission reads as none.
    InputHistories read(CurrentUser& currentUser);
    // Waits for the next flush.
    void writeCurrentUser(const QString& text);

    // Made before the record of an "Ok" is stored, with the texts new to its boxes: they are
    // written to the journal now, started on their way to the disk, and synced on the writer
    // thread once the record is stored (waitForWrites() waits for that too).
    HistoryAddition addInputHistory(const QStringList& heights, const QStringList& weights,
                                    const QStringList& calories);
    // Adds the texts and writes them at once, with anything waiting. Each history written is
    // the file's own, oldest first, followed by each text it doesn't hold yet (compared as the
    // input boxes compare), so a value another program added since the start stays. Gives the
    // histories written. Throws FileError as flush(), the texts then waiting.
    InputHistories writeInputHistory(const QStringList& heights, const QStringList& weights,
                                     const QStringList& calories);
    void waitForWrites() const;

    // Keeps the value for the next flush; a later value of the same key replaces it. A value the
    // file can't hold on one line is refused at once with FileError "Unable to write to <path>".
    void set(const QString& section, const QString& key, const QString& value);

    // Whether no value waits for a flush.
    bool isEmpty() const { return m_entries.isEmpty() && m_history.isEmpty(); }

    // Writes every waiting value in one replace of the file. A failure throws FileError:
    // "Unable to write to <path>" for a text the file can't hold, the read's error for a file
    // that can't be read, which is then left as it is, and "Unable to write to <path>: <reason>"
    // for a write that fails. The old file then stays whole and the values wait for the next flush.
    void flush();
    // As flush(), on a thread of its own, so that the window never waits for the file's syncs.
    // Writes run one after another in the order given; one that fails arrives as writeFailed(),
    // and its values wait again for the next flush (unless a newer value came since).
    void flushInBackground();

signals:
    // After each waiting value: the user interface arranges a flush.
    void pending();
    // The file now holds the values written.
    void changed();
    // A write that could not report to its caller failed, with the text flush() would throw.
    void writeFailed(const QString& text);

private:
    InputHistories writeWaiting();
    void keepWaiting(const QList<IniFile::Entry>& entries, const InputHistories& history);
    void removeJournal();
    void emptyJournal();

    QString m_path;
    QString m_journalPath;
    QList<IniFile::Entry> m_entries;
    InputHistories m_history;      // texts added since the last write, each in the journal too
    // Held while lines go into the journal and while a write removes it, which it does only
    // when no line came since the write took its texts.
    std::mutex m_journalMutex;
    quint64 m_journalAdditions = 0;
    SerialQueue m_writes;
    std::shared_future<void> m_lastWrite;
};
