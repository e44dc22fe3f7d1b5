/*
 * Hands files and web addresses to the desktop, each in two attempts of which the second runs only
 * when the first fails.
 */
#include "QtDesktopServices.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace {

// True means that the process started, not that anything was opened.
bool startOpener(const QString& argument)
{
    return QProcess::startDetached(QStringLiteral("xdg-open"), {argument});
}

} // namespace

bool QtDesktopServices::openFile(const QString& path)
{
    // An absolute path can never be taken for an option of the opener.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (startOpener(absolute))
        return true;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(absolute));
}

bool QtDesktopServices::openUrl(const QUrl& url)
{
    // An address without a scheme, such as "example.org/page", counts as relative and is refused.
    if (!url.isValid() || url.isRelative())
        return false;
    if (startOpener(url.toString(QUrl::FullyEncoded)))
        return true;
    return QDesktopServices::openUrl(url);
}
