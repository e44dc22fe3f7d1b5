#include "FileSave.h"

#include "FileError.h"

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

void FileSave::open()
{
    errno = 0;
    // Unbuffered: each write reaches the file at once, so a full disk shows at the write
    // itself instead of in a flush whose failure the commit would not report.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw FileError::fromErrno(lastErrno(EACCES));
    // Writing in place shows as the open file being the named one itself.
    struct stat opened {}, named {};
    m_inPlace = ::fstat(m_file.handle(), &opened) == 0
             && ::stat(QFile::encodeName(m_file.fileName()).constData(), &named) == 0
             && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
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
    errno = 0;
    if (!m_file.commit())
        throw FileError::fromErrno(lastErrno(fileDeviceErrno(m_file)));
    // A symbolic link was replaced at its target, so that is the folder to sync.
    const QString replaced = QFileInfo(m_file.fileName()).canonicalFilePath();
    syncFolder(replaced.isEmpty() ? m_file.fileName() : replaced);
    return written;
}
