#include "DayRecordIndex.h"

#include "DayNumber.h"
#include "UserNameMatcher.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace {

std::string_view storedBytes(const ShortString<60>& name)
{
    return std::string_view(name.chars, name.length > 60 ? 60 : name.length);
}

// The key of a stored name: its bytes as a match compares them.
std::string foldedKey(std::string_view stored)
{
    std::string key(stored);
    for (char& c : key)
        c = static_cast<char>(UserNameMatcher::fold(static_cast<unsigned char>(c)));
    return key;
}

double dayOf(const TDayData& records, std::uint32_t position)
{
    return std::trunc(records[position].RecordDate);
}

// A vector grown by doubling holds up to twice what it needs; what lives as long as the records
// is cut down, to its size and a little room to grow into, as the records' array keeps.
void trim(std::vector<std::uint32_t>& v)
{
    const std::size_t room = v.size() / 16 + 16;
    if (v.capacity() - v.size() > 2 * room) {
        std::vector<std::uint32_t> cut;
        cut.reserve(v.size() + room);
        cut.assign(v.begin(), v.end());
        v.swap(cut);
    }
}

// A record's date part as the key of a sort: a whole day fits 32 bits for every date a
// calendar has; days beyond saturate, and two saturated keys are told apart by their records.
std::int32_t dayKey(double day)
{
    if (day >= double(INT32_MAX))
        return INT32_MAX;
    if (day <= double(INT32_MIN))
        return INT32_MIN;
    return static_cast<std::int32_t>(day);
}

} // namespace

void DayRecordIndex::clear()
{
    m_groupOf.clear();
    m_groups.clear();
    m_size = 0;
    m_building = false;
    m_built = 0;
    m_previous.clear();
}

DayRecordIndex::Group& DayRecordIndex::groupFor(const ShortString<60>& name)
{
    std::string key = foldedKey(storedBytes(name));
    const auto found = m_groupOf.find(key);
    if (found != m_groupOf.end())
        return m_groups[found->second];
    m_groupOf.emplace(std::move(key), static_cast<std::uint32_t>(m_groups.size()));
    Group& group = m_groups.emplace_back();
    // The memory of the group that came at this place in the last build: a file read again
    // mostly has the same users in the same order, and memory already in use costs no page
    // faults, which are most of the time of filling fresh memory.
    if (m_groups.size() <= m_previous.size()) {
        Group& previous = m_previous[m_groups.size() - 1];
        group.positions.swap(previous.positions);
        group.byDay.swap(previous.byDay);
        group.positions.clear();
        group.byDay.clear();
    }
    return group;
}

// Lays out byDay for a group whose positions are not in date order, or shows they are.
void DayRecordIndex::orderByDay(Group& group, const TDayData& records)
{
    group.inDateOrder = true;
    group.lastDay = -HUGE_VAL;
    std::vector<std::uint32_t>().swap(group.byDay);
    for (const std::uint32_t p : group.positions) {
        const double day = dayOf(records, p);
        if (!(day >= group.lastDay)) { // older, or NaN
            group.inDateOrder = false;
            sortByDay(group, records);
            return;
        }
        group.lastDay = day;
    }
}

void DayRecordIndex::sortByDay(Group& group, const TDayData& records)
{
    // Sorted as (day, position) pairs of 8 bytes: comparing two reads no record, where sorting
    // positions by their records' dates would jump about the whole array at every comparison.
    struct Dated {
        std::int32_t day;
        std::uint32_t position;
    };
    std::vector<Dated> dated;
    dated.reserve(group.positions.size());
    for (const std::uint32_t p : group.positions) {
        const double day = dayOf(records, p);
        if (!std::isnan(day))
            dated.push_back(Dated{dayKey(day), p});
    }
    auto earlier = [&records](const Dated& a, const Dated& b) {
        if (a.day != b.day)
            return a.day < b.day;
        return (a.day == INT32_MAX || a.day == INT32_MIN) && dayOf(records, a.position) < dayOf(records, b.position);
    };
    // Dates mostly come in ascending runs (a few entries back-dated, a clock set back): the runs
    // are merged pairwise. Merging is stable: the records of one day stay in store order.
    std::vector<std::size_t> runs{0};
    for (std::size_t i = 1; i < dated.size(); ++i)
        if (earlier(dated[i], dated[i - 1]))
            runs.push_back(i);
    runs.push_back(dated.size());
    while (runs.size() > 2) {
        std::vector<std::size_t> merged{0};
        for (std::size_t r = 0; r + 2 < runs.size(); r += 2) {
            std::inplace_merge(dated.begin() + std::ptrdiff_t(runs[r]), dated.begin() + std::ptrdiff_t(runs[r + 1]),
                               dated.begin() + std::ptrdiff_t(runs[r + 2]), earlier);
            merged.push_back(runs[r + 2]);
        }
        if (runs.size() % 2 == 0) // an odd number of runs: the last waits for the next round
            merged.push_back(runs.back());
        runs.swap(merged);
    }
    group.byDay.resize(dated.size());
    std::transform(dated.begin(), dated.end(), group.byDay.begin(), [](const Dated& d) { return d.position; });
    trim(group.byDay);
}

DayRecordIndex::DayRecordIndex() = default;
DayRecordIndex::~DayRecordIndex() = default;
DayRecordIndex::DayRecordIndex(DayRecordIndex&&) noexcept = default;
DayRecordIndex& DayRecordIndex::operator=(DayRecordIndex&&) noexcept = default;

void DayRecordIndex::build(const TDayData& records)
{
    buildSpan(records, 0, records.size());
    finishBuild(records);
}

void DayRecordIndex::buildSpan(const TDayData& records, std::size_t first, std::size_t end)
{
    if (first == 0) {
        std::vector<Group> previous = std::move(m_groups);
        clear();
        m_previous = std::move(previous);
        m_building = true;
    }
    for (std::size_t p = first; p < end; ++p) {
        const TDayRecord& record = records[p];
        Group& group = groupFor(record.UserName);
        group.positions.push_back(static_cast<std::uint32_t>(p));
        if (group.inDateOrder) {
            const double day = std::trunc(record.RecordDate);
            if (day >= group.lastDay)
                group.lastDay = day;
            else
                group.inDateOrder = false; // older, or NaN: ordered once all are in
        }
    }
    m_built = end;
}

void DayRecordIndex::finishBuild(const TDayData& records)
{
    if (!m_building || m_built != records.size()) { // nothing or not all indexed: start over
        buildSpan(records, 0, records.size());
    }
    m_building = false;
    std::vector<Group>().swap(m_previous);
    for (Group& group : m_groups) {
        trim(group.positions);
        if (!group.inDateOrder)
            sortByDay(group, records);
    }
    m_size = records.size();
}

void DayRecordIndex::add(const TDayData& records)
{
    const std::uint32_t position = static_cast<std::uint32_t>(records.size() - 1);
    Group& group = groupFor(records[position].UserName);
    m_size = records.size();
    group.positions.push_back(position);
    const double day = dayOf(records, position);
    if (group.inDateOrder) {
        if (day >= group.lastDay)
            group.lastDay = day;
        else
            orderByDay(group, records); // the first record out of order: from now on kept apart
        return;
    }
    if (std::isnan(day))
        return;
    // Last among the records of its day.
    const auto at = std::upper_bound(group.byDay.begin(), group.byDay.end(), day,
                                     [&records](double d, std::uint32_t p) { return d < dayOf(records, p); });
    group.byDay.insert(at, position);
}

void DayRecordIndex::remove(std::span<const std::uint32_t> removed)
{
    if (removed.empty())
        return;
    // The records removed before `p`, or -1 when `p` is one of them.
    const auto shift = [&](std::uint32_t p) -> std::int64_t {
        const auto at = std::lower_bound(removed.begin(), removed.end(), p);
        return at != removed.end() && *at == p ? -1 : at - removed.begin();
    };
    for (Group& group : m_groups) {
        // Positions in store order: one walk beside the removed ones.
        std::size_t kept = 0;
        auto next = removed.begin();
        for (const std::uint32_t p : group.positions) {
            while (next != removed.end() && *next < p)
                ++next;
            if (next != removed.end() && *next == p)
                continue;
            group.positions[kept++] = p - static_cast<std::uint32_t>(next - removed.begin());
        }
        group.positions.resize(kept);
        if (!group.inDateOrder) {
            kept = 0;
            for (const std::uint32_t p : group.byDay) {
                if (const std::int64_t before = shift(p); before >= 0)
                    group.byDay[kept++] = p - static_cast<std::uint32_t>(before);
            }
            group.byDay.resize(kept);
        }
        if (group.positions.empty()) {
            group.byDay = {};
            group.inDateOrder = true;
            group.lastDay = -HUGE_VAL;
        }
    }
    m_size -= removed.size();
}

const DayRecordIndex::Group* DayRecordIndex::find(const UserNameMatcher& matcher) const
{
    const std::optional<QByteArrayView> key = matcher.key();
    if (!key)
        return nullptr;
    const auto found = m_groupOf.find(std::string(key->data(), std::size_t(key->size())));
    return found != m_groupOf.end() ? &m_groups[found->second] : nullptr;
}

std::span<const std::uint32_t> DayRecordIndex::positions(const UserNameMatcher& matcher) const
{
    const Group* group = find(matcher);
    return group ? std::span<const std::uint32_t>(group->positions) : std::span<const std::uint32_t>();
}

std::vector<std::uint32_t> DayRecordIndex::positionsInDays(const TDayData& records, const UserNameMatcher& matcher,
                                                           double firstDay, double endDay) const
{
    const Group* group = find(matcher);
    if (!group || !(firstDay < endDay))
        return {};
    const std::vector<std::uint32_t>& dated = group->dated();
    auto before = [&records](std::uint32_t p, double d) { return dayOf(records, p) < d; };
    const auto first = std::lower_bound(dated.begin(), dated.end(), firstDay, before);
    const auto end = std::lower_bound(first, dated.end(), endDay, before);
    std::vector<std::uint32_t> found(first, end);
    // Already in store order when the user's records are in date order, as they are entered.
    if (!group->inDateOrder)
        std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::int32_t> DayRecordIndex::days(const TDayData& records, const UserNameMatcher& matcher) const
{
    const Group* group = find(matcher);
    if (!group)
        return {};
    // Each day with its first record: the first of the day's run in date order.
    std::vector<std::pair<std::uint32_t, std::int32_t>> firsts;
    double last = NAN;
    for (const std::uint32_t p : group->dated()) {
        const double day = dayOf(records, p);
        if (day == last)
            continue;
        last = day;
        if (!std::isnan(DayNumber::dayOf(day)))
            firsts.emplace_back(p, static_cast<std::int32_t>(day));
    }
    if (!group->inDateOrder)
        std::sort(firsts.begin(), firsts.end());
    std::vector<std::int32_t> result;
    result.reserve(firsts.size());
    for (const auto& first : firsts)
        result.push_back(first.second);
    return result;
}

std::size_t DayRecordIndex::memoryBytes() const
{
    std::size_t bytes = m_groups.capacity() * sizeof(Group);
    for (const Group& group : m_groups)
        bytes += (group.positions.capacity() + group.byDay.capacity()) * sizeof(std::uint32_t);
    for (const auto& entry : m_groupOf)
        bytes += sizeof(entry) + entry.first.capacity() + 2 * sizeof(void*);
    return bytes;
}
