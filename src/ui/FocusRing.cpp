/*
 * Filters the events of a control and of its inner widgets and turns them into m_marked, by the
 * FocusMark rules. showMark() stores the mark and sets the ring's visibility from it and the
 * control's, while QFocusFrame follows the control's place and size.
 */
#include "FocusRing.h"

#include "FocusMark.h"
#include "FrameStyle.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>

FocusRing::FocusRing(QWidget* control)
    : QFocusFrame(control)
    , m_control(control)
{
    setObjectName(QStringLiteral("focusRing"));
    setWidget(control);
    hide();
}

// Only children that exist now are filtered, so an edit line must be in place before this is
// called.
void FocusRing::attach(QWidget* control)
{
    auto* ring = new FocusRing(control);
    // An editable box hands the keys to its edit line; its focus events are the box's too.
    for (QWidget* part : control->findChildren<QWidget*>())
        part->installEventFilter(ring);
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    const bool handled = QFocusFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        showMark(FocusMark::shownAfterFocusIn(static_cast<QFocusEvent*>(event)->reason(), m_marked));
        break;
    case QEvent::FocusOut: {
        const QWidget* now = QApplication::focusWidget();
        // The focus has already moved by now: a step between the box and its edit line leaves the
        // mark alone.
        if (now != m_control && !m_control->isAncestorOf(now))
            showMark(FocusMark::shownAfterFocusOut(static_cast<QFocusEvent*>(event)->reason(), m_marked));
        break;
    }
    case QEvent::Show:
    case QEvent::Hide:
        // The frame shows itself with its control; the mark decides.
        setVisible(m_marked && m_control->isVisible());
        break;
    default:
        break;
    }
    return handled;
}

void FocusRing::showMark(bool shown)
{
    m_marked = shown;
    setVisible(shown && m_control->isVisible());
}

void FocusRing::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The pen straddles its path, so with an inset of 1 px the 2 px line fills the two outermost
    // pixels.
    p.setPen(QPen(FrameStyle::accent, 2));
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}
