#include "MessageBoxBackend.h"

#include "WorkAhead.h"

#include <QApplication>
#include <QMessageBox>
#include <QWindow>

namespace {

QMessageBox::StandardButton showBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                                    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    // No parent widget: a style sheet cascades into child windows too, and a box over a styled
    // window (the food dialog's white-on-navy sheet) came out white on grey. The box only belongs
    // to the active window as its transient, which keeps it centred over that window and on top.
    QMessageBox box(icon, title, text, buttons);
    if (QWidget* over = QApplication::activeWindow()) {
        box.winId();
        if (QWindow* owner = over->windowHandle())
            box.windowHandle()->setTransientParent(owner);
    }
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

bool MessageBoxBackend::confirm(const QString& text)
{
    return showBox(QMessageBox::Question, QCoreApplication::translate("MessageBoxBackend", "Confirm"), text,
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

void MessageBoxBackend::error(const QString& text)
{
    showBox(QMessageBox::Critical, QCoreApplication::translate("MessageBoxBackend", "Error"), text, QMessageBox::Ok,
            QMessageBox::Ok);
}

void MessageBoxBackend::prepare()
{
    for (const QMessageBox::Icon icon : {QMessageBox::Question, QMessageBox::Information, QMessageBox::Critical}) {
        QMessageBox box(icon, QStringLiteral("Zelvora"), QStringLiteral("Zelvora"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        paintAhead(&box);
    }
}
