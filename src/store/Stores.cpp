#include "Stores.h"

Stores::Stores(const QString& folder, RecordFile::Access access)
    : users(folder + QStringLiteral("users.dat"), access)
    , days(folder + QStringLiteral("dbunit.dat"), users, access)
    , food(folder + QStringLiteral("FoodLib/food.lib"))
    , settings(folder + QStringLiteral("zelvora.ini"))
    , goals(folder + QStringLiteral("goals.ini"))
{
}
