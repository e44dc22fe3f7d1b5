#include "Translations.h"

#include "ui/SkinPicture.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace Translations {

bool install(const QLocale& locale)
{
    if (locale.language() == QLocale::C)
        return false;
    // Parented to the application, so they live as long as it does.
    auto* own = new QTranslator(QCoreApplication::instance());
    if (!own->load(locale, QStringLiteral("zelvora"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        delete own;
        return false; // and no Qt catalogue either: an English window with German dialog buttons is a mix
    }
    QCoreApplication::installTranslator(own);
    SkinPicture::setLanguage(own->language());

    auto* qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    return true;
}

bool installForSystem()
{
    QByteArray messages;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        messages = qgetenv(name);
        if (!messages.isEmpty())
            break;
    }
    if (messages == "C" || messages == "POSIX" || messages.startsWith("C."))
        return false;
    return install(QLocale::system());
}

} // namespace Translations
