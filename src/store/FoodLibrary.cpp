#include "FoodLibrary.h"

#include "AnsiText.h"
#include "RecordFile.h"
#include "StringListSink.h"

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

FoodLibrary::FoodLibrary(QString path)
    : m_path(std::move(path))
{
}

void FoodLibrary::save() const
{
    RecordFile::save(m_path, m_titles);
}

void FoodLibrary::load(StringListSink& list)
{
    if (!RecordFile::load(m_path, m_titles))
        return;
    list.clear();
    for (const TTitleRecord& record : m_titles) {
        const QString title = readString(record.Title);
        if (list.indexOf(title) < 0)
            list.append(title);
    }
}

void FoodLibrary::add(const QString& title, std::uint8_t calorieUnit, std::int32_t calories)
{
    TTitleRecord record;
    std::memset(&record, 0, sizeof record);
    storeString(record.Title, title);
    record.CalorieUnit = calorieUnit;
    record.Calories = calories;
    m_titles.push_back(record);
}

void FoodLibrary::remove(const QString& title)
{
    QByteArray bytes;
    if (!titleBytes(title, bytes))
        return;
    TTitles kept;
    kept.reserve(m_titles.size());
    for (const TTitleRecord& record : m_titles) {
        if (!titleMatches(record, bytes))
            kept.push_back(record);
    }
    m_titles.swap(kept);
}

std::int64_t FoodLibrary::calories(const QString& title) const
{
    const int index = find(title);
    if (index < 0)
        return -1;
    const TTitleRecord& record = m_titles[static_cast<std::size_t>(index)];
    return record.CalorieUnit == 0 ? std::int64_t(record.Calories) * 1000 : std::int64_t(record.Calories);
}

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
