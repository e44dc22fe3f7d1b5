/*
 * Accepts input only when each character passes AnsiText::isEncodable; a single failure makes the
 * whole text Invalid, and empty text is Acceptable.
 */
#include "AnsiNameValidator.h"

#include "store/AnsiText.h"

AnsiNameValidator::AnsiNameValidator(QObject* parent)
    : QValidator(parent)
{
}

QValidator::State AnsiNameValidator::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos);
    for (const QChar c : input) {
        if (!AnsiText::isEncodable(c))
            return Invalid;
    }
    return Acceptable;
}
