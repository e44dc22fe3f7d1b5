/*
 * Turns weighing records into date-ordered lines of weight, ideal weight, moving average and
 * smoothed weight, and reduces those lines for drawing. Building comes first: the two measured
 * lines are filled and sorted, then the average and the smoothed line are derived from the sorted
 * weights. A period is cut out of the finished lines, so nothing is averaged again for it. Date
 * order is the rule the rest leans on: the cut searches by halves, and the thinning expects the
 * points of a column to be neighbours.
 */
#include "WeightTrend.h"

#include "TrendLine.h"

#include "store/DayNumber.h"
#include "store/UserNameMatcher.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>
#include <vector>

namespace {

// Both end days are included: from days 1, 2, 2, 5 the range 2 to 4 gives the two points of day 2.
// The points must be sorted by day. A last day before the first gives an empty list, as the second
// search starts where the first one ended.
QList<WeightTrend::Point> from(const QList<WeightTrend::Point>& points, double firstDay, double lastDay)
{
    const auto begin = std::lower_bound(points.cbegin(), points.cend(), firstDay,
                                        [](const WeightTrend::Point& p, double day) { return p.day < day; });
    const auto end = std::upper_bound(begin, points.cend(), lastDay,
                                      [](double day, const WeightTrend::Point& p) { return day < p.day; });
    return QList<WeightTrend::Point>(begin, end);
}

} // namespace

WeightTrend WeightTrend::fromRecords(const TDayData& data, const QString& userName)
{
    const UserNameMatcher matcher(userName);
    return fromRecords([&](const RecordVisitor& visit) {
        for (const TDayRecord& record : data)
            if (matcher.matches(record.UserName))
                visit(record);
    });
}

// `records` is called once and must make its visits before it returns, because the visitor writes
// to locals of this function. `expected` only reserves room, so a wrong count costs memory or time
// but changes no point.
WeightTrend WeightTrend::fromRecords(const std::function<void(const RecordVisitor&)>& records, std::size_t expected)
{
    WeightTrend trend;
    trend.weight.reserve(static_cast<qsizetype>(expected));
    trend.idealWeight.reserve(static_cast<qsizetype>(expected));
    // Each line is put in date order by itself: a stable sort of the records by date, then
    // the lines taken from them, gives the same points in the same order. Records entered
    // day by day are in date order already.
    bool inOrder = true;
    double lastDay = -INFINITY;
    records([&](const TDayRecord& record) {
        const double day = DayNumber::dayOf(record.RecordDate);
        // A NaN day would break the ordering that the sort and the searches need.
        if (std::isnan(day))
            return;
        if (day < lastDay)
            inOrder = false;
        lastDay = day;
        // The two measures are tested apart, so a record with one unusable figure still gives its
        // point to the other line.
        if (std::isfinite(record.Weight))
            trend.weight.append({day, record.Weight});
        if (std::isfinite(record.IWeight))
            trend.idealWeight.append({day, record.IWeight});
    });
    if (!inOrder) {
        for (QList<Point>* line : {&trend.weight, &trend.idealWeight})
            std::stable_sort(line->begin(), line->end(), [](const Point& a, const Point& b) { return a.day < b.day; });
    }
    trend.weight.squeeze();
    trend.idealWeight.squeeze();

    // Each day's weights summed once, and kept only while the day is in the 7-day window: a
    // day's average then reads at most seven of these, and no list of every day is built
    // beside the lines.
    struct Day {
        double day;
        double sum;
        int count;
    };
    qsizetype dayCount = 0;
    const Point* previous = nullptr;
    for (const Point& point : std::as_const(trend.weight)) {
        // Equal days are neighbours after the sort, so counting the changes of day counts the
        // distinct days.
        dayCount += !previous || previous->day != point.day ? 1 : 0;
        previous = &point;
    }
    trend.average.reserve(dayCount);
    std::deque<Day> window;
    // Must run once the last day in the window has all its weights. The mean is per weighing, not
    // per day: 80 and 82 on one day and 78 on the next give 240 / 3 = 80.
    const auto averageLastDay = [&] {
        const double day = window.back().day;
        // With a 7-day window, day 10 drops day 3 and keeps days 4 to 10. The day itself stays, so
        // the window never runs empty here.
        while (window.front().day <= day - AverageDays)
            window.pop_front();
        double sum = 0;
        int count = 0;
        for (const Day& d : window) {
            sum += d.sum;
            count += d.count;
        }
        const double mean = sum / count;
        // Weights near the double range overflow their sum: such a day has no average to draw.
        if (std::isfinite(mean))
            trend.average.append({day, mean});
    };
    for (const Point& point : std::as_const(trend.weight)) {
        if (!window.empty() && window.back().day == point.day) {
            window.back().sum += point.value;
            ++window.back().count;
        } else {
            // A new day has begun, so the one before it is complete and can be averaged.
            if (!window.empty())
                averageLastDay();
            window.push_back({point.day, point.value, 1});
        }
    }
    // No later day follows to trigger the average of the last one.
    if (!window.empty())
        averageLastDay();
    TrendLine::Smoothed smoothed = TrendLine::smooth(trend.weight);
    trend.smoothed = std::move(smoothed.points);
    trend.ratePerWeek = smoothed.ratePerWeek;
    return trend;
}

// Today counts as a day of the period, hence 29 days back for 30 days. A year seen from 15 March
// starts on 16 March of the year before.
double WeightTrend::firstDayOf(Period period, const QDate& today)
{
    switch (period) {
    case Last30Days:
        return DayNumber::fromDate(today.addDays(-29));
    case Last90Days:
        return DayNumber::fromDate(today.addDays(-89));
    case LastYear:
        return DayNumber::fromDate(today.addYears(-1).addDays(1));
    case Everything:
        break;
    }
    return -INFINITY;
}

// The averages near the start of the period still rest on weights from before it. The weekly rate
// is carried over from the whole history, not worked out for the period. Points after today are
// dropped, except with Everything, which returns the full copy.
WeightTrend WeightTrend::inPeriod(Period period, const QDate& today) const
{
    if (period == Everything)
        return *this;
    const double firstDay = firstDayOf(period, today);
    const double lastDay = DayNumber::fromDate(today);
    WeightTrend cut;
    cut.weight = from(weight, firstDay, lastDay);
    cut.idealWeight = from(idealWeight, firstDay, lastDay);
    cut.average = from(average, firstDay, lastDay);
    cut.smoothed = from(smoothed, firstDay, lastDay);
    cut.ratePerWeek = ratePerWeek;
    return cut;
}

std::pair<double, double> WeightTrend::daysShown(Period period, const QDate& today) const
{
    const double lastDay = DayNumber::fromDate(today);
    if (period != Everything)
        return {firstDayOf(period, today), lastDay};
    if (isEmpty())
        return {firstDayOf(Last30Days, today), lastDay};
    double first = INFINITY, last = -INFINITY;
    // The lines are sorted, so their end points give the extremes; either line may be empty or
    // reach further than the other.
    for (const QList<Point>* line : {&weight, &idealWeight}) {
        if (!line->isEmpty()) {
            first = std::min(first, double(line->first().day));
            last = std::max(last, double(line->last().day));
        }
    }
    return {first, last};
}

// Keeps the lowest and highest point of each column, so peaks survive. The result has at most two
// points a column plus the first and last of the history.
QList<WeightTrend::Point> WeightTrend::thinned(const QList<Point>& points, int columns)
{
    if (columns < 1 || points.size() <= 2 * qsizetype(columns))
        return points;
    const double firstDay = points.first().day;
    const double span = points.last().day - firstDay;
    // All on one day: a single column.
    auto columnOf = [&](const Point& p) {
        // Over days 0 to 100 in 10 columns, day 35 falls in column 3; day 100 would give 10 and is
        // held to 9.
        return span > 0 ? std::min(columns - 1, static_cast<int>((p.day - firstDay) / span * columns)) : 0;
    };
    QList<Point> out;
    out.reserve(2 * columns + 2);
    qsizetype i = 0;
    while (i < points.size()) {
        const int column = columnOf(points[i]);
        qsizetype low = i, high = i;
        qsizetype j = i + 1;
        for (; j < points.size(); ++j) {
            if (columnOf(points[j]) != column)
                break;
            if (points[j].value < points[low].value)
                low = j;
            if (points[j].value > points[high].value)
                high = j;
        }
        // The line still starts and ends where the history does.
        if (i == 0 && low != 0 && high != 0)
            out.append(points.first());
        // The earlier of the two goes first to keep date order; a flat column gives a single
        // point.
        out.append(points[std::min(low, high)]);
        if (low != high)
            out.append(points[std::max(low, high)]);
        if (j == points.size() && std::max(low, high) != j - 1)
            out.append(points.last());
        i = j;
    }
    return out;
}

// Drops points that lie within `tolerance` of the line drawn without them, measured after scaling
// days and values. Each span is split at its farthest point until none exceeds the tolerance.
QList<WeightTrend::Point> WeightTrend::simplified(const QList<Point>& points, double dayWidth, double valueHeight,
                                                  double tolerance)
{
    // The negated tests also turn away NaN scales.
    if (points.size() <= 2 || !(dayWidth > 0) || !(valueHeight > 0) || !std::isfinite(dayWidth)
        || !std::isfinite(valueHeight))
        return points;
    const auto x = [&](qsizetype i) { return double(points[i].day) * dayWidth; };
    const auto y = [&](qsizetype i) { return double(points[i].value) * valueHeight; };
    std::vector<bool> kept(std::size_t(points.size()), false);
    kept.front() = kept.back() = true;
    // Spans still to look at, as their first and last point's indexes.
    std::vector<std::pair<qsizetype, qsizetype>> spans{{0, points.size() - 1}};
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        const double dx = x(last) - x(first), dy = y(last) - y(first);
        const double length = std::hypot(dx, dy);
        double farthest = -1;
        qsizetype at = -1;
        // For scaled points (0,0), (1,1), (2,0) the chord is 2 long and the middle point lies 2 /
        // 2 = 1 from it: a tolerance of 0.5 keeps it, 1 drops it.
        for (qsizetype i = first + 1; i < last; ++i) {
            // Distance to the chord; to the first point when both ends lie on one spot.
            const double d = length > 0 ? std::abs(dy * (x(i) - x(first)) - dx * (y(i) - y(first))) / length
                                        : std::hypot(x(i) - x(first), y(i) - y(first));
            if (std::isnan(d) || d > farthest) {
                farthest = std::isnan(d) ? INFINITY : d; // beyond any reckoning: kept
                at = i;
            }
        }
        if (at < 0 || farthest <= tolerance)
            continue;
        // The split point lies strictly inside the span, so both halves are shorter and the loop
        // ends.
        kept[std::size_t(at)] = true;
        spans.push_back({first, at});
        spans.push_back({at, last});
    }
    QList<Point> out;
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (kept[std::size_t(i)])
            out.append(points[i]);
    }
    return out;
}
