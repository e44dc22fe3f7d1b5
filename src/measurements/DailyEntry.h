#pragma once
// The daily input's decisions, apart from its widgets: storing one checked entry as a day record,
// and the rule by which the three input histories grow.

#include <QDate>
#include <QString>
#include <QStringList>

namespace DailyEntry {

// Checks the four texts; when they pass, reloads dbunit.dat, computes the measures, appends the day
// record dated today and saves the file. Returns the message of the first failing check (nothing
// touched), or an empty text when the record is stored. A file error propagates.
QString store(const QString& userText, const QString& heightText, const QString& weightText,
              const QString& caloriesText, const QDate& today);

// Whether the text is not yet in the history (letters a-z compared without case, all else exactly).
bool isNewInHistory(const QStringList& history, const QString& text);
// Appends the text when it is new; returns whether it did.
bool appendToHistory(QStringList& history, const QString& text);

} // namespace DailyEntry
