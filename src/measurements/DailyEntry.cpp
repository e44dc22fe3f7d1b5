#include "DailyEntry.h"

#include "measurements/BodyMetrics.h"
#include "store/AnsiText.h"
#include "store/DayNumber.h"
#include "store/DayRecordStore.h"
#include "store/UserStore.h"

namespace DailyEntry {

QString store(UserStore& users, DayRecordStore& days, const QString& userText, const QString& heightText,
              const QString& weightText, const QString& caloriesText, const QDate& today)
{
    const DailyCheck check = CheckDailyInput(users, userText, heightText, weightText, caloriesText, today);
    if (!check.accepted())
        return check.message;

    const TDailyInput& in = check.input;
    const TBodyMetrics metrics = ComputeBodyMetrics(users.at(check.userIndex).Gender, in.Height, in.Weight, in.Age);

    days.add(userText, in.Height, in.Weight, metrics.IWeight, metrics.Fat, metrics.Density, 0.0, in.Calories,
             DayNumber::fromDate(today));
    return {};
}

bool isNewInHistory(const QStringList& history, const QString& text)
{
    for (const QString& entry : history)
        if (AnsiText::equalAZ(entry, text))
            return false;
    return true;
}

} // namespace DailyEntry
