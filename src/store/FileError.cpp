#include "FileError.h"

#include <cerrno>

FileError::FileError(const QString& text)
    : std::runtime_error(text.toStdString())
    , m_text(text)
{
}

FileError FileError::inFile(const QString& file) const
{
    FileError named(*this);
    if (named.m_file.isEmpty())
        named.m_file = file;
    return named;
}

FileError FileError::fromErrno(int error)
{
    switch (error) {
    case ENOENT:
        return FileError(QStringLiteral("File not found"));
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
        return FileError(QStringLiteral("Invalid filename"));
    case EMFILE:
    case ENFILE:
        return FileError(QStringLiteral("Too many open files"));
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EISDIR:
        return FileError(QStringLiteral("File access denied"));
    case ENOSPC:
    case EDQUOT:
        return FileError(QStringLiteral("Disk full"));
    default:
        return FileError(QStringLiteral("I/O error %1").arg(error));
    }
}
