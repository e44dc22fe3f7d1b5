#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
QString g_override;
}

namespace ProgramFolder {

QString path()
{
    if (!g_override.isEmpty())
        return g_override;
    QString dir = QCoreApplication::instance()
        ? QCoreApplication::applicationDirPath()
        : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

void setPath(const QString& folder)
{
    g_override = folder;
    if (!g_override.isEmpty() && !g_override.endsWith(QLatin1Char('/')))
        g_override += QLatin1Char('/');
}

QString file(const QString& relativeName)
{
    return path() + relativeName;
}

} // namespace ProgramFolder
