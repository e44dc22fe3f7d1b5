#pragma once
// A fresh program folder for one test: a temporary folder with "FoodLib" in it, made the
// program folder for the test's lifetime, with a fresh set of stores for it.

#include "store/Stores.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();

    QString path() const;                        // ends in "/"
    QString file(const QString& name) const;     // path() + name
    QByteArray read(const QString& name) const;  // the file's bytes, empty when missing
    void write(const QString& name, const QByteArray& bytes) const;

    // The stores of this folder, empty until something loads them.
    Stores& stores() { return *m_stores; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Stores> m_stores;
};
