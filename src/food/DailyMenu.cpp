#include "DailyMenu.h"

#include "store/FoodLibManage.h"

std::int64_t CaloriesSum = 0;

namespace DailyMenu {

std::int64_t entryCalories(const QString& title)
{
    // TitleCalories alone can't tell "not held" from a title stored as -1 CAL.
    if (FindTitle(title) < 0)
        return 0;
    return TitleCalories(title);
}

QString totalText(std::int64_t sum)
{
    return QStringLiteral("Summary: %1 Cal").arg(sum);
}

QString titleText(const QString& title)
{
    if (FindTitle(title) < 0)
        return QString();
    return QStringLiteral("+%1 Calories").arg(TitleCalories(title));
}

} // namespace DailyMenu
