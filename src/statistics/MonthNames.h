#pragma once
// The month names of the date tree and of a month chart's foot text. The spellings are the
// program's own and must stay as they are: stored selections and users know them so. A translation
// may give others; MonthName() is the name shown.

#include <QString>

#include <array>

// The names as written, untranslated.
extern const std::array<QString, 12> MonthNames;

// The name shown for month 1..12, translated; empty for any other number.
QString MonthName(int month);

// The month number 1..12 of a name MonthName() gives, by exact comparison (letter case included);
// 0 for any other text.
int MonthIndex(const QString& name);
