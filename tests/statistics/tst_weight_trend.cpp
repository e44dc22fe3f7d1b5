// The trend frame's computation: one user's records as date-sorted lines, the 7-day average,
// the period cut and the thinning for the chart.
#include "statistics/WeightTrend.h"
#include "store/DayNumber.h"
#include "store/Records.h"

#include "TestRecords.h"

#include <QtTest>

#include <cstring>
#include <limits>

namespace {

double figure(const QString& text)
{
    if (text == "nan")
        return std::numeric_limits<double>::quiet_NaN();
    if (text == "inf")
        return std::numeric_limits<double>::infinity();
    return text.toDouble();
}

// Records as "user;yyyy-MM-dd;weight;iweight"; a date "nan" stands for a damaged date.
TDayData records(const QStringList& lines)
{
    // The records keep the order of the lines, which stands for the store's order; nothing is
    // sorted here, so the sorting under test has work to do.
    TDayData data;
    for (const QString& line : lines) {
        const QStringList f = line.split(';');
        TDayRecord r = TestRecords::day(f.at(0),
                                        f.at(1) == "nan" ? std::numeric_limits<double>::quiet_NaN()
                                                         : DayNumber::fromDate(QDate::fromString(f.at(1), Qt::ISODate)),
                                        figure(f.at(2)));
        r.IWeight = figure(f.at(3));
        data.push_back(r);
    }
    return data;
}

// A line as "MM-dd=value" points, blank-separated.
QString line(const QList<WeightTrend::Point>& points)
{
    // The year is not printed, so points a year apart can look alike, as 03-31=64 and 03-31=74 do
    // in the period rows; their order tells them apart. QString::number gives six significant
    // digits, which hides rounding noise in the averages.
    QStringList out;
    for (const WeightTrend::Point& p : points)
        out << DayNumber::toDate(p.day).toString("MM-dd") + '=' + QString::number(p.value);
    return out.join(' ');
}

const QString Anna = QStringLiteral("Anna Smith");

} // namespace

class tst_weight_trend : public QObject {
    Q_OBJECT
private slots:
    void lines_data()
    {
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("idealWeight");
        QTest::addColumn<QString>("average");

        // The weight line has a point for each record, the average one for each day. The average
        // is over records, not over day means: 3 March is (70 + 69 + 71) / 3 = 70, where day means
        // would give 70.25.
        QTest::newRow("sorted by date, one day's records in store order")
            << QStringList{"Anna Smith;2024-03-05;72;60", "Anna Smith;2024-03-01;70;60",
                           "Anna Smith;2024-03-03;71;61", "Anna Smith;2024-03-01;69;60"}
            << "03-01=70 03-01=69 03-03=71 03-05=72" << "03-01=60 03-01=60 03-03=61 03-05=60"
            << "03-01=69.5 03-03=70 03-05=70.5";
        // The window of 8 March is 2..8 March: the 1st has left it, the gap days count nothing.
        QTest::newRow("7 days ending at each day, across gaps")
            << QStringList{"Anna Smith;2024-03-01;80;60", "Anna Smith;2024-03-02;70;60",
                           "Anna Smith;2024-03-08;72;60", "Anna Smith;2024-03-20;90;60"}
            << "03-01=80 03-02=70 03-08=72 03-20=90" << "03-01=60 03-02=60 03-08=60 03-20=60"
            << "03-01=80 03-02=75 03-08=71 03-20=90";
        // A bad weight drops the point from the weight line and the average, but the ideal weight
        // of the same record stays, and the other way round. A bad date drops the whole record. 4
        // March averages (70 + 72) / 2 = 71.
        QTest::newRow("figures that are no number leave their own line only")
            << QStringList{"Anna Smith;2024-03-01;nan;60", "Anna Smith;2024-03-02;70;inf",
                           "Anna Smith;nan;75;61", "Anna Smith;2024-03-03;inf;nan",
                           "Anna Smith;2024-03-04;72;62"}
            << "03-02=70 03-04=72" << "03-01=60 03-04=62" << "03-02=70 03-04=71";
        // A missing last letter or a blank at the end makes it another person; the 99s would show
        // at once if such a record slipped in.
        QTest::newRow("the name rule: a-z as A-Z, nothing else")
            << QStringList{"ANNA SMITH;2024-03-01;70;60", "anna smith;2024-03-02;71;60",
                           "Anna Smit;2024-03-03;99;60", "Bob Stone;2024-03-04;99;60",
                           "Anna Smith ;2024-03-05;99;60"}
            << "03-01=70 03-02=71" << "03-01=60 03-02=60" << "03-01=70 03-02=70.5";
        QTest::newRow("no records") << QStringList{"Bob Stone;2024-03-04;99;60"} << "" << "" << "";
    }
    void lines()
    {
        QFETCH(QStringList, records);
        // The :: is needed: QFETCH has just declared a local variable named records, which hides
        // the helper function.
        const WeightTrend trend = WeightTrend::fromRecords(::records(records), Anna);
        QTEST(line(trend.weight), "weight");
        QTEST(line(trend.idealWeight), "idealWeight");
        QTEST(line(trend.average), "average");
    }

    // The averages are worked out before the cut. So 2 March shows (70 + 72) / 2 = 71 although 1
    // March, which it counts in, is outside the last 30 days. Averaging after the cut would give
    // 72.
    void period_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("average");
        QTest::addColumn<QString>("axis"); // first and last day the date axis spans

        // 30 days back from 31 March start on 2 March; 1 March is the 31st day back.
        QTest::newRow("last 30 days: both edges, not tomorrow")
            << QDate(2025, 3, 31) << int(WeightTrend::Last30Days) << "03-02=72 03-31=74" << "03-02=71 03-31=74"
            << "2025-03-02 2025-03-31";
        // January, February and March 2025 have 31 + 28 + 31 = 90 days, so 1 January is the first
        // day inside.
        QTest::newRow("last 90 days") << QDate(2025, 3, 31) << int(WeightTrend::Last90Days)
                                      << "01-01=68 03-01=70 03-02=72 03-31=74"
                                      << "01-01=68 03-01=70 03-02=71 03-31=74" << "2025-01-01 2025-03-31";
        // The average of 1 April 2024 is (64 + 66) / 2 = 65, again with a day that the cut leaves
        // out.
        QTest::newRow("last year: a year ago today is out, the day after is in")
            << QDate(2025, 3, 31) << int(WeightTrend::LastYear) << "04-01=66 01-01=68 03-01=70 03-02=72 03-31=74"
            << "04-01=65 01-01=68 03-01=70 03-02=71 03-31=74" << "2024-04-01 2025-03-31";
        // 2023 has no 29 February, so the year starts on 1 March 2023. No record falls inside, yet
        // the axis still spans the whole period.
        QTest::newRow("last year from a leap day") << QDate(2024, 2, 29) << int(WeightTrend::LastYear)
                                                   << "" << "" << "2023-03-01 2024-02-29";
        // Here the axis follows the points, from the first to the last, even past today; the other
        // periods end it at today.
        QTest::newRow("everything, days after today too")
            << QDate(2025, 3, 31) << int(WeightTrend::Everything)
            << "03-31=64 04-01=66 01-01=68 03-01=70 03-02=72 03-31=74 04-01=76"
            << "03-31=64 04-01=65 01-01=68 03-01=70 03-02=71 03-31=74 04-01=75" << "2024-03-31 2025-04-01";
    }
    void period()
    {
        QFETCH(QDate, today);
        QFETCH(int, period);
        const WeightTrend all = WeightTrend::fromRecords(
            records({"Anna Smith;2024-03-31;64;60", "Anna Smith;2024-04-01;66;60", "Anna Smith;2025-01-01;68;60",
                     "Anna Smith;2025-03-01;70;60", "Anna Smith;2025-03-02;72;60", "Anna Smith;2025-03-31;74;60",
                     "Anna Smith;2025-04-01;76;60"}),
            Anna);
        const auto p = static_cast<WeightTrend::Period>(period);
        const WeightTrend cut = all.inPeriod(p, today);
        QTEST(line(cut.weight), "weight");
        // Each record here has both figures, so the ideal weight line must lose the same points as
        // the weight line.
        QCOMPARE(cut.idealWeight.size(), cut.weight.size());
        QTEST(line(cut.average), "average");
        const auto [first, last] = cut.daysShown(p, today);
        QTEST(DayNumber::toDate(first).toString(Qt::ISODate) + ' ' + DayNumber::toDate(last).toString(Qt::ISODate),
              "axis");
    }

    void thinning()
    {
        // 3000 points over 1000 days, with one low and one high spike inside a column.
        QList<WeightTrend::Point> points;
        // i / 3 is a whole-number division: three points share each day, from 40000 to 40999. The
        // values stay between 80 and 80.6, well clear of the spikes.
        for (int i = 0; i < 3000; ++i)
            points.append({40000.0 + i / 3, 80.0 + (i % 7) * 0.1});
        // Both spikes fall on day 40500 (1501 / 3 and 1502 / 3), so one column must keep its
        // lowest and its highest point together.
        points[1501].value = 50;
        points[1502].value = 120;
        const QList<WeightTrend::Point> thin = WeightTrend::thinned(points, 100);
        // 100 columns with a lowest and a highest point each, and the two ends, make at most 202.
        QVERIFY(thin.size() <= 202);
        QVERIFY(thin.size() >= 100);
        QVERIFY(std::is_sorted(thin.cbegin(), thin.cend(), [](const auto& a, const auto& b) { return a.day < b.day; }));
        QCOMPARE(thin.first().day, points.first().day);
        QCOMPARE(thin.last().day, points.last().day);
        auto has = [&](double value) {
            return std::any_of(thin.cbegin(), thin.cend(), [&](const auto& p) { return p.value == value; });
        };
        QVERIFY(has(50) && has(120));

        // Few enough points, or all on one day (the ends, the lowest and the highest).
        QCOMPARE(WeightTrend::thinned(points.mid(0, 200), 100).size(), 200);
        // With all points on one day the span of days is zero, so no column width can be worked
        // out from it. Four points are expected: the first, the 60, the 90 and the last, in their
        // old order.
        QList<WeightTrend::Point> oneDay(500, WeightTrend::Point{40000, 70});
        oneDay[10].value = 60;
        oneDay[20].value = 90;
        QCOMPARE(line(WeightTrend::thinned(oneDay, 100)), "07-06=70 07-06=60 07-06=90 07-06=70");
    }

    void simplifying_data()
    {
        QTest::addColumn<QString>("values"); // one point a day from 1 June, blank-separated
        QTest::addColumn<double>("valueHeight"); // pixels a kilogram; a day is 10 pixels wide
        QTest::addColumn<QString>("kept");
        QTest::newRow("a slope") << "70 71 72 73 74" << 10.0 << "06-01=70 06-05=74";
        // The corners stay on both sides of each step; points in the middle of a flat run go.
        QTest::newRow("steps") << "70 70 70 71 71 71 70" << 10.0 << "06-01=70 06-03=70 06-04=71 06-06=71 06-07=70";
        // 0.02 kg at 10 pixels a kilogram is 0.2 pixels, under the 0.25 allowed; at 1000 pixels it
        // is 20, and each point stays.
        QTest::newRow("a wobble under the tolerance") << "70 70.02 70 70.02 70" << 10.0 << "06-01=70 06-05=70";
        QTest::newRow("the same wobble taller") << "70 70.02 70 70.02 70" << 1000.0
                                                << "06-01=70 06-02=70.02 06-03=70 06-04=70.02 06-05=70";
        QTest::newRow("a turn") << "70 71 72 71 70" << 10.0 << "06-01=70 06-03=72 06-05=70";
        // At height 0 all points would lie on one flat line and only the ends would be left;
        // instead all are kept until there is a real height.
        QTest::newRow("no plot yet") << "70 71 72" << 0.0 << "06-01=70 06-02=71 06-03=72";
        QTest::newRow("two points") << "70 80" << 10.0 << "06-01=70 06-02=80";
    }

    // A point within a quarter pixel of the line kept goes; the line's shape and ends stay.
    void simplifying()
    {
        QFETCH(QString, values);
        QFETCH(double, valueHeight);
        QList<WeightTrend::Point> points;
        // Days are counted on from here by the size of the list before each append, so the first
        // value falls on 1 June.
        const double june = DayNumber::fromDate(QDate(2026, 6, 1));
        for (const QString& v : values.split(' ', Qt::SkipEmptyParts))
            points.append({june + points.size(), v.toDouble()});
        QTEST(line(WeightTrend::simplified(points, 10, valueHeight, 0.25)), "kept");
    }
};

QTEST_GUILESS_MAIN(tst_weight_trend)
#include "tst_weight_trend.moc"
