#pragma once
// The dates on which one user has day records, as years > months > days in the order in which
// the records first give them (nothing is sorted).

#include "store/Records.h"

class DayRecordIndex;

#include <QString>

#include <cstdint>
#include <vector>

struct DateTree {
    struct Month {
        int month; // 1..12
        std::vector<int> days;
    };
    struct Year {
        int year;
        std::vector<Month> months;
    };
    std::vector<Year> years;

    // Node texts: the year and the day in decimal, the month by MonthNames.
    static QString yearText(int year);
    static QString monthText(int month);
    static QString dayText(int day);

    // The tree of the records of `data` whose UserName is `userName`, compared by the program's
    // name rule (a-z as A-Z), the rule by which the chart counts them too. Records whose date is
    // no calendar date are left out.
    // `index`, when it indexes `data`, gives the user's days without a pass over the records.
    static DateTree build(const TDayData& data, const QString& userName, const DayRecordIndex* index = nullptr);

private:
    // Puts a whole TDateTime day number, a calendar date, into the tree unless it is there.
    void add(std::int64_t day);
};
