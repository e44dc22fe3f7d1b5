/*
 * Accepts text only when each character passes AnsiText::isEncodable; one failure makes the whole
 * input Invalid, and empty text is Acceptable.
 */
#include "AnsiTextValidator.h"

#include "store/AnsiText.h"

AnsiTextValidator::AnsiTextValidator(QObject* parent)
    : QValidator(parent)
{
}

QValidator::State AnsiTextValidator::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos);
    for (const QChar c : input) {
        if (!AnsiText::isEncodable(c))
            return Invalid;
    }
    return Acceptable;
}
