/*
 * Serves the help and about commands and opens web addresses, reaching other programs through
 * DesktopServices. The about frame is kept in a slot owned by the caller and reused while that
 * slot is set.
 */
#include "HelpAbout.h"

#include "DesktopServices.h"
#include "Messages.h"
#include "MovieLayer.h"
#include "TAboutFrame.h"
#include "store/ProgramFolder.h"

#include <QFileInfo>
#include <QUrl>
#include <QWidget>

namespace HelpAbout {

void showHelp()
{
    const auto cannotOpen = [] { Messages::information(QStringLiteral("Can't open help file.")); };
    const QString manual = ProgramFolder::resource(QStringLiteral("help/zelvora.html"));
    if (!QFileInfo(manual).isFile()) {
        cannotOpen();
        return;
    }
    // The viewer's failure comes later, when the opener ends; the window is not held up for it.
    DesktopServices::current().openFile(manual, cannotOpen);
}

TAboutFrame* showAbout(TAboutFrame*& slot, const FrameHost& host)
{
    // This runs before the slot is tested: slot is a reference, so a host that clears it while
    // freeing frames gets a new one below.
    if (host.freeFrames)
        host.freeFrames();
    if (!slot) {
        slot = host.createFrame ? host.createFrame() : new TAboutFrame();
        if (host.panel) {
            slot->resize(slot->width(), host.panel->height());
            slot->resize(host.panel->width(), slot->height());
        }
    }
    if (host.attachFrame)
        host.attachFrame(slot);
    slot->Flash->setMovie(ProgramFolder::resource(QStringLiteral("help/Images/about.gif")));
    slot->Flash->Play();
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
