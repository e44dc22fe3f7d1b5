/*
 * Checks each character of the input and refuses the whole text at the first one that doesn't fit.
 */
#include "AnsiTextValidator.h"

#include "store/AnsiText.h"

AnsiTextValidator::AnsiTextValidator(QObject* parent, Controls controls)
    : QValidator(parent)
    , m_controls(controls)
{
}

QValidator::State AnsiTextValidator::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos);
    for (const QChar c : input) {
        if (!AnsiText::isEncodable(c))
            return Invalid;
        if (m_controls == Controls::Refused && c.category() == QChar::Other_Control)
            return Invalid;
    }
    // Empty text passes too; Intermediate is not used.
    return Acceptable;
}
