#include "MonthNames.h"

const std::array<QString, 12> MonthNames = {
    QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
    QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
    QStringLiteral("Jule"),    QStringLiteral("August"),   QStringLiteral("September"),
    QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("Desember"),
};

int MonthIndex(const QString& name)
{
    for (int i = 0; i < 12; ++i) {
        if (MonthNames[i] == name)
            return i + 1;
    }
    return 0;
}
