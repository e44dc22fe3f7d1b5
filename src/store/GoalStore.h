#pragma once
// goals.ini: each person's goal and reminder, in a section named by the person's display name.
// The file is read whole on refresh() and kept; each change reads it again under the folder
// lock, sets its keys and replaces it (IniFile, FileSave), so a goal another program set for
// someone else stays.
//
//   [Ann Lee]
//   GoalWeight=72.0          kg; missing or empty: the computed ideal weight is the goal
//   GoalDate=2027-03-03      optional
//   GoalSet=2026-12-17       the day the goal was set: the side it is reached from is taken there
//   RemindAfterDays=3        0 or missing: no reminder
//   LastReminder=2026-12-17  the day the last reminder was shown

#include "FileIdentity.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>

#include <cmath>

struct PersonGoal {
    double weight = NAN; // NaN: none chosen, the person's ideal weight stands
    QDate date;          // by when, if the person said
    QDate set;           // when the goal was chosen
    int remindAfterDays = 0;
    QDate lastReminder;

    bool hasWeight() const { return std::isfinite(weight); }
};

class GoalStore : public QObject {
    Q_OBJECT
public:
    explicit GoalStore(QString path, QObject* parent = nullptr);

    QString path() const { return m_path; }

    // Reads the file when it changed since it was last read or written; a missing file holds
    // no goals. A file that can't be read throws FileError and leaves the goals as they were.
    void refresh();

    // The goal of a display name (letter case ignored); a default one when none is stored.
    PersonGoal goalOf(const QString& displayName) const;

    // Whole changes: the file as it is now, this person's keys set, written in one replace.
    // A name or value the file can't hold, or a failed write, throws FileError with the file
    // as it was.
    void setGoal(const QString& displayName, const PersonGoal& goal);
    void setLastReminder(const QString& displayName, const QDate& day);
    // A renamed person keeps their goal and reminder: stored under the new name, the old name's
    // keys emptied, in one replace. Nothing is written when the old name has none.
    void moveGoal(const QString& oldName, const QString& newName);

    static constexpr int MaxRemindAfterDays = 365;

signals:
    void changed();

private:
    void write(const QString& displayName, const PersonGoal& goal);
    void readFile();

    QString m_path;
    QHash<QString, PersonGoal> m_goals; // by case-folded name
    FileIdentity m_identity;
    bool m_read = false;
};
