#include "HelpAbout.h"

#include "AboutFrame.h"
#include "DesktopServices.h"
#include "MovieLayer.h"
#include "store/ProgramFolder.h"
#include "ui/Messages.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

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

AboutFrame* showAbout(AboutFrame*& slot, const FrameHost& host)
{
    if (host.detachFrames)
        host.detachFrames();
    if (!slot) {
        slot = host.createFrame ? host.createFrame() : new AboutFrame();
        if (host.panel) {
            slot->resize(slot->width(), host.panel->height());
            slot->resize(host.panel->width(), slot->height());
        }
    }
    if (host.attachFrame)
        host.attachFrame(slot);
    slot->movie->setMovie(ProgramFolder::resource(QStringLiteral("help/Images/about.gif")));
    slot->movie->Play();
    return slot;
}

bool openWebAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return false;
    return DesktopServices::current().openUrl(url);
}

} // namespace HelpAbout
