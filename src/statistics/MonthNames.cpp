/*
 * Gives month names by number and numbers by name from one table of source spellings, which
 * doubles as the set of translation keys.
 */
#include "MonthNames.h"

#include <QCoreApplication>

namespace {

// The entries stand in calendar order, since month m is read at index m - 1.
const char* const Source[12] = {
    QT_TRANSLATE_NOOP("MonthNames", "January"),
    QT_TRANSLATE_NOOP("MonthNames", "February"),
    QT_TRANSLATE_NOOP("MonthNames", "March"),
    QT_TRANSLATE_NOOP("MonthNames", "April"),
    QT_TRANSLATE_NOOP("MonthNames", "May"),
    QT_TRANSLATE_NOOP("MonthNames", "June"),
    QT_TRANSLATE_NOOP("MonthNames", "Jule"),
    QT_TRANSLATE_NOOP("MonthNames", "August"),
    QT_TRANSLATE_NOOP("MonthNames", "September"),
    QT_TRANSLATE_NOOP("MonthNames", "October"),
    QT_TRANSLATE_NOOP("MonthNames", "November"),
    QT_TRANSLATE_NOOP("MonthNames", "Desember"),
};

} // namespace

const std::array<QString, 12> MonthNames = [] {
    std::array<QString, 12> names;
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = QString::fromLatin1(Source[i]);
    return names;
}();

QString MonthName(int month)
{
    return (month >= 1 && month <= 12) ? QCoreApplication::translate("MonthNames", Source[month - 1]) : QString();
}

// Compares with the names as translated now, so a text kept from another language gives 0;
// untranslated, "Jule" gives 7.
int MonthIndex(const QString& name)
{
    for (int i = 1; i <= 12; ++i) {
        if (MonthName(i) == name)
            return i;
    }
    return 0;
}
