#include "Household.h"

#include "TrendLine.h"

#include "store/DayNumber.h"
#include "store/DayRecordStore.h"
#include "store/Records.h"
#include "store/UserNameMatcher.h"
#include "store/UserStore.h"

#include <algorithm>
#include <vector>

namespace Household {

double sinceDay(const PersonGoal& goal, double lastDay)
{
    return goal.set.isValid() ? DayNumber::fromDate(goal.set) : lastDay - TrendDays;
}

namespace {

bool isBodyWeight(double w)
{
    return w > 0 && w < 1000;
}

// The newest day with a weight among `records`, or NaN.
double lastWeightDay(const TDayData& records)
{
    double last = NAN;
    for (const TDayRecord& r : records) {
        const double day = DayNumber::dayOf(r.RecordDate);
        if (isBodyWeight(r.Weight) && !std::isnan(day) && !(day <= last))
            last = day;
    }
    return last;
}

} // namespace

Row rowOf(const QString& name, const UserNameMatcher& matcher, const DayRecordStore& days, const PersonGoal& goal,
          const QDate& today)
{
    Row row;
    row.name = name;
    row.goalIsIdeal = !goal.hasWeight();

    // Only the days the row needs are read, found through the store's index by date: a window
    // back from today, widened until it holds a weight (or the whole calendar), then reaching
    // back far enough for the trend.
    constexpr double End = DayNumber::LastDay + 1;
    double span = 2 * TrendDays;
    double from = std::max(DayNumber::fromDate(today) - span, DayNumber::FirstDay);
    TDayData records = days.recordsInDays(matcher, from, End);
    double lastDay = lastWeightDay(records);
    while (std::isnan(lastDay) && from > DayNumber::FirstDay) {
        span *= 8;
        from = std::max(DayNumber::fromDate(today) - span, DayNumber::FirstDay);
        records = days.recordsInDays(matcher, from, End);
        lastDay = lastWeightDay(records);
    }
    // The trend is exact (to a billionth) from TrendDays after its first day on.
    const double since = std::isnan(lastDay) ? NAN : sinceDay(goal, lastDay);
    if (!std::isnan(since) && std::min(since, lastDay - 30) - TrendDays < from) {
        from = std::max(std::min(since, lastDay - 30) - TrendDays, DayNumber::FirstDay);
        records = days.recordsInDays(matcher, from, End);
    }

    std::vector<TrendLine::Point> weights;
    weights.reserve(records.size());
    double idealDay = -INFINITY, ideal = NAN;
    for (const TDayRecord& record : records) {
        const double day = DayNumber::dayOf(record.RecordDate);
        if (std::isnan(day))
            continue;
        if (std::isfinite(record.IWeight) && record.IWeight > 0 && day >= idealDay) {
            idealDay = day;
            ideal = record.IWeight;
        }
        if (isBodyWeight(record.Weight))
            weights.push_back({day, record.Weight});
    }
    // Store order within the window; a day by day history is in date order already.
    if (!std::is_sorted(weights.cbegin(), weights.cend(), [](const auto& a, const auto& b) { return a.day < b.day; }))
        std::stable_sort(weights.begin(), weights.end(), [](const auto& a, const auto& b) { return a.day < b.day; });

    row.goal = goal.hasWeight() ? goal.weight : ideal;
    if (weights.empty())
        return row;

    const TrendLine::Point last = weights.back();
    row.lastWeight = last.value;
    row.lastDate = DayNumber::toDate(last.day);
    row.daysSinceLast = static_cast<int>(row.lastDate.daysTo(today));

    const TrendLine::Smoothed trend = TrendLine::smooth(QList<TrendLine::Point>(weights.cbegin(), weights.cend()));
    row.ratePerWeek = trend.ratePerWeek;
    row.change30 = TrendLine::changeOver(trend.points, 30);
    if (std::isfinite(row.goal)) {
        row.left = row.goal - trend.points.last().value;
        row.reached = TrendLine::reachedOn(trend.points, row.goal, since).has_value();
    }
    return row;
}

QList<Row> rows(const UserStore& users, const DayRecordStore& days, const GoalStore& goals, const QDate& today)
{
    QList<Row> out;
    for (const int i : users.people()) {
        const QString name = displayName(users.at(i));
        out.append(rowOf(name, users.recordsMatcher(i), days, goals.goalOf(name), today));
    }
    return out;
}

} // namespace Household
