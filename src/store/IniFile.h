#pragma once
// An INI file with the semantics of the Windows profile-string functions: sections and keys are
// found without regard to letter case, writing rewrites one key's value in place and leaves every
// other line alone byte for byte, a missing section or key is added, the file is created on the
// first write. Values are read up to 2047 characters. Texts are Windows-1252 in the file.

#include <QList>
#include <QPair>
#include <QString>

class IniFile {
public:
    // The longest value read; a longer one is cut.
    static constexpr qsizetype MaxValueLength = 2047;

    explicit IniFile(const QString& path);

    QString path() const { return m_path; }

    // Every key of the section with its value, in file order; a missing file or section gives none.
    QList<QPair<QString, QString>> readSection(const QString& section) const;
    QString readString(const QString& section, const QString& key, const QString& fallback = {}) const;

    // Throws FileError "Unable to write to <path>" when the write is refused.
    void writeString(const QString& section, const QString& key, const QString& value);

private:
    QString m_path;
};
