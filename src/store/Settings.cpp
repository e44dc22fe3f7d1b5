#include "Settings.h"

#include "AnsiText.h"
#include "CurrentUser.h"
#include "FileError.h"
#include "FolderLock.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

const QString InputValues = QStringLiteral("InputValues");

FileError refused(const QString& path)
{
    return FileError(
        QCoreApplication::translate("Settings", "Unable to write to %1").arg(QFileInfo(path).absoluteFilePath()));
}

InputHistories histories(const QList<QPair<QString, QString>>& inputValues)
{
    InputHistories histories;
    for (const auto& [key, value] : inputValues) {
        if (value.isEmpty())
            continue;
        const QString upper = AnsiText::upperAZ(key);
        QStringList* history = upper == QLatin1String("WEIGHT")     ? &histories.weights
                             : upper == QLatin1String("HEIGHT")     ? &histories.heights
                             : upper == QLatin1String("CALORIES")   ? &histories.calories
                                                                    : nullptr;
        if (!history)
            continue;
        // Commas in a row count as one: the file never yields an empty value.
        *history = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    return histories;
}

// The stored list, oldest first, then each given text it doesn't hold, compared as a box
// compares. The given list is taken as it is: with nothing stored, it is written unchanged.
QStringList merged(QStringList stored, const QStringList& given)
{
    // The input box holds the list as the file gave it, with its new texts at the end: those
    // few are looked for one by one instead of every text being put in a set.
    constexpr qsizetype FewNew = 8;
    const qsizetype storedCount = stored.size();
    if (given.size() >= storedCount && given.size() - storedCount <= FewNew
        && std::equal(stored.cbegin(), stored.cend(), given.cbegin())) {
        for (qsizetype i = storedCount; i < given.size(); ++i) {
            const QString& text = given.at(i);
            if (std::none_of(stored.cbegin(), stored.cbegin() + storedCount,
                             [&](const QString& held) { return AnsiText::equalAZ(held, text); }))
                stored.append(text);
        }
        return stored;
    }
    QSet<QString> held;
    held.reserve(stored.size() + given.size());
    for (const QString& text : stored)
        held.insert(AnsiText::upperAZ(text));
    for (const QString& text : given) {
        if (!held.contains(AnsiText::upperAZ(text)))
            stored.append(text);
    }
    return stored;
}

bool sameKey(const IniFile::Entry& a, const IniFile::Entry& b)
{
    return a.section.compare(b.section, Qt::CaseInsensitive) == 0 && a.key.compare(b.key, Qt::CaseInsensitive) == 0;
}

void refuseUnwritable(const QString& path, const QStringList& heights, const QStringList& weights,
                      const QStringList& calories)
{
    const auto writable = [](const QStringList& list) {
        return std::all_of(list.cbegin(), list.cend(), [](const QString& text) {
            return IniFile::canWrite({InputValues, QStringLiteral("Height"), text});
        });
    };
    if (!writable(heights) || !writable(weights) || !writable(calories))
        throw refused(path);
}

// Read and written under one lock, so no other program's history comes between.
InputHistories writeHistories(const QString& path, QList<IniFile::Entry> entries, const QStringList& heights,
                              const QStringList& weights, const QStringList& calories)
{
    const FolderLock lock(path);
    IniFile ini(path);
    const InputHistories stored = histories(ini.readSection(InputValues, IniFile::Unreadable::Throws));
    const InputHistories written{merged(stored.heights, heights), merged(stored.weights, weights),
                                 merged(stored.calories, calories)};
    entries.append({InputValues, QStringLiteral("Height"), written.heights.join(QLatin1Char(','))});
    entries.append({InputValues, QStringLiteral("Weight"), written.weights.join(QLatin1Char(','))});
    entries.append({InputValues, QStringLiteral("Calories"), written.calories.join(QLatin1Char(','))});
    ini.write(entries);
    return written;
}

} // namespace

Settings::Settings(QString path, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
{
}

void Settings::set(const QString& section, const QString& key, const QString& value)
{
    const IniFile::Entry entry{section, key, value};
    if (!IniFile::canWrite(entry))
        throw refused(m_path);
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&](const IniFile::Entry& e) { return sameKey(e, entry); });
    if (it != m_entries.end())
        it->value = value;
    else
        m_entries.append(entry);
    emit pending();
}

Settings::~Settings()
{
    waitForWrites();
}

void Settings::waitForWrites() const
{
    if (m_lastWrite.valid())
        m_lastWrite.wait();
}

void Settings::flush()
{
    if (m_entries.isEmpty())
        return;
    waitForWrites();
    {
        // Not between another program's read of the file and its write.
        const FolderLock lock(m_path);
        IniFile(m_path).write(m_entries);
    }
    // Kept until written: a failed flush is tried again by the next, at the latest when the
    // program closes, so a choice made while the disk was full isn't lost once it has room.
    m_entries.clear();
    emit changed();
}

InputHistories Settings::read(CurrentUser& currentUser) const
{
    waitForWrites();
    if (!QFileInfo::exists(m_path))
        return {};
    const IniFile ini(m_path);
    // Both sections are read before anything is set, so a refused file sets nothing.
    const auto options = ini.readSection(QStringLiteral("Options"));
    const auto inputValues = ini.readSection(InputValues);

    for (const auto& [key, value] : options) {
        if (!value.isEmpty() && AnsiText::upperAZ(key) == QLatin1String("CURRENTUSER"))
            currentUser.setName(value);
    }
    return histories(inputValues);
}

void Settings::writeCurrentUser(const QString& text)
{
    set(QStringLiteral("Options"), QStringLiteral("CurrentUser"), text);
}

InputHistories Settings::writeInputHistory(const QStringList& heights, const QStringList& weights,
                                           const QStringList& calories)
{
    refuseUnwritable(m_path, heights, weights, calories);
    waitForWrites();
    const InputHistories written = writeHistories(m_path, m_entries, heights, weights, calories);
    m_entries.clear(); // the waiting values went with it; on a failure they wait on
    emit changed();
    return written;
}

void Settings::writeInputHistoryInBackground(const QStringList& heights, const QStringList& weights,
                                             const QStringList& calories)
{
    refuseUnwritable(m_path, heights, weights, calories);
    // The waiting values go with the histories, as with writeInputHistory.
    const QList<IniFile::Entry> waiting = std::exchange(m_entries, {});
    m_lastWrite = m_writes.post([this, path = m_path, waiting, heights, weights, calories] {
        try {
            writeHistories(path, waiting, heights, weights, calories);
            QMetaObject::invokeMethod(this, &Settings::changed, Qt::QueuedConnection);
        } catch (const FileError& error) {
            QMetaObject::invokeMethod(
                this,
                [this, waiting, text = error.text()] {
                    // Back to waiting, unless a newer value came since.
                    for (const IniFile::Entry& entry : waiting) {
                        if (!std::any_of(m_entries.cbegin(), m_entries.cend(),
                                         [&](const IniFile::Entry& e) { return sameKey(e, entry); }))
                            m_entries.append(entry);
                    }
                    if (!waiting.isEmpty())
                        emit pending();
                    emit writeFailed(text);
                },
                Qt::QueuedConnection);
        }
    });
}
