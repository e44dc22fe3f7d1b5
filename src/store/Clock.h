#pragma once
// "Today" as the local clock gives it; tests fix it.

#include <QDate>

namespace Clock {

QDate today();
void setToday(const QDate& date); // an invalid date returns to the real clock

} // namespace Clock
