#pragma once
// zelvora.ini: the current user and the three input histories.

#include "IniFile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class CurrentUser;

struct InputHistories {
    QStringList heights;
    QStringList weights;
    QStringList calories;
};

// The user box writes at every keystroke, and the file on disk only matters to the next start,
// so writes wait here and reach the file together in one safe replace: on flush(), which the
// user interface calls when typing has paused and at exit.
class Settings {
public:
    explicit Settings(QString path);

    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    QString path() const { return m_path; }

    // Sets the current user from the file (a missing or empty value leaves it as it was) and
    // gives the input histories. Throws FileError when the file is no plain file or too large to
    // be one; nothing is set then.
    InputHistories read(CurrentUser& currentUser) const;
    // Waits for the next flush.
    void writeCurrentUser(const QString& text);
    // Comes with a stored day record, not a keystroke: written at once, with anything waiting.
    void writeInputHistory(const QStringList& heights, const QStringList& weights, const QStringList& calories);

    // Keeps the value for the next flush; a later value of the same key replaces it. A value the
    // file can't hold on one line is refused at once with FileError "Unable to write to <path>".
    void set(const QString& section, const QString& key, const QString& value);

    bool isEmpty() const { return m_entries.isEmpty(); }

    // Writes every waiting value in one replace of the file and forgets them, written or not: a
    // failure throws FileError "Unable to write to <path>" and leaves the old file whole.
    void flush();

    // Forgets the waiting values unwritten.
    void discard() { m_entries.clear(); }

    // Called after each set(), so that the user interface can arrange a flush.
    void setOnPending(std::function<void()> callback) { m_onPending = std::move(callback); }

private:
    QString m_path;
    QList<IniFile::Entry> m_entries;
    std::function<void()> m_onPending;
};
