#pragma once
#include "AnsiText.h"

#include <algorithm>
#include <cstring>

template <std::size_t N>
void storeString(ShortString<N>& field, const QString& text)
{
    const QByteArray bytes = AnsiText::encode(text);
    const std::size_t n = std::min<std::size_t>(N, static_cast<std::size_t>(bytes.size()));
    std::memset(field.chars, 0, N);
    std::memcpy(field.chars, bytes.constData(), n);
    field.length = static_cast<std::uint8_t>(n);
}

template <std::size_t N>
QByteArray readBytes(const ShortString<N>& field)
{
    const std::size_t n = std::min<std::size_t>(N, field.length);
    return QByteArray(field.chars, static_cast<qsizetype>(n));
}

template <std::size_t N>
QString readString(const ShortString<N>& field)
{
    return AnsiText::decode(readBytes(field));
}
