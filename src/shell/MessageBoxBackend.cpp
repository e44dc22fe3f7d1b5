/*
 * Shows messages, questions and errors as modal Qt boxes over the active window. The three methods
 * differ in icon, title and buttons and share showBox, whose exec blocks until the user answers.
 */
#include "MessageBoxBackend.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QMessageBox::StandardButton showBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                                    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, QApplication::activeWindow());
    box.setDefaultButton(defaultButton);
    // The texts are plain: a name typed by the user must never be read as markup.
    box.setTextFormat(Qt::PlainText);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void MessageBoxBackend::information(const QString& text)
{
    showBox(QMessageBox::Information, QStringLiteral("Zelvora"), text, QMessageBox::Ok, QMessageBox::Ok);
}

// No is the default button and also what Escape gives, so only a deliberate Yes returns true.
bool MessageBoxBackend::confirm(const QString& text)
{
    return showBox(QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::Yes | QMessageBox::No,
                   QMessageBox::No)
        == QMessageBox::Yes;
}

void MessageBoxBackend::error(const QString& text)
{
    showBox(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok, QMessageBox::Ok);
}
