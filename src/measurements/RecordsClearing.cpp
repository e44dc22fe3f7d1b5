#include "RecordsClearing.h"

#include "store/UserNameMatcher.h"

namespace RecordsClearing {

QString question(const QString& userText)
{
    return QStringLiteral("Delete \"") + userText + QStringLiteral("\" records ?");
}

qsizetype blankUserRecords(TDayData& data, const QString& userText)
{
    if (userText.isEmpty())
        return 0;
    const UserNameMatcher matcher(userText);
    qsizetype cleared = 0;
    for (TDayRecord& r : data) {
        if (!matcher.matches(r.UserName))
            continue;
        r.UserName.length = 0;
        ++cleared;
    }
    return cleared;
}

} // namespace RecordsClearing
