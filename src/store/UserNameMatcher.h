#pragma once
// Matches day records to a user name by the program's name rule (a-z compare as A-Z, every other
// character exactly) on the stored bytes, so that a scan of the whole file decodes no names. The
// name is compared as a day record stores it, cut to 60 characters, so the 61-character display
// name of two long names still finds its records. The records view lists and clears, and the
// statistics chart, by this one rule.

#include "Records.h"

#include <QByteArray>
#include <QString>

#include <optional>

class UserNameMatcher {
public:
    // A name as the user typed or chose it.
    explicit UserNameMatcher(const QString& name);
    // A name already in stored bytes (a user record's display name).
    static UserNameMatcher fromBytes(const QByteArray& bytes);

    bool matches(const ShortString<60>& stored) const
    {
        if (!m_possible)
            return false;
        const qsizetype length = stored.length > 60 ? 60 : stored.length;
        if (length != m_bytes.size())
            return false;
        const unsigned char* a = reinterpret_cast<const unsigned char*>(stored.chars);
        const unsigned char* b = reinterpret_cast<const unsigned char*>(m_bytes.constData());
        for (qsizetype i = 0; i < length; ++i) {
            if (a[i] != b[i] && fold(a[i]) != b[i])
                return false;
        }
        return true;
    }

    // The bytes a stored name matches exactly once its a-z are turned to A-Z (at most 60), so
    // an index can look the name up instead of testing every record; empty when nothing
    // matches.
    std::optional<QByteArrayView> key() const
    {
        return m_possible ? std::optional<QByteArrayView>(m_bytes) : std::nullopt;
    }
    // The same bytes kept, to tell later whose records something was made from.
    std::optional<QByteArray> ownedKey() const
    {
        return m_possible ? std::optional<QByteArray>(m_bytes) : std::nullopt;
    }
    static unsigned char fold(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c; }

private:
    UserNameMatcher(QByteArray foldedBytes, bool possible);

    static QByteArray folded(QByteArray bytes);

    QByteArray m_bytes;   // the name as a record stores it, a-z turned to A-Z
    bool m_possible;      // false when no stored name can equal it
};
