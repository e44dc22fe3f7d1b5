/*
 * Turns a person's dated weights into a smoothed trend and then into a forecast about a goal.
 * Weights are merged to one mean a day, smoothed day by day across gaps, and the slope of the last
 * days' trend becomes a weekly rate. That result goes to the outlook, which first looks for a
 * crossing of the goal in the past and only then projects the rate forward from the last point;
 * the caption puts the outcome into words. The functions keep no state between calls, but they
 * rely on points in day order, and NaN stands for a figure that can't be given.
 */
#include "TrendLine.h"

#include "store/DayNumber.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <vector>

namespace TrendLine {

namespace {

// NaN fails both comparisons, so a damaged value is dropped here and never reaches the running
// trend, which it would spoil for good.
bool isBodyWeight(double w)
{
    return w > 0 && w < 1000;
}

// Least-squares slope of values taken on consecutive days, per day.
double slope(const QList<double>& values)
{
    // The index serves as x, so the values must lie exactly one day apart. For 80.0, 79.9, 79.8
    // the mean x is 1, num is -0.2 and den is 2, giving -0.1 a day.
    const qsizetype n = values.size();
    if (n < 2)
        return NAN;
    const double meanX = (n - 1) / 2.0;
    double meanY = 0;
    for (double v : values)
        meanY += v;
    meanY /= n;
    double num = 0, den = 0;
    for (qsizetype i = 0; i < n; ++i) {
        num += (i - meanX) * (values[i] - meanY);
        den += (i - meanX) * (i - meanX);
    }
    return num / den;
}

QString kgText(double kg)
{
    return QLocale().toString(kg, 'f', 1);
}

} // namespace

Smoothed smooth(const QList<Point>& weights)
{
    Smoothed out;
    // Each day's mean, in day order.
    struct Mean {
        double day;
        double value;
    };
    std::vector<Mean> days;
    days.reserve(weights.size()); // at most one a weight; grown by doubling, copies stay behind
    int count = 0;
    for (const Point& p : weights) {
        if (!isBodyWeight(p.value))
            continue;
        // Only neighbours are compared, so date order is what brings a day's weights together.
        // Until the day is closed its value holds a sum, not a mean.
        if (!days.empty() && days.back().day == p.day) {
            days.back().value += p.value;
            ++count;
        } else {
            if (count > 1)
                days.back().value /= count;
            days.push_back({p.day, p.value});
            count = 1;
        }
    }
    // The last day has no later one to close it, so its sum is divided here.
    if (count > 1)
        days.back().value /= count;
    if (days.empty())
        return out;

    const double lastDay = days.back().day;
    // Both ends count: with the last day 100, the window runs from 87 to 100, 14 days.
    const double firstRateDay = lastDay - (RateDays - 1);
    QList<double> rateDays;
    out.points.reserve(days.size());
    double trend = days.front().value;
    out.points.append({days.front().day, trend});
    if (days.front().day >= firstRateDay)
        rateDays.append(trend);
    for (std::size_t i = 1; i < days.size(); ++i) {
        const Mean& before = days[i - 1];
        const Mean& now = days[i];
        const double span = now.day - before.day;
        // Most days follow the day before; a gap walks its days one by one, except where it
        // is so long that the trend has long since settled on the line's values: there the
        // trend is taken as the line's own less the lag of a steady slope.
        double day = before.day + 1;
        const double perDay = (now.value - before.value) / span;
        // The final 400 days of a gap are still walked, far more than the rate window, so the
        // window's days are always computed one by one. For a gap from day 0 to 1000 the trend is
        // set for day 600 and the walk starts at 601.
        const double settled = now.day - 400;
        if (day < settled) {
            // After n steps toward a line of slope s the trend trails it by s * (1 - a) / a.
            trend = before.value + perDay * (settled - before.day) - perDay * (1 - Smoothing) / Smoothing;
            day = settled + 1;
        }
        for (; day <= now.day; ++day) {
            const double weight = before.value + perDay * (day - before.day);
            trend += Smoothing * (weight - trend);
            // Days inside a gap count too, which keeps the values on consecutive days as the slope
            // needs.
            if (day >= firstRateDay)
                rateDays.append(trend);
        }
        out.points.append({now.day, trend});
    }
    out.ratePerWeek = slope(rateDays) * 7;
    return out;
}

std::optional<double> reachedOn(const QList<Point>& trend, double goal, double sinceDay)
{
    if (trend.isEmpty() || !std::isfinite(goal))
        return std::nullopt;
    const auto after = std::upper_bound(trend.cbegin(), trend.cend(), sinceDay,
                                        [](double day, const Point& p) { return day < p.day; });
    const auto start = after == trend.cbegin() ? after : after - 1;
    // A starting trend equal to the goal counts as not above it and so is reached on that very
    // point.
    const bool fromAbove = start->value > goal;
    for (auto it = start; it != trend.cend(); ++it) {
        if (fromAbove ? it->value <= goal : it->value >= goal)
            return it->day;
    }
    return std::nullopt;
}

double changeOver(const QList<Point>& trend, int days)
{
    if (trend.isEmpty())
        return NAN;
    const double from = trend.last().day - days;
    if (trend.first().day > from)
        return NAN;
    // The first point is no later than the wanted day, so a point found beyond it has one before
    // it. With 80.0 on day 88 and 79.0 on day 92, day 90 reads 79.5.
    const auto after = std::lower_bound(trend.cbegin(), trend.cend(), from,
                                        [](const Point& p, double day) { return p.day < day; });
    double then = after->value;
    if (after->day > from) {
        const Point& before = *(after - 1);
        then = before.value + (after->value - before.value) * (from - before.day) / (after->day - before.day);
    }
    return trend.last().value - then;
}

Outlook outlook(const Smoothed& trend, double goal, double sinceDay)
{
    Outlook o;
    o.goal = goal;
    o.ratePerWeek = trend.ratePerWeek;
    if (trend.points.isEmpty() || !std::isfinite(goal))
        return o;
    o.current = trend.points.last().value;
    // Asked before the rate, so a goal already reached is reported even when a single day gives no
    // rate.
    if (const auto reached = reachedOn(trend.points, goal, sinceDay)) {
        o.kind = Outlook::Reached;
        o.day = *reached;
        return o;
    }
    if (!std::isfinite(trend.ratePerWeek)) {
        o.kind = Outlook::NoRate;
        return o;
    }
    // Never zero here, since a last point on the goal would have counted as reached; comparing
    // signs is therefore enough. With -2 kg left at -0.4 kg a week, the projection takes 35 days.
    const double left = goal - o.current;
    if (trend.ratePerWeek == 0 || (left < 0) != (trend.ratePerWeek < 0)) {
        o.kind = Outlook::Away;
        return o;
    }
    // The rounding of the division must not add a whole day.
    const double days = std::ceil(left / (trend.ratePerWeek / 7) - 1e-9);
    if (days > FarDays) {
        o.kind = Outlook::Far;
        return o;
    }
    o.kind = Outlook::Toward;
    o.day = trend.points.last().day + days;
    return o;
}

QString signedText(double value, int decimals)
{
    // The rounded text is read back in the same locale to see whether it shows zero. So -0.04
    // becomes "−0.04" rather than "0.0", while 0.004 stays a plain "0.0".
    QString digits = QLocale().toString(std::abs(value), 'f', decimals);
    // A small rate keeps a digit more; one that rounds to nothing still shows no sign.
    if (QLocale().toDouble(digits) == 0) {
        const QString finer = QLocale().toString(std::abs(value), 'f', decimals + 1);
        if (QLocale().toDouble(finer) == 0)
            return digits;
        digits = finer;
    }
    return (value < 0 ? QStringLiteral("\u2212") : QStringLiteral("+")) + digits;
}

QString dayText(double day)
{
    return QLocale().toString(DayNumber::toDate(day), QStringLiteral("d MMM yyyy"));
}

QString caption(const Outlook& o)
{
    switch (o.kind) {
    case Outlook::NoTrend:
        return QString();
    case Outlook::NoRate:
        return QCoreApplication::translate("TrendLine", "Trend %1 kg: a second day's weight shows the rate").arg(kgText(o.current));
    case Outlook::Reached:
        return QCoreApplication::translate("TrendLine", "Goal %1 kg reached on %2").arg(kgText(o.goal), dayText(o.day));
    case Outlook::Toward:
        return QCoreApplication::translate("TrendLine", "At %1 kg/week: %2 kg around %3").arg(signedText(o.ratePerWeek), kgText(o.goal), dayText(o.day));
    case Outlook::Far:
        return QCoreApplication::translate("TrendLine", "At %1 kg/week: %2 kg more than ten years away").arg(signedText(o.ratePerWeek), kgText(o.goal));
    case Outlook::Away:
        break;
    }
    return QCoreApplication::translate("TrendLine", "At %1 kg/week: moving away from the goal").arg(signedText(o.ratePerWeek));
}

} // namespace TrendLine
