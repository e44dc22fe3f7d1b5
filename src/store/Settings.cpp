#include "Settings.h"

#include "AnsiText.h"
#include "CurrentUser.h"
#include "FieldSplitter.h"
#include "FileError.h"

#include <QFileInfo>

Settings::Settings(QString path)
    : m_path(std::move(path))
{
}

void Settings::set(const QString& section, const QString& key, const QString& value)
{
    const IniFile::Entry entry{section, key, value};
    if (!IniFile::canWrite(entry))
        throw FileError(QStringLiteral("Unable to write to %1").arg(QFileInfo(m_path).absoluteFilePath()));
    const auto same = [&](const IniFile::Entry& e) {
        return e.section.compare(section, Qt::CaseInsensitive) == 0 && e.key.compare(key, Qt::CaseInsensitive) == 0;
    };
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), same);
    if (it != m_entries.end())
        it->value = value;
    else
        m_entries.append(entry);
    if (m_onPending)
        m_onPending();
}

void Settings::flush()
{
    if (m_entries.isEmpty())
        return;
    const QList<IniFile::Entry> entries = std::exchange(m_entries, {});
    IniFile(m_path).write(entries);
}

InputHistories Settings::read(CurrentUser& currentUser) const
{
    InputHistories histories;
    if (!QFileInfo::exists(m_path))
        return histories;
    const IniFile ini(m_path);
    // Both sections are read before anything is set, so a refused file sets nothing.
    const auto options = ini.readSection(QStringLiteral("Options"));
    const auto inputValues = ini.readSection(QStringLiteral("InputValues"));

    for (const auto& [key, value] : options) {
        if (!value.isEmpty() && AnsiText::upperAZ(key) == QLatin1String("CURRENTUSER"))
            currentUser.setName(value);
    }

    FieldSplitter splitter;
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
        splitter.Text = value;
        splitter.Parse(QLatin1Char(','));
        *history = splitter.Items;
    }
    return histories;
}

void Settings::writeCurrentUser(const QString& text)
{
    set(QStringLiteral("Options"), QStringLiteral("CurrentUser"), text);
}

void Settings::writeInputHistory(const QStringList& heights, const QStringList& weights, const QStringList& calories)
{
    const QString section = QStringLiteral("InputValues");
    set(section, QStringLiteral("Height"), heights.join(QLatin1Char(',')));
    set(section, QStringLiteral("Weight"), weights.join(QLatin1Char(',')));
    set(section, QStringLiteral("Calories"), calories.join(QLatin1Char(',')));
    flush();
}
