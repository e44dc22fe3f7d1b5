#include "UserNameMatcher.h"

#include "store/AnsiText.h"

UserNameMatcher::UserNameMatcher(const QString& name)
    // A record holds the name as the day-record field stores it: cut to 60 characters, so the
    // 61-character display name of two long names still finds its records.
    : m_bytes(AnsiText::encode(AnsiText::upperAZ(name)).left(60))
    // A character the file's code page cannot hold was never stored as itself.
    , m_possible(AnsiText::isEncodable(name))
{
}
