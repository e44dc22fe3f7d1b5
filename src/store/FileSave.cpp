#include "FileSave.h"

#include "FileError.h"
#include "FolderLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// errno as the failed Qt call left it, or the fallback when Qt cleared it.
int lastErrno(int fallback)
{
    return errno != 0 ? errno : fallback;
}

int fileDeviceErrno(const QFileDevice& file)
{
    switch (file.error()) {
    case QFileDevice::ResourceError:
        return ENOSPC;
    case QFileDevice::PermissionsError:
        return EACCES;
    default:
        return EIO;
    }
}

// The rename is only durable once the folder's entry is on the disk. A folder we can't open
// (no read permission) can't be synced by us, and some file systems don't sync folders; the
// save stands then as it would on a file system without this step.
void syncFolder(const QString& file)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0 && error != EINVAL && error != EROFS)
        throw FileError::fromErrno(error);
}

} // namespace

FileSave::FileSave(const QString& path)
    : m_file(path)
{
    m_file.setDirectWriteFallback(true);
}

FileSave::~FileSave()
{
    finishInPlace();
}

// QSaveFile drops an uncommitted file when it is destroyed, and when it writes in place that
// file is the user's own: it is closed as written instead, cut short or not.
void FileSave::finishInPlace()
{
    if (m_inPlace && m_file.isOpen())
        m_file.commit();
}

void FileSave::fail(int error)
{
    if (m_inPlace)
        finishInPlace();
    else
        m_file.cancelWriting();
    throw FileError::fromErrno(error);
}

FileError FileSave::notPlainForReading(const QString& path)
{
    return FileError(QCoreApplication::translate("FileSave", "Unable to read %1: it is not a plain file")
                         .arg(QFileInfo(path).absoluteFilePath()));
}

FileError FileSave::notPlainForWriting(const QString& path)
{
    return FileError(QCoreApplication::translate("FileSave", "Unable to write to %1: it is not a plain file")
                         .arg(QFileInfo(path).absoluteFilePath()));
}

void FileSave::open()
{
    const QString path = m_file.fileName();
    const QByteArray native = QFile::encodeName(path);
    // Followed through a symbolic link, as the save itself replaces the link's target. A pipe
    // opened for writing would block, or wake its reader with an end of file, so nothing that is
    // not a plain file is opened at all.
    struct stat st {};
    if (::stat(native.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            throw notPlainForWriting(path);
        // A file with a second name (a backup's hard link) is only ever replaced: writing it in
        // place would rewrite the other name's content too.
        m_file.setDirectWriteFallback(st.st_nlink <= 1);
        // An existing file we may not write is refused, though the folder would let a
        // replacement through.
        const int fd = ::open(native.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0)
            throw FileError::fromErrno(errno);
        const bool plain = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode); // replaced since the stat
        ::close(fd);
        if (!plain)
            throw notPlainForWriting(path);
    } else if (errno == ENOENT) {
        // A missing file is made, but never a missing folder.
        const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
        if (::stat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            throw FileError(QCoreApplication::translate("FileSave", "Invalid filename"));
    } else {
        throw FileError::fromErrno(errno);
    }

    errno = 0;
    // Unbuffered: each write reaches the file at once, so a full disk shows at the write
    // itself instead of in a flush whose failure the commit would not report.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw FileError::fromErrno(lastErrno(EACCES));
    // Writing in place shows as the open file being the named one itself.
    struct stat opened {}, named {};
    m_inPlace = ::fstat(m_file.handle(), &opened) == 0
             && ::stat(native.constData(), &named) == 0
             && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
    if (m_inPlace && !S_ISREG(opened.st_mode)) {
        m_inPlace = false; // not the user's file to keep: nothing was written to it
        m_file.cancelWriting();
        throw notPlainForWriting(path);
    }
}

void FileSave::write(const char* data, qint64 size)
{
    while (size > 0) {
        errno = 0;
        const qint64 n = m_file.write(data, size);
        if (n <= 0)
            fail(lastErrno(fileDeviceErrno(m_file)));
        data += n;
        size -= n;
    }
}

FileIdentity FileSave::commit()
{
    // The commit's own sync ignores errors; the content must be on the disk before it replaces
    // the old file.
    if (::fsync(m_file.handle()) != 0 && errno != EINVAL)
        fail(errno);
    // Taken from the written file itself before it goes in place: the rename keeps its inode and
    // times, and a stat of the name afterwards could already see another program's file.
    const FileIdentity written = FileIdentity::ofDescriptor(m_file.handle());
    // Something other than a plain file put in its place since open() is not replaced either.
    struct stat target {};
    if (!m_inPlace && ::stat(QFile::encodeName(m_file.fileName()).constData(), &target) == 0
        && !S_ISREG(target.st_mode)) {
        m_file.cancelWriting();
        throw notPlainForWriting(m_file.fileName());
    }
    errno = 0;
    if (!m_file.commit())
        throw FileError::fromErrno(lastErrno(fileDeviceErrno(m_file)));
    // A symbolic link was replaced at its target, so that is the folder to sync.
    const QString replaced = QFileInfo(m_file.fileName()).canonicalFilePath();
    syncFolder(replaced.isEmpty() ? m_file.fileName() : replaced);
    return written;
}

bool FileSave::isLeftoverName(const QString& name, const QString& fileName)
{
    // QSaveFile's temporary file: the file's name, "." and six letters A-Z, a-z drawn at random.
    constexpr qsizetype Letters = 6;
    if (name.size() != fileName.size() + 1 + Letters || !name.startsWith(fileName)
        || name.at(fileName.size()) != u'.')
        return false;
    int upper = 0;
    for (qsizetype i = name.size() - Letters; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        if (c >= u'A' && c <= u'Z')
            ++upper;
        else if (c < u'a' || c > u'z')
            return false;
    }
    // A word ("dbunit.dat.backup", ".BACKUP", ".Backup") is more likely someone's copy than a
    // draw of the letters (three draws in 64 look like that): it stays.
    const bool firstUpper = name.at(name.size() - Letters).isUpper();
    return !(upper == 0 || upper == Letters || (upper == 1 && firstUpper));
}

void FileSave::removeLeftovers(const QString& dataFolder)
{
    const QDir folder(dataFolder);
    for (const char* name : {"users.dat", "dbunit.dat", "zelvora.ini", "goals.ini", "FoodLib/food.lib"}) {
        const QFileInfo data(folder.filePath(QString::fromLatin1(name)));
        QList<QFileInfo> places{data};
        // A save through a symbolic link makes its temporary file beside the link's target.
        if (data.isSymLink()) {
            const QString target = data.canonicalFilePath();
            if (!target.isEmpty())
                places.append(QFileInfo(target));
        }
        for (const QFileInfo& place : places) {
            // Not while another program's save holds the folder: its temporary file is still in use.
            const FolderLock lock(place.absoluteFilePath());
            const QDir dir = place.absoluteDir();
            const QStringList candidates =
                dir.entryList({place.fileName() + QStringLiteral(".*")},
                              QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& candidate : candidates) {
                if (!isLeftoverName(candidate, place.fileName()))
                    continue;
                const QByteArray path = QFile::encodeName(dir.filePath(candidate));
                struct stat st {};
                if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode))
                    ::unlink(path.constData()); // one that can't go stays: nothing depends on it
            }
        }
    }
}
