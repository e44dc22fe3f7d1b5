/*
 * Keeps the profiles of one users file in m_records, finds them by display name and writes changes
 * back. A display name is split at its first blank, encoded, and compared with the stored name
 * bytes. The methods that edit the file hand change() a function: it takes the folder lock,
 * refreshes, runs the function on m_records, saves and emits changed(), and puts m_records back
 * when a step after the function throws. m_identity ties m_records to the file state last read or
 * written, so refresh() can tell whether a new read is needed.
 */
#include "UserStore.h"

#include "AnsiText.h"
#include "Backups.h"
#include "FileError.h"
#include "FolderLock.h"
#include "RecordFile.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// The stored length is capped at N, because a length byte can claim more characters than the field
// has: with N = 20 and a length of 200, 20 bytes are compared.
template <std::size_t N>
bool fieldEqualAZ(const ShortString<N>& field, const QByteArray& text)
{
    const qsizetype n = std::min<qsizetype>(N, field.length);
    return AnsiText::equalAZ(field.chars, n, text.constData(), text.size());
}

// A display name split at its first blank into the stored bytes of first and last name. Gives
// false when there is no blank, or when a part holds a character no stored name can hold.
bool splitDisplayName(const QString& name, QByteArray& first, QByteArray& last)
{
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    if (blank < 0 || !AnsiText::isEncodable(name))
        return false;
    // Only the first blank splits, so "Ann van Dam" gives "Ann" and "van Dam"; further blanks stay
    // in the last name.
    first = AnsiText::encode(name.left(blank));
    last = AnsiText::encode(name.mid(blank + 1));
    return true;
}

bool userMatches(const TUserRecord& user, const QByteArray& first, const QByteArray& last)
{
    return fieldEqualAZ(user.FirstName, first) && fieldEqualAZ(user.LastName, last);
}

} // namespace

// Nothing is read here: the store is empty until refresh() or a change loads the file.
UserStore::UserStore(QString path, RecordFile::Access access, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
    , m_access(access)
{
}

void UserStore::refresh()
{
    // A failed read leaves the identity unknown or the file unopenable, so every change reads
    // (and fails) again before it could write.
    RecordFile::LoadResult result;
    try {
        result = RecordFile::loadIfChanged(m_path, m_records, m_identity, {}, m_access);
    } catch (const FileError& error) {
        throw error.inFile(m_path);
    }
    // A file that was not read again announces nothing, so listeners don't redraw for an unchanged
    // list.
    if (result == RecordFile::LoadResult::Loaded)
        emit changed();
}

void UserStore::write()
{
    // Cleared before the save and set again only when the save returns: after a throw the store
    // must not claim that m_records match what is on disk.
    m_identity = FileIdentity{};
    try {
        m_identity = RecordFile::save(m_path, m_records);
    } catch (const FileError& error) {
        throw error.inFile(m_path);
    }
}

QStringList UserStore::displayNames() const
{
    QStringList names;
    for (const int index : people())
        names.append(displayName(at(index)));
    return names;
}

// Compares every name with those already kept, so the first index of each stands: "Ann Lee", "Bo
// Ray", "ann lee" give 0 and 1.
QList<int> UserStore::people() const
{
    QList<int> firsts;
    QStringList names;
    for (int i = 0; i < count(); ++i) {
        const QString name = displayName(at(i));
        if (names.contains(name, Qt::CaseInsensitive))
            continue;
        names.append(name);
        firsts.append(i);
    }
    return firsts;
}

int UserStore::find(const QString& displayName) const
{
    QByteArray first, last;
    if (!splitDisplayName(displayName, first, last))
        return -1;
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        if (userMatches(m_records[i], first, last))
            return static_cast<int>(i);
    }
    return -1;
}

// Gives a copy of the first match, which stays usable after a later change replaces or reorders
// m_records.
std::optional<TUserRecord> UserStore::profile(const QString& displayName) const
{
    const int index = find(displayName);
    if (index < 0)
        return std::nullopt;
    return at(index);
}

// Joins the stored bytes directly instead of going through QString, so the matcher sees exactly
// the bytes of the profile. The index must be a valid one: turn away the -1 of find() first.
UserNameMatcher UserStore::recordsMatcher(int index) const
{
    const TUserRecord& user = at(index);
    return UserNameMatcher::fromBytes(readBytes(user.FirstName) + ' ' + readBytes(user.LastName));
}

void UserStore::countRecord(const QString& displayName)
{
    const int index = find(displayName);
    if (index < 0)
        return;
    // A count read from a damaged file may already be the largest the field holds; it stays
    // there rather than overflow.
    std::int32_t& count = m_records[static_cast<std::size_t>(index)].RecordCount;
    if (count < std::numeric_limits<std::int32_t>::max())
        ++count;
}

void UserStore::countRecords(const QList<QPair<QString, qint64>>& counts)
{
    // find() searches m_records, and change() passes that same list as users, so the index fits
    // both.
    change([&](TUsers& users) {
        for (const auto& [name, n] : counts) {
            const int index = find(name);
            if (index < 0)
                continue;
            std::int32_t& count = users[static_cast<std::size_t>(index)].RecordCount;
            // The sum is formed in 64 bits and then clamped between the old count and the field's
            // maximum. A count of 2147483640 plus 100 stops at 2147483647, and a negative n leaves
            // the count as it was.
            count = static_cast<std::int32_t>(
                std::clamp<qint64>(qint64(count) + n, count, std::numeric_limits<std::int32_t>::max()));
        }
        return false;
    });
}

TUserRecord UserStore::makeProfile(const QString& firstName, const QString& lastName, std::uint8_t gender,
                                   double birthDate)
{
    TUserRecord user;
    // RecordCount and whatever else is not set below start as zero instead of leftover memory.
    std::memset(&user, 0, sizeof user);
    storeString(user.FirstName, firstName);
    storeString(user.LastName, lastName);
    user.Gender = gender;
    user.BirthDate = birthDate;
    return user;
}

bool UserStore::removeFromMemory(const QString& displayName)
{
    QByteArray first, last;
    if (!splitDisplayName(displayName, first, last))
        return false; // no blank, or a character no stored name holds: nothing matches
    // Takes out every match, not just the first, and keeps the order of the others. The result is
    // worked out before erase(), which invalidates the iterator.
    const auto end = std::remove_if(m_records.begin(), m_records.end(),
                                    [&](const TUserRecord& user) { return userMatches(user, first, last); });
    const bool removed = end != m_records.end();
    m_records.erase(end, m_records.end());
    return removed;
}

// Runs in a fixed order: lock, refresh, apply, snapshot, writeFirst, users file, signal. The
// snapshot must come before both writes, since it is to hold the files as they were. Each stage
// that can fail has its own catch, because what has to be undone grows with each step.
void UserStore::change(const std::function<bool(TUsers&)>& apply, const QString& cause, const QString& writtenFirst,
                       const std::function<void()>& writeFirst, const std::function<void()>& undoFirst)
{
    const FolderLock lock(m_path);
    refresh();
    // Copied after the refresh, so a rollback returns to what the file holds now and not to an
    // older list.
    const TUsers before = m_records;
    const bool removes = apply(m_records);
    try {
        // Additions and new counts give false from apply and so take no snapshot.
        if (removes && m_backups && !cause.isEmpty()) {
            QStringList replaced{QFileInfo(m_path).fileName()};
            if (writeFirst && !writtenFirst.isEmpty())
                replaced.append(writtenFirst);
            m_backups->snapshotBeforeChange(lock, cause, replaced);
        }
    } catch (...) {
        m_records = before;
        throw;
    }
    try {
        if (writeFirst)
            writeFirst();
    } catch (...) {
        // Nothing has been written to the users file yet, so restoring the list is enough to make
        // memory and file agree again.
        m_records = before;
        if (removes && m_backups)
            m_backups->partLinks(lock);
        throw;
    }
    try {
        write();
    } catch (...) {
        m_records = before;
        if (undoFirst)
            undoFirst(); // gives no error of its own: the one reported is why users.dat was not written
        // The file kept by a link is still the live one: the snapshot gets its own copy.
        if (removes && m_backups)
            m_backups->partLinks(lock);
        throw;
    }
    // Reached only once the file is written. refresh() may already have emitted the signal in the
    // same call, so listeners must bear being told twice.
    emit changed();
}

void UserStore::addProfile(const QString& firstName, const QString& lastName, std::uint8_t gender, double birthDate)
{
    change([&](TUsers& users) {
        users.push_back(makeProfile(firstName, lastName, gender, birthDate));
        return false;
    });
}

void UserStore::removeProfile(const QString& displayName)
{
    // The list passed in is m_records itself, which removeFromMemory() works on, so the parameter
    // stays unnamed.
    change([&](TUsers&) { return removeFromMemory(displayName); }, QStringLiteral("Delete of ") + displayName);
}

void UserStore::replaceProfile(const QString& oldDisplayName, const QString& firstName, const QString& lastName,
                               std::uint8_t gender, double birthDate)
{
    replaceProfile(oldDisplayName, firstName, lastName, gender, birthDate, {}, {}, {});
}

void UserStore::replaceProfile(const QString& oldDisplayName, const QString& firstName, const QString& lastName,
                               std::uint8_t gender, double birthDate, const QString& writtenFirst,
                               const std::function<void()>& writeFirst, const std::function<void()>& undoFirst)
{
    change(
        [&](TUsers& users) {
            // When no profile has the old name, the new one is still appended, and the false
            // result skips the snapshot.
            const bool removed = removeFromMemory(oldDisplayName);
            users.push_back(makeProfile(firstName, lastName, gender, birthDate));
            return removed;
        },
        QStringLiteral("Edit of ") + oldDisplayName, writtenFirst, writeFirst, undoFirst);
}
