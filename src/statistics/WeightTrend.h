#pragma once
// One user's weight over time, as the trend frame draws it: weight and ideal weight per record in
// date order, the 7-day moving average of weight, a period cut relative to today, and the thinning
// that keeps a long history down to what the chart's width can show.

#include "store/Records.h"

#include <QDate>
#include <QList>
#include <QString>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>


class WeightTrend {
public:
    // Kept for every record of a person's whole history, so half the size of a pair of
    // doubles: a whole day is exact as a float, and a weight keeps seven digits, more than any
    // figure shown.
    struct Point {
        Point() = default;
        constexpr Point(double d, double v)
            : day(static_cast<float>(d))
            , value(toFloat(v))
        {
        }
        float day = 0;   // whole TDateTime day
        float value = 0;

    private:
        // A damaged record's figure beyond a float's range stays a finite figure out of any
        // range shown, as it was.
        static constexpr float toFloat(double v)
        {
            constexpr double Max = std::numeric_limits<float>::max();
            return static_cast<float>(v > Max ? Max : v < -Max ? -Max : v);
        }
    };

    enum Period { Last30Days, Last90Days, LastYear, Everything };

    // The records of `data` whose UserName matches `userName` by the program's name rule, sorted by
    // date (records of one day keep their store order). A record whose date is no calendar date is
    // left out; a weight or ideal weight that is no number is left out of its own line only.
    static WeightTrend fromRecords(const TDayData& data, const QString& userName);
    // The same for the records that `records` hands to its visitor, every one taken (a store's
    // records of one user), without a copy of them; `expected`, when known, is how many.
    using RecordVisitor = std::function<void(const TDayRecord&)>;
    static WeightTrend fromRecords(const std::function<void(const RecordVisitor&)>& records, std::size_t expected = 0);

    // Only the points whose day lies in the period ending with `today`: the last 30 or 90 days or
    // the year back to the day after today's date a year ago, today included; everything
    // keeps every point, later days too. The averages were taken over the whole history, so the
    // first average of a period still counts the days just before it.
    WeightTrend inPeriod(Period period, const QDate& today) const;
    // The first day of a period ending with `today`, as a TDateTime day; no bound for Everything.
    static double firstDayOf(Period period, const QDate& today);

    // The days the date axis spans for this trend cut to `period`: the whole period for the
    // limited ones, the first to the last point for everything (the last 30 days when empty).
    std::pair<double, double> daysShown(Period period, const QDate& today) const;

    // At most two points (the lowest and the highest, in date order) per one of `columns` equal
    // spans of the points' dates, and the first and the last point: the line keeps its shape and
    // its ends at a fraction of the points. Points that already number no more than 2 * columns
    // come back as they are.
    static QList<Point> thinned(const QList<Point>& points, int columns);
    // The same line as drawn, through fewer points: a point nearer than `tolerance` pixels to the
    // straight line between the points kept around it is left out (Douglas-Peucker), a day
    // being `dayWidth` pixels wide and a unit of value `valueHeight` pixels high. The ends stay.
    static QList<Point> simplified(const QList<Point>& points, double dayWidth, double valueHeight, double tolerance);

    bool isEmpty() const { return weight.isEmpty() && idealWeight.isEmpty(); }

    QList<Point> weight;      // one per record
    QList<Point> idealWeight; // one per record
    // One per day with a weight: the mean of the weights recorded on that day and the six
    // days before it (a gap in those days simply has no records to count).
    QList<Point> average;
    // The smoothed trend (TrendLine) on each day with a weight, and its rate over the last two
    // weeks of the whole history, kg per week.
    QList<Point> smoothed;
    double ratePerWeek = NAN;

    static constexpr int AverageDays = 7;
};
