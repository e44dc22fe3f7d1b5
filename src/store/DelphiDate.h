#pragma once
// TDateTime: a double counting days since midnight at the start of 30 December 1899; the whole
// part is the date, the fraction the time of day. 1 January 2000 is 36526.0.

#include <QDate>
#include <QDateTime>

namespace DelphiDate {

double fromDate(const QDate& date);
double fromDateTime(const QDateTime& dateTime);
// The date part; an invalid QDate for a value no calendar date has (NaN, far out of range).
QDate toDate(double value);

} // namespace DelphiDate
