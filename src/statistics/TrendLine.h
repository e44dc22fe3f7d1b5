#pragma once
// The honest trend of a person's weight: an exponentially smoothed average that a single day's
// water or a missed week can't swing, its rate over the last two weeks, and what that rate says
// about a goal.
//
// Each day's trend moves Smoothing (10 %) of the way from the day before's trend to that day's
// weight. A day with several weights counts their mean; a day without one counts the weight on
// the straight line between its neighbours, so a gap neither restarts the trend nor breaks it.

#include "WeightTrend.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace TrendLine {

using Point = WeightTrend::Point;

constexpr double Smoothing = 0.1;
constexpr int RateDays = 14;
// A projection further out than this says only that it is far.
constexpr int FarDays = 3650;

struct Smoothed {
    QList<Point> points;     // the trend on each day that has a weight
    double ratePerWeek = NAN; // kg per week; NaN with fewer than two days to go by
};

// `weights` in date order; weights no body has (not above 0 and below 1000 kg) are left out.
Smoothed smooth(const QList<Point>& weights);

// The day the trend first reached `goal` from the side it was on at `sinceDay` (at its last
// point up to that day, else its first point); none when it hasn't.
std::optional<double> reachedOn(const QList<Point>& trend, double goal, double sinceDay);

// The trend's change over the `days` before its last point (read on the straight line between
// its points); NaN when it doesn't reach back that far or is empty.
double changeOver(const QList<Point>& trend, int days);

struct Outlook {
    enum Kind { NoTrend, NoRate, Reached, Toward, Away, Far };
    Kind kind = NoTrend;
    double goal = NAN;
    double ratePerWeek = NAN;
    double day = NAN; // Reached: the day it was; Toward: the day it will be
    double current = NAN;
};

Outlook outlook(const Smoothed& trend, double goal, double sinceDay);

// The one-line caption: "At −0.4 kg/week: 72.0 kg around 3 Mar 2027" and the like.
QString caption(const Outlook& outlook);
// "−0.4" or "+0.2": a sign always, the minus a real minus sign.
QString signedText(double value, int decimals = 1);
// "3 Mar 2027" in the locale's month names.
QString dayText(double day);

} // namespace TrendLine
