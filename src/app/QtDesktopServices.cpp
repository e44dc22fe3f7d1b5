#include "QtDesktopServices.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

QtDesktopServices::QtDesktopServices(const QString& opener)
    : m_opener(opener)
{
}

void QtDesktopServices::openFile(const QString& path, std::function<void()> failed)
{
    // An absolute path can never be taken for an option of the opener.
    const QString absolute = QFileInfo(path).absoluteFilePath();

    // The opener reports a missing viewer only by its exit status, so it is watched to its end
    // through signals; the window goes on meanwhile. It is not parented: it may outlive the
    // window, and the viewer it starts must not be taken down with the program.
    auto* opener = new QProcess;
    opener->setProgram(m_opener);
    opener->setArguments({absolute});
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->setStandardInputFile(QProcess::nullDevice());

    auto report = [failed = std::move(failed)] {
        if (failed)
            failed();
    };
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, absolute, report](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return; // a crash also ends in finished()
        opener->deleteLater();
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(absolute)))
            report();
    });
    QObject::connect(opener, &QProcess::finished, opener, [opener, report](int exitCode, QProcess::ExitStatus status) {
        opener->deleteLater();
        if (status != QProcess::NormalExit || exitCode != 0)
            report();
    });
    opener->start();
}

bool QtDesktopServices::openUrl(const QUrl& url)
{
    if (!url.isValid() || url.isRelative())
        return false;
    if (QProcess::startDetached(m_opener, {url.toString(QUrl::FullyEncoded)}))
        return true;
    return QDesktopServices::openUrl(url);
}
