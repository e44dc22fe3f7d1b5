#pragma once
// The food library of the running program, and its operations.

#include "Records.h"

#include <QString>

#include <cstdint>

class StringListSink;

extern TTitles Titles;

void SaveTitles(const QString& fileName);
void LoadTitles(const QString& fileName, StringListSink& list);
void AddTitle(const QString& title, std::uint8_t calorieUnit, std::int32_t calories);
void DeleteTitle(const QString& title);
// Calories of a title, a kilocalorie counting 1000, in 64 bits so a large number never wraps;
// -1 for a title the library doesn't hold.
std::int64_t TitleCalories(const QString& title);
int FindTitle(const QString& title);
