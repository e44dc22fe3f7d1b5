/*
 * Converts QDate to and from day numbers by counting from kEpoch.
 */
#include "DayNumber.h"

#include <cmath>

namespace {

const QDate kEpoch(1899, 12, 30);

} // namespace

namespace DayNumber {

double fromDate(const QDate& date)
{
    return static_cast<double>(kEpoch.daysTo(date));
}

QDate toDate(double value)
{
    const double day = dayOf(value);
    // Casting NaN to an integer would be undefined.
    return std::isnan(day) ? QDate() : kEpoch.addDays(static_cast<qint64>(day));
}

} // namespace DayNumber
