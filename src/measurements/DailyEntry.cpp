#include "DailyEntry.h"

#include "measurements/BodyMetrics.h"
#include "store/AnsiText.h"
#include "store/DelphiDate.h"
#include "store/ProgramFolder.h"
#include "store/UsersManage.h"

namespace DailyEntry {

QString store(const QString& userText, const QString& heightText, const QString& weightText,
              const QString& caloriesText, const QDate& today)
{
    const DailyCheck check = CheckDailyInput(userText, heightText, weightText, caloriesText, today);
    if (!check.accepted())
        return check.message;

    const QString dayFile = ProgramFolder::file(QStringLiteral("dbunit.dat"));
    LoadDayRecords(dayFile);

    // Looked up again; the reload above leaves Users as it was, so this is the checked profile.
    int index = FindUser(userText);
    if (index < 0)
        index = check.userIndex;
    const TDailyInput& in = check.input;
    const TBodyMetrics metrics = ComputeBodyMetrics(Users.at(std::size_t(index)).Gender, in.Height, in.Weight, in.Age);

    AddDayRecord(userText, in.Height, in.Weight, metrics.IWeight, metrics.Fat, metrics.Density, 0.0, in.Calories,
                 DelphiDate::fromDate(today));
    SaveDayRecords(dayFile);
    return {};
}

bool isNewInHistory(const QStringList& history, const QString& text)
{
    for (const QString& entry : history)
        if (AnsiText::equalAZ(entry, text))
            return false;
    return true;
}

bool appendToHistory(QStringList& history, const QString& text)
{
    if (!isNewInHistory(history, text))
        return false;
    history.append(text);
    return true;
}

} // namespace DailyEntry
