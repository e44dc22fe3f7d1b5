#pragma once
// "No entry for N days" reminders: each person who asked for one (GoalStore::remindAfterDays)
// and whose last entry is that many days old or older is named in one tray message, at most
// once a day for each (GoalStore keeps the day of the last one, so a restart doesn't repeat it).
// A click on the message asks for the input frame with the first person named.

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class DayRecordStore;
class GoalStore;
class QTimer;
class UserStore;

class Reminders : public QObject {
    Q_OBJECT
public:
    struct Due {
        QString name;
        int days; // since the last entry
    };

    // `show` puts up the tray message (title, text).
    Reminders(UserStore& users, DayRecordStore& days, GoalStore& goals,
              std::function<void(const QString& title, const QString& text)> show, QObject* parent = nullptr);

    // The people due today, in the profiles' order: a reminder asked for, at least one entry,
    // the last one that many days ago or more, and no reminder shown today yet.
    static QList<Due> due(const UserStore& users, const DayRecordStore& days, const GoalStore& goals,
                          const QDate& today);

    // Looks now (the program runs this every hour and once soon after the start): shows the
    // message for the people due and notes the day for each. Gives whether it showed one.
    bool check();
    // The tray message was clicked.
    void messageClicked();

    // The text of a message: "Ann Lee: no entry for 3 days", a line each.
    static QString text(const QList<Due>& due);

    static constexpr int CheckIntervalMs = 60 * 60 * 1000;

signals:
    void inputRequested(const QString& userName);

private:
    UserStore& m_users;
    DayRecordStore& m_days;
    GoalStore& m_goals;
    std::function<void(const QString&, const QString&)> m_show;
    QTimer* m_timer;
    QString m_lastNamed; // the first person of the last message
};
