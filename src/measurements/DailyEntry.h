#pragma once
// The daily input's decisions, apart from its widgets: storing one checked entry as a day record,
// and the rule by which the three input histories grow.

#include <QDate>
#include <QString>
#include <QStringList>

class DayRecordStore;
class UserStore;

namespace DailyEntry {

// Checks the four texts; when they pass, computes the measures and adds the day record dated
// today. Returns the message of the first failing check (nothing
// touched), or an empty text when the record is stored. A file error propagates.
QString store(UserStore& users, DayRecordStore& days, const QString& userText, const QString& heightText,
              const QString& weightText, const QString& caloriesText, const QDate& today);

// Whether the text is not yet in the history (letters a-z compared without case, all else exactly).
bool isNewInHistory(const QStringList& history, const QString& text);

} // namespace DailyEntry
