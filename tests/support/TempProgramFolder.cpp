/*
 * Makes a temporary folder the global program folder while the object lives, and gives tests raw
 * byte access to the files in it.
 */
#include "TempProgramFolder.h"

#include "store/ProgramFolder.h"

#include <QDir>
#include <QFile>

TempProgramFolder::TempProgramFolder()
{
    QDir(m_dir.path()).mkdir(QStringLiteral("FoodLib"));
    ProgramFolder::setPath(path());
    m_stores = std::make_unique<Stores>(path());
}

TempProgramFolder::~TempProgramFolder()
{
    ProgramFolder::setPath(QString());
}

QString TempProgramFolder::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString TempProgramFolder::file(const QString& name) const
{
    return path() + name;
}

QByteArray TempProgramFolder::read(const QString& name) const
{
    QFile f(file(name));
    // A file that cannot be opened and a file with no bytes both read as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TempProgramFolder::write(const QString& name, const QByteArray& bytes) const
{
    QFile f(file(name));
    // Truncating keeps no tail of longer old contents.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}
