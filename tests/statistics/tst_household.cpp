// The household frame on data files in a fresh program folder: a row per person with the
// trend's figures, their marks and colours, and a double click that asks for a person's trend.
#include "TempProgramFolder.h"
#include "TestRecords.h"
#include "statistics/HouseholdFrame.h"
#include "store/Clock.h"
#include "store/DayNumber.h"
#include "store/Stores.h"
#include "ui/FrameStyle.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

namespace {

const QDate Today(2025, 6, 30);

QByteArray record(const QString& user, const QDate& date, double weight, double idealWeight = 65)
{
    TDayRecord r = TestRecords::day(user, date, weight, 180, 0);
    r.IWeight = idealWeight;
    return TestRecords::bytes(r);
}

// `days` daily weights changing by `perDay`, the last `lastAgo` days before Today.
QByteArray series(const QString& user, double from, double perDay, int days, int lastAgo = 0)
{
    QByteArray out;
    for (int i = 0; i < days; ++i)
        out += record(user, Today.addDays(-lastAgo - (days - 1 - i)), from + perDay * i);
    return out;
}

QByteArray users(const QStringList& names)
{
    QByteArray out;
    for (const QString& name : names)
        out += TestRecords::bytes(TestRecords::profile(name.section(' ', 0, 0), name.section(' ', 1), 0, QDate(1980, 1, 1)));
    return out;
}

QString text(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

QColor colour(const QTableWidget* table, int row, int column)
{
    return table->item(row, column)->foreground().color();
}

} // namespace

class tst_household : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Clock::setToday(QDate()); }

    void rowsPerPerson()
    {
        TempProgramFolder folder;
        folder.write("users.dat", users({"Ann Lee", "Bob Ray", "Cy Oak", "Dee Fox", "ann lee"}));
        // Ann loses 0.1 kg a day toward 72; Bob gains toward his ideal weight 65 from above;
        // Cy has no records; Dee's last entry is ten days old and she holds steady.
        folder.write("dbunit.dat", series("Ann Lee", 80, -0.1, 61) + series("Bob Ray", 70, 0.1, 61)
                                       + series("Dee Fox", 60, 0, 61, 10));
        folder.write("goals.ini", "[Ann Lee]\nGoalWeight=72\n");
        Clock::setToday(Today);
        Stores& stores = folder.stores();
        HouseholdFrame frame(stores.users, stores.days, stores.goals);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.reloadOnShow();
        const QTableWidget* table = frame.table();

        // The second "ann lee" profile is the same person.
        QCOMPARE(table->rowCount(), 4);
        const auto row = [&](int r) {
            QStringList cells;
            for (int c = 0; c < HouseholdFrame::ColumnCount; ++c)
                cells << text(table, r, c);
            return cells.join(" | ");
        };
        // Over 30 days the settled trend moves as the weights: 3.0 kg; it stands 0.9 kg behind
        // them (74.898 for Ann), and its rate is 0.6975 kg a week.
        QCOMPARE(row(0), QString::fromUtf8("Ann Lee | 74.0 | 30 Jun 25 | \u25BC 3.0 | \u22120.7 | 72.0 | \u22122.9 | 0"));
        QCOMPARE(row(1), QString::fromUtf8("Bob Ray | 76.0 | 30 Jun 25 | \u25B2 3.0 | +0.7 | 65.0 (ideal) | \u221210.1 | 0"));
        QCOMPARE(row(2), QString("Cy Oak |  |  |  |  |  |  | "));
        QCOMPARE(row(3), QString::fromUtf8("Dee Fox | 60.0 | 20 Jun 25 | \u25CF 0.0 | 0.0 | 65.0 (ideal) | +5.0 | 10"));
        // Toward the goal is green, away red, steady white; an old entry is greyed.
        QCOMPARE(colour(table, 0, HouseholdFrame::Change), FrameStyle::goalGreen);
        QCOMPARE(colour(table, 1, HouseholdFrame::Change), FrameStyle::weightRed);
        QCOMPARE(colour(table, 3, HouseholdFrame::Change), FrameStyle::textOnNavy);
        QCOMPARE(colour(table, 0, HouseholdFrame::Days), FrameStyle::textOnNavy);
        QCOMPARE(colour(table, 3, HouseholdFrame::Days), FrameStyle::buttonFace);
        QVERIFY(!table->showGrid());
        // Every column shows whole in the frame.
        QVERIFY(table->horizontalHeader()->length() <= table->viewport()->width());
    }

    void reachedGoalSaysSo()
    {
        TempProgramFolder folder;
        folder.write("users.dat", users({"Ann Lee"}));
        // Down to 74 and back up to 77: 75 was reached on the way.
        folder.write("dbunit.dat", series("Ann Lee", 80, -0.1, 61, 30) + series("Ann Lee", 74, 0.1, 30));
        folder.write("goals.ini", "[Ann Lee]\nGoalWeight=75\n");
        Clock::setToday(Today);
        Stores& stores = folder.stores();
        HouseholdFrame frame(stores.users, stores.days, stores.goals);
        frame.reloadOnShow();
        QCOMPARE(text(frame.table(), 0, HouseholdFrame::Left), QStringLiteral("reached"));
        // Once the goal is reached, a gain shows red and a loss green.
        QCOMPARE(colour(frame.table(), 0, HouseholdFrame::Change), FrameStyle::weightRed);
    }

    // Shown again, the rows follow what changed since: a record, a goal, the day turning; with
    // nothing changed they are not made again.
    void rowsFollowChanges()
    {
        TempProgramFolder folder;
        folder.write("users.dat", users({"Ann Lee"}));
        folder.write("dbunit.dat", series("Ann Lee", 80, -0.1, 61));
        Clock::setToday(Today);
        Stores& stores = folder.stores();
        // As the program starts: the files read, then the frame made ahead; its rows are made
        // while the program waits, before it is first shown.
        stores.users.refresh();
        stores.days.refresh();
        HouseholdFrame frame(stores.users, stores.days, stores.goals);
        QTRY_COMPARE(frame.rows().size(), 1);
        frame.reloadOnShow();
        QCOMPARE(text(frame.table(), 0, HouseholdFrame::Days), QStringLiteral("0"));

        const QTableWidgetItem* shown = frame.table()->item(0, HouseholdFrame::Weight);
        frame.reloadOnShow();
        QCOMPARE(frame.table()->item(0, HouseholdFrame::Weight), shown);

        Clock::setToday(Today.addDays(2));
        frame.reloadOnShow();
        QCOMPARE(text(frame.table(), 0, HouseholdFrame::Days), QStringLiteral("2"));

        stores.days.add(QStringLiteral("Ann Lee"), 180, 71.5, 65, 20, 1050, 0, 0, DayNumber::fromDate(Today.addDays(2)));
        frame.reloadOnShow();
        QCOMPARE(text(frame.table(), 0, HouseholdFrame::Weight), QStringLiteral("71.5"));

        PersonGoal goal;
        goal.weight = 70;
        stores.goals.setGoal(QStringLiteral("Ann Lee"), goal);
        frame.reloadOnShow();
        QCOMPARE(text(frame.table(), 0, HouseholdFrame::Goal), QStringLiteral("70.0"));

        // Hidden, the frame makes them a moment after a change, not when it is next shown.
        stores.days.add(QStringLiteral("Ann Lee"), 180, 71.0, 65, 20, 1050, 0, 0, DayNumber::fromDate(Today.addDays(2)));
        QVERIFY(!frame.isVisible());
        QTRY_COMPARE(frame.rows().first().lastWeight, 71.0);
    }

    void doubleClickAsksForTheTrend()
    {
        TempProgramFolder folder;
        folder.write("users.dat", users({"Ann Lee", "Bob Ray"}));
        folder.write("dbunit.dat", series("Bob Ray", 70, 0.1, 3));
        Clock::setToday(Today);
        Stores& stores = folder.stores();
        HouseholdFrame frame(stores.users, stores.days, stores.goals);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.reloadOnShow();
        QSignalSpy asked(&frame, &HouseholdFrame::trendRequested);
        QTableWidget* table = frame.table();
        const QRect cell = table->visualRect(table->model()->index(1, HouseholdFrame::Weight));
        // A double click's first press comes as a click of its own.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.at(0).at(0).toString(), QStringLiteral("Bob Ray"));
        // Return on the marked row does the same.
        table->setFocus();
        table->selectRow(0);
        QTest::keyClick(table, Qt::Key_Return);
        QCOMPARE(asked.count(), 2);
        QCOMPARE(asked.at(1).at(0).toString(), QStringLiteral("Ann Lee"));
    }
};

QTEST_MAIN(tst_household)
#include "tst_household.moc"
