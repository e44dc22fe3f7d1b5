#pragma once
// A person's text (a user name, a file or folder name) as a line on a terminal shows it: control
// characters can't act on the terminal (an escape sequence would recolour or rewrite the screen)
// and can't hide in the message, and where the text begins and ends is plain.

#include <QString>

namespace QuotedText {

// Control characters (C0, DEL, C1, and the Unicode line and paragraph separators and direction
// overrides) as \xHH or \u{HHHH}, a backslash doubled; everything else as it is.
QString escaped(const QString& text);

// escaped() between double quotes, an inner double quote as \".
QString quoted(const QString& text);

} // namespace QuotedText
