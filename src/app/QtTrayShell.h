#pragma once
// The notification area of the running desktop, through QSystemTrayIcon: one QSystemTrayIcon per
// added identifier.

#include "TrayShell.h"

#include <QHash>
#include <QPointer>

class QSystemTrayIcon;

class QtTrayShell : public TrayShell {
    Q_OBJECT
public:
    explicit QtTrayShell(QObject* parent = nullptr);
    ~QtTrayShell() override;

    bool isAvailable() const override;
    void notify(Message message, const NotifyData& data) override;
    void setTaskbarEntryHidden(QWidget* window, bool hidden) override;

private:
    void apply(QSystemTrayIcon* icon, const NotifyData& data) const;

    QHash<quintptr, QPointer<QSystemTrayIcon>> m_icons;
};
