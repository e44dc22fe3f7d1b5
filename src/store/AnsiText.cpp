#include "AnsiText.h"

#include <array>

namespace {

// 0x80-0x9F of Windows-1252. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 control with the same number, as Windows converts them, so every
// byte survives a decode and encode unchanged.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte for a UTF-16 unit, or -1 when the code page has none.
int toByte(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == u)
            return 0x80 + i;
    }
    return -1;
}

inline char upperByte(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c;
}

inline char16_t upperUnit(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
}

} // namespace

namespace AnsiText {

QByteArray encode(const QString& text)
{
    // At most a byte a unit: written in place, cut to what was written.
    QByteArray out(text.size(), Qt::Uninitialized);
    char* d = out.data();
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = p[i];
        // A character outside the basic plane is one character, so it becomes one "?".
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(p[i + 1]))
            ++i;
        const int b = toByte(u);
        *d++ = b < 0 ? '?' : static_cast<char>(b);
    }
    out.truncate(d - out.constData());
    return out;
}

QString decode(const QByteArray& bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = s[i];
        d[i] = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char16_t(b);
    }
    return out;
}

bool isEncodable(QChar c)
{
    return toByte(c.unicode()) >= 0;
}

bool isEncodable(const QString& text)
{
    for (QChar c : text) {
        if (!isEncodable(c))
            return false;
    }
    return true;
}

bool equalAZ(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    const char16_t* pa = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* pb = reinterpret_cast<const char16_t*>(b.constData());
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (pa[i] != pb[i] && upperUnit(pa[i]) != upperUnit(pb[i]))
            return false;
    }
    return true;
}

bool equalAZ(const char* a, qsizetype aLength, const char* b, qsizetype bLength)
{
    if (aLength != bLength)
        return false;
    for (qsizetype i = 0; i < aLength; ++i) {
        if (a[i] != b[i] && upperByte(a[i]) != upperByte(b[i]))
            return false;
    }
    return true;
}

QString upperAZ(const QString& text)
{
    // Figures, the usual case, have no small letter: the text is shared, not copied.
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    qsizetype first = 0;
    while (first < text.size() && upperUnit(in[first]) == in[first])
        ++first;
    if (first == text.size())
        return text;
    QString out = text;
    char16_t* p = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = first; i < out.size(); ++i)
        p[i] = upperUnit(p[i]);
    return out;
}

} // namespace AnsiText
