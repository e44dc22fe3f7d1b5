#include "DateTree.h"

#include "MonthNames.h"
#include "store/DayRecordIndex.h"
#include "store/DelphiDate.h"
#include "store/UserNameMatcher.h"

#include <cmath>

QString DateTree::yearText(int year)
{
    return QString::number(year);
}

QString DateTree::monthText(int month)
{
    return (month >= 1 && month <= 12) ? MonthNames[month - 1] : QString();
}

QString DateTree::dayText(int day)
{
    return QString::number(day);
}

DateTree DateTree::build(const TDayData& data, const QString& userName, const DayRecordIndex* index)
{
    const UserNameMatcher matcher(userName);
    if (index && index->size() == data.size()) {
        std::vector<const TDayRecord*> mine;
        const auto positions = index->positions(matcher);
        mine.reserve(positions.size());
        for (const std::uint32_t at : positions)
            mine.push_back(&data[at]);
        return build(mine);
    }
    std::vector<const TDayRecord*> mine;
    for (const TDayRecord& record : data)
        if (matcher.matches(record.UserName))
            mine.push_back(&record);
    return build(mine);
}

DateTree DateTree::build(const std::vector<const TDayRecord*>& records)
{
    DateTree tree;
    // Records mostly come in date order, so a run of one day needs one lookup.
    double lastDay = NAN;
    for (const TDayRecord* r : records) {
        const TDayRecord& record = *r;
        const double day = DelphiDate::dayOf(record.RecordDate);
        if (std::isnan(day) || day == lastDay)
            continue;
        lastDay = day;
        const DelphiDate::Civil date = DelphiDate::toCivil(static_cast<std::int64_t>(day));

        // The node texts are numbers and month names made here, so comparing the numbers is
        // the same as comparing the texts.
        Year* year = nullptr;
        for (auto it = tree.years.rbegin(); it != tree.years.rend(); ++it) {
            if (it->year == date.year) {
                year = &*it;
                break;
            }
        }
        if (!year)
            year = &tree.years.emplace_back(Year{date.year, {}});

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
    return tree;
}
