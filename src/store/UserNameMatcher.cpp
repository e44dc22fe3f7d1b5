/*
 * Both ways in reach the private constructor with bytes already folded, so matches() folds only
 * the stored side.
 */
#include "UserNameMatcher.h"

#include "AnsiText.h"

#include <utility>

UserNameMatcher::UserNameMatcher(const QString& name)
    // A character the file's code page cannot hold was never stored as itself.
    : UserNameMatcher(folded(AnsiText::encode(name)), AnsiText::isEncodable(name))
{
}

UserNameMatcher::UserNameMatcher(QByteArray foldedBytes, bool possible)
    : m_bytes(std::move(foldedBytes))
    , m_possible(possible)
{
    // Folding swaps byte for byte, so cutting afterwards leaves the same bytes as cutting first.
    m_bytes.truncate(sizeof(TDayRecord::UserName.chars));
}

UserNameMatcher UserNameMatcher::fromBytes(const QByteArray& bytes)
{
    return UserNameMatcher(folded(bytes), true);
}

QByteArray UserNameMatcher::folded(QByteArray bytes)
{
    for (char& c : bytes)
        c = static_cast<char>(fold(static_cast<unsigned char>(c)));
    return bytes;
}
