#include "Settings.h"

#include "AnsiText.h"
#include "IniFile.h"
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

    for (const auto& [key, value] : ini.readSection(QStringLiteral("Options"))) {
        if (!value.isEmpty() && AnsiText::upperAZ(key) == QLatin1String("CURRENTUSER"))
            SetCurrentUserName(value);
    }

    TStringParcer parcer;
    for (const auto& [key, value] : ini.readSection(QStringLiteral("InputValues"))) {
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
        // A history longer than a value can hold is read cut: its last field may be a piece of
        // a number nobody typed, so it is left out rather than offered and written back.
        if (value.size() == IniFile::MaxValueLength && !parcer.Items.isEmpty())
            parcer.Items.removeLast();
        *history = parcer.Items;
    }
    return histories;
}

void WriteCurrentUser(const QString& text)
{
    IniFile(settingsPath()).writeString(QStringLiteral("Options"), QStringLiteral("CurrentUser"), text);
}

void WriteInputHistory(const QStringList& heights, const QStringList& weights, const QStringList& calories)
{
    IniFile ini(settingsPath());
    const QString section = QStringLiteral("InputValues");
    ini.writeString(section, QStringLiteral("Height"), heights.join(QLatin1Char(',')));
    ini.writeString(section, QStringLiteral("Weight"), weights.join(QLatin1Char(',')));
    ini.writeString(section, QStringLiteral("Calories"), calories.join(QLatin1Char(',')));
}
