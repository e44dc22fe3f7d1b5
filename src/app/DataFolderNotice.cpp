/*
 * Turns a failed attempt to make the data folder into a translated message, and shows it.
 */
#include "DataFolderNotice.h"

#include "store/ProgramFolder.h"
#include "ui/Messages.h"

#include <QCoreApplication>
#include <QDir>

namespace DataFolderNotice {

QString check()
{
    const QString reason = ProgramFolder::makeDataFolder();
    if (reason.isEmpty())
        return QString();
    // Both values go in by one arg call, so a "%2" inside the path stays as it is.
    return QCoreApplication::translate("DataFolderNotice",
                                       "Zelvora can't keep its data in %1: %2.\nChanges can't be saved until it can.")
        .arg(QDir::toNativeSeparators(QDir::cleanPath(ProgramFolder::path())), reason);
}

void show(const QString& notice)
{
    if (!notice.isEmpty())
        Messages::error(notice);
}

} // namespace DataFolderNotice
