#pragma once
// The arithmetic of the calculator's daily menu. The menu holds titles only; an entry's calories
// are looked up in the library again whenever they are needed.

#include <QString>

#include <cstdint>

// The calorie total of the daily menu for the whole run, in calories (a kilocalorie counts 1000).
// 64 bits: a few large kilocalorie figures would wrap a 32-bit total into a wrong, even negative,
// figure.
extern std::int64_t CaloriesSum;

namespace DailyMenu {

// What a menu entry counts: the library's calories for the title, or 0 when the library doesn't
// hold the title (so the not-found value -1 never leaks into the total).
std::int64_t entryCalories(const QString& title);

// "Summary: 250300 Cal"
QString totalText(std::int64_t sum);

// "+250000 Calories" for a title the library holds; empty for one it doesn't, rather than a
// made-up figure.
QString titleText(const QString& title);

} // namespace DailyMenu
