#pragma once
// A program folder with a food library file, the way the food tests need it.

#include "store/FoodLibrary.h"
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

// Writes the rows as FoodLib/food.lib, through a library of its own: the stores under test
// stay empty, as at program start.
inline void writeFoodLib(std::initializer_list<FoodRow> rows)
{
    FoodLibrary library(foodLibPath());
    for (const FoodRow& row : rows)
        library.add(QString::fromUtf8(row.title), row.unit, row.calories);
    library.save();
}

// The records that FoodLib/food.lib holds now.
inline TTitles readFoodLib()
{
    FoodLibrary library(foodLibPath());
    StringListDouble list;
    library.load(list);
    return library.titles();
}
