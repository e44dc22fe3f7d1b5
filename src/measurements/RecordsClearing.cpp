/*
 * Fills the given text into a question translated under the context "RecordsClearing".
 */
#include "RecordsClearing.h"

#include <QCoreApplication>

namespace RecordsClearing {

QString question(const QString& userText)
{
    return QCoreApplication::translate("RecordsClearing", "Delete \"%1\" records ?").arg(userText);
}

} // namespace RecordsClearing
