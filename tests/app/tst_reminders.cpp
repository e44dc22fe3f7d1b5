// "No entry for N days": who is due, at most once a day, and the click that opens the input
// frame with that person chosen.

#include "app/MainWindow.h"
#include "app/Reminders.h"
#include "measurements/DailyInputFrame.h"
#include "store/Clock.h"
#include "store/GoalStore.h"

#include "RecordingMessages.h"
#include "TempProgramFolder.h"
#include "TestRecords.h"

#include <QComboBox>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTest>

namespace {

// Every age in these tests is counted from this fixed date, both by entry() and by the clock the
// tests set, so the expected day counts hold whenever the tests run.
const QDate Today(2025, 6, 30);

// Joins one profile record per name into the content of users.dat. The first word becomes the
// first name and all the rest the last name, so "Ann Lee" gives "Ann" and "Lee".
QByteArray users(const QStringList& names)
{
    QByteArray out;
    for (const QString& name : names)
        out += TestRecords::bytes(TestRecords::profile(name.section(' ', 0, 0), name.section(' ', 1), 0, QDate(1980, 1, 1)));
    return out;
}

// One day record dated back from Today: daysAgo 10 gives 2025-06-20. Records are joined with +, so
// the order of the calls is their order in dbunit.dat.
QByteArray entry(const QString& user, int daysAgo)
{
    return TestRecords::bytes(TestRecords::day(user, Today.addDays(-daysAgo), 70, 180, 0));
}

// Claims a tray on any platform and collects the messages as "title: text" instead of showing
// them.
class Window : public MainWindow {
public:
    explicit Window(Stores& stores)
        : MainWindow(stores, false)
    {
    }
    QStringList messages;

protected:
    bool trayAvailable() const override { return true; }
    void showTrayMessage(const QString& title, const QString& text) override { messages << title + ": " + text; }
};

} // namespace

class TestReminders : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test, even one that stopped at a failed check, so a date set on the shared
    // clock does not leak into the next test.
    void cleanup() { Clock::setToday(QDate()); }

    void due_data()
    {
        QTest::addColumn<QByteArray>("goals");
        QTest::addColumn<QString>("text");
        // Ann's last entry is 3 days old (an older one after it in the file), Bob's 10, Cy has none.
        QTest::newRow("none asked") << QByteArray() << "";
        // The limit is inclusive: Ann's 3 days reach her 3, Bob's 10 fall short of his 11. Cy has
        // a limit but no entry to count from and is left out.
        QTest::newRow("due on the day")
            << QByteArray("[Ann Lee]\nRemindAfterDays=3\n[Bob Ray]\nRemindAfterDays=11\n[Cy Oak]\nRemindAfterDays=1\n")
            << "Ann Lee: no entry for 3 days";
        QTest::newRow("not yet") << QByteArray("[Ann Lee]\nRemindAfterDays=4\n") << "";
        // The section [bob ray] still finds Bob, and the text keeps the spelling "Bob Ray" rather
        // than that of goals.ini.
        QTest::newRow("several, one day")
            << QByteArray("[Ann Lee]\nRemindAfterDays=2\n[bob ray]\nRemindAfterDays=10\n")
            << "Ann Lee: no entry for 3 days\nBob Ray: no entry for 10 days";
        // Ann is over her limit but was reminded on Today itself; Bob's reminder is from the day
        // before, so he is due again.
        QTest::newRow("already reminded today")
            << QByteArray("[Ann Lee]\nRemindAfterDays=2\nLastReminder=2025-06-30\n[Bob Ray]\nRemindAfterDays=1\nLastReminder=2025-06-29\n")
            << "Bob Ray: no entry for 10 days";
    }
    void due()
    {
        QFETCH(QByteArray, goals);
        QFETCH(QString, text);
        TempProgramFolder folder;
        folder.write("users.dat", users({"Ann Lee", "Bob Ray", "Cy Oak"}));
        folder.write("dbunit.dat", entry("Ann Lee", 3) + entry("Bob Ray", 10) + entry("Ann Lee", 20));
        folder.write("goals.ini", goals);
        Stores& stores = folder.stores();
        // due() is called directly here, so the test refreshes the stores itself; atMostOnceADay()
        // leaves that to check().
        stores.users.refresh();
        stores.days.refresh();
        stores.goals.refresh();
        QCOMPARE(Reminders::text(Reminders::due(stores.users, stores.days, stores.goals, Today)), text);
    }

    void atMostOnceADay()
    {
        TempProgramFolder folder;
        folder.write("users.dat", users({"Ann Lee"}));
        folder.write("dbunit.dat", entry("Ann Lee", 1));
        folder.write("goals.ini", "[Ann Lee]\nRemindAfterDays=1\n");
        Stores& stores = folder.stores();
        QStringList shown;
        Reminders reminders(stores.users, stores.days, stores.goals,
                            [&](const QString& title, const QString& text) { shown << title + ": " + text; });
        Clock::setToday(Today);
        QVERIFY(reminders.check());
        QVERIFY(!reminders.check());
        // Another program (a restart) sees the day noted.
        GoalStore again(folder.file("goals.ini"));
        again.refresh();
        QCOMPARE(again.goalOf("Ann Lee").lastReminder, Today);
        // The entry of 2025-06-29 is now two days old, so the second message also tests the
        // plural.
        Clock::setToday(Today.addDays(1));
        QVERIFY(reminders.check());
        QCOMPARE(shown, (QStringList{"Zelvora: Ann Lee: no entry for 1 day", "Zelvora: Ann Lee: no entry for 2 days"}));
    }

    void clickOpensTheInputWithThePerson()
    {
        RecordingMessages messages;
        TempProgramFolder folder;
        folder.write("users.dat", users({"Ann Lee", "Bob Ray"}));
        folder.write("dbunit.dat", entry("Ann Lee", 1) + entry("Bob Ray", 5));
        folder.write("goals.ini", "[Bob Ray]\nRemindAfterDays=4\n");
        Clock::setToday(Today);
        Stores& stores = folder.stores();
        // Ann is current and has no reminder, so Bob in the input frame at the end can only come
        // from the click.
        stores.currentUser.setName("Ann Lee");
        Window w(stores);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.showPage(MainWindow::Page::Trend);
        w.hideToTray();

        auto* reminders = w.findChild<Reminders*>();
        QVERIFY(reminders);
        QVERIFY(reminders->check());
        QCOMPARE(w.messages, QStringList{"Zelvora: Bob Ray: no entry for 5 days"});
        emit w.findChild<QSystemTrayIcon*>()->messageClicked();
        QTRY_VERIFY(w.isVisible());
        // The cast gives null when another page is in front, so the next check is the one that
        // proves the page changed.
        auto* input = qobject_cast<DailyInputFrame*>(w.findChild<QStackedWidget*>("contentArea")->currentWidget());
        QVERIFY(input);
        QCOMPARE(input->userBox->currentText(), QStringLiteral("Bob Ray"));
    }
};

QTEST_MAIN(TestReminders)
#include "tst_reminders.moc"
