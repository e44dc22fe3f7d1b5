/*
 * Keeps one notification-area icon in step with its stored picture, hint and visibility, and turns
 * the shell's mouse signals into callbacks. Setters store their value and pass it on through
 * NotifyShell() only while the icon is visible. A left press starts the click timer, and its
 * elapse calls OnClick unless a double click has set m_suppressClick in between.
 */
#include "TrayIcon.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QStyle>
#include <QTimer>
#include <QWidget>

namespace {
constexpr int kTipLength = 63; // the notification area's tip holds 64 characters with its terminator
}

TrayIcon::TrayIcon(QObject* owner, TrayShell* shell)
    : QObject(owner)
    , m_shell(shell ? shell : TrayShell::current())
{
    m_clickTimer = new QTimer(this);
    m_clickTimer->setInterval(QApplication::doubleClickInterval());
    connect(m_clickTimer, &QTimer::timeout, this, &TrayIcon::ClickTimerElapsed);

    if (m_shell) {
        // One shell's signals reach each TrayIcon connected to it, so the slots first compare the
        // id with their own.
        connect(m_shell, &TrayShell::buttonDown, this, &TrayIcon::shellButtonDown);
        connect(m_shell, &TrayShell::doubleClick, this, &TrayIcon::shellDoubleClick);
        connect(m_shell, &TrayShell::rightClick, this, &TrayIcon::shellRightClick);
    }
    InitFallbackIcon();
}

TrayIcon::~TrayIcon()
{
    // Leaves no orphaned icon in the notification area.
    if (m_iconVisible)
        setIconVisible(false);
}

void TrayIcon::InitFallbackIcon()
{
    QIcon generic = QApplication::style()->standardIcon(QStyle::SP_DesktopIcon);
    m_fallbackIcon = QIcon::fromTheme(QStringLiteral("application-x-executable"), generic);
    if (m_fallbackIcon.isNull()) {
        // A style without standard pixmaps still gets a visible square.
        QPixmap square(16, 16);
        square.fill(QColor(0x7E, 0x89, 0xD1));
        m_fallbackIcon = QIcon(square);
    }
}

QIcon TrayIcon::shownIcon() const
{
    return m_icon.isNull() ? m_fallbackIcon : m_icon;
}

int TrayIcon::clickInterval() const
{
    return m_clickTimer->interval();
}

void TrayIcon::setIcon(const QIcon& icon)
{
    m_icon = icon;
    if (m_iconVisible)
        NotifyShell(TrayShell::Message::Modify, TrayShell::IconFlag);
}

void TrayIcon::setHint(const QString& hint)
{
    if (hint == m_hint)
        return;
    m_hint = hint;
    if (m_iconVisible)
        NotifyShell(TrayShell::Message::Modify, TrayShell::TipFlag);
}

void TrayIcon::setIconVisible(bool visible)
{
    if (visible == m_iconVisible)
        return;
    m_iconVisible = visible;
    // Add carries picture and hint together, which brings the shell whatever was set while the
    // icon was hidden.
    NotifyShell(visible ? TrayShell::Message::Add : TrayShell::Message::Delete,
                TrayShell::MessageFlag | TrayShell::IconFlag | TrayShell::TipFlag);
}

void TrayIcon::setHideTask(bool hide)
{
    if (hide == m_hideTask)
        return;
    m_hideTask = hide;
    // The taskbar entry belongs to the main window: the owner's window when it is a widget,
    // otherwise the first top-level window of the application.
    QWidget* window = qobject_cast<QWidget*>(parent());
    if (!window) {
        const QWidgetList tops = QApplication::topLevelWidgets();
        for (QWidget* top : tops) {
            // Menus are top-level widgets too and are passed over in the search for a window.
            if (top->isWindow() && !top->inherits("QMenu")) {
                window = top;
                break;
            }
        }
    }
    if (m_shell && window)
        m_shell->setTaskbarEntryHidden(window, hide);
}

QMenu* TrayIcon::PopupMenu() const
{
    return m_popupMenu.data();
}

void TrayIcon::setPopupMenu(QMenu* menu)
{
    m_popupMenu = menu; // QPointer turns to none when the menu is destroyed
}

void TrayIcon::NotifyShell(TrayShell::Message message, TrayShell::Flags flags)
{
    if (!m_shell)
        return;
    TrayShell::NotifyData data;
    data.id = iconId();
    data.flags = flags;
    data.icon = shownIcon();
    // Only the shell's copy is cut: of a 70-character hint it gets the first 63, while Hint()
    // still returns all 70.
    data.tip = m_hint.left(kTipLength);
    m_shell->notify(message, data);
}

void TrayIcon::shellButtonDown(quintptr id)
{
    if (id != iconId())
        return;
    // A running timer is not restarted: at a 400 ms interval, presses reported at 0 and 300 ms
    // give one elapse, at 400.
    if (!m_clickTimer->isActive())
        m_clickTimer->start();
}

void TrayIcon::shellDoubleClick(quintptr id)
{
    if (id != iconId())
        return;
    // Set before the handler runs, so the pending click stays cancelled even if the handler opens
    // a dialog and the timer elapses meanwhile.
    m_suppressClick = true;
    if (OnDblClick)
        OnDblClick(this);
}

void TrayIcon::shellRightClick(quintptr id)
{
    if (id != iconId() || !m_popupMenu)
        return;
    m_popupMenu->popup(QCursor::pos());
}

void TrayIcon::ClickTimerElapsed()
{
    // The timer repeats by default; without this stop, OnClick would come again after each
    // interval.
    m_clickTimer->stop();
    if (!m_suppressClick && OnClick)
        OnClick(this);
    // The suppression lasts for one elapse. This write follows OnClick, so the handler must not
    // delete the icon object.
    m_suppressClick = false;
}
