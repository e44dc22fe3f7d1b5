#include "RecordsClearing.h"

namespace RecordsClearing {

QString question(const QString& userText)
{
    return QStringLiteral("Delete \"") + userText + QStringLiteral("\" records ?");
}

} // namespace RecordsClearing
