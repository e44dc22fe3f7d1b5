#pragma once
// The daily input's decisions, apart from its widgets: storing one checked entry as a day record,
// and the rule by which the three input histories grow.

#include "measurements/BodyMetrics.h"

#include <QDate>
#include <QString>
#include <QStringList>

class DayRecordStore;
class Settings;
class UserStore;
struct InputHistories;

namespace DailyEntry {

// The checks of an entry for `day` (the age taken in that day's year) and, when they pass, its
// measures.
struct Measured {
    QString message; // of the first failing check; empty when accepted
    TDailyInput input;
    TBodyMetrics metrics;
    bool accepted() const { return message.isEmpty(); }
};
Measured measure(const UserStore& users, const QString& userText, const QString& heightText,
                 const QString& weightText, const QString& caloriesText, const QDate& day);

// Checks the four texts; when they pass, computes the measures and adds the day record dated
// `day`, and with it the texts new to the input histories, which reach the disk in the record's
// own sync. Returns the message of the first failing check (nothing touched), or an empty text
// when the record is stored. A failure to store the record propagates as FileError, the
// histories then untouched; one to write the histories arrives as Settings::writeFailed().
QString store(UserStore& users, DayRecordStore& days, Settings& settings, const QString& userText,
              const QString& heightText, const QString& weightText, const QString& caloriesText,
              const QDate& day, const InputHistories& newTexts);

// Whether the text is not yet in the history (letters a-z compared without case, all else exactly).
bool isNewInHistory(const QStringList& history, const QString& text);

} // namespace DailyEntry
