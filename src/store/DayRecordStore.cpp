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

namespace {

// What a save writes: records whose user name was cleared are left out.
bool named(const TDayRecord& record)
{
    return record.UserName.length != 0;
}

} // namespace

DayRecordStore::DayRecordStore(QString path, UserStore& users)
    : m_path(std::move(path))
    , m_users(users)
{
}

DayRecordStore::~DayRecordStore()
{
    if (m_reading.valid())
        m_reading.wait();
    if (m_saving.valid())
        m_saving.wait(); // the file is written whole before the program ends
}

RecordFile::LoadResult DayRecordStore::loadInto(const QString& path, TDayData& records, FileIdentity& identity,
                                                DayRecordIndex& index)
{
    // Indexed span by span as the file is read, while each span is still in the cache.
    const RecordFile::LoadResult result = RecordFile::loadIfChanged(
        path, records, identity, [&](std::size_t first, std::size_t end) { index.buildSpan(records, first, end); });
    if (result == RecordFile::LoadResult::Loaded)
        index.finishBuild(records);
    return result;
}

void DayRecordStore::startReading()
{
    if (m_reading.valid() || m_identity.isKnown() || !m_records.empty())
        return;
    m_reading = std::async(std::launch::async, [path = m_path]() -> std::unique_ptr<Read> {
        auto read = std::make_unique<Read>();
        try {
            if (loadInto(path, read->records, read->identity, read->index) == RecordFile::LoadResult::Loaded)
                return read;
        } catch (...) {
        }
        return nullptr;
    });
}

void DayRecordStore::takeUpReading()
{
    if (!m_reading.valid())
        return;
    const std::unique_ptr<Read> read = m_reading.get();
    // Taken as a load would have: the load that follows finds the file unchanged, or reads
    // what changed since.
    if (!read)
        return;
    m_records.swap(read->records);
    m_index = std::move(read->index);
    m_identity = read->identity;
    m_unread = false;
}

void DayRecordStore::load()
{
    takeUpReading();
    finishSaving();
    RecordFile::LoadResult result;
    try {
        result = loadInto(m_path, m_records, m_identity, m_index);
    } catch (...) {
        m_index.clear();
        m_unread = true;
        throw;
    }
    m_unread = false;
    if (result != RecordFile::LoadResult::Loaded && m_index.size() != m_records.size())
        m_index.build(m_records);
}

void DayRecordStore::save()
{
    takeUpReading();
    finishSaving();
    if (m_unread)
        throw FileError::fromErrno(EIO);
    m_identity = FileIdentity{};
    m_identity = RecordFile::save<TDayRecord>(m_path, m_records, named);
    forgetUnnamed();
}

void DayRecordStore::startSaving(std::function<void()> written)
{
    takeUpReading();
    finishSaving();
    if (m_unread)
        throw FileError::fromErrno(EIO);
    m_identity = FileIdentity{};
    m_saving = std::async(std::launch::async, [this, written = std::move(written)]() -> FileIdentity {
        // Told once the writing is over, whichever way it ended.
        struct Tell {
            const std::function<void()>& written;
            ~Tell()
            {
                if (written)
                    written();
            }
        } tell{written};
        // The records are only read here: every call that could change them waits for this.
        return RecordFile::save<TDayRecord>(m_path, m_records, named);
    });
}

void DayRecordStore::finishSaving()
{
    if (!m_saving.valid())
        return;
    // A failed writing leaves the file whole and memory as it was, the identity unknown, as a
    // failed save() does.
    m_identity = m_saving.get();
    forgetUnnamed();
}

void DayRecordStore::forgetUnnamed()
{
    // Memory keeps only what the file holds, so an append can follow on it.
    m_records.erase(std::remove_if(m_records.begin(), m_records.end(), [](const TDayRecord& r) { return !named(r); }),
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
