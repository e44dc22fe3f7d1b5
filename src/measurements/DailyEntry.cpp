/*
 * Takes one entry from typed texts to a stored day record. store calls measure, which checks the
 * texts and computes the figures, and writes only when that succeeds; isNewInHistory lets the
 * caller pick the texts to pass as new.
 */
#include "DailyEntry.h"

#include "measurements/BodyMetrics.h"
#include "store/AnsiText.h"
#include "store/DayNumber.h"
#include "store/DayRecordStore.h"
#include "store/Settings.h"
#include "store/UserStore.h"

namespace DailyEntry {

Measured measure(const UserStore& users, const QString& userText, const QString& heightText,
                 const QString& weightText, const QString& caloriesText, const QDate& day)
{
    const DailyCheck check = CheckDailyInput(users, userText, heightText, weightText, caloriesText, day);
    if (!check.accepted())
        return {check.message, {}, {}};
    // The index found by the check is used at once, while the user list is still unchanged.
    const TDailyInput& in = check.input;
    return {{}, in, ComputeBodyMetrics(users.at(check.userIndex).Gender, in.Height, in.Weight, in.Age)};
}

// newTexts is taken as given, without a second look for duplicates, so the caller filters it
// first.
QString store(UserStore& users, DayRecordStore& days, Settings& settings, const QString& userText,
              const QString& heightText, const QString& weightText, const QString& caloriesText,
              const QDate& day, const InputHistories& newTexts)
{
    const Measured m = measure(users, userText, heightText, weightText, caloriesText, day);
    if (!m.accepted())
        return m.message;
    // Written before the record, synced after it: taken back if the record can't be stored.
    Settings::HistoryAddition history =
        settings.addInputHistory(newTexts.heights, newTexts.weights, newTexts.calories);
    days.add(userText, m.input.Height, m.input.Weight, m.metrics.IWeight, m.metrics.Fat, m.metrics.Density, 0.0,
             m.input.Calories, DayNumber::fromDate(day));
    // Reached only when add didn't throw; an exception skips it and leaves the addition
    // uncommitted.
    history.commit();
    return {};
}

bool isNewInHistory(const QStringList& history, const QString& text)
{
    // "1.5E3" counts as present beside "1.5e3", but "1500" is new: texts are compared, not values.
    for (const QString& entry : history)
        if (AnsiText::equalAZ(entry, text))
            return false;
    return true;
}

} // namespace DailyEntry
