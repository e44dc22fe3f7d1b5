#include "DailyMenu.h"

#include "store/FoodLibrary.h"

#include <QCoreApplication>


namespace DailyMenu {

std::int64_t entryCalories(const FoodLibrary& library, const QString& title)
{
    // calories() alone can't tell "not held" from a title stored as -1 CAL.
    if (!library.contains(title))
        return 0;
    return library.calories(title);
}

QString totalText(std::int64_t sum)
{
    return QCoreApplication::translate("DailyMenu", "Summary: %1 Cal").arg(sum);
}

QString titleText(const FoodLibrary& library, const QString& title)
{
    if (!library.contains(title))
        return QString();
    return QCoreApplication::translate("DailyMenu", "+%1 Calories").arg(library.calories(title));
}

} // namespace DailyMenu
