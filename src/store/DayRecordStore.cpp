#include "DayRecordStore.h"

#include "RecordFile.h"
#include "ReportListSink.h"
#include "UserNameMatcher.h"
#include "UserStore.h"

#include <cstring>
#include <limits>

DayRecordStore::DayRecordStore(QString path, UserStore& users)
    : m_path(std::move(path))
    , m_users(users)
{
}

void DayRecordStore::load()
{
    RecordFile::load(m_path, m_records);
}

void DayRecordStore::save() const
{
    RecordFile::save<TDayRecord>(m_path, m_records, [](const TDayRecord& r) { return r.UserName.length != 0; });
}

void DayRecordStore::add(const QString& userName, double height, double weight, double iWeight, double fat,
                         double density, double reserved, double calories, double recordDate)
{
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

    // A count read from a damaged file may already be the largest the field holds; it stays
    // there rather than overflow.
    const int index = m_users.find(userName);
    if (index >= 0) {
        std::int32_t& count = m_users.at(index).RecordCount;
        if (count < std::numeric_limits<std::int32_t>::max())
            ++count;
    }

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
    for (const TDayRecord& r : m_records) {
        if (!matcher.matches(r.UserName))
            continue;
        view.appendRow(ReportRow{r.RecordDate, r.Weight, r.IWeight, r.Calories, r.Height});
    }
}
