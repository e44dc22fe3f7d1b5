#pragma once
// An icon with a tooltip in the desktop's notification area, reporting a single left click, a
// double left click and a right click (which pops up PopupMenu at the mouse). A single click is
// held back for one double-click time so that a double click can cancel it.

#include "TrayShell.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QMenu;
class QTimer;

class TrayIcon : public QObject {
    Q_OBJECT
public:
    using NotifyEvent = std::function<void(TrayIcon* sender)>;

    // shell null: the process's tray shell (TrayShell::current()).
    explicit TrayIcon(QObject* owner = nullptr, TrayShell* shell = nullptr);
    ~TrayIcon() override;

    QIcon Icon() const { return m_icon; }
    void setIcon(const QIcon& icon);
    bool HideTask() const { return m_hideTask; }
    void setHideTask(bool hide);
    QString Hint() const { return m_hint; }
    void setHint(const QString& hint);
    bool IconVisible() const { return m_iconVisible; }
    void setIconVisible(bool visible);
    QMenu* PopupMenu() const; // none once the menu is destroyed
    void setPopupMenu(QMenu* menu);                          // not owned

    NotifyEvent OnClick;    // a single left click, one double-click time after the press
    NotifyEvent OnDblClick; // a double left click, at once

    // The icon the shell is given: Icon, or the generic application icon while Icon is empty.
    QIcon shownIcon() const;
    QIcon fallbackIcon() const { return m_fallbackIcon; }
    TrayShell* shell() const { return m_shell.data(); }
    int clickInterval() const; // the double-click time read at creation, in milliseconds
    bool SuppressClick() const { return m_suppressClick; }

    void ClickTimerElapsed();

protected:
    virtual void InitFallbackIcon();

private:
    void NotifyShell(TrayShell::Message message, TrayShell::Flags flags);
    void shellButtonDown(quintptr id);
    void shellDoubleClick(quintptr id);
    void shellRightClick(quintptr id);
    quintptr iconId() const { return reinterpret_cast<quintptr>(this); }

    QPointer<TrayShell> m_shell;
    QIcon m_fallbackIcon;
    QIcon m_icon;
    bool m_hideTask = false;
    QString m_hint;
    bool m_iconVisible = false;
    QPointer<QMenu> m_popupMenu;
    bool m_suppressClick = false;
    QTimer* m_clickTimer = nullptr;
};
