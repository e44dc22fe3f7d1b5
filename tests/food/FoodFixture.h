#pragma once
// A program folder with a food library file, the way the food tests need it.

#include "store/FoodLibManage.h"
#include "store/ProgramFolder.h"
#include "store/Records.h"

#include "ListDoubles.h"
#include "TempProgramFolder.h"

#include <QString>

#include <initializer_list>

struct FoodRow {
    const char* title;
    std::uint8_t unit; // 0 KCAL, 1 CAL
    std::int32_t calories;
};

inline QString foodLibPath()
{
    return ProgramFolder::file(QStringLiteral("FoodLib/food.lib"));
}

// Writes the rows as FoodLib/food.lib and leaves Titles empty, as at program start.
inline void writeFoodLib(std::initializer_list<FoodRow> rows)
{
    Titles.clear();
    for (const FoodRow& row : rows)
        AddTitle(QString::fromUtf8(row.title), row.unit, row.calories);
    SaveTitles(foodLibPath());
    Titles.clear();
}

// The records that FoodLib/food.lib holds now.
inline TTitles readFoodLib()
{
    const TTitles kept = Titles;
    Titles.clear();
    StringListDouble list;
    LoadTitles(foodLibPath(), list);
    TTitles onDisk = Titles;
    Titles = kept;
    return onDisk;
}
