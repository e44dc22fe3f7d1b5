/*
 * Builds the tree of years, months and days from a list of day numbers and words its nodes.
 * fromDays passes the days one by one to add, which finds or appends the year, then the month in
 * it, then the day, so nodes stand in the order they first appear and a repeated day changes
 * nothing.
 */
#include "DateTree.h"

#include "MonthNames.h"
#include "store/DayNumber.h"

#include <cmath>

QString DateTree::yearText(int year)
{
    return QString::number(year);
}

QString DateTree::monthText(int month)
{
    return MonthName(month);
}

QString DateTree::dayText(int day)
{
    return QString::number(day);
}

DateTree DateTree::fromDays(const std::vector<std::int32_t>& days)
{
    DateTree tree;
    for (const std::int32_t day : days)
        tree.add(day);
    return tree;
}

void DateTree::add(std::int64_t day)
{
    const DayNumber::Civil date = DayNumber::toCivil(day);

    // The node texts are numbers and month names made here, so comparing the numbers is the
    // same as comparing the texts.
    Year* year = nullptr;
    // Searched from the back: with days in date order the last year matches at once.
    for (auto it = years.rbegin(); it != years.rend(); ++it) {
        if (it->year == date.year) {
            year = &*it;
            break;
        }
    }
    if (!year)
        year = &years.emplace_back(Year{date.year, {}});

    Month* month = nullptr;
    for (auto it = year->months.rbegin(); it != year->months.rend(); ++it) {
        if (it->month == date.month) {
            month = &*it;
            break;
        }
    }
    if (!month)
        month = &year->months.emplace_back(Month{date.month, {}});

    bool known = false;
    for (auto it = month->days.rbegin(); it != month->days.rend() && !known; ++it)
        known = *it == date.day;
    if (!known)
        month->days.push_back(date.day);
}
