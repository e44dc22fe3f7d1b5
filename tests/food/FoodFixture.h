#pragma once
// A program folder with a food library file, the way the food tests need it.

#include "store/FoodLibrary.h"
#include "store/ProgramFolder.h"
#include "store/RecordFile.h"
#include "store/Records.h"

#include "TempProgramFolder.h"
#include "TestRecords.h"

#include <QFile>

#include <cstring>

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

// Writes the rows as FoodLib/food.lib: the stores under test stay empty, as at program start.
inline void writeFoodLib(std::initializer_list<FoodRow> rows)
{
    TTitles titles;
    for (const FoodRow& row : rows)
        titles.push_back(TestRecords::title(QString::fromUtf8(row.title), row.unit, row.calories));
    RecordFile::save(foodLibPath(), titles);
}

// The records that FoodLib/food.lib holds now.
inline TTitles readFoodLib()
{
    QFile file(foodLibPath());
    TTitles titles;
    if (!file.open(QIODevice::ReadOnly))
        return titles;
    const QByteArray bytes = file.readAll();
    titles.resize(std::size_t(bytes.size()) / sizeof(TTitleRecord));
    std::memcpy(titles.data(), bytes.constData(), titles.size() * sizeof(TTitleRecord));
    return titles;
}
