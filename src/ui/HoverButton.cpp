/*
 * Turns mouse, key and focus events into flags and paints the button from m_hovered,
 * m_focusVisible and the base class's down state. The focus ring is a separate widget in the
 * button's parent, so it has to be kept in step by hand: event() and the focus and key handlers
 * call updateFocusRing() for that. QAbstractButton does the pressing and clicking, apart from
 * Return and Enter, which call click() directly.
 */
#include "HoverButton.h"

#include "FocusMark.h"
#include "Fonts.h"
#include "FrameStyle.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

const QColor& normalFill = FrameStyle::buttonFace;
const QColor& borderColour = FrameStyle::lineOnNavy;
const QColor& hoverFill = FrameStyle::skinLight;
const QColor& pressedFill = FrameStyle::accent;
const QColor& normalCaption = FrameStyle::textOnNavy;
const QColor& hoverCaption = FrameStyle::valueText;
const QColor& focusAccent = FrameStyle::accent; // seen on navy and on white
constexpr int focusRingWidth = 2;

// The focus ring: a frame around the button, transparent inside and to the mouse.
class FocusRing : public QWidget {
public:
    // Distinct from the global FocusRing of FocusRing.h; including that header here would make the
    // name ambiguous in updateFocusRing().
    explicit FocusRing(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("focusRing"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int w = width(), h = height(), r = focusRingWidth;
        p.fillRect(QRect(0, 0, w, r), focusAccent);
        p.fillRect(QRect(0, h - r, w, r), focusAccent);
        p.fillRect(QRect(0, r, r, h - 2 * r), focusAccent);
        p.fillRect(QRect(w - r, r, r, h - 2 * r), focusAccent);
    }
};

} // namespace

HoverButton::HoverButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // "Arial" of 8 points: 11 pixels on the 96-dpi screens the layouts were made for.
    setFont(Fonts::arial(11));
    setAttribute(Qt::WA_AlwaysShowToolTips, true);
}

HoverButton::~HoverButton()
{
    // The parent owns the ring, so it would outlive the button. If the parent deleted it first,
    // the QPointer is null and this does nothing.
    delete m_focusRing;
}

HoverButton* HoverButton::create(QWidget* parent, const QString& name, const QRect& geometry,
                                 const QString& caption, const QString& hint)
{
    auto* button = new HoverButton(parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setText(caption);
    button->setToolTip(hint);
    // Qt shows children along with their parent, but not one added to a parent already visible.
    if (parent && parent->isVisible())
        button->show();
    return button;
}

void HoverButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    const int w = width();
    const int h = height();

    // A disabled button keeps its normal look; keyboard focus looks as hovered, plus the ring.
    const bool pressed = isEnabled() && isDown();
    const bool lit = isEnabled() && (m_hovered || isFocusVisible());
    const QColor fill = pressed ? pressedFill : lit ? hoverFill : normalFill;
    const int offset = pressed ? 1 : 0;
    p.fillRect(QRect(1, 1, w - 2, h - 2), fill);

    const QString caption = text();
    if (!caption.isEmpty()) {
        const QFontMetrics fm(font());
        const int x = w / 2 - fm.horizontalAdvance(caption) / 2;
        // Halves are rounded down: for h 25 and a text height of 13, y is 12 - 6 = 6. drawText()
        // takes the baseline, hence the ascent added below.
        const int y = h / 2 - fm.height() / 2;
        p.setPen(lit ? hoverCaption : normalCaption);
        p.drawText(x + offset, y + offset + fm.ascent(), caption);
    }

    p.fillRect(QRect(0, 0, w, 1), borderColour);
    p.fillRect(QRect(0, h - 1, w, 1), borderColour);
    p.fillRect(QRect(0, 0, 1, h), borderColour);
    p.fillRect(QRect(w - 1, 0, 1, h), borderColour);
}

void HoverButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    m_hovered = true;
    update();
}

void HoverButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    m_hovered = false;
    update();
}

void HoverButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click looks pressed but its release makes no second click.
    if (event->button() == Qt::LeftButton)
        m_doubleClickPress = true;
    QAbstractButton::mouseDoubleClickEvent(event);
}

void HoverButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_doubleClickPress && event->button() == Qt::LeftButton) {
        m_doubleClickPress = false;
        // With the button no longer down, the base class ends the press without emitting
        // clicked().
        setDown(false);
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void HoverButton::keyPressEvent(QKeyEvent* event)
{
    // A button focused by the mouse shows its mark from the first key press on.
    if (hasFocus() && !m_focusVisible) {
        m_focusVisible = true;
        updateFocusRing();
        update();
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Held down, Return stores one entry, not one per repeat.
        if (!event->isAutoRepeat())
            click();
        // Repeats are accepted too, or they would go on to the parent, where a dialog could press
        // its default button.
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void HoverButton::focusInEvent(QFocusEvent* event)
{
    m_focusVisible = FocusMark::shownAfterFocusIn(event->reason(), m_focusVisible);
    QAbstractButton::focusInEvent(event);
    updateFocusRing();
    update();
}

void HoverButton::focusOutEvent(QFocusEvent* event)
{
    // The flag may stay true while another window is active; isFocusVisible() also asks
    // hasFocus(), so the ring hides until the focus returns.
    m_focusVisible = FocusMark::shownAfterFocusOut(event->reason(), m_focusVisible);
    QAbstractButton::focusOutEvent(event);
    updateFocusRing();
    update();
}

bool HoverButton::event(QEvent* event)
{
    const bool result = QAbstractButton::event(event);
    switch (event->type()) {
    case QEvent::Hide:
        // A hidden button may get no leave event, and would come back lit.
        m_hovered = false;
        updateFocusRing();
        break;
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ParentChange:
        updateFocusRing();
        break;
    default:
        break;
    }
    return result;
}

void HoverButton::updateFocusRing()
{
    QWidget* parent = parentWidget();
    if (!isFocusVisible() || !isVisible() || !parent) {
        if (m_focusRing)
            m_focusRing->hide();
        return;
    }
    // stackUnder() needs siblings, so a ring left in a former parent is replaced; deleting it
    // clears the QPointer, and the next test makes a new one.
    if (m_focusRing && m_focusRing->parentWidget() != parent)
        delete m_focusRing;
    if (!m_focusRing)
        m_focusRing = new FocusRing(parent);
    const int r = focusRingWidth;
    // A button at 10,20 of 75 x 25 gets a ring at 8,18 of 79 x 29.
    m_focusRing->setGeometry(geometry().adjusted(-r, -r, r, r));
    m_focusRing->stackUnder(this);
    m_focusRing->show();
}
