#include "ZelvoraApplication.h"

#include "InputTiming.h"
#include "Timing.h"
#include "Version.h"
#include "store/FileError.h"
#include "store/ProgramFolder.h"
#include "ui/ContextMenuKey.h"
#include "ui/Messages.h"

#include <exception>

ZelvoraApplication::ZelvoraApplication(int& argc, char** argv)
    : QApplication(argc, argv)
    , m_stores(ProgramFolder::path())
    , m_settingsSaver(m_stores.settings)
{
    setApplicationName(QStringLiteral("Zelvora"));
    setApplicationDisplayName(QStringLiteral("Zelvora"));
    setDesktopFileName(QStringLiteral(ZELVORA_ID));
    // Without it the tray icon and the desktop show a generic picture.
    setWindowIcon(appIcon());
    // Only the Close button ends the program; closing or hiding windows never does.
    setQuitOnLastWindowClosed(false);
    // One look on every desktop: the skin and frames are drawn for this style.
    setStyle(QStringLiteral("Fusion"));
    installEventFilter(new ContextMenuKey(this));
    if (Timing::enabled())
        m_inputTiming = std::make_unique<InputTiming>();
}

ZelvoraApplication::~ZelvoraApplication() = default;

QIcon ZelvoraApplication::appIcon()
{
    // A window list's size; the large picture reaches the desktop as the installed theme icon.
    // Each window Qt makes, every drop-down's included and made anew at each opening, hands its
    // icon's pictures to the X server: a 256-pixel one cost each opening a millisecond or more.
    return QIcon(QStringLiteral(":/skin/app-icon-48.png"));
}

bool ZelvoraApplication::notify(QObject* receiver, QEvent* event)
{
    m_freedMemory.noteEvent(event);
    if (m_inputTiming)
        return m_inputTiming->notify(receiver, event, [&] { return guardedNotify(receiver, event); });
    return guardedNotify(receiver, event);
}

bool ZelvoraApplication::guardedNotify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const FileError& error) {
        Messages::error(error.text());
    } catch (const std::exception& error) {
        Messages::error(QString::fromLocal8Bit(error.what()));
    }
    return false;
}
