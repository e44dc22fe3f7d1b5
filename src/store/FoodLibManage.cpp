/*
 * Keeps the titles in the global Titles and looks them up by comparing encoded bytes. AddTitle and
 * DeleteTitle change memory only; the file follows when SaveTitles is called.
 */
#include "FoodLibManage.h"

#include "AnsiText.h"
#include "RecordFile.h"
#include "StringListSink.h"

#include <cstring>

TTitles Titles;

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
    // A length field of 200 still compares only the first 60 bytes.
    const qsizetype n = std::min<qsizetype>(60, record.Title.length);
    return AnsiText::equalAZ(record.Title.chars, n, title.constData(), title.size());
}

} // namespace

void SaveTitles(const QString& fileName)
{
    RecordFile::save(fileName, Titles);
}

void LoadTitles(const QString& fileName, StringListSink& list)
{
    if (!RecordFile::load(fileName, Titles))
        return;
    list.clear();
    for (const TTitleRecord& record : Titles) {
        const QString title = readString(record.Title);
        // A repeated title is listed once while Titles keeps both records, so a position in the
        // list is no index into Titles.
        if (list.indexOf(title) < 0)
            list.append(title);
    }
}

// Appends without looking for the title: an older record of it stays in front and is the one
// FindTitle gives. To replace a title, call DeleteTitle first.
void AddTitle(const QString& title, std::uint8_t calorieUnit, std::int32_t calories)
{
    TTitleRecord record;
    std::memset(&record, 0, sizeof record);
    storeString(record.Title, title);
    record.CalorieUnit = calorieUnit;
    record.Calories = calories;
    Titles.push_back(record);
}

void DeleteTitle(const QString& title)
{
    QByteArray bytes;
    if (!titleBytes(title, bytes))
        return;
    TTitles kept;
    kept.reserve(Titles.size());
    for (const TTitleRecord& record : Titles) {
        if (!titleMatches(record, bytes))
            kept.push_back(record);
    }
    Titles.swap(kept);
}

std::int64_t TitleCalories(const QString& title)
{
    const int index = FindTitle(title);
    if (index < 0)
        return -1;
    const TTitleRecord& record = Titles[static_cast<std::size_t>(index)];
    // Unit 0 turns 250 into 250000; with another unit 250 stays 250. The cast comes before the
    // multiplication because 3000000 * 1000 no longer fits 32 bits.
    return record.CalorieUnit == 0 ? std::int64_t(record.Calories) * 1000 : std::int64_t(record.Calories);
}

int FindTitle(const QString& title)
{
    QByteArray bytes;
    if (!titleBytes(title, bytes))
        return -1;
    for (std::size_t i = 0; i < Titles.size(); ++i) {
        if (titleMatches(Titles[i], bytes))
            return static_cast<int>(i);
    }
    return -1;
}
