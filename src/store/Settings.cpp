#include "Settings.h"

#include "AnsiText.h"
#include "FileError.h"
#include "ProgramFolder.h"
#include "TStringParcer.h"

#include <QFileInfo>

QString CurrentUserName;

namespace {

QString settingsPath()
{
    return ProgramFolder::file(QStringLiteral("zelvora.ini"));
}

} // namespace

PendingSettings& PendingSettings::instance()
{
    static PendingSettings settings;
    return settings;
}

void PendingSettings::set(const QString& section, const QString& key, const QString& value)
{
    const IniFile::Entry entry{section, key, value};
    if (!IniFile::canWrite(entry))
        throw FileError(QStringLiteral("Unable to write to %1").arg(QFileInfo(settingsPath()).absoluteFilePath()));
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

void PendingSettings::flush()
{
    if (m_entries.isEmpty())
        return;
    const QList<IniFile::Entry> entries = std::exchange(m_entries, {});
    IniFile(settingsPath()).write(entries);
}

void SetCurrentUserName(const QString& text)
{
    CurrentUserName = text.left(60);
}

InputHistories ReadSettings()
{
    InputHistories histories;
    const QString path = settingsPath();
    if (!QFileInfo::exists(path))
        return histories;
    const IniFile ini(path);
    // Both sections are read before anything is set, so a refused file sets nothing.
    const auto options = ini.readSection(QStringLiteral("Options"));
    const auto inputValues = ini.readSection(QStringLiteral("InputValues"));

    for (const auto& [key, value] : options) {
        if (!value.isEmpty() && AnsiText::upperAZ(key) == QLatin1String("CURRENTUSER"))
            SetCurrentUserName(value);
    }

    TStringParcer parcer;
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
        parcer.Text = value;
        parcer.Parse(QLatin1Char(','));
        *history = parcer.Items;
    }
    return histories;
}

void WriteCurrentUser(const QString& text)
{
    PendingSettings::instance().set(QStringLiteral("Options"), QStringLiteral("CurrentUser"), text);
}

void WriteInputHistory(const QStringList& heights, const QStringList& weights, const QStringList& calories)
{
    PendingSettings& settings = PendingSettings::instance();
    const QString section = QStringLiteral("InputValues");
    settings.set(section, QStringLiteral("Height"), heights.join(QLatin1Char(',')));
    settings.set(section, QStringLiteral("Weight"), weights.join(QLatin1Char(',')));
    settings.set(section, QStringLiteral("Calories"), calories.join(QLatin1Char(',')));
    settings.flush();
}
