#include "DayRecordIndex.h"

#include "DelphiDate.h"
#include "UserNameMatcher.h"

#include <algorithm>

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

// Distinct raw spellings of names remembered while building, so each is folded once. Past this
// many (a damaged or foreign file) each record's name is folded on its own rather than let the
// cache outgrow the records.
constexpr std::size_t RawCacheLimit = 1024;

// A vector grown by doubling holds up to twice what it needs; what lives as long as the records
// is cut to size.
void trim(std::vector<std::uint32_t>& v)
{
    if (v.capacity() - v.size() > v.size() / 8 + 16)
        v.shrink_to_fit();
}

} // namespace

void DayRecordIndex::clear()
{
    m_groupOf.clear();
    m_groups.clear();
    m_size = 0;
}

DayRecordIndex::Group& DayRecordIndex::groupFor(const ShortString<60>& name)
{
    std::string key = foldedKey(storedBytes(name));
    const auto found = m_groupOf.find(std::string_view(key));
    if (found != m_groupOf.end())
        return m_groups[found->second];
    m_groupOf.emplace(std::move(key), static_cast<std::uint32_t>(m_groups.size()));
    return m_groups.emplace_back();
}

// Lays out byDay for a group whose positions are not in date order, or shows they are.
void DayRecordIndex::orderByDay(Group& group, const TDayData& records)
{
    group.inDateOrder = true;
    group.lastDay = -HUGE_VAL;
    for (const std::uint32_t p : group.positions) {
        const double day = dayOf(records, p);
        if (!(day >= group.lastDay)) { // older, or NaN
            group.inDateOrder = false;
            break;
        }
        group.lastDay = day;
    }
    std::vector<std::uint32_t>().swap(group.byDay);
    if (group.inDateOrder)
        return;
    group.byDay.reserve(group.positions.size());
    for (const std::uint32_t p : group.positions)
        if (!std::isnan(dayOf(records, p)))
            group.byDay.push_back(p);
    // Dates mostly come in ascending runs (a few entries back-dated, a clock set back): the runs
    // are merged pairwise, which reads each run front to back instead of jumping about the
    // records as a general sort would. Merging is stable: the records of one day stay in store
    // order.
    auto earlier = [&records](std::uint32_t a, std::uint32_t b) { return dayOf(records, a) < dayOf(records, b); };
    std::vector<std::size_t> runs{0};
    for (std::size_t i = 1; i < group.byDay.size(); ++i)
        if (earlier(group.byDay[i], group.byDay[i - 1]))
            runs.push_back(i);
    runs.push_back(group.byDay.size());
    while (runs.size() > 2) {
        std::vector<std::size_t> merged{0};
        for (std::size_t r = 0; r + 2 < runs.size(); r += 2) {
            std::inplace_merge(group.byDay.begin() + std::ptrdiff_t(runs[r]), group.byDay.begin() + std::ptrdiff_t(runs[r + 1]),
                               group.byDay.begin() + std::ptrdiff_t(runs[r + 2]), earlier);
            merged.push_back(runs[r + 2]);
        }
        if (runs.size() % 2 == 0) // an odd number of runs: the last waits for the next round
            merged.push_back(runs.back());
        runs.swap(merged);
    }
}

void DayRecordIndex::build(const TDayData& records)
{
    clear();
    // Most names recur in a handful of spellings ("Ann Lee", "ANN LEE"): each raw spelling finds
    // its group through one hash of its bytes instead of being folded again.
    std::unordered_map<std::string_view, std::uint32_t> raw;
    for (std::uint32_t p = 0; p < records.size(); ++p) {
        const std::string_view name = storedBytes(records[p].UserName);
        std::uint32_t g;
        const auto found = raw.find(name);
        if (found != raw.end()) {
            g = found->second;
        } else {
            g = static_cast<std::uint32_t>(&groupFor(records[p].UserName) - m_groups.data());
            if (raw.size() < RawCacheLimit)
                raw.emplace(name, g); // views into the records, which outlive this loop
        }
        Group& group = m_groups[g];
        group.positions.push_back(p);
        if (group.inDateOrder) {
            const double day = dayOf(records, p);
            if (day >= group.lastDay)
                group.lastDay = day;
            else
                group.inDateOrder = false; // older, or NaN: ordered once all are in
        }
    }
    for (Group& group : m_groups) {
        trim(group.positions);
        if (!group.inDateOrder)
            orderByDay(group, records);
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

void DayRecordIndex::clearUser(const TDayData& records, const UserNameMatcher& matcher)
{
    const std::optional<QByteArrayView> key = matcher.key();
    if (!key || key->isEmpty())
        return; // nothing matched, or the records were blank already
    const auto found = m_groupOf.find(std::string_view(key->data(), std::size_t(key->size())));
    if (found == m_groupOf.end())
        return;
    Group cleared = std::move(m_groups[found->second]);
    m_groups[found->second] = Group();
    m_groupOf.erase(found);

    ShortString<60> blankName {};
    Group& blank = groupFor(blankName);
    std::vector<std::uint32_t> positions;
    positions.reserve(blank.positions.size() + cleared.positions.size());
    std::merge(blank.positions.begin(), blank.positions.end(), cleared.positions.begin(), cleared.positions.end(),
               std::back_inserter(positions));
    blank.positions.swap(positions);
    orderByDay(blank, records);
}

const DayRecordIndex::Group* DayRecordIndex::find(const UserNameMatcher& matcher) const
{
    const std::optional<QByteArrayView> key = matcher.key();
    if (!key)
        return nullptr;
    const auto found = m_groupOf.find(std::string_view(key->data(), std::size_t(key->size())));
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
        if (!std::isnan(DelphiDate::dayOf(day)))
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
