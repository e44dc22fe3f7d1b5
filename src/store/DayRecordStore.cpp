#include "DayRecordStore.h"

#include "FileError.h"
#include "RecordFile.h"
#include "ReportListSink.h"
#include "UserNameMatcher.h"
#include "UserStore.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

DayRecordStore::DayRecordStore(QString path, UserStore& users)
    : m_path(std::move(path))
    , m_users(users)
{
}

void DayRecordStore::load()
{
    RecordFile::LoadResult result;
    try {
        // Indexed span by span as the file is read, while each span is still in the cache.
        result = RecordFile::loadIfChanged(m_path, m_records, m_identity, [this](std::size_t first, std::size_t end) {
            m_index.buildSpan(m_records, first, end);
        });
    } catch (...) {
        m_index.clear();
        m_unread = true;
        throw;
    }
    m_unread = false;
    if (result == RecordFile::LoadResult::Loaded)
        m_index.finishBuild(m_records);
    else if (m_index.size() != m_records.size())
        m_index.build(m_records);
}

void DayRecordStore::save()
{
    if (m_unread)
        throw FileError::fromErrno(EIO);
    const auto named = [](const TDayRecord& r) { return r.UserName.length != 0; };
    m_identity = FileIdentity{};
    m_identity = RecordFile::save<TDayRecord>(m_path, m_records, named);

    // Memory keeps only what the file holds, so an append can follow on it.
    m_records.erase(std::remove_if(m_records.begin(), m_records.end(), [&](const TDayRecord& r) { return !named(r); }),
                    m_records.end());
    m_index.build(m_records);
}

void DayRecordStore::add(const QString& userName, double height, double weight, double iWeight, double fat,
                         double density, double reserved, double calories, double recordDate)
{
    load();
    const std::size_t n = m_records.size();
    TDayRecord record;
    std::memset(&record, 0, sizeof record);
    storeString(record.UserName, userName);
    record.Height = height;
    record.Weight = weight;
    record.IWeight = iWeight;
    record.Fat = fat;
    record.Density = density;
    record.Reserved = reserved;
    record.Calories = calories;
    record.RecordDate = recordDate;
    record.RecordNo = static_cast<std::int32_t>(n + 1);
    m_records.push_back(record);
    m_index.add(m_records);

    // A count read from a damaged file may already be the largest the field holds; it stays
    // there rather than overflow.
    const int index = m_users.find(userName);
    if (index >= 0) {
        std::int32_t& count = m_users.at(index).RecordCount;
        if (count < std::numeric_limits<std::int32_t>::max())
            ++count;
    }

    // A record without a name is not kept; the whole save leaves it out.
    if (record.UserName.length == 0) {
        save();
        return;
    }
    bool appended = false;
    try {
        appended = m_identity.isKnown() && RecordFile::append(m_path, record, m_identity);
    } catch (...) {
        // The file was cut back to what it held: so is memory.
        m_records.pop_back();
        m_index.build(m_records);
        throw;
    }
    if (!appended)
        save();
}

void DayRecordStore::listUser(const QString& displayName, ReportListSink& view) const
{
    const int index = m_users.find(displayName);
    if (index < 0)
        return;
    view.clearRows();

    // The display name formed from the user's record, compared as stored bytes.
    const UserNameMatcher matcher = m_users.recordsMatcher(index);
    const bool indexed = m_index.size() == m_records.size();
    if (!indexed) {
        // Records changed by their holder and not yet saved: read as they are.
        for (const TDayRecord& r : m_records)
            if (matcher.matches(r.UserName))
                view.appendRow(ReportRow{r.RecordDate, r.Weight, r.IWeight, r.Calories, r.Height});
        return;
    }
    for (const std::uint32_t at : m_index.positions(matcher)) {
        const TDayRecord& r = m_records[at];
        view.appendRow(ReportRow{r.RecordDate, r.Weight, r.IWeight, r.Calories, r.Height});
    }
}
