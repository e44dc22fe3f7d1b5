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
    // The file it happened to, when the text doesn't say (the record files' texts are the
    // system's own and name none); empty when unknown.
    QString file() const { return m_file; }
    // The same error, naming the file; one that names a file already keeps it.
    FileError inFile(const QString& file) const;

    // The text for an operating system error number (errno).
    static FileError fromErrno(int error);

private:
    QString m_text;
    QString m_file;
};
