#pragma once
// Starting other programs: the desktop's default viewer for a file, the default browser for a
// web address. Nothing blocks the window. Tests install a recording double.

#include <QString>
#include <QUrl>

#include <functional>

class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    // Opens the file with the desktop's default viewer; the path travels as one argument, never
    // through a shell. failed runs once, from the event loop, when the file could not be opened:
    // no opener could be started, or the opener ended with an error (it found no viewer).
    virtual void openFile(const QString& path, std::function<void()> failed) = 0;
    // Opens the address in the default browser. False when nothing could be started.
    virtual bool openUrl(const QUrl& url) = 0;

    // The services in use: the installed ones, or the desktop's own.
    static DesktopServices& current();
    // Installs services (not owned); null returns to the desktop's own.
    static void setCurrent(DesktopServices* services);
};
