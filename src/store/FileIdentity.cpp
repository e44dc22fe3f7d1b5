/*
 * Reduces what stat reports to the fields that identities are compared by; a failed call gives the
 * default identity, whose size of -1 matches nothing.
 */
#include "FileIdentity.h"

#include <QFile>

FileIdentity FileIdentity::of(const struct stat& st)
{
    FileIdentity id;
    id.device = static_cast<std::uint64_t>(st.st_dev);
    id.inode = static_cast<std::uint64_t>(st.st_ino);
    id.size = static_cast<std::int64_t>(st.st_size);
    id.mtimeSeconds = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    id.mtimeNanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    return id;
}

FileIdentity FileIdentity::ofDescriptor(int fd)
{
    struct stat st {};
    // Asking the descriptor keeps to the open file, even if its path names another by now.
    return ::fstat(fd, &st) == 0 ? of(st) : FileIdentity();
}

FileIdentity FileIdentity::ofPath(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? of(st) : FileIdentity();
}
