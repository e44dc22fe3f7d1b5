// goals.ini: each person's goal and reminder, kept beside the other data files; and the
// autostart entry that keeps reminders coming.
#include "store/Autostart.h"
#include "store/FileError.h"
#include "store/GoalStore.h"

#include "TempProgramFolder.h"

#include <QSignalSpy>
#include <QtTest>

// Checks that goals survive the trip through goals.ini, that figures edited by hand are brought
// into range, and that the autostart entry is written and removed. Goals are set through one
// GoalStore and often read back through a second one on the same file, so the answer comes from
// the file and not from memory. The autostart test stands apart and works in a configuration
// folder of its own.
class tst_goalstore : public QObject {
    Q_OBJECT
private slots:
    void roundTripThroughTheFile()
    {
        TempProgramFolder folder;
        GoalStore& goals = folder.stores().goals;
        goals.refresh();
        QVERIFY(!goals.goalOf("Ann Lee").hasWeight());

        QSignalSpy changed(&goals, &GoalStore::changed);
        goals.setGoal("Ann Lee", {72.5, QDate(2027, 3, 3), QDate(2026, 12, 17), 3, {}});
        goals.setGoal("Bob Ray", {90, {}, QDate(2026, 1, 2), 0, {}});
        QCOMPARE(changed.count(), 2);
        // The bytes are fixed exactly: a section per person in the order they were set, CRLF line
        // ends, an empty value for a date that isn't set, and a blank line between sections but
        // none after the last.
        QCOMPARE(folder.read("goals.ini"),
                 QByteArray("[Ann Lee]\r\nGoalWeight=72.5\r\nGoalDate=2027-03-03\r\nGoalSet=2026-12-17\r\n"
                            "RemindAfterDays=3\r\nLastReminder=\r\n\r\n"
                            "[Bob Ray]\r\nGoalWeight=90\r\nGoalDate=\r\nGoalSet=2026-01-02\r\n"
                            "RemindAfterDays=0\r\nLastReminder=\r\n"));

        GoalStore again(folder.file("goals.ini"));
        again.refresh();
        // Names are matched without regard to case.
        const PersonGoal ann = again.goalOf("ANN LEE");
        QCOMPARE(ann.weight, 72.5);
        QCOMPARE(ann.date, QDate(2027, 3, 3));
        QCOMPARE(ann.set, QDate(2026, 12, 17));
        QCOMPARE(ann.remindAfterDays, 3);
        QVERIFY(!again.goalOf("Bob Ray").date.isValid());

        // Clearing the weight leaves the ideal weight as the goal.
        goals.setGoal("Ann Lee", {});
        again.refresh();
        QVERIFY(!again.goalOf("Ann Lee").hasWeight());
        QCOMPARE(again.goalOf("Bob Ray").weight, 90.0);
    }

    void anotherProgramsGoalStays()
    {
        TempProgramFolder folder;
        GoalStore mine(folder.file("goals.ini"));
        GoalStore theirs(folder.file("goals.ini"));
        mine.refresh();
        theirs.setGoal("Bob Ray", {80, {}, {}, 0, {}});
        // The store called mine read the folder before the other goal was written. Its own change
        // has to start from the file as it is now, or it would write that goal away.
        mine.setGoal("Ann Lee", {60, {}, {}, 0, {}});
        QCOMPARE(mine.goalOf("Bob Ray").weight, 80.0);
        theirs.refresh();
        QCOMPARE(theirs.goalOf("Ann Lee").weight, 60.0);
    }

    // An unusable weight counts as no weight, given here as NaN. Reminder days are held between 0
    // and MaxRemindAfterDays, so -4 becomes 0 and 99999 becomes the maximum.
    void handEditedFigures_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<double>("weight");
        QTest::addColumn<int>("remindAfterDays");
        QTest::newRow("keys in any case, spaces") << QByteArray("[ann lee]\ngoalweight = 71\nremindafterdays=2\n") << 71.0 << 2;
        QTest::newRow("no body weighs that") << QByteArray("[Ann Lee]\nGoalWeight=1e308\nRemindAfterDays=-4\n") << double(NAN) << 0;
        QTest::newRow("not a number") << QByteArray("[Ann Lee]\nGoalWeight=seventy\nRemindAfterDays=99999\n")
                                      << double(NAN) << int(GoalStore::MaxRemindAfterDays);
    }
    void handEditedFigures()
    {
        QFETCH(QByteArray, file);
        QFETCH(double, weight);
        QFETCH(int, remindAfterDays);
        TempProgramFolder folder;
        folder.write("goals.ini", file);
        GoalStore& goals = folder.stores().goals;
        goals.refresh();
        const PersonGoal goal = goals.goalOf("Ann Lee");
        // NaN is not equal even to itself, so a missing weight is tested with hasWeight instead of
        // a comparison.
        QVERIFY(std::isnan(weight) ? !goal.hasWeight() : goal.weight == weight);
        QCOMPARE(goal.remindAfterDays, remindAfterDays);
    }

    void refusedNameLeavesTheFile()
    {
        TempProgramFolder folder;
        GoalStore& goals = folder.stores().goals;
        goals.setGoal("Ann Lee", {72, {}, {}, 0, {}});
        const QByteArray before = folder.read("goals.ini");
        // A ] inside the name would end the section header early, so the name is refused before
        // anything is written.
        QVERIFY_THROWS_EXCEPTION(FileError, goals.setGoal("Odd]Name", {70, {}, {}, 0, {}}));
        QCOMPARE(folder.read("goals.ini"), before);
    }

    void autostartEntryComesAndGoes()
    {
        QTemporaryDir config;
        // Points the entry at a temporary folder, which keeps the test away from the autostart
        // folder of whoever runs it.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        const QString path = config.path() + "/autostart/zelvora.desktop";
        QCOMPARE(Autostart::entryPath(), path);
        QVERIFY(!Autostart::isOn());
        Autostart::setOn(true, "/opt/My Apps/zelvora");
        QVERIFY(Autostart::isOn());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.startsWith("[Desktop Entry]\n"));
        // A path with a space has to be quoted in the Exec line, or it would be split into two
        // arguments. The plain path below stays unquoted.
        QVERIFY(text.contains("\nExec=\"/opt/My Apps/zelvora\" --tray\n"));
        QVERIFY(Autostart::entry("/usr/bin/zelvora").contains("\nExec=/usr/bin/zelvora --tray\n"));
        Autostart::setOn(false, QString());
        QVERIFY(!QFile::exists(path));
        // A relative XDG_CONFIG_HOME is ignored.
        qputenv("XDG_CONFIG_HOME", "relative");
        QCOMPARE(Autostart::entryPath(), QDir::homePath() + "/.config/autostart/zelvora.desktop");
        // The environment is shared by the whole process, so the variable doesn't outlive the
        // test.
        qunsetenv("XDG_CONFIG_HOME");
    }
};

QTEST_GUILESS_MAIN(tst_goalstore)
#include "tst_goalstore.moc"
