#pragma once
// An INI file with the semantics of the Windows profile-string functions: sections and keys are
// found without regard to letter case, writing rewrites one key's value in place (the key keeps
// its spelling) and leaves every other line alone byte for byte, a missing section or key is
// added, the file is created on the first write. Values are read whole. Texts are Windows-1252
// in the file.

#include <QList>
#include <QPair>
#include <QString>

class IniFile {
public:
    // A settings file is a few kilobytes; anything this large is not one, and is not read.
    static constexpr qint64 MaxFileSize = 4 * 1024 * 1024;

    struct Entry {
        QString section;
        QString key;
        QString value;
    };

    explicit IniFile(const QString& path);

    QString path() const { return m_path; }

    // Every key of the section with its value, in file order; a missing file or section gives none.
    // A file that is not a plain file (a device, a pipe, a folder) or is larger than MaxFileSize
    // throws FileError "Unable to read <path>: ...".
    QList<QPair<QString, QString>> readSection(const QString& section) const;
    QString readString(const QString& section, const QString& key, const QString& fallback = {}) const;

    // Writes every entry, in order, in one replace of the file, so either all of them reach the
    // file or none does. Throws FileError "Unable to write to <path>" when the write is refused
    // or fails at any step; the old file then stays whole.
    void write(const QList<Entry>& entries);
    void writeString(const QString& section, const QString& key, const QString& value);

    // Whether the entry can be written without breaking the file's lines: no line-ending or
    // other control character in it, a key without "=", a section without "]".
    static bool canWrite(const Entry& entry);

private:
    QString m_path;
};
