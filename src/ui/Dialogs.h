#pragma once
// Every modal dialog a frame opens goes through here, so tests answer them without a modal
// loop. The program installs ModalDialogs; without a backend nothing shows and the answer is
// QDialog::Rejected.

class QDialog;

class DialogBackend {
public:
    virtual ~DialogBackend() = default;
    virtual int exec(QDialog* dialog) = 0;
};

class ModalDialogs : public DialogBackend {
public:
    int exec(QDialog* dialog) override;
};

namespace Dialogs {

int exec(QDialog* dialog);

// Not owned; null shows nothing.
void setBackend(DialogBackend* backend);

} // namespace Dialogs
