#pragma once
// The arithmetic of the calculator's daily menu. Each menu entry keeps the figure it added to the
// total, so taking it out subtracts exactly that, whatever the library holds by then.

#include <QString>
#include <Qt>

#include <cstdint>

class FoodLibrary;

namespace DailyMenu {

// The data role of a menu entry that holds the calories it added (a 64-bit whole number).
inline constexpr int CaloriesRole = Qt::UserRole;

// What a title counts as it enters the menu: the library's calories for the title, or 0 when the
// library doesn't hold the title (so the not-found value -1 never leaks into the total).
std::int64_t entryCalories(const FoodLibrary& library, const QString& title);

// "Summary: 250300 Cal"
QString totalText(std::int64_t sum);

// "+250000 Calories" for a title the library holds; empty for one it doesn't, rather than a
// made-up figure.
QString titleText(const FoodLibrary& library, const QString& title);

} // namespace DailyMenu
