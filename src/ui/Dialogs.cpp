/*
 * Passes each dialog to the one backend that setBackend() installs; ModalDialogs answers by
 * running the dialog's own modal loop.
 */
#include "Dialogs.h"

#include <QDialog>

namespace {
DialogBackend* g_backend = nullptr;
}

int ModalDialogs::exec(QDialog* dialog)
{
    return dialog->exec();
}

namespace Dialogs {

int exec(QDialog* dialog)
{
    return g_backend ? g_backend->exec(dialog) : int(QDialog::Rejected);
}

void setBackend(DialogBackend* backend)
{
    g_backend = backend;
}

} // namespace Dialogs
