#pragma once
// A day number, the records' TDateTime: a double counting days since midnight at the start of
// 30 December 1899; the whole part is the date, the fraction the time of day. 1 January 2000 is
// 36526.0. Every conversion between it and calendar dates is here: through QDate for the frames,
// and as cheap day arithmetic for the loops that walk every record of the file.

#include <QDate>
#include <QDateTime>

#include <cmath>
#include <cstdint>

namespace DayNumber {

double fromDate(const QDate& date);
// The date part; an invalid QDate for a value no calendar date has (NaN, far out of range).
QDate toDate(double value);

// The calendar dates a TDateTime can hold: 1 January 0001 to 31 December 9999.
constexpr double FirstDay = -693593.0;
constexpr double LastDay = 2958465.0;

// The whole day of a TDateTime (its date part, cut toward zero as the format defines it), or NaN
// for a value no calendar date has.
inline double dayOf(double value)
{
    const double day = std::trunc(value);
    return (day >= FirstDay && day <= LastDay) ? day : NAN;
}

// Day number of a proleptic Gregorian date, counted as TDateTime counts (30 December 1899 is 0).
constexpr std::int64_t fromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 25569;
}

struct Civil {
    int year;
    int month; // 1..12
    int day;   // 1..31
};

// The calendar date of a whole day number in TDateTime's range.
constexpr Civil toCivil(std::int64_t dayNumber)
{
    std::int64_t z = dayNumber - 25569 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
    return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

static_assert(fromCivil(1899, 12, 30) == 0);
static_assert(fromCivil(2000, 1, 1) == 36526);
static_assert(toCivil(36526).year == 2000 && toCivil(36526).month == 1 && toCivil(36526).day == 1);
static_assert(toCivil(-693593).year == 1 && toCivil(2958465).year == 9999);

} // namespace DayNumber
