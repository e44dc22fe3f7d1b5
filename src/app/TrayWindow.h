#pragma once
// How the main window goes to the tray and comes back. Where the desktop has no notification
// area a hidden window could never be brought back, so the window is minimised instead.

class QCloseEvent;
class QWidget;
class TrayIcon;

namespace TrayWindow {

// "To tray": hint "Zelvora", the application's icon, icon shown, window hidden; without a
// notification area the window is minimised and no icon is added.
void toTray(QWidget* window, TrayIcon* tray);

// A single click on the tray icon: the window is shown again, normal (never minimised), in
// front and active; the icon removed.
void trayClick(QWidget* window, TrayIcon* tray);

// A close request from outside the program (the window manager's close): refused, and the
// window goes where "To tray" puts it, so it can always be brought back. Without a tray
// component (the Close button destroys it before ending the program) the close goes ahead.
void closeRequest(QWidget* window, TrayIcon* tray, QCloseEvent* event);

} // namespace TrayWindow
