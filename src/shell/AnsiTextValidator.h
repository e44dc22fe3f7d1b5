#pragma once
// Keeps a text box to the characters the record and settings files can hold (Windows-1252):
// anything else is refused as it is typed or pasted, instead of turning into "?" in the file,
// so the box and the file always show the same text.

#include <QValidator>

class AnsiTextValidator : public QValidator {
    Q_OBJECT
public:
    explicit AnsiTextValidator(QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;
};
