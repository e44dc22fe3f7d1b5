#include "HelpAbout.h"

#include "DesktopServices.h"
#include "store/ProgramFolder.h"
#include "ui/Messages.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

namespace HelpAbout {

void showHelp()
{
    const auto cannotOpen = [] {
        Messages::information(QCoreApplication::translate("HelpAbout", "Can't open help file."));
    };
    const QString manual = ProgramFolder::resource(QStringLiteral("help/zelvora.html"));
    if (!QFileInfo(manual).isFile()) {
        cannotOpen();
        return;
    }
    // The viewer's failure comes later, when the opener ends; the window is not held up for it.
    DesktopServices::current().openFile(manual, cannotOpen);
}

bool openWebAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return false;
    return DesktopServices::current().openUrl(url);
}

} // namespace HelpAbout
