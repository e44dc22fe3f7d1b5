#pragma once
// Matches day records to a user name by the program's name rule (a-z compare as A-Z, every other
// character exactly) on the stored bytes, so that a scan of the whole file decodes no names.

#include "store/Records.h"

#include <QByteArray>
#include <QString>

class UserNameMatcher {
public:
    explicit UserNameMatcher(const QString& name);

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

private:
    static unsigned char fold(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c; }

    QByteArray m_bytes;   // the name as a record stores it, a-z turned to A-Z
    bool m_possible;      // false when no stored name can equal it
};
