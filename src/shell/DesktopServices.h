#pragma once
// Starting other programs: the desktop's default viewer for a file, the default browser for a
// web address. Nothing is waited for. Tests install a recording double.

#include <QString>
#include <QUrl>

class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    // Opens the file with the desktop's default viewer; the path travels as one argument, never
    // through a shell. False when nothing could be started.
    virtual bool openFile(const QString& path) = 0;
    // Opens the address in the default browser. False when nothing could be started.
    virtual bool openUrl(const QUrl& url) = 0;

    // The services in use: the installed ones, or the desktop's own.
    static DesktopServices& current();
    // Installs services (not owned); null returns to the desktop's own.
    static void setCurrent(DesktopServices* services);
};
