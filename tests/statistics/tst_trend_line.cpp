// The smoothed trend, its rate and what it says about a goal, against figures worked out by hand.
#include "statistics/TrendLine.h"

#include <QtTest>

#include <cmath>

namespace {

using TrendLine::Point;

// "day=value" pairs, blank-separated; days are counted from 0.
QList<Point> points(const QString& text)
{
    QList<Point> out;
    // Empty parts are skipped, so an empty string gives an empty list; the "none" and "no weights"
    // rows rely on it.
    for (const QString& pair : text.split(' ', Qt::SkipEmptyParts)) {
        const QStringList f = pair.split('=');
        out.append({f.at(0).toDouble(), f.at(1).toDouble()});
    }
    return out;
}

// Two NaNs count as equal, because NaN is how these tables write "no rate" or "no day". With one
// NaN the difference is NaN too, the comparison is false and the check fails.
bool same(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || std::abs(a - b) < 1e-6;
}

} // namespace

// QtTest runs each private slot as a test. A slot named like another with _data added fills the
// table first, and the other then runs once for each row.
class tst_trend_line : public QObject {
    Q_OBJECT
private slots:
    void smooth_data()
    {
        QTest::addColumn<QString>("weights");
        QTest::addColumn<QString>("trend");
        // The rate is the trend's slope a day times 7. The 30-day row's figure matches a
        // least-squares fit to the daily trend of the last 14 days only, 17 to 30: about -0.09159
        // a day. The ends of the whole gap would give about -0.499 a week.
        QTest::addColumn<double>("ratePerWeek");

        QTest::newRow("none") << "" << "" << double(NAN);
        QTest::newRow("single record: the trend is the weight, no rate") << "0=80" << "0=80" << double(NAN);
        // 80 + 0.1 * (79 - 80); the slope through 80 and 79.9 is -0.1 a day.
        QTest::newRow("next day moves a tenth") << "0=80 1=79" << "0=80 1=79.9" << -0.7;
        // The gap's days count 80 - 0.1 d; the trend then trails the line by
        // 0.9 * (1 - 0.9^30) = 0.861848 kg.
        QTest::newRow("gap of 30 days") << "0=80 30=77" << "0=80 30=77.8618479575523" << -0.6411319255059122;
        // Day 0 counts as (80 + 82) / 2 = 81, and day 1 as 81 + 0.1 * (80 - 81) = 80.9. The result
        // has one point a day, not one a record.
        QTest::newRow("several weights a day count their mean") << "0=80 0=82 1=80" << "0=81 1=80.9" << -0.7;
        // Far beyond any lag: the line 70 + 0.01 d trailed by 0.01 * 0.9 / 0.1.
        QTest::newRow("gap of 1000 days") << "0=80 1000=70" << "0=80 1000=70.09" << -0.07;
        // Only 80 and 79 remain, so day 1 is filled in as 79.5: the trend goes 80, 79.95, then
        // 79.95 + 0.1 * (79 - 79.95) = 79.855. The slope is -0.145 / 2 = -0.0725 a day, or -0.5075
        // a week.
        QTest::newRow("weights no body has are left out")
            << "0=80 1=1e308 1=-5 1=0 2=79" << "0=80 2=79.855" << -0.5075;
        QTest::newRow("a steady weight has no rate") << "0=70 3=70 9=70" << "0=70 3=70 9=70" << 0.0;
    }
    void smooth()
    {
        QFETCH(QString, weights);
        QFETCH(QString, trend);
        QFETCH(double, ratePerWeek);
        const TrendLine::Smoothed smoothed = TrendLine::smooth(points(weights));
        const QList<Point> expected = points(trend);
        // The sizes come first: QCOMPARE leaves the function when they differ, so the loop can't
        // index past the end.
        QCOMPARE(smoothed.points.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(smoothed.points[i].day, expected[i].day);
            QVERIFY2(same(smoothed.points[i].value, expected[i].value),
                     qPrintable(QString::number(smoothed.points[i].value, 'g', 17)));
        }
        QVERIFY2(same(smoothed.ratePerWeek, ratePerWeek), qPrintable(QString::number(smoothed.ratePerWeek, 'g', 17)));
    }

    void outlook_data()
    {
        QTest::addColumn<QString>("trend");
        QTest::addColumn<double>("ratePerWeek");
        QTest::addColumn<double>("goal");
        QTest::addColumn<double>("since");
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("day");

        // 8 kg at 0.1 kg a day: 80 days after the last point.
        QTest::newRow("losing toward a lower goal") << "0=80" << -0.7 << 72.0 << 0.0 << int(TrendLine::Outlook::Toward) << 80.0;
        // 2 kg at 0.05 kg a day, from day 5.
        QTest::newRow("gaining toward a goal above") << "0=59 5=60" << 0.35 << 62.0 << 0.0 << int(TrendLine::Outlook::Toward) << 45.0;
        // A part of a day still to go is a whole day more.
        QTest::newRow("a part of a day") << "0=80" << -0.7 << 79.95 << 0.0 << int(TrendLine::Outlook::Toward) << 1.0;
        // The goal is 2 kg up and the rate points down, so no day can be given; NaN stands for
        // that.
        QTest::newRow("goal above, losing") << "0=60" << -0.2 << 62.0 << 0.0 << int(TrendLine::Outlook::Away) << double(NAN);
        QTest::newRow("goal below, gaining") << "0=80" << 0.2 << 72.0 << 0.0 << int(TrendLine::Outlook::Away) << double(NAN);
        // A zero rate belongs with moving away, not with a missing rate, and must not end in a
        // division by zero.
        QTest::newRow("no change at all") << "0=80" << 0.0 << 72.0 << 0.0 << int(TrendLine::Outlook::Away) << double(NAN);
        QTest::newRow("single record") << "0=80" << double(NAN) << 72.0 << 0.0 << int(TrendLine::Outlook::NoRate) << double(NAN);
        // 8 kg at 0.001 kg a week is 56000 days, so the answer is a kind of its own without a day.
        QTest::newRow("too slow to say when") << "0=80" << -0.001 << 72.0 << 0.0 << int(TrendLine::Outlook::Far) << double(NAN);
        QTest::newRow("no weights") << "" << double(NAN) << 72.0 << 0.0 << int(TrendLine::Outlook::NoTrend) << double(NAN);
        // Crossing counts once, even when the trend went back since.
        QTest::newRow("reached from above") << "0=80 10=75 20=71.9 30=73" << 0.1 << 72.0 << 0.0
                                            << int(TrendLine::Outlook::Reached) << 20.0;
        // The day is that of the first point past the goal. The line between the points crosses 62
        // between days 16 and 17, yet 20 is expected.
        QTest::newRow("reached from below") << "0=60 10=61 20=62.5" << 0.5 << 62.0 << 0.0
                                            << int(TrendLine::Outlook::Reached) << 20.0;
        // Reached wins over a missing rate: a single point equal to the goal is enough.
        QTest::newRow("standing on the goal") << "0=72" << double(NAN) << 72.0 << 0.0
                                              << int(TrendLine::Outlook::Reached) << 0.0;
        // Set on day 15, when the trend stood at 70 below the goal: only rising to it counts.
        QTest::newRow("side taken when the goal was set") << "0=80 10=70 20=71" << 0.7 << 72.0 << 15.0
                                                          << int(TrendLine::Outlook::Toward) << 30.0;
        // No point is as old as the goal, so the first one, 80, decides the side: above 72. The 71
        // on day 20 then counts as reaching it.
        QTest::newRow("goal set before the first weight") << "10=80 20=71" << -0.7 << 72.0 << 0.0
                                                          << int(TrendLine::Outlook::Reached) << 20.0;
    }
    void outlook()
    {
        QFETCH(QString, trend);
        QFETCH(double, ratePerWeek);
        QFETCH(double, goal);
        QFETCH(double, since);
        QFETCH(int, kind);
        QFETCH(double, day);
        // The rate is handed in beside the points and need not agree with them, so each row can
        // pair any trend with any rate.
        const TrendLine::Outlook o = TrendLine::outlook({points(trend), ratePerWeek}, goal, since);
        QCOMPARE(int(o.kind), kind);
        QVERIFY2(same(o.day, day), qPrintable(QString::number(o.day)));
    }

    void caption_data()
    {
        QTest::addColumn<QString>("trend");
        QTest::addColumn<double>("ratePerWeek");
        QTest::addColumn<double>("goal");
        QTest::addColumn<QString>("caption");

        // Day 46447 is 1 Mar 2027; 8 kg at 0.4 kg a week is 140 days.
        QTest::newRow("toward") << "46447=80" << -0.4 << 72.0 << QString::fromUtf8("At \u22120.4 kg/week: 72.0 kg around 19 Jul 2027");
        QTest::newRow("away") << "46447=80" << 0.24 << 72.0 << "At +0.2 kg/week: moving away from the goal";
        // One decimal would show 0.0 here, so a second one is used; 0.24 in the row before needs
        // only the first.
        QTest::newRow("a small rate keeps its digits") << "46447=80" << 0.04 << 72.0 << "At +0.04 kg/week: moving away from the goal";
        // Even two decimals give zero, so the text falls back to 0.0 without a sign. The kind
        // still comes from the unrounded rate, which leads up from a lower goal.
        QTest::newRow("a rate that rounds to none") << "46447=80" << 0.001 << 72.0 << "At 0.0 kg/week: moving away from the goal";
        QTest::newRow("reached") << "46440=73 46447=71.5" << -0.4 << 72.0 << "Goal 72.0 kg reached on 1 Mar 2027";
        QTest::newRow("no rate") << "46447=80.04" << double(NAN) << 72.0 << "Trend 80.0 kg: a second day's weight shows the rate";
        // 8 kg at 0.01 kg a week is 800 weeks, a little over 15 years.
        QTest::newRow("far") << "46447=80" << -0.01 << 72.0 << QString::fromUtf8("At \u22120.01 kg/week: 72.0 kg more than ten years away");
    }
    void caption()
    {
        QFETCH(QString, trend);
        QFETCH(double, ratePerWeek);
        QFETCH(double, goal);
        QFETCH(QString, caption);
        QCOMPARE(TrendLine::caption(TrendLine::outlook({points(trend), ratePerWeek}, goal, 0)), caption);
    }

    void changeOver_data()
    {
        QTest::addColumn<QString>("trend");
        QTest::addColumn<double>("change");
        // 30 days before the last point is day 10, halfway from 80 to 78, so 79; the change is 77
        // - 79 = -2.
        QTest::newRow("read on the line between points") << "0=80 20=78 40=77" << -2.0;
        QTest::newRow("a point on the day") << "10=80 40=77" << -3.0;
        // Day 10 lies before the first point, and the trend is not extended backwards: the change
        // is NaN.
        QTest::newRow("not far enough back") << "20=80 40=77" << double(NAN);
        QTest::newRow("empty") << "" << double(NAN);
    }
    void changeOver()
    {
        QFETCH(QString, trend);
        QFETCH(double, change);
        QVERIFY(same(TrendLine::changeOver(points(trend), 30), change));
    }
};

QTEST_GUILESS_MAIN(tst_trend_line)
#include "tst_trend_line.moc"
