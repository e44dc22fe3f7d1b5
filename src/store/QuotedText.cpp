/*
 * Rewrites text one code point at a time for display, with one routine behind both forms; only the
 * quoted form also escapes double quotes.
 */
#include "QuotedText.h"

#include <QList>

namespace {

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029 || (c >= 0x202a && c <= 0x202e)
        || (c >= 0x2066 && c <= 0x2069) || c == 0xfeff;
}

QString escape(const QString& text, bool quote)
{
    QString out;
    out.reserve(text.size() + 2);
    // Whole code points, so a surrogate pair is never split.
    for (const uint code : text.toUcs4()) {
        const char32_t c = code;
        // Doubling the backslash keeps a typed \x1b distinct from an escaped control character.
        if (c == U'\\' || (quote && c == U'"')) {
            out += QLatin1Char('\\');
            out += QChar(c);
        } else if (c <= 0xff && isControl(c)) {
            out += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
        } else if (isControl(c)) {
            out += QStringLiteral("\\u{%1}").arg(uint(c), 4, 16, QLatin1Char('0'));
        } else {
            out += QString::fromUcs4(&c, 1);
        }
    }
    return out;
}

} // namespace

namespace QuotedText {

QString escaped(const QString& text)
{
    return escape(text, false);
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + escape(text, true) + QLatin1Char('"');
}

} // namespace QuotedText
