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

Row rowOf(const QString& name, const UserNameMatcher& matcher, const DayRecordStore& days, const PersonGoal& goal,
          const QDate& today)
{
    Row row;
    row.name = name;
    std::vector<TrendLine::Point> weights;
    weights.reserve(days.countOf(matcher));
    double idealDay = -INFINITY, ideal = NAN;
    bool inOrder = true;
    days.forEachRecordOf(matcher, [&](const TDayRecord& record) {
        const double day = DayNumber::dayOf(record.RecordDate);
        if (std::isnan(day))
            return;
        if (std::isfinite(record.IWeight) && record.IWeight > 0 && day >= idealDay) {
            idealDay = day;
            ideal = record.IWeight;
        }
        if (!(record.Weight > 0 && record.Weight < 1000))
            return;
        if (!weights.empty() && day < weights.back().day)
            inOrder = false;
        weights.push_back({day, record.Weight});
    });
    if (!inOrder)
        std::stable_sort(weights.begin(), weights.end(), [](const auto& a, const auto& b) { return a.day < b.day; });

    row.goalIsIdeal = !goal.hasWeight();
    row.goal = goal.hasWeight() ? goal.weight : ideal;
    if (weights.empty())
        return row;

    const TrendLine::Point last = weights.back();
    row.lastWeight = last.value;
    row.lastDate = DayNumber::toDate(last.day);
    row.daysSinceLast = static_cast<int>(row.lastDate.daysTo(today));

    // Without the day the goal was set, the side it is reached from is the first weight's.
    double from = -INFINITY;
    if (goal.set.isValid())
        from = std::min(last.day, DayNumber::fromDate(goal.set)) - TrendDays;
    const auto first = std::lower_bound(weights.cbegin(), weights.cend(), from,
                                        [](const TrendLine::Point& p, double day) { return p.day < day; });
    const TrendLine::Smoothed trend = TrendLine::smooth(QList<TrendLine::Point>(first, weights.cend()));
    row.ratePerWeek = trend.ratePerWeek;
    row.change30 = TrendLine::changeOver(trend.points, 30);
    if (std::isfinite(row.goal)) {
        row.left = row.goal - trend.points.last().value;
        const double since = goal.set.isValid() ? DayNumber::fromDate(goal.set) : -INFINITY;
        row.reached = TrendLine::reachedOn(trend.points, row.goal, since).has_value();
    }
    return row;
}

QList<Row> rows(const UserStore& users, const DayRecordStore& days, const GoalStore& goals, const QDate& today)
{
    QList<Row> out;
    QStringList seen;
    for (int i = 0; i < users.count(); ++i) {
        const QString name = displayName(users.at(i));
        // A name listed twice is one person, as the user boxes list them.
        if (seen.contains(name, Qt::CaseInsensitive))
            continue;
        seen.append(name);
        out.append(rowOf(name, users.recordsMatcher(i), days, goals.goalOf(name), today));
    }
    return out;
}

} // namespace Household
