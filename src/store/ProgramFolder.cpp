/*
 * Settles where data and resources live and makes the data folder ready for use. Each lookup takes
 * an override if one is set, otherwise the pair that locate() worked out on the first call from
 * the executable's place, the environment and the account. Paths carry their closing slash, so a
 * file name is simply appended. The overrides are plain globals without a lock.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef ZELVORA_RESOURCES_FROM_BIN
#define ZELVORA_RESOURCES_FROM_BIN "../share/zelvora"
#endif

namespace {

// Empty means not set; otherwise the folder ends in a slash.
QString g_dataOverride;
QString g_resourceOverride;

// An empty folder stays empty, which setPath() and setResourcePath() rely on to clear an override;
// a slash would turn it into the root.
QString withSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

bool canWrite(const QString& folder)
{
    return ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

QString executableFolder()
{
    // applicationDirPath() needs the application object. Before there is one, the link to the
    // running binary is resolved and its last part dropped: /opt/z/bin/zelvora gives /opt/z/bin.
    return QCoreApplication::instance()
        ? QCoreApplication::applicationDirPath()
        : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

QString accountHome()
{
    const struct passwd* account = ::getpwuid(::getuid());
    // The entry is in storage the C library reuses, so the name is copied out at once. An account
    // without an entry gives an empty text.
    return account && account->pw_dir ? QFile::decodeName(account->pw_dir) : QString();
}

// Worked out once: the program does not move while it runs.
const ProgramFolder::Folders& ownFolders()
{
    // The environment is read on the first call only; later changes to it have no effect.
    static const ProgramFolder::Folders folders = ProgramFolder::locate(
        executableFolder(),
        ProgramFolder::userDataFolder(qEnvironmentVariable("XDG_DATA_HOME"), qEnvironmentVariable("HOME"),
                                      accountHome()));
    return folders;
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// mkdir -p, keeping the system's reason when a folder can't be made.
QString makeFolders(const QString& folder)
{
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (QFileInfo(clean).isDir())
        return QString();
    // Starts past the root slash. For /a/b the passes make /a, then /a/b, and from becomes 5,
    // beyond the size of 4, which ends the loop.
    qsizetype from = 1;
    while (from <= clean.size()) {
        qsizetype slash = clean.indexOf(QLatin1Char('/'), from);
        if (slash < 0)
            slash = clean.size();
        const QString part = clean.left(slash);
        const QByteArray native = QFile::encodeName(part);
        if (::mkdir(native.constData(), 0777) != 0) {
            const int error = errno;
            struct stat st;
            if (error != EEXIST)
                return systemError(error);
            // stat follows links, so a link to a folder counts as a folder.
            if (::stat(native.constData(), &st) != 0)
                return systemError(errno);
            if (!S_ISDIR(st.st_mode))
                return QCoreApplication::translate("ProgramFolder", "%1 is not a folder").arg(part);
        }
        from = slash + 1;
    }
    return QString();
}

} // namespace

namespace ProgramFolder {

Folders locate(const QString& executableFolder, const QString& userDataFolder,
               bool (*isWritable)(const QString& folder))
{
    const QString exe = withSlash(executableFolder);
    const QString data = withSlash(userDataFolder);
    // With the default define, /usr/bin/ gives /usr/share/zelvora/.
    const QString installed = withSlash(QDir::cleanPath(exe + QStringLiteral(ZELVORA_RESOURCES_FROM_BIN)));
    // An installed program keeps the data apart even where it could write beside itself (a
    // prefix in the home folder, or root): every user of it gets their own.
    if (!QFileInfo::exists(exe + QStringLiteral("help")) && QFileInfo(installed).isDir())
        return {data, installed};
    // Resources stay beside the program even when the data has to go elsewhere.
    return {(isWritable ? isWritable : canWrite)(exe) ? exe : data, exe};
}

QString userDataFolder(const QString& xdgDataHome, const QString& home, const QString& passwdHome)
{
    // An unset variable arrives empty, which is not absolute, and falls through to the home
    // folder.
    if (QDir::isAbsolutePath(xdgDataHome))
        return withSlash(QDir::cleanPath(xdgDataHome + QStringLiteral("/zelvora")));
    QString base = QDir::isAbsolutePath(home) ? home : passwdHome;
    // No home anywhere: the root, as Qt would, where the first start then says it can't write.
    if (!QDir::isAbsolutePath(base))
        base = QStringLiteral("/");
    return withSlash(QDir::cleanPath(base + QStringLiteral("/.local/share/zelvora")));
}

QString path()
{
    return g_dataOverride.isEmpty() ? ownFolders().data : g_dataOverride;
}

QString file(const QString& relativeName)
{
    return path() + relativeName;
}

QString resourcePath()
{
    // The resource override wins, then the data override, then the program's own folder.
    if (!g_resourceOverride.isEmpty())
        return g_resourceOverride;
    return g_dataOverride.isEmpty() ? ownFolders().resources : g_dataOverride;
}

QString resource(const QString& relativeName)
{
    return resourcePath() + relativeName;
}

void setPath(const QString& folder)
{
    g_dataOverride = withSlash(folder);
    // Dropped so that both folders move together; setResourcePath() therefore has to come after
    // this call.
    g_resourceOverride.clear();
}

void setResourcePath(const QString& folder)
{
    g_resourceOverride = withSlash(folder);
}

QString makeDataFolder()
{
    const QString reason = makeFolders(path());
    if (!reason.isEmpty())
        return reason;
    // Making a file in a folder takes search permission as well as write permission.
    if (::access(QFile::encodeName(path()).constData(), W_OK | X_OK) != 0)
        return systemError(errno);
    return QString();
}

bool prepareDataFolder()
{
    const QString foodLib = QStringLiteral("FoodLib/food.lib");
    if (!QDir().mkpath(file(QStringLiteral("FoodLib"))))
        return false;
    const QFileInfo mine(file(foodLib));
    const QFileInfo starter(resource(foodLib));
    // A library already there is never overwritten, a missing starter is no failure, and where one
    // folder serves as both there is nothing to copy.
    if (mine.exists() || !starter.isFile() || mine.absoluteFilePath() == starter.absoluteFilePath())
        return true;
    QFile in(starter.filePath());
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    QSaveFile out(mine.filePath());
    // A read error may leave only part of the bytes, so it is checked before writing. The new file
    // appears only on commit, so a failed copy leaves no partial library for the next start to
    // take as the person's own.
    return in.error() == QFileDevice::NoError && out.open(QIODevice::WriteOnly)
        && out.write(bytes) == bytes.size() && out.commit();
}

} // namespace ProgramFolder
