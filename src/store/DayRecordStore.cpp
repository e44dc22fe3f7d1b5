#include "DayRecordStore.h"

#include "Backups.h"
#include "FileError.h"
#include "FileSave.h"
#include "FolderLock.h"
#include "RecordFile.h"
#include "UserNameMatcher.h"
#include "UserStore.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

// What a save writes: records whose user name was cleared are left out.
bool named(const TDayRecord& record)
{
    return record.UserName.length != 0;
}

// An append that keeps finding the file changed by someone who takes no lock gives up after
// this many reads rather than spin.
constexpr int AppendTries = 5;

} // namespace

DayRecordStore::DayRecordStore(QString path, UserStore& users, RecordFile::Access access, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
    , m_users(users)
    , m_access(access)
{
}

DayRecordStore::~DayRecordStore()
{
    if (m_reading.valid())
        m_reading.wait();
    if (m_clearing.valid())
        m_clearing.wait(); // the file is written whole before the program ends
}

RecordFile::LoadResult DayRecordStore::loadInto(const QString& path, RecordFile::Access access, TDayData& records,
                                                FileIdentity& identity, DayRecordIndex& index)
{
    // Indexed span by span as the file is read, while each span is still in the cache.
    const RecordFile::LoadResult result = RecordFile::loadIfChanged(
        path, records, identity, [&](std::size_t first, std::size_t end) { index.buildSpan(records, first, end); },
        access);
    if (result == RecordFile::LoadResult::Loaded)
        index.finishBuild(records);
    return result;
}

void DayRecordStore::startReading()
{
    if (m_reading.valid() || m_identity.isKnown() || !m_records.empty())
        return;
    m_reading = std::async(std::launch::async, [path = m_path, access = m_access]() -> std::unique_ptr<Read> {
        auto read = std::make_unique<Read>();
        try {
            if (loadInto(path, access, read->records, read->identity, read->index) == RecordFile::LoadResult::Loaded)
                return read;
        } catch (...) {
        }
        return nullptr;
    });
}

bool DayRecordStore::takeUpReading()
{
    if (!m_reading.valid())
        return false;
    const std::unique_ptr<Read> read = m_reading.get();
    // Taken as a read of our own would have: the refresh that follows finds the file unchanged,
    // or reads what changed since.
    if (!read)
        return false;
    m_records.swap(read->records);
    m_index = std::move(read->index);
    m_identity = read->identity;
    m_unread = false;
    return true;
}

bool DayRecordStore::refreshFromFile()
{
    const bool tookUp = takeUpReading();
    finishClearing();
    RecordFile::LoadResult result;
    try {
        result = loadInto(m_path, m_access, m_records, m_identity, m_index);
    } catch (const FileError& error) {
        m_unread = true;
        reindexIfNeeded();
        throw error.inFile(m_path);
    } catch (...) {
        m_unread = true;
        reindexIfNeeded();
        throw;
    }
    m_unread = false;
    reindexIfNeeded();
    return tookUp || result == RecordFile::LoadResult::Loaded;
}

void DayRecordStore::reindexIfNeeded()
{
    // A read that failed part way leaves the index half built, or the records emptied: queries
    // answer for what memory holds.
    if (m_index.size() != m_records.size())
        m_index.build(m_records);
}

void DayRecordStore::refresh()
{
    if (refreshFromFile())
        emit changed();
}

void DayRecordStore::saveWhole()
{
    if (m_unread)
        throw FileError::fromErrno(EIO).inFile(m_path);
    m_identity = FileIdentity{};
    try {
        m_identity = RecordFile::save<TDayRecord>(m_path, m_records, named);
    } catch (const FileError& error) {
        throw error.inFile(m_path);
    }
    forgetUnnamed();
}

void DayRecordStore::forgetUnnamed(std::size_t expected)
{
    // Memory keeps only what the file holds, so an append can follow on it.
    // One pass: the named records moved up over the gaps, the gaps' places noted for the index.
    std::vector<std::uint32_t> unnamed;
    unnamed.reserve(expected);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        if (!named(m_records[i]))
            unnamed.push_back(static_cast<std::uint32_t>(i));
        else if (kept++ != i)
            m_records[kept - 1] = m_records[i];
    }
    if (unnamed.empty())
        return;
    const bool indexed = m_index.size() == m_records.size();
    m_records.resize(kept);
    if (indexed)
        m_index.remove(unnamed);
    else
        m_index.build(m_records);
}

bool DayRecordStore::hidden(const UserNameMatcher& user) const
{
    // A user whose clear is still being written: the records are gone for everyone already.
    return m_clearedKey && user.key() && *user.key() == QByteArrayView(*m_clearedKey);
}

TDayData DayRecordStore::records(const UserNameMatcher& user) const
{
    TDayData found;
    if (hidden(user))
        return found;
    const std::span<const std::uint32_t> positions = m_index.positions(user);
    found.reserve(positions.size());
    for (const std::uint32_t at : positions)
        found.push_back(m_records[at]);
    return found;
}

TDayData DayRecordStore::recordsInDays(const UserNameMatcher& user, double firstDay,
                                                      double endDay) const
{
    TDayData found;
    if (hidden(user))
        return found;
    const std::vector<std::uint32_t> positions = m_index.positionsInDays(m_records, user, firstDay, endDay);
    found.reserve(positions.size());
    for (const std::uint32_t at : positions)
        found.push_back(m_records[at]);
    return found;
}

std::vector<std::int32_t> DayRecordStore::days(const UserNameMatcher& user) const
{
    if (hidden(user))
        return {};
    return m_index.days(m_records, user);
}

std::size_t DayRecordStore::countOf(const UserNameMatcher& user) const
{
    return hidden(user) ? 0 : m_index.positions(user).size();
}

const TDayRecord* DayRecordStore::recordOf(const UserNameMatcher& user, std::size_t n) const
{
    if (hidden(user))
        return nullptr;
    const std::span<const std::uint32_t> positions = m_index.positions(user);
    return n < positions.size() ? &m_records[positions[n]] : nullptr;
}

void DayRecordStore::forEachRecordOf(const UserNameMatcher& user,
                                     const std::function<void(const TDayRecord&)>& visit) const
{
    if (hidden(user))
        return;
    for (const std::uint32_t at : m_index.positions(user))
        visit(m_records[at]);
}

void DayRecordStore::forEachRecord(const std::function<void(const TDayRecord&)>& visit) const
{
    for (const TDayRecord& record : m_records) {
        if (named(record))
            visit(record);
    }
}

void DayRecordStore::add(const QString& userName, double height, double weight, double iWeight, double fat,
                         double density, double reserved, double calories, double recordDate)
{
    takeUpReading();
    finishClearing();
    TDayRecord record;
    std::memset(&record, 0, sizeof record);
    storeString(record.UserName, userName);
    // A save leaves a record without a name out of the file: there is nothing to store.
    if (!named(record))
        return;
    record.Height = height;
    record.Weight = weight;
    record.IWeight = iWeight;
    record.Fat = fat;
    record.Density = density;
    record.Reserved = reserved;
    record.Calories = calories;
    record.RecordDate = recordDate;

    const FolderLock lock(m_path);
    // A second name is a snapshot's, which the append would change too: it gets its own copy.
    if (struct stat st {}; m_backups && ::stat(QFile::encodeName(m_path).constData(), &st) == 0 && st.st_nlink > 1)
        m_backups->partLinks(lock);
    // When memory mirrors a file, the append itself finds out whether it is still that one, on
    // the one descriptor it writes through: the file is read again only when it is not.
    const bool mirrored = m_identity.isKnown() && !m_unread;
    for (int tries = mirrored ? 0 : 1;; ++tries) {
        const bool reread = tries > 0 && refreshFromFile();
        record.RecordNo = static_cast<std::int32_t>(m_records.size() + 1);
        m_records.push_back(record);
        m_index.add(m_records);
        bool stored = false;
        try {
            if (!m_identity.isKnown()) {
                // No file yet (or gone): it is made whole from the records, this one included.
                saveWhole();
                stored = true;
            } else {
                stored = RecordFile::append(m_path, record, m_identity);
            }
        } catch (const FileError& error) {
            // The file was left as it was: so is memory.
            m_records.pop_back();
            m_index.build(m_records);
            if (reread)
                emit changed();
            throw error.inFile(m_path);
        } catch (...) {
            // The file was left as it was: so is memory.
            m_records.pop_back();
            m_index.build(m_records);
            if (reread)
                emit changed();
            throw;
        }
        if (stored)
            break;
        // Changed under us by a program that takes no lock: read it again and append to that.
        m_records.pop_back();
        m_index.build(m_records);
        m_identity = FileIdentity{};
        if (tries == AppendTries)
            throw FileError::fromErrno(EAGAIN).inFile(m_path);
    }
    m_users.countRecord(userName);
    emit changed();
}

qsizetype DayRecordStore::clearUser(const QString& userText, std::function<void()> written)
{
    if (userText.isEmpty())
        return 0;
    takeUpReading();
    finishClearing();
    // Held by the writing until the file is in place: no other program changes the folder's
    // files between the read below and the rename.
    auto lock = std::make_shared<FolderLock>(m_path);
    const bool reread = refreshFromFile();

    const UserNameMatcher matcher(userText);
    m_clearedNames.clear();
    const auto clear = [this](std::uint32_t at) {
        m_clearedNames.emplace_back(at, m_records[at].UserName.length);
        m_records[at].UserName.length = 0;
    };
    // The user's records as the index holds them, rather than a pass over every record's name.
    if (m_index.size() == m_records.size()) {
        const std::span<const std::uint32_t> positions = m_index.positions(matcher);
        m_clearedNames.reserve(positions.size());
        for (const std::uint32_t at : positions)
            clear(at);
    } else {
        for (std::size_t i = 0; i < m_records.size(); ++i) {
            if (matcher.matches(m_records[i].UserName))
                clear(static_cast<std::uint32_t>(i));
        }
    }
    if (m_backups && !m_clearedNames.empty()) {
        try {
            m_backups->snapshotBeforeChange(*lock, QStringLiteral("Clear All Records of ") + userText,
                                            {QFileInfo(m_path).fileName()});
        } catch (...) {
            for (const auto& [at, length] : std::exchange(m_clearedNames, {}))
                m_records[at].UserName.length = length;
            if (reread)
                emit changed();
            throw;
        }
    }
    if (const auto key = matcher.key())
        m_clearedKey = key->toByteArray();
    m_identity = FileIdentity{};
    m_clearing = std::async(std::launch::async, [this, lock, written = std::move(written),
                                                 backups = m_clearedNames.empty() ? nullptr : m_backups]() mutable -> FileIdentity {
        // Told once the writing is over, whichever way it ended, and only after the folder is
        // let go.
        struct Tell {
            const std::function<void()>& written;
            ~Tell()
            {
                if (written)
                    written();
            }
        } tell{written};
        const std::shared_ptr<FolderLock> held = std::move(lock);
        // The records are only read here: every call that could change them waits for this.
        try {
            return RecordFile::save<TDayRecord>(m_path, m_records, named);
        } catch (...) {
            // The file the snapshot links is still the live one, which "Ok" appends to.
            if (backups)
                backups->partLinks(*held);
            throw;
        }
    });
    emit changed();
    return static_cast<qsizetype>(m_clearedNames.size());
}

void DayRecordStore::finishClearing()
{
    if (!m_clearing.valid())
        return;
    m_clearedKey.reset();
    auto clearedNames = std::exchange(m_clearedNames, {});
    try {
        m_identity = m_clearing.get();
    } catch (...) {
        // The file is as it was: so are the records.
        for (const auto& [at, length] : clearedNames)
            m_records[at].UserName.length = length;
        emit changed();
        try {
            throw;
        } catch (const FileError& error) {
            throw error.inFile(m_path);
        }
    }
    const std::size_t cleared = clearedNames.size();
    decltype(clearedNames)().swap(clearedNames); // not held beside the removal's own list
    forgetUnnamed(cleared);
}

bool DayRecordStore::importRecords(TDayData& records, const std::function<bool(qint64, qint64)>& progress)
{
    takeUpReading();
    finishClearing();
    const FolderLock lock(m_path);
    const bool reread = refreshFromFile();
    if (m_unread)
        throw FileError::fromErrno(EIO).inFile(m_path);
    auto keepAsItWas = [&] {
        for (TDayRecord& r : records)
            r.RecordNo = 0;
        if (reread)
            emit changed();
    };

    // Numbered as one append after another would number them.
    std::size_t kept = 0;
    for (const TDayRecord& r : m_records)
        kept += named(r) ? 1 : 0;
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].RecordNo = static_cast<std::int32_t>(kept + i + 1);

    constexpr std::size_t Piece = (4 << 20) / sizeof(TDayRecord);
    const qint64 total = qint64(kept + records.size()) * qint64(sizeof(TDayRecord));
    qint64 done = 0;
    bool cancelled = progress && !progress(0, total);
    if (cancelled) {
        keepAsItWas();
        return false;
    }
    FileIdentity written;
    try {
        FileSave file(m_path);
        file.open();
        auto write = [&](const TDayRecord* first, std::size_t count) {
            while (count > 0 && !cancelled) {
                const std::size_t n = std::min(count, Piece);
                file.write(reinterpret_cast<const char*>(first), qint64(n * sizeof(TDayRecord)));
                first += n;
                count -= n;
                done += qint64(n * sizeof(TDayRecord));
                // Written in place, the old file is gone already: only its end makes it whole.
                if (progress && !progress(done, total) && file.replacesWhole())
                    cancelled = true;
            }
        };
        std::size_t runStart = 0;
        for (std::size_t i = 0; i < m_records.size(); ++i) {
            if (!named(m_records[i])) {
                write(m_records.data() + runStart, i - runStart);
                runStart = i + 1;
            }
        }
        write(m_records.data() + runStart, m_records.size() - runStart);
        write(records.data(), records.size());
        if (cancelled) {
            keepAsItWas();
            return false; // the unfinished save is dropped with `file`
        }
        written = file.commit();
    } catch (const FileError& error) {
        keepAsItWas();
        throw error.inFile(m_path);
    }
    m_identity = written;
    forgetUnnamed();
    if (m_records.empty()) {
        m_records.swap(records);
    } else {
        m_records.insert(m_records.end(), records.begin(), records.end());
        TDayData().swap(records);
    }
    m_index.build(m_records);
    emit changed();
    return true;
}

std::optional<DayRecordStore::Picked> DayRecordStore::pick(const UserNameMatcher& user, std::size_t n) const
{
    if (hidden(user))
        return std::nullopt;
    const std::span<const std::uint32_t> positions = m_index.positions(user);
    if (n >= positions.size())
        return std::nullopt;
    return Picked{positions[n], m_records[positions[n]]};
}

std::vector<std::ptrdiff_t> DayRecordStore::locate(const std::vector<Picked>& which) const
{
    const auto same = [](const TDayRecord& a, const TDayRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    std::vector<std::ptrdiff_t> found(which.size(), -1);
    std::vector<std::uint32_t> taken;
    const auto free = [&](std::size_t at) { return std::find(taken.begin(), taken.end(), at) == taken.end(); };
    for (std::size_t i = 0; i < which.size(); ++i) {
        const Picked& p = which[i];
        if (!named(p.record))
            continue;
        // Where it was: the file is the one it was picked from, or grew only behind it.
        if (p.position < m_records.size() && same(m_records[p.position], p.record) && free(p.position)) {
            found[i] = std::ptrdiff_t(p.position);
            taken.push_back(std::uint32_t(p.position));
            continue;
        }
        // Moved by another program's change: among the records of its name, the one of equal
        // bytes nearest to where it was.
        const UserNameMatcher matcher = UserNameMatcher::fromBytes(readBytes(p.record.UserName));
        std::ptrdiff_t best = -1;
        for (const std::uint32_t at : m_index.positions(matcher)) {
            if (!same(m_records[at], p.record) || !free(at))
                continue;
            const auto distance = [&](std::ptrdiff_t a) { return std::abs(a - std::ptrdiff_t(p.position)); };
            if (best < 0 || distance(at) < distance(best))
                best = at;
        }
        if (best >= 0) {
            found[i] = best;
            taken.push_back(std::uint32_t(best));
        }
    }
    return found;
}

void DayRecordStore::rewrite(const FolderLock* held, const QString& cause, const std::function<void()>& undo)
{
    // The file on the disk is still the one the change starts from: kept by a link, which the
    // save's rename leaves as the only name of the old file.
    if (held && m_backups) {
        try {
            m_backups->snapshotBeforeChange(*held, cause, {QFileInfo(m_path).fileName()});
        } catch (...) {
            undo();
            throw;
        }
    }
    try {
        saveWhole();
    } catch (...) {
        undo();
        if (held && m_backups)
            m_backups->partLinks(*held);
        m_index.build(m_records);
        m_identity = FileIdentity{}; // the next change reads the file again, whatever it holds
        emit changed();
        throw;
    }
}

bool DayRecordStore::replaceRecord(const Picked& which, double height, double weight, double iWeight, double fat,
                                   double density, double calories, double recordDate)
{
    takeUpReading();
    finishClearing();
    const FolderLock lock(m_path);
    const bool reread = refreshFromFile();
    const std::ptrdiff_t at = locate({which}).front();
    if (at < 0) {
        if (reread)
            emit changed();
        return false;
    }
    TDayRecord& record = m_records[std::size_t(at)];
    const TDayRecord before = record;
    record.Height = height;
    record.Weight = weight;
    record.IWeight = iWeight;
    record.Fat = fat;
    record.Density = density;
    record.Calories = calories;
    record.RecordDate = recordDate;
    rewrite(&lock, QStringLiteral("Edit Record of ") + readString(before.UserName),
            [&] { m_records[std::size_t(at)] = before; });
    // The name is the same; a new date can put the record elsewhere in its user's days.
    if (before.RecordDate != recordDate)
        m_index.build(m_records);
    emit changed();
    return true;
}

qsizetype DayRecordStore::removeRecords(const std::vector<Picked>& which)
{
    takeUpReading();
    finishClearing();
    const FolderLock lock(m_path);
    const bool reread = refreshFromFile();
    std::vector<std::pair<std::size_t, std::uint8_t>> removed;
    QString whose;
    for (const std::ptrdiff_t at : locate(which)) {
        if (at < 0)
            continue;
        TDayRecord& r = m_records[std::size_t(at)];
        if (whose.isEmpty())
            whose = readString(r.UserName);
        removed.emplace_back(std::size_t(at), r.UserName.length);
        r.UserName.length = 0; // what a save leaves out
    }
    if (removed.empty()) {
        if (reread)
            emit changed();
        return 0;
    }
    rewrite(&lock, QStringLiteral("Delete Records of ") + whose, [&] {
        for (const auto& [at, length] : removed)
            m_records[at].UserName.length = length;
    });
    emit changed();
    return qsizetype(removed.size());
}

qsizetype DayRecordStore::renameUser(const QString& oldDisplayName, const QString& firstName,
                                     const QString& lastName, std::uint8_t gender, double birthDate)
{
    takeUpReading();
    finishClearing();
    TDayRecord renamed;
    std::memset(&renamed, 0, sizeof renamed);
    storeString(renamed.UserName, firstName + QLatin1Char(' ') + lastName);
    const UserNameMatcher from(oldDisplayName);
    std::vector<std::pair<std::size_t, ShortString<60>>> moved;
    bool reread = false;
    // The records are written first and the profile second, both under the folder lock. users.dat
    // is what says who the person is: until its write is done nothing has changed for anyone
    // looking by profile, and when it fails the records are written back. Should the program die
    // between the two writes, the records carry the new name while the profile keeps the old one:
    // none is lost from the file, and the same rename done again moves whatever is left and
    // finishes it. The other order would leave a renamed profile whose records no rename can
    // take along any more.
    m_users.replaceProfile(
        oldDisplayName, firstName, lastName, gender, birthDate, QFileInfo(m_path).fileName(),
        [&] {
            reread = refreshFromFile();
            if (m_unread)
                throw FileError::fromErrno(EIO).inFile(m_path);
            for (std::size_t i = 0; i < m_records.size(); ++i) {
                TDayRecord& r = m_records[i];
                if (from.matches(r.UserName)) {
                    moved.emplace_back(i, r.UserName);
                    r.UserName = renamed.UserName;
                }
            }
            if (moved.empty())
                return;
            // The snapshot before the rename holds this file too (see replaceProfile).
            rewrite(nullptr, QString(), [&] {
                for (const auto& [at, name] : moved)
                    m_records[at].UserName = name;
            });
            m_index.build(m_records);
        },
        [&] {
            if (moved.empty())
                return;
            for (const auto& [at, name] : moved)
                m_records[at].UserName = name;
            m_index.build(m_records);
            try {
                saveWhole();
            } catch (...) {
                // Left as a crash between the two writes would leave it (see above); the next
                // change reads the file again.
                m_identity = FileIdentity{};
            }
            moved.clear();
            emit changed();
        });
    if (!moved.empty() || reread)
        emit changed();
    return qsizetype(moved.size());
}
