#pragma once
// The month names of the date tree and of a month chart's foot text. The spellings are the
// program's own and must stay as they are: stored selections and users know them so.

#include <QString>

#include <array>

extern const std::array<QString, 12> MonthNames;

// The month number 1..12 of a name in MonthNames, by exact comparison (letter case included);
// 0 for any other text.
int MonthIndex(const QString& name);
