/*
 * Finds the people whose newest day record is too old and names them in one message. A timer
 * started by the constructor runs check(), which refreshes the three stores, has due() pick the
 * people, notes today in the goal store for each and only then passes the joined text to the
 * m_show callback. The first name stays in m_lastNamed, from which messageClicked() emits
 * inputRequested.
 */
#include "Reminders.h"

#include "store/Clock.h"
#include "store/DayNumber.h"
#include "store/DayRecordStore.h"
#include "store/FileError.h"
#include "store/GoalStore.h"
#include "store/Records.h"
#include "store/UserStore.h"

#include <QTimer>

#include <cmath>

Reminders::Reminders(UserStore& users, DayRecordStore& days, GoalStore& goals,
                     std::function<void(const QString&, const QString&)> show, QObject* parent)
    : QObject(parent)
    , m_users(users)
    , m_days(days)
    , m_goals(goals)
    , m_show(std::move(show))
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(CheckIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &Reminders::check);
    m_timer->start();
}

QList<Reminders::Due> Reminders::due(const UserStore& users, const DayRecordStore& days, const GoalStore& goals,
                                     const QDate& today)
{
    QList<Due> out;
    for (const int i : users.people()) {
        const QString name = displayName(users.at(i));
        const PersonGoal goal = goals.goalOf(name);
        // A limit of 0 or less means no reminder is wanted; the date test keeps a second check on
        // the same day from naming the person again.
        if (goal.remindAfterDays <= 0 || goal.lastReminder == today)
            continue;
        // NaN stands for "no dated record yet". The largest day wins, so the records may come in
        // any order, and one without a valid day is passed over.
        double lastDay = NAN;
        days.forEachRecordOf(users.recordsMatcher(i), [&](const TDayRecord& record) {
            const double day = DayNumber::dayOf(record.RecordDate);
            if (!std::isnan(day) && (std::isnan(lastDay) || day > lastDay))
                lastDay = day;
        });
        if (std::isnan(lastDay))
            continue;
        const qint64 since = DayNumber::toDate(lastDay).daysTo(today);
        // With a limit of 3 and a last entry on the 10th, the person is due from the 13th on. An
        // entry dated after today gives a negative count and is never due.
        if (since >= goal.remindAfterDays)
            out.append({name, int(since)});
    }
    return out;
}

QString Reminders::text(const QList<Due>& due)
{
    QStringList lines;
    for (const Due& d : due)
        lines << (d.days == 1 ? tr("%1: no entry for 1 day").arg(d.name)
                              : tr("%1: no entry for %2 days").arg(d.name).arg(d.days));
    return lines.join(QLatin1Char('\n'));
}

bool Reminders::check()
{
    const QDate today = Clock::today();
    QList<Due> people;
    try {
        m_days.refresh();
        m_users.refresh();
        m_goals.refresh();
        people = due(m_users, m_days, m_goals, today);
        // Noted first: a file that can't take the day shows nothing rather than every hour.
        for (const Due& d : people)
            m_goals.setLastReminder(d.name, today);
    } catch (const FileError&) {
        // A reminder is no reason for a message box; the frames report the file when opened.
        return false;
    }
    if (people.isEmpty())
        return false;
    // Set only when a message goes out, so an empty or failed check leaves the earlier name for
    // messageClicked().
    m_lastNamed = people.first().name;
    m_show(tr("Zelvora"), text(people));
    return true;
}

void Reminders::messageClicked()
{
    if (!m_lastNamed.isEmpty())
        emit inputRequested(m_lastNamed);
}
