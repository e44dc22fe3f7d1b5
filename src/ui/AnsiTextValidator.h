#pragma once
// Keeps a text box to the characters the record and settings files can hold (Windows-1252):
// anything else is refused as it is typed or pasted, instead of turning into "?" in the file,
// so the box and the file always show the same text. Boxes whose text is a name to look up (the
// user boxes) refuse control characters too: no stored name holds one.

#include <QValidator>

class AnsiTextValidator : public QValidator {
    Q_OBJECT
public:
    enum class Controls { Allowed, Refused };

    explicit AnsiTextValidator(QObject* parent = nullptr, Controls controls = Controls::Allowed);

    State validate(QString& input, int& pos) const override;

private:
    Controls m_controls;
};
