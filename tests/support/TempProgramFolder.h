#pragma once
// A fresh program folder for one test: a temporary folder with "FoodLib" in it, made the
// program folder for the test's lifetime, with the store arrays, the current user and the waiting
// settings writes emptied.

#include <QString>
#include <QTemporaryDir>

class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();

    QString path() const;                        // ends in "/"
    QString file(const QString& name) const;     // path() + name
    QByteArray read(const QString& name) const;  // the file's bytes, empty when missing
    void write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir m_dir;
};
