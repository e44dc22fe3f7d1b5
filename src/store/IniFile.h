#pragma once
// An INI file with the semantics of the Windows profile-string functions: sections and keys are
// found without regard to letter case, writing rewrites one key's value in place (the key keeps
// its spelling) and leaves every other line alone byte for byte, a missing section or key is
// added, the file is created on the first write. Values are read whole. Texts are Windows-1252
// in the file.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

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

    // How a read meets a file that exists but can't be read (no read permission, an I/O error):
    // as empty, like a missing file, or with FileError "Unable to read <path>: <reason>".
    enum class Unreadable { ReadsAsEmpty, Throws };

    // Every key of the section with its value, in file order; a missing file or section gives none.
    // A file that is not a plain file (a device, a pipe, a folder) or is larger than MaxFileSize
    // throws FileError "Unable to read <path>: ..." without being opened or read.
    QList<QPair<QString, QString>> readSection(const QString& section,
                                               Unreadable unreadable = Unreadable::ReadsAsEmpty) const;
    QString readString(const QString& section, const QString& key, const QString& fallback = {}) const;
    // The name of every section, in file order, each once (letter case ignored: the first
    // spelling stands); a missing file has none. Fails as readSection.
    QStringList sections(Unreadable unreadable = Unreadable::ReadsAsEmpty) const;

    // The whole of a file read as this one reads its own, with the same refusals (not a plain
    // file, larger than MaxFileSize, unreadable where `unreadable` says so); empty when missing.
    static QByteArray readWhole(const QString& path, Unreadable unreadable = Unreadable::ReadsAsEmpty);

    // Writes every entry, in order, in one replace of the file, so either all of them reach the
    // file or none does. An existing file is read whole first, and one that can't be (not a
    // plain file, too large, unreadable) is left as it is with the read's FileError "Unable to
    // read <path>: <reason>". An entry the file can't hold on one line is refused with
    // "Unable to write to <path>"; a write that fails at any step with "Unable to write to
    // <path>: <reason>" ("Disk full", "File access denied", ...), the old file staying whole.
    // <path> is the full path.
    void write(const QList<Entry>& entries);
    void writeString(const QString& section, const QString& key, const QString& value);

    // Whether the entry can be written without breaking the file's lines: no line-ending or
    // other control character in it, a key without "=", a section without "]".
    static bool canWrite(const Entry& entry);

private:
    QString m_path;
};
