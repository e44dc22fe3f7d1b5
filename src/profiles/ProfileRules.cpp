#include "ProfileRules.h"

#include "store/AnsiText.h"

namespace ProfileRules {

QString addRefusal(const QString& firstName, const QString& lastName, const QStringList& listed)
{
    const QString name = firstName + QLatin1Char(' ') + lastName;
    for (const QString& entry : listed) {
        if (AnsiText::equalAZ(entry, name))
            return QStringLiteral("User ") + name + QStringLiteral("\r\n already exists.");
    }
    if (firstName.isEmpty())
        return QStringLiteral("Enter your FirstName");
    // A profile is looked up by splitting its display name at the first blank, so a first name
    // with a blank in it could be listed but never found, edited or deleted.
    if (firstName.contains(QLatin1Char(' ')))
        return QStringLiteral("Enter your FirstName without blanks");
    if (name.size() > MaxDisplayName)
        return QStringLiteral("FirstName and LastName together are too long.\r\n"
                              " Shorten them to %1 characters at most.")
            .arg(MaxDisplayName - 1);
    return {};
}

QString notFoundMessage(const QString& entry)
{
    return QStringLiteral("User ") + entry + QStringLiteral("\r\n can not be found.");
}

QString deleteQuestion(const QString& entry)
{
    return QStringLiteral("Delete \"") + entry + QStringLiteral("\" ?");
}

} // namespace ProfileRules
