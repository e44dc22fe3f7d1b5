/*
 * Carries one message both as a QString for display and as the std::runtime_error text, and turns
 * errno values into such messages, related values sharing one.
 */
#include "FileError.h"

#include <QCoreApplication>

#include <cerrno>

FileError::FileError(const QString& text)
    : std::runtime_error(text.toStdString())
    , m_text(text)
{
}

FileError FileError::inFile(const QString& file) const
{
    // Works on a copy, leaving this error as it is; when several callers in turn name a file, the
    // first name stays.
    FileError named(*this);
    if (named.m_file.isEmpty())
        named.m_file = file;
    return named;
}

FileError FileError::fromErrno(int error)
{
    switch (error) {
    case ENOENT:
        return FileError(QCoreApplication::translate("FileError", "File not found"));
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
        return FileError(QCoreApplication::translate("FileError", "Invalid filename"));
    case EMFILE:
    case ENFILE:
        return FileError(QCoreApplication::translate("FileError", "Too many open files"));
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EISDIR:
        return FileError(QCoreApplication::translate("FileError", "File access denied"));
    case ENOSPC:
    case EDQUOT:
        return FileError(QCoreApplication::translate("FileError", "Disk full"));
    // The number stays in the text for errors without a wording here: EIO, 5 on Linux, gives "I/O
    // error 5".
    default:
        return FileError(QCoreApplication::translate("FileError", "I/O error %1").arg(error));
    }
}
