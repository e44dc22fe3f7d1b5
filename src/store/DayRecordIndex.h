#pragma once
// What a click asks of the day records, kept beside them so it needs no pass over the file: per
// user name (by the program's name rule, the groups UserNameMatcher tells apart) the positions
// of the user's records in store order, and the same positions ordered by the records' date
// part, so the records of a year, a month or a day are one binary search away.
//
// Built in one pass as a load reads the file; an added record is indexed in constant time when
// it is not older than the user's newest one (the input frame stores today's date). Positions are 32-bit
// (a file of 2^32 records would not fit in memory), and a user's records entered day by day are
// their own date order: 4 bytes per record, 3 % of the records themselves; 8 for a user whose
// dates are out of order.

#include "Records.h"

#include <QByteArrayView>

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

class UserNameMatcher;

class DayRecordIndex {
public:
    DayRecordIndex();
    ~DayRecordIndex();
    DayRecordIndex(const DayRecordIndex&) = delete;
    DayRecordIndex& operator=(const DayRecordIndex&) = delete;
    DayRecordIndex(DayRecordIndex&&) noexcept;
    DayRecordIndex& operator=(DayRecordIndex&&) noexcept;

    // Indexes all of `records`, replacing what was indexed.
    void build(const TDayData& records);
    // The same for records that arrive span by span: each span [first, end) of `records` in
    // turn from the first record, then finishBuild() once all are in. Until then the index
    // holds nothing (size() is 0).
    void buildSpan(const TDayData& records, std::size_t first, std::size_t end);
    void finishBuild(const TDayData& records);
    // Indexes records.back(), just added behind the indexed ones.
    void add(const TDayData& records);
    // The records at `removed` (ascending positions) taken out, the later ones moved up to
    // close the gaps as an erase does: every other record keeps its place in its user's order,
    // in a pass over the positions rather than over the records' names.
    void remove(std::span<const std::uint32_t> removed);
    void clear();

    // The number of records indexed.
    std::size_t size() const { return m_size; }

    // The positions of the records whose name `matcher` matches, in store order. Valid until
    // the index changes.
    std::span<const std::uint32_t> positions(const UserNameMatcher& matcher) const;
    // Those of them whose date part, trunc(RecordDate), lies in [firstDay, endDay), in store
    // order. `records` are the indexed ones.
    std::vector<std::uint32_t> positionsInDays(const TDayData& records, const UserNameMatcher& matcher,
                                               double firstDay, double endDay) const;
    // The calendar days (whole TDateTime day numbers) the user's records carry, each once, in
    // the order in which the records first give them; dates no calendar has are left out.
    std::vector<std::int32_t> days(const TDayData& records, const UserNameMatcher& matcher) const;

    // The memory the index holds, for the memory budget.
    std::size_t memoryBytes() const;

private:
    struct Group {
        std::vector<std::uint32_t> positions; // store order
        // The positions ordered by date part, then store order, NaN dates left out; only kept
        // when that is not `positions` itself (records entered day by day are in date order).
        std::vector<std::uint32_t> byDay;
        bool inDateOrder = true; // positions are ordered by date part and have no NaN date
        double lastDay = -HUGE_VAL; // the date part of the newest record, while inDateOrder

        const std::vector<std::uint32_t>& dated() const { return inDateOrder ? positions : byDay; }
    };
    using KeyMap = std::unordered_map<std::string, std::uint32_t>;

    const Group* find(const UserNameMatcher& matcher) const;
    Group& groupFor(const ShortString<60>& name);
    static void orderByDay(Group& group, const TDayData& records);
    static void sortByDay(Group& group, const TDayData& records);

    KeyMap m_groupOf; // folded name -> m_groups index
    std::vector<Group> m_groups;
    std::size_t m_size = 0;
    bool m_building = false;              // a build is taking spans
    std::vector<Group> m_previous;        // while a build takes spans: the last build's groups
    std::size_t m_built = 0;              // records indexed by the build so far
};
