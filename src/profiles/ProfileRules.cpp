#include "ProfileRules.h"

#include "store/AnsiText.h"

#include <QCoreApplication>

namespace ProfileRules {

QString addRefusal(const QString& firstName, const QString& lastName, const QStringList& listed)
{
    const QString name = firstName + QLatin1Char(' ') + lastName;
    for (const QString& entry : listed) {
        if (AnsiText::equalAZ(entry, name))
            return QCoreApplication::translate("ProfileRules", "User %1\r\n already exists.").arg(name);
    }
    if (firstName.isEmpty())
        return QCoreApplication::translate("ProfileRules", "Enter your FirstName");
    // A profile is looked up by splitting its display name at the first blank, so a first name
    // with a blank in it could be listed but never found, edited or deleted.
    if (firstName.contains(QLatin1Char(' ')))
        return QCoreApplication::translate("ProfileRules", "Enter your FirstName without blanks");
    if (name.size() > MaxDisplayName)
        return QCoreApplication::translate("ProfileRules", "FirstName and LastName together are too long.\r\n"
                                                           " Shorten them to %1 characters at most.")
            .arg(MaxDisplayName - 1);
    return {};
}

QString notFoundMessage(const QString& entry)
{
    return QCoreApplication::translate("ProfileRules", "User %1\r\n can not be found.").arg(entry);
}

QString deleteQuestion(const QString& entry)
{
    return QCoreApplication::translate("ProfileRules", "Delete \"%1\" ?").arg(entry);
}

} // namespace ProfileRules
