#include "Stores.h"

Stores::Stores(const QString& folder)
    : users(folder + QStringLiteral("users.dat"))
    , days(folder + QStringLiteral("dbunit.dat"), users)
    , food(folder + QStringLiteral("FoodLib/food.lib"))
    , settings(folder + QStringLiteral("zelvora.ini"))
{
}
