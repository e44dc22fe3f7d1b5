#pragma once
// The food library, FoodLib/food.lib: the titles as the file holds them, and their operations.

#include "Records.h"

#include <QString>

#include <cstdint>

class StringListSink;

class FoodLibrary {
public:
    explicit FoodLibrary(QString path);

    FoodLibrary(const FoodLibrary&) = delete;
    FoodLibrary& operator=(const FoodLibrary&) = delete;

    QString path() const { return m_path; }

    TTitles& titles() { return m_titles; }
    const TTitles& titles() const { return m_titles; }

    // Loads the file and lists every title once in the list. A missing file loads and lists
    // nothing, leaving both as they were. A file error propagates.
    void load(StringListSink& list);
    void save() const;

    void add(const QString& title, std::uint8_t calorieUnit, std::int32_t calories);
    // Removes every record of the title (a-z compared as A-Z).
    void remove(const QString& title);
    // Index of the first record of the title, or -1.
    int find(const QString& title) const;
    // Calories of a title, a kilocalorie counting 1000, in 64 bits so a large number never wraps;
    // -1 for a title the library doesn't hold.
    std::int64_t calories(const QString& title) const;

private:
    QString m_path;
    TTitles m_titles;
};
