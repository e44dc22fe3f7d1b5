#pragma once
// The desktop's notification area as the tray icon component sees it: add, change and remove an
// icon with its tooltip, and the mouse actions on an icon, each reported with the identifier that
// the icon was added under. One shell serves every tray icon of the process; tests install a
// recording one.

#include <QIcon>
#include <QObject>
#include <QString>

class QWidget;

class TrayShell : public QObject {
    Q_OBJECT
public:
    enum class Message { Add, Modify, Delete };
    enum Flag { MessageFlag = 0x1, IconFlag = 0x2, TipFlag = 0x4 };
    Q_DECLARE_FLAGS(Flags, Flag)

    // What an icon hands to the shell with each message.
    struct NotifyData {
        quintptr id = 0;   // tells the icons apart; comes back with every mouse action
        Flags flags;       // which of icon and tip the message carries
        QIcon icon;
        QString tip;       // at most 63 characters
    };

    using QObject::QObject;

    // Whether the desktop has a notification area at all. Without one a hidden window could never
    // be brought back, so the window buttons minimise instead.
    virtual bool isAvailable() const = 0;
    // The answer is not examined by the component; a failed call leaves its fields as they are.
    virtual void notify(Message message, const NotifyData& data) = 0;
    // Hides or shows the taskbar entry of the given top-level window.
    virtual void setTaskbarEntryHidden(QWidget* window, bool hidden) = 0;

    // The shell in use: the one installed, or the desktop's own (created on first use).
    static TrayShell* current();
    // Installs a shell (not owned); null returns to the desktop's own.
    static void setCurrent(TrayShell* shell);

signals:
    void buttonDown(quintptr id);  // left button pressed on the icon
    void doubleClick(quintptr id); // second press of a left double click
    void rightClick(quintptr id);  // right button pressed on the icon
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TrayShell::Flags)
