#pragma once
// When a control shows its keyboard focus mark: after Tab, a shortcut or the program's own
// focusing, not after a mouse click; a window or popup taking the focus away and giving it back
// leaves the mark as it was.

#include <Qt>

namespace FocusMark {

inline bool shownAfterFocusIn(Qt::FocusReason reason, bool shown)
{
    switch (reason) {
    case Qt::MouseFocusReason:
        return false;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        return shown;
    default:
        return true;
    }
}

inline bool shownAfterFocusOut(Qt::FocusReason reason, bool shown)
{
    return (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) && shown;
}

} // namespace FocusMark
