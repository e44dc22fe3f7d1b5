#pragma once
// "Today" and "now" as the local clock gives them; tests fix them.

#include <QDate>
#include <QDateTime>

namespace Clock {

QDate today();
void setToday(const QDate& date); // an invalid date returns to the real clock

// The local date and time; with only the date fixed, that date at the clock's time of day.
QDateTime now();
void setNow(const QDateTime& dateTime); // fixes today() too; an invalid one returns to the real clock

} // namespace Clock
