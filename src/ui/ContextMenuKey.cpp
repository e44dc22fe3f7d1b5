#include "ContextMenuKey.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>

bool ContextMenuKey::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    QWidget* focused = QApplication::focusWidget();
    // The key reaches the window first and the focused control after it: only the control's copy.
    if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier || watched != focused)
        return false;
    // Where the Menu key puts it: at the text cursor or the current item, else mid-control.
    QRect at = focused->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    if (!at.isValid() || !focused->rect().contains(at.center()))
        at = focused->rect();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at.center(), focused->mapToGlobal(at.center()));
    QApplication::sendEvent(focused, &menu);
    return true;
}
