#include "RecordsClearing.h"

#include "store/AnsiText.h"

namespace RecordsClearing {

QString question(const QString& userText)
{
    return QStringLiteral("Delete \"") + userText + QStringLiteral("\" records ?");
}

qsizetype blankUserRecords(TDayData& data, const QString& userText)
{
    if (userText.isEmpty())
        return 0;
    // A text with a character no record can hold names no record (a stored name would hold "?").
    if (!AnsiText::isEncodable(userText))
        return 0;
    QByteArray name = AnsiText::encode(userText);
    constexpr qsizetype capacity = sizeof(TDayRecord::UserName.chars);
    name.truncate(capacity);

    qsizetype cleared = 0;
    for (TDayRecord& r : data) {
        if (r.UserName.length != name.size()
            || !AnsiText::equalAZ(r.UserName.chars, name.size(), name.constData(), name.size()))
            continue;
        r.UserName.length = 0;
        ++cleared;
    }
    return cleared;
}

} // namespace RecordsClearing
