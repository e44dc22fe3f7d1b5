// The trend frame through its real widgets, on data files written into a fresh program folder:
// what each period puts on the chart, the empty period's text, the user box and the thinning.
#include "TempProgramFolder.h"
#include "TestRecords.h"
#include "store/Stores.h"
#include "statistics/TrendChartView.h"
#include "statistics/TrendFrame.h"
#include "store/Clock.h"
#include "store/DayNumber.h"
#include "store/Records.h"
#include "store/Settings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QDateTimeAxis>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QtTest>

#include <cstring>

namespace {

QByteArray dayRecord(const QString& user, const QDate& date, double weight, double idealWeight)
{
    TDayRecord r = TestRecords::day(user, date, weight, 180, 0);
    r.IWeight = idealWeight;
    return TestRecords::bytes(r);
}

QByteArray usersFile(const QStringList& displayNames)
{
    QByteArray bytes;
    for (const QString& name : displayNames) {
        bytes += TestRecords::bytes(TestRecords::profile(name.section(' ', 0, 0), name.section(' ', 1), 0,
                                                         QDate(1970, 1, 1)));
    }
    return bytes;
}

const QString Anna = QStringLiteral("Anna Smith");
const QString Bob = QStringLiteral("Bob Stone");
const QDate Today(2025, 6, 30);

// "weight ideal average" point counts, and whether the empty text shows.
QString drawn(const TrendFrame& frame)
{
    const TrendChartView* view = frame.chartView();
    return QStringLiteral("%1 %2 %3%4")
        .arg(view->weightSeries()->count())
        .arg(view->idealWeightSeries()->count())
        .arg(view->averageSeries()->count())
        .arg(view->emptyText()->isVisible() ? QStringLiteral(" empty") : QString());
}

} // namespace

class tst_trend_frame : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Clock::setToday(QDate()); }

    void periods_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("expected");
        // Anna: two records on 30 June, one on 20 June, 15 April, one with no weight on
        // 1 February, and 1 January of the year before; Bob's record is never drawn.
        QTest::newRow("Last 30 days") << "Last 30 days" << "3 3 2";
        QTest::newRow("Last 90 days") << "Last 90 days" << "4 4 3";
        QTest::newRow("Last year") << "Last year" << "4 5 3";
        QTest::newRow("Everything") << "Everything" << "5 6 4";
    }
    void periods()
    {
        QFETCH(QString, period);
        QFETCH(QString, expected);
        TempProgramFolder folder;
        folder.write("users.dat", usersFile({Anna, Bob}));
        folder.write("dbunit.dat", dayRecord(Anna, QDate(2025, 6, 30), 71, 65) + dayRecord(Bob, QDate(2025, 6, 29), 99, 70) +
                                       dayRecord("ANNA SMITH", QDate(2025, 6, 20), 72, 65) +
                                       dayRecord(Anna, QDate(2025, 4, 15), 74, 65) +
                                       dayRecord(Anna, QDate(2025, 2, 1), qQNaN(), 65) +
                                       dayRecord(Anna, QDate(2024, 1, 1), 80, 65) +
                                       dayRecord(Anna, QDate(2025, 6, 30), 70.5, 65));
        Clock::setToday(Today);
        folder.stores().currentUser.setName(Anna);

        Stores& stores = folder.stores();
        TrendFrame frame(stores.users, stores.days, stores.currentUser);
        frame.reloadOnShow();
        QCOMPARE(frame.userBox()->currentText(), Anna);
        frame.periodBox()->setCurrentText(period);
        QCOMPARE(frame.periodBox()->currentText(), period);
        QCOMPARE(drawn(frame), expected);
    }

    void emptyPeriodSaysSo()
    {
        TempProgramFolder folder;
        folder.write("users.dat", usersFile({Anna, Bob}));
        folder.write("dbunit.dat", dayRecord(Anna, QDate(2024, 1, 1), 80, 65));
        Clock::setToday(Today);
        folder.stores().currentUser.setName(Anna);

        Stores& stores = folder.stores();
        TrendFrame frame(stores.users, stores.days, stores.currentUser);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.reloadOnShow();
        QCOMPARE(drawn(frame), "0 0 0 empty");
        QCOMPARE(frame.chartView()->emptyText()->text(), QStringLiteral("No records in this period"));
        // Centred in the plot.
        const QRectF plot = frame.chartView()->chart()->plotArea();
        const QRectF text = frame.chartView()->emptyText()->sceneBoundingRect();
        QVERIFY(qAbs(text.center().x() - plot.center().x()) < 1);
        QVERIFY(qAbs(text.center().y() - plot.center().y()) < 1);

        frame.periodBox()->setCurrentText("Everything");
        QCOMPARE(drawn(frame), "1 1 1");

        // Another user chosen in the box: their records, read afresh, and they become current.
        folder.write("dbunit.dat", dayRecord(Bob, QDate(2025, 6, 1), 90, 70) + dayRecord(Bob, QDate(2025, 6, 2), 91, 70));
        frame.userBox()->setFocus();
        frame.userBox()->lineEdit()->selectAll();
        QTest::keyClicks(frame.userBox()->lineEdit(), "bob stone");
        QCOMPARE(folder.stores().currentUser.name(), QStringLiteral("bob stone"));
        QCOMPARE(drawn(frame), "2 2 2");
    }

    void longHistoryIsThinnedToThePlot()
    {
        TempProgramFolder folder;
        folder.write("users.dat", usersFile({Anna}));
        QByteArray days;
        for (int i = 0; i < 5000; ++i)
            days += dayRecord(Anna, Today.addDays(-i / 2), 70 + (i % 11) * 0.3, 65);
        folder.write("dbunit.dat", days);
        Clock::setToday(Today);
        folder.stores().currentUser.setName(Anna);

        Stores& stores = folder.stores();
        TrendFrame frame(stores.users, stores.days, stores.currentUser);
        frame.reloadOnShow();
        frame.periodBox()->setCurrentText("Everything");
        QCOMPARE(frame.trend().weight.size(), 5000);
        const TrendChartView* view = frame.chartView();
        QVERIFY(view->weightSeries()->count() <= 2 * view->width() + 2);
        QVERIFY(view->weightSeries()->count() > view->width() / 2);
        // The axis runs over the whole history.
        QCOMPARE(view->dateAxis()->min().date(), Today.addDays(-2499));
        QCOMPARE(view->dateAxis()->max().date(), Today);
    }
};

QTEST_MAIN(tst_trend_frame)
#include "tst_trend_frame.moc"
