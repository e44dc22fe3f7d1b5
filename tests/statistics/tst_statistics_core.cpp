// The statistics frame's pieces that need no widgets beyond the charts: the month names and the
// chart model the year, month and day charts fill.
#include "TempProgramFolder.h"
#include "TestRecords.h"

#include "statistics/ChartModel.h"
#include "statistics/DateTree.h"
#include "statistics/LocalMidnights.h"
#include "statistics/MonthNames.h"
#include "statistics/WeightCharts.h"
#include "store/DayRecordStore.h"
#include "store/Stores.h"
#include "store/UserNameMatcher.h"
#include "store/DayNumber.h"
#include "store/Records.h"

#include <QtTest>

#include <cstring>
#include <limits>

namespace {

const QString Anna = QStringLiteral("Anna Smith");

// A figure as written in the tables: a decimal, "nan", "inf", "-inf", "max" or "-max" (the
// largest double).
double figure(const QString& text)
{
    if (text == "nan")
        return std::numeric_limits<double>::quiet_NaN();
    if (text == "inf" || text == "-inf")
        return text.startsWith('-') ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (text == "max" || text == "-max")
        return text.startsWith('-') ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    bool ok = false;
    const double value = text.toDouble(&ok);
    Q_ASSERT(ok);
    return value;
}

// Anna's records of 2 March 2024, each "weight;iweight;fat;density".
TDayData marchSecond(const QStringList& records)
{
    TDayData data;
    for (const QString& line : records) {
        const QStringList f = line.split(';');
        TDayRecord r = TestRecords::day(Anna, DayNumber::fromDate(QDate(2024, 3, 2)), figure(f.at(0)));
        r.IWeight = figure(f.at(1));
        r.Fat = figure(f.at(2));
        r.Density = figure(f.at(3));
        data.push_back(r);
    }
    return data;
}

// Each series as the marks of its points, blank-separated; a point without a mark is "-".
QStringList marks(const ChartModel& chart)
{
    QStringList out;
    for (int s = 0; s < ChartModel::SeriesCount; ++s) {
        QStringList points;
        for (int i = 0; i < chart.pointCount(s); ++i) {
            const QString text = chart.markText(s, i);
            points << (text.isEmpty() ? QStringLiteral("-") : text);
        }
        out << points.join(' ');
    }
    return out;
}

} // namespace

class tst_statistics_core : public QObject {
    Q_OBJECT
private slots:
    void monthIndex_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::newRow("January") << "January" << 1;
        QTest::newRow("Jule") << "Jule" << 7;
        QTest::newRow("Desember") << "Desember" << 12;
        QTest::newRow("the calendar's July is no entry") << "July" << 0;
        QTest::newRow("letter case counts") << "jule" << 0;
    }
    void monthIndex()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QCOMPARE(MonthIndex(name), index);
        if (index)
            QCOMPARE(MonthNames[index - 1], name);
    }

    // Damaged figures (not numbers, or far beyond any body) neither spoil the other records'
    // figures nor give marks that no plot can hold.
    void damagedFigures_data()
    {
        QTest::addColumn<QString>("chart");
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QStringList>("marks");

        QTest::newRow("a year leaves NaN figures out of its averages")
            << "year" << QStringList{"70;60;20;1050", "nan;nan;nan;nan", "80;62;22;1060"}
            << QStringList{"75.0", "61.0", "21%", "1k 55 [kg/m^3]"};
        QTest::newRow("a year leaves infinite figures out, each measure on its own")
            << "year" << QStringList{"inf;60;20;1050", "70;-inf;nan;1050"}
            << QStringList{"70.0", "60.0", "20%", "1k 50 [kg/m^3]"};
        QTest::newRow("a year without a usable figure has nothing to average")
            << "year" << QStringList{"nan;nan;inf;-inf"} << QStringList{"", "", "", ""};
        QTest::newRow("a year of the largest doubles averages them without overflow")
            << "year" << QStringList{"max;-max;max;max", "max;max;max;max"}
            << QStringList{"1.79e+308", "0.0", "1.79e+308%", "1k 1.79e+308 [kg/m^3]"};
        QTest::newRow("a day keeps each record's place but marks no NaN figure")
            << "day" << QStringList{"70;60;nan;1050", "nan;61;21.5;inf"}
            << QStringList{"70.0 -", "60.0 61.0", "- 21%", "1k 50 [kg/m^3] -"};
        QTest::newRow("a day writes huge figures short, cut toward zero")
            << "day" << QStringList{"1.999e20;-1.999e20;1e300;-1e300"}
            << QStringList{"1.99e+20", "-1.99e+20", "1.00e+300%", "1k -1.00e+300 [kg/m^3]"};
        QTest::newRow("a month marks neither NaN nor infinity")
            << "month" << QStringList{"nan;60;20;1050", "71;inf;20;1050"}
            << QStringList{"- 71.0", "60.0 -", "", ""};
    }
    void damagedFigures()
    {
        QFETCH(QString, chart);
        QFETCH(QStringList, records);
        QFETCH(QStringList, marks);
        const TDayData data = marchSecond(records);
        ChartModel model;
        if (chart == "year")
            WeightCharts::chartYear(model, data, Anna, 2024);
        else if (chart == "month")
            WeightCharts::chartMonth(model, data, Anna, 2024, 3);
        else
            WeightCharts::chartDay(model, data, Anna, 2024, 3, 2);
        QCOMPARE(::marks(model), marks);
    }

    // Thinning keeps each day's lowest and highest real weight (spans shared out by the days'
    // sizes), merges days only when there are more of them than spans, and every position stays
    // in the span of a drawn one: its value is in that bar's tooltip.
    void thinnedTo_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("weights");
        QTest::addColumn<int>("room");
        QTest::addColumn<QString>("kept");
        QTest::newRow("all fit") << QStringList{"1", "2", "2", "3"} << QStringList{"1", "2", "3", "4"} << 4 << "0 1 2 3";
        QTest::newRow("each day its lowest and highest, in their order")
            << QStringList{"1", "1", "1", "2", "2", "2"} << QStringList{"5", "3", "4", "7", "9", "8"} << 4 << "0 1 3 4";
        QTest::newRow("spare spans go to the busier day")
            << QStringList{"1", "1", "2", "2", "2", "2", "2", "2", "2", "2"}
            << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"} << 8 << "0 1 2 5 6 9";
        QTest::newRow("more days than spans: spans of whole days")
            << QStringList{"a", "b", "c", "d", "e", "f"} << QStringList{"1", "6", "2", "5", "3", "4"} << 4 << "0 1 3 4";
        QTest::newRow("a span without a number keeps its first")
            << QStringList{"x", "x", "x", "x", "y"} << QStringList{"nan", "nan", "nan", "nan", "1"} << 4 << "0 4";
    }
    void thinnedTo()
    {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, weights);
        QFETCH(int, room);
        QFETCH(QString, kept);
        ChartModel model;
        for (int i = 0; i < weights.size(); ++i) {
            model.addPoint(ChartModel::RealWeight, figure(weights.at(i)));
            model.addPoint(ChartModel::IdealWeight, 60);
        }
        model.positionCaptions = captions;
        const QList<ChartModel::Slot> slotsKept = model.thinnedTo(room);
        QStringList positions;
        int covered = 0;
        for (const ChartModel::Slot& slot : slotsKept) {
            positions << QString::number(slot.position);
            QVERIFY(slot.spanFirst <= slot.position && slot.position < slot.spanEnd);
            // Spans follow each other without a gap; the two bars of one span share it.
            QVERIFY(slot.spanFirst == covered || slot.spanEnd == covered);
            covered = slot.spanEnd;
        }
        QCOMPARE(covered, int(weights.size()));
        QVERIFY(slotsKept.size() <= std::max(room, 2));
        QCOMPARE(positions.join(' '), kept);
    }

    // Local midnights as QDateTime gives them, day after day and in jumps, across every change of
    // the clocks: an hour, half an hour, at midnight itself (São Paulo), a whole day skipped (Apia).
    void localMidnights_data()
    {
        QTest::addColumn<QByteArray>("zone");
        for (const char* zone : {"UTC", "Europe/Berlin", "America/Sao_Paulo", "Australia/Lord_Howe", "Pacific/Apia",
                                 "America/New_York"})
            QTest::newRow(zone) << QByteArray(zone);
    }

    void localMidnights()
    {
        QFETCH(QByteArray, zone);
        if (!QTimeZone::isTimeZoneIdAvailable(zone))
            QSKIP("no such zone here");
        const QTimeZone tz(zone);
        const auto exact = [&](double day) {
            return QDateTime(DayNumber::toDate(day), QTime(0, 0), tz).toMSecsSinceEpoch();
        };
        const double first = DayNumber::fromDate(QDate(1960, 1, 1)), last = DayNumber::fromDate(QDate(2045, 1, 1));
        LocalMidnights daily(tz);
        for (double day = first; day <= last; ++day) {
            const qint64 off = daily.msecsOf(day) - exact(day);
            if (off != 0)
                QFAIL(qPrintable(QStringLiteral("%1 off by %2 ms").arg(DayNumber::toDate(day).toString(Qt::ISODate)).arg(off)));
        }
        LocalMidnights jumping(tz);
        for (double day = last; day >= first; day -= 37)
            QCOMPARE(jumping.msecsOf(day), exact(day));
    }

    // The day store answers as a pass over every record does: names in other letter case, another
    // user, dates out of order, a time of day, a date no calendar has.
    void storeAnswersAsAPass()
    {
        TDayData data;
        const auto add = [&](const QString& name, double date, double weight) {
            TDayRecord r = TestRecords::day(name, date, weight);
            r.IWeight = weight - 5;
            r.Fat = 20;
            r.Density = 1040;
            data.push_back(r);
        };
        const double march2 = DayNumber::fromDate(QDate(2024, 3, 2));
        add(Anna, march2, 60);
        add(QStringLiteral("BOB ROE"), march2, 80);
        add(Anna.toUpper(), march2 - 40, 61);
        add(Anna, march2 + 0.75, 62);
        add(Anna, std::numeric_limits<double>::quiet_NaN(), 63);
        add(QStringLiteral("anna smith"), DayNumber::fromDate(QDate(2023, 12, 31)), 64);
        add(Anna, march2 + 1, 65);
        // A user whose records are in date order, across a year's end and twice on one day.
        const double newYear = DayNumber::fromDate(QDate(2024, 1, 1));
        add(QStringLiteral("Carl Doe"), newYear - 1, 90);
        add(QStringLiteral("Carl Doe"), newYear + 0.25, 91);
        add(QStringLiteral("carl doe"), newYear + 0.5, 92);
        add(QStringLiteral("Carl Doe"), newYear + 31, 93);
        TempProgramFolder folder;
        TestRecords::writeDays(folder.file(QStringLiteral("dbunit.dat")), data);
        DayRecordStore& store = folder.stores().days;
        store.refresh();

        const auto flat = [](const DateTree& tree) {
            QStringList out;
            for (const DateTree::Year& y : tree.years)
                for (const DateTree::Month& m : y.months)
                    for (int d : m.days)
                        out << QStringLiteral("%1-%2-%3").arg(y.year).arg(m.month).arg(d);
            return out;
        };
        const auto tree = [&](const QString& user) { return flat(DateTree::fromDays(store.days(UserNameMatcher(user)))); };
        QCOMPARE(tree(Anna), QStringList({"2024-3-2", "2024-3-3", "2024-1-22", "2023-12-31"}));
        QCOMPARE(tree(QStringLiteral("CARL DOE")), QStringList({"2023-12-31", "2024-1-1", "2024-2-1"}));
        QVERIFY(tree(QStringLiteral("Nobody")).isEmpty());

        // The store's records of a period chart as the whole file does.
        const UserNameMatcher anna(Anna);
        const auto inDays = [&](std::pair<double, double> days) { return store.recordsInDays(anna, days.first, days.second); };
        ChartModel fromStore, fromAll;
        WeightCharts::chartYear(fromStore, inDays(WeightCharts::yearDays(2024)), Anna, 2024);
        WeightCharts::chartYear(fromAll, data, Anna, 2024);
        QCOMPARE(::marks(fromStore), ::marks(fromAll));
        WeightCharts::chartMonth(fromStore, inDays(WeightCharts::monthDays(2024, 3)), Anna, 2024, 3);
        WeightCharts::chartMonth(fromAll, data, Anna, 2024, 3);
        QCOMPARE(::marks(fromStore), ::marks(fromAll));
        QCOMPARE(fromStore.positionCaptions, fromAll.positionCaptions);
        WeightCharts::chartDay(fromStore, inDays(WeightCharts::dayDays(2024, 3, 2)), Anna, 2024, 3, 2);
        WeightCharts::chartDay(fromAll, data, Anna, 2024, 3, 2);
        QCOMPARE(::marks(fromStore), ::marks(fromAll));
        QCOMPARE(fromStore.pointCount(ChartModel::RealWeight), 2);
    }
};

QTEST_GUILESS_MAIN(tst_statistics_core)
#include "tst_statistics_core.moc"
