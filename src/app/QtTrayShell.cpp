#include "QtTrayShell.h"

#include <QSystemTrayIcon>
#include <QWidget>

QtTrayShell::QtTrayShell(QObject* parent)
    : TrayShell(parent)
{
}

QtTrayShell::~QtTrayShell()
{
    for (const QPointer<QSystemTrayIcon>& icon : std::as_const(m_icons))
        delete icon.data();
}

bool QtTrayShell::isAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayShell::apply(QSystemTrayIcon* icon, const NotifyData& data) const
{
    if (data.flags.testFlag(IconFlag))
        icon->setIcon(data.icon);
    if (data.flags.testFlag(TipFlag))
        icon->setToolTip(data.tip);
}

void QtTrayShell::notify(Message message, const NotifyData& data)
{
    QSystemTrayIcon* icon = m_icons.value(data.id).data();
    switch (message) {
    case Message::Add: {
        if (!icon) {
            icon = new QSystemTrayIcon(this);
            const quintptr id = data.id;
            connect(icon, &QSystemTrayIcon::activated, this,
                    [this, id](QSystemTrayIcon::ActivationReason reason) {
                        // The press of a click arrives as Trigger, the second press of a double
                        // click as DoubleClick, the right button as Context.
                        switch (reason) {
                        case QSystemTrayIcon::Trigger:
                            emit buttonDown(id);
                            break;
                        case QSystemTrayIcon::DoubleClick:
                            emit doubleClick(id);
                            break;
                        case QSystemTrayIcon::Context:
                            emit rightClick(id);
                            break;
                        default:
                            break;
                        }
                    });
            m_icons.insert(id, icon);
        }
        apply(icon, data);
        icon->show();
        break;
    }
    case Message::Modify:
        if (icon)
            apply(icon, data);
        break;
    case Message::Delete:
        if (icon) {
            m_icons.remove(data.id);
            icon->hide();
            // A mouse action of this very icon may still be on the stack.
            icon->deleteLater();
        }
        break;
    }
}

void QtTrayShell::setTaskbarEntryHidden(QWidget* window, bool hidden)
{
    if (!window)
        return;
    window = window->window();
    // Tool windows get no taskbar entry; changing the flags unmaps the window, so show it again.
    const bool wasVisible = window->isVisible();
    window->setWindowFlag(Qt::Tool, hidden);
    if (wasVisible)
        window->show();
}
