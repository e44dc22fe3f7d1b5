/*
 * Reads the system clock unless one of two file-wide overrides holds a valid value.
 */
#include "Clock.h"

namespace {
QDate g_fixed;
QDateTime g_fixedNow;
}

namespace Clock {

QDate today()
{
    return g_fixed.isValid() ? g_fixed : QDate::currentDate();
}

void setToday(const QDate& date)
{
    g_fixed = date;
    // Drops a time fixed earlier, which now() would otherwise prefer to this date.
    g_fixedNow = QDateTime();
}

QDateTime now()
{
    if (g_fixedNow.isValid())
        return g_fixedNow;
    const QDateTime real = QDateTime::currentDateTime();
    return g_fixed.isValid() ? QDateTime(g_fixed, real.time()) : real;
}

void setNow(const QDateTime& dateTime)
{
    g_fixedNow = dateTime;
    g_fixed = dateTime.date();
}

} // namespace Clock
