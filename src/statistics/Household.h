#pragma once
// The household at a glance: for each person, their last weight and its day, where the smoothed
// trend went over the last 30 days and its weekly rate, the goal and what is left to it, and
// how long ago the last entry was. Read from the stores' queries alone, a few hundred days of
// records a person.

#include "store/GoalStore.h"

#include <QDate>
#include <QList>
#include <QString>

#include <cmath>

class DayRecordStore;
class UserNameMatcher;
class UserStore;

namespace Household {

struct Row {
    QString name;
    double lastWeight = NAN;
    QDate lastDate;           // of the last weight; invalid with none
    double change30 = NAN;    // the trend's change over the 30 days up to the last weight
    double ratePerWeek = NAN;
    double goal = NAN;        // the person's own, else the latest ideal weight
    bool goalIsIdeal = false;
    double left = NAN;        // goal - the trend now: negative to lose, positive to gain
    bool reached = false;
    int daysSinceLast = -1;   // from the last weight's day to today; -1 with none

    bool hasWeight() const { return lastDate.isValid(); }
};

// How far back the trend is taken up before the first day a row needs: what lies before has
// faded out of it (0.9^200 is below a billionth), so a row reads a few hundred days of records,
// not the person's whole history.
constexpr int TrendDays = 200;

// The day from which a goal counts as reached once the trend crosses it from the side it was on:
// the day it was set, or for a goal never set (the ideal weight) TrendDays before the last weight.
double sinceDay(const PersonGoal& goal, double lastDay);

// Changes of less than this count as holding steady.
constexpr double Steady = 0.05;

Row rowOf(const QString& name, const UserNameMatcher& matcher, const DayRecordStore& days, const PersonGoal& goal,
          const QDate& today);
// One row per profile, in the profiles' order.
QList<Row> rows(const UserStore& users, const DayRecordStore& days, const GoalStore& goals, const QDate& today);

} // namespace Household
