#pragma once
// The one error raised by every file operation. Its text is what the user is shown:
// "File not found", "Invalid filename", "Too many open files", "File access denied",
// "Read beyond end of file", "Disk full", "I/O error %d", "Unable to write to %s".

#include <QString>

#include <stdexcept>

class FileError : public std::runtime_error {
public:
    explicit FileError(const QString& text);

    QString text() const { return m_text; }

    // The text for an operating system error number (errno).
    static FileError fromErrno(int error);

private:
    QString m_text;
};
