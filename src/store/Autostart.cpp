/*
 * Keeps the login start as the presence of one desktop entry file, with no other state. isOn looks
 * for that file, setOn writes or removes it with the text from entry, and both ask entryPath for
 * its place on every call.
 */
#include "Autostart.h"

#include "FileError.h"
#include "FileSave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>

namespace Autostart {

QString entryPath()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An unset variable reads as an empty string, which is not absolute either, so one test covers
    // both.
    if (!QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(config) + QStringLiteral("/autostart/zelvora.desktop");
}

bool isOn()
{
    return QFileInfo::exists(entryPath());
}

QByteArray entry(const QString& program)
{
    // A path with blanks or quotes goes in double quotes, its quotes and backslashes escaped, or the
    // desktop would split it into words.
    QString exec = program;
    if (exec.contains(QRegularExpression(QStringLiteral("[\\s\"'\\\\`$]")))) {
        // Backslashes are doubled first, or those added for the other characters would be doubled
        // too: /opt/my $app ends as "/opt/my \$app".
        exec.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""))
            .replace(QLatin1Char('`'), QStringLiteral("\\`")).replace(QLatin1Char('$'), QStringLiteral("\\$"));
        exec = QLatin1Char('"') + exec + QLatin1Char('"');
    }
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Zelvora\n"
           "Comment=" + QCoreApplication::translate("Autostart", "Body measurements; reminders in the tray").toUtf8() + "\n"
           "Exec=" + exec.toUtf8() + " --tray\n"
           "Icon=zelvora\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

void setOn(bool on, const QString& program)
{
    const QString path = entryPath();
    if (!on) {
        // Turning off an entry that is already gone succeeds.
        if (QFileInfo::exists(path) && !QFile::remove(path))
            throw FileError::fromErrno(EACCES).inFile(path);
        return;
    }
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw FileError::fromErrno(EACCES).inFile(path);
    FileSave save(path);
    save.open();
    const QByteArray text = entry(program);
    save.write(text.constData(), text.size());
    save.commit();
}

} // namespace Autostart
