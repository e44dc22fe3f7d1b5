#pragma once
// The dates on which one user has day records, as years > months > days in the order in which
// the records first give them (nothing is sorted).

#include <QString>

#include <cstdint>
#include <vector>

struct DateTree {
    struct Month {
        int month; // 1..12
        std::vector<int> days;
        bool operator==(const Month&) const = default;
    };
    struct Year {
        int year;
        std::vector<Month> months;
        bool operator==(const Year&) const = default;
    };
    std::vector<Year> years;
    bool operator==(const DateTree&) const = default;

    // Node texts: the year and the day in decimal, the month by MonthNames.
    static QString yearText(int year);
    static QString monthText(int month);
    static QString dayText(int day);

    // The tree of these whole TDateTime day numbers, calendar dates, in their order: the days the
    // day store gives for a user.
    static DateTree fromDays(const std::vector<std::int32_t>& days);

private:
    // Puts a whole TDateTime day number, a calendar date, into the tree unless it is there.
    void add(std::int64_t day);
};
