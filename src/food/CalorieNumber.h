#pragma once
// The calorie number typed into the food title dialog.

#include <QString>

#include <cstdint>

namespace CalorieNumber {

// A signed 32-bit whole number: leading blanks, at most one sign, then decimal digits to the end
// of the text. Anything else (empty, a fraction, a trailing character, out of range) is refused.
bool parse(const QString& text, std::int32_t& value);

} // namespace CalorieNumber
