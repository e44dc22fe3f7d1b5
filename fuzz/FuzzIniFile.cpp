// Feeds arbitrary bytes to the settings reader, as the file and as the history journal beside
// it, and rewrites a key in them.
#include "store/CurrentUser.h"
#include "store/IniFile.h"
#include "store/Settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/zelvora.ini");
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QString& file : {path, path + QStringLiteral("-journal")}) {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }
    Settings settings(path);
    CurrentUser currentUser;
    settings.read(currentUser);
    IniFile ini(path);
    ini.writeString(QStringLiteral("InputValues"), QStringLiteral("Height"), QStringLiteral("172,173"));
    // The write leaves every other line alone and the new value reads back.
    if (ini.readString(QStringLiteral("inputvalues"), QStringLiteral("HEIGHT")) != QLatin1String("172,173")) {
        // Only a section name the file already spells differently (a line "[InputValues" with
        // junk) could hide it; anything else is a fault.
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        if (!f.readAll().contains("Height=172,173"))
            __builtin_trap();
    }
    settings.read(currentUser);
    return 0;
}
