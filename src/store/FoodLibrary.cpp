/*
 * Mirrors the title file in memory and writes each change as a whole. Both changing methods take
 * the same path: folder lock, refresh(), a copy of the titles, the edit in memory, then commit(),
 * which saves or puts the copy back. The look-ups read memory only, so they answer as of the last
 * refresh or change.
 */
#include "FoodLibrary.h"

#include "AnsiText.h"
#include "FileError.h"
#include "FolderLock.h"
#include "RecordFile.h"

#include <cstring>

namespace {

// The title as stored bytes; false when it holds a character no stored title can hold, so it
// matches nothing.
bool titleBytes(const QString& title, QByteArray& bytes)
{
    if (!AnsiText::isEncodable(title))
        return false;
    bytes = AnsiText::encode(title);
    return true;
}

bool titleMatches(const TTitleRecord& record, const QByteArray& title)
{
    const qsizetype n = std::min<qsizetype>(60, record.Title.length);
    return AnsiText::equalAZ(record.Title.chars, n, title.constData(), title.size());
}

} // namespace

FoodLibrary::FoodLibrary(QString path, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
{
}

void FoodLibrary::refresh()
{
    // A failed read leaves the identity unknown or the file unopenable, so every change reads
    // (and fails) again before it could write.
    RecordFile::LoadResult result;
    try {
        result = RecordFile::loadIfChanged(m_path, m_titles, m_identity);
    } catch (const FileError& error) {
        throw error.inFile(m_path);
    }
    if (result == RecordFile::LoadResult::Loaded)
        emit changed();
}

QStringList FoodLibrary::titles() const
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(m_titles.size()));
    for (const TTitleRecord& record : m_titles) {
        const QString title = readString(record.Title);
        bool listed = false;
        // Each title is compared with those listed so far, so 1000 different ones take 499500
        // comparisons.
        for (const QString& other : std::as_const(list)) {
            if (AnsiText::equalAZ(other, title)) {
                listed = true;
                break;
            }
        }
        if (!listed)
            list.append(title);
    }
    return list;
}

std::optional<TTitleRecord> FoodLibrary::title(const QString& title) const
{
    const int index = find(title);
    if (index < 0)
        return std::nullopt;
    return m_titles[static_cast<std::size_t>(index)];
}

std::int64_t FoodLibrary::calories(const QString& title) const
{
    const int index = find(title);
    if (index < 0)
        return -1;
    const TTitleRecord& record = m_titles[static_cast<std::size_t>(index)];
    // Widened before multiplying: 3000000 with unit 0 gives 3000000000, more than 32 bits hold.
    return record.CalorieUnit == 0 ? std::int64_t(record.Calories) * 1000 : std::int64_t(record.Calories);
}

// Compares stored bytes and stops at the first match, so among several records of a title the
// earliest counts. The index holds only until m_titles next changes.
int FoodLibrary::find(const QString& title) const
{
    QByteArray bytes;
    if (!titleBytes(title, bytes))
        return -1;
    for (std::size_t i = 0; i < m_titles.size(); ++i) {
        if (titleMatches(m_titles[i], bytes))
            return static_cast<int>(i);
    }
    return -1;
}

void FoodLibrary::removeFromMemory(const QString& title)
{
    QByteArray bytes;
    if (!titleBytes(title, bytes))
        return;
    // remove_if keeps the remaining records in their order, which is the order the file is written
    // in.
    const auto end = std::remove_if(m_titles.begin(), m_titles.end(),
                                    [&](const TTitleRecord& record) { return titleMatches(record, bytes); });
    m_titles.erase(end, m_titles.end());
}

// Expects m_titles already edited and `before` to hold the titles as they were, with the folder
// lock held by the caller.
void FoodLibrary::commit(const TTitles& before)
{
    try {
        // Cleared first because a save that throws assigns nothing: the old identity would
        // otherwise stay and vouch for a file the save may have touched.
        m_identity = FileIdentity{};
        m_identity = RecordFile::save(m_path, m_titles);
    } catch (const FileError& error) {
        m_titles = before;
        throw error.inFile(m_path);
    }
    emit changed();
}

void FoodLibrary::storeTitle(const QString& title, std::optional<std::uint8_t> calorieUnit, std::int32_t calories)
{
    // Held until the function returns, so the read, the edit and the save happen under one lock.
    const FolderLock lock(m_path);
    refresh();
    // Copied after refresh(), so a failed save goes back to what the file held just now, not to an
    // older state.
    const TTitles before = m_titles;
    removeFromMemory(title);
    if (calorieUnit) {
        TTitleRecord record;
        std::memset(&record, 0, sizeof record);
        storeString(record.Title, title);
        record.CalorieUnit = *calorieUnit;
        record.Calories = calories;
        m_titles.push_back(record);
    }
    commit(before);
}

void FoodLibrary::removeTitle(const QString& title)
{
    const FolderLock lock(m_path);
    refresh();
    const TTitles before = m_titles;
    removeFromMemory(title);
    // Runs even when no record matched, so removing an unknown title still saves.
    commit(before);
}
