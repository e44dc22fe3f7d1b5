/*
 * Moves a window between the screen and the tray icon. toTray hides it, trayClick brings it back
 * and removes the icon, and closeRequest turns a close into toTray while a tray object exists.
 */
#include "TrayWindow.h"

#include "TTrayNotifyIcon.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>

namespace TrayWindow {

void toTray(QWidget* window, TTrayNotifyIcon* tray)
{
    const bool trayAvailable = tray && tray->shell() && tray->shell()->isAvailable();
    if (tray) {
        tray->setHint(QStringLiteral("Zelvora"));
        tray->setIcon(QApplication::windowIcon());
    }
    if (!window)
        return;
    // A window is hidden only when an icon can bring it back; otherwise it is minimized.
    if (trayAvailable) {
        tray->setIconVisible(true);
        window->hide();
    } else {
        window->setWindowState(window->windowState() | Qt::WindowMinimized);
    }
}

void trayClick(QWidget* window, TTrayNotifyIcon* tray)
{
    if (window) {
        // Only the minimized flag is cleared, so a maximized window returns maximized.
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->activateWindow();
    }
    if (tray)
        tray->setIconVisible(false);
}

void closeRequest(QWidget* window, TTrayNotifyIcon* tray, QCloseEvent* event)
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
