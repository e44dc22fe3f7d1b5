#pragma once
// Keeps a name box to the characters the record and settings files can hold (Windows-1252):
// anything else is refused as it is typed or pasted, instead of turning into "?" in the file.

#include <QValidator>

class AnsiNameValidator : public QValidator {
    Q_OBJECT
public:
    explicit AnsiNameValidator(QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;
};
