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

double fromDateTime(const QDateTime& dateTime)
{
    const double days = fromDate(dateTime.date());
    const double fraction = dateTime.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the epoch the fraction still counts forward from midnight, so it is subtracted
    // from the (negative) day number: -1.25 is 29 December 1899, 06:00.
    return days < 0 ? days - fraction : days + fraction;
}

QDate toDate(double value)
{
    const double day = dayOf(value);
    return std::isnan(day) ? QDate() : kEpoch.addDays(static_cast<qint64>(day));
}

} // namespace DayNumber
