#include "TrayWindow.h"

#include "TrayIcon.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>
#include <QWindow>

namespace TrayWindow {

void toTray(QWidget* window, TrayIcon* tray)
{
    const bool trayAvailable = tray && tray->shell() && tray->shell()->isAvailable();
    if (tray) {
        tray->setHint(QStringLiteral("Zelvora"));
        // The application's icon; the window's own where no application icon is set.
        QIcon icon = QApplication::windowIcon();
        if (icon.isNull() && window)
            icon = window->windowIcon();
        tray->setIcon(icon);
    }
    if (!window)
        return;
    if (trayAvailable) {
        tray->setIconVisible(true);
        window->hide();
    } else {
        window->setWindowState(window->windowState() | Qt::WindowMinimized);
    }
}

void trayClick(QWidget* window, TrayIcon* tray)
{
    if (window) {
        // A window that the program minimised keeps asking the X11 window manager to map it
        // iconic (the initial-state hint), even after the window manager restored it; Qt resets
        // that hint only when the program itself un-minimises the window. Shown again as it is,
        // a hidden window would come back minimised, with the tray icon gone. A new native
        // window carries no such hint, and nothing is lost while the window is hidden.
        if (window->isHidden() && window->windowHandle())
            window->windowHandle()->destroy();
        window->showNormal();
        window->raise();
        window->activateWindow();
    }
    if (tray)
        tray->setIconVisible(false);
}

void closeRequest(QWidget* window, TrayIcon* tray, QCloseEvent* event)
{
    if (!tray) {
        if (event)
            event->accept();
        return;
    }
    if (event)
        event->ignore();
    toTray(window, tray);
}

} // namespace TrayWindow
