#include "HoverButton.h"

#include "Fonts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

const QColor clGray(128, 128, 128);
const QColor clWhite(255, 255, 255);
const QColor clBlack(0, 0, 0);
const QColor clBtnFace(240, 240, 240);

// The button as assistive technology sees it: a push button with its spoken name, the hint
// (or the accessible description) as its description, and a press that clicks it.
class SelButtonAccessible : public QAccessibleWidget {
public:
    explicit SelButtonAccessible(HoverButton* button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return button()->spokenName();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.disabled = s.disabled || !button()->Enabled();
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& name) override
    {
        if (name == pressAction())
            button()->click();
    }

private:
    HoverButton* button() const { return static_cast<HoverButton*>(widget()); }
};

QAccessibleInterface* accessibleFactory(const QString&, QObject* object)
{
    if (auto* button = qobject_cast<HoverButton*>(object))
        return new SelButtonAccessible(button);
    return nullptr;
}

} // namespace

HoverButton::HoverButton(QWidget* parent)
    : QWidget(parent)
    , m_color(clBtnFace)
    , m_colorBorder(clGray)
    , m_colorOverCaption(clBlack)
    , m_colorOver(132, 185, 164)
    , m_colorDown(132, 185, 164)
    , m_fontColor(clGray)
    , m_textColor(clGray)
{
    static const bool accessible = (QAccessible::installFactory(accessibleFactory), true);
    Q_UNUSED(accessible);
    resize(105, 20);
    // "Arial" of 8 points: 11 pixels on the 96-dpi screens the layouts were made for.
    setFont(Fonts::arial(11));
    setMouseTracking(false);
    if (parent)
        m_caption = objectName();
}

HoverButton* HoverButton::create(QWidget* parent, const QString& name, const QRect& geometry,
                               const QString& caption, const QString& hint, std::function<void()> onClick)
{
    // The order of a stored layout: name, parent (which captions the button with its name), then
    // the properties, so the caption given here wins.
    auto* button = new HoverButton(nullptr);
    button->setObjectName(name);
    button->setParent(parent);
    button->setGeometry(geometry);
    button->applyFrameLook();
    button->setCaption(caption);
    button->setToolTip(hint);
    button->OnClick = std::move(onClick);
    if (parent && parent->isVisible())
        button->show();
    return button;
}

void HoverButton::applyFrameLook()
{
    m_color = clGray;
    m_colorBorder = clWhite;
    m_borderWidth = 1;
    m_colorOver = QColor(126, 137, 209);  // 13732222
    m_colorDown = QColor(164, 171, 223);  // 14658468
    m_colorOverCaption = clBlack;
    m_alignment = taCenter;
    m_enabled = true;
    m_fontColor = clWhite;
    setFont(Fonts::arial(11));
    setAttribute(Qt::WA_AlwaysShowToolTips, true);
    drawLook(Look::Normal);
}

void HoverButton::setCaption(const QString& caption)
{
    m_caption = caption;
    drawLook(Look::Normal);
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void HoverButton::setColor(const QColor& color)
{
    m_color = color;
    drawLook(Look::Normal);
}

void HoverButton::setColorBorder(const QColor& color)
{
    m_colorBorder = color;
    drawLook(Look::Normal);
}

void HoverButton::setAlignment(Alignment alignment)
{
    m_alignment = alignment;
    drawLook(Look::Normal);
}

void HoverButton::setBorderWidth(int width)
{
    m_borderWidth = width;
    drawLook(Look::Normal);
}

void HoverButton::setFontColor(const QColor& color)
{
    m_fontColor = color;
    drawLook(Look::Normal);
}

// A look is "drawn" by remembering it and asking for a paint: Qt paints only in paintEvent, and
// the look stays on screen until the next event draws another.
void HoverButton::drawLook(Look look)
{
    m_look = look;
    if (look == Look::Normal)
        m_textColor = m_fontColor;
    else if (look == Look::Hover)
        m_textColor = m_colorOverCaption;
    // The pressed look keeps the text colour set last.
    update();
}

void HoverButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    const int w = width();
    const int h = height();

    QColor fill = m_color;
    int offset = 0;
    switch (m_look) {
    case Look::Normal:
        fill = m_color;
        break;
    case Look::Hover:
        fill = m_colorOver;
        break;
    case Look::Pressed:
        fill = m_colorDown;
        offset = 1;
        break;
    }

    p.fillRect(QRect(1, 1, w - 2, h - 2), fill);

    const QFontMetrics fm(font());
    const int tw = fm.horizontalAdvance(m_caption);
    const int th = fm.height();
    int x = 5;
    if (m_alignment == taCenter)
        x = w / 2 - tw / 2;
    else if (m_alignment == taRightJustify)
        x = w - tw - 6;
    const int y = h / 2 - th / 2;
    if (!m_caption.isEmpty()) {
        p.fillRect(QRect(x + offset, y + offset, tw, th), fill);
        p.setPen(m_textColor);
        p.drawText(x + offset, y + offset + fm.ascent(), m_caption);
    }

    for (int i = 0; i < m_borderWidth; ++i) {
        const int rw = w - 2 * i;
        const int rh = h - 2 * i;
        if (rw <= 0 || rh <= 0)
            break;
        p.fillRect(QRect(i, i, rw, 1), m_colorBorder);
        p.fillRect(QRect(i, h - i - 1, rw, 1), m_colorBorder);
        p.fillRect(QRect(i, i, 1, rh), m_colorBorder);
        p.fillRect(QRect(w - i - 1, i, 1, rh), m_colorBorder);
    }
}

void HoverButton::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (OnMouseEnter)
        OnMouseEnter();
    if (m_enabled)
        drawLook(Look::Hover);
}

void HoverButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (OnMouseLeave)
        OnMouseLeave();
    drawLook(Look::Normal);
}

void HoverButton::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_pressedInside = true;
    if (!m_enabled)
        return;
    if (OnMouseDown)
        OnMouseDown(event->button(), event->modifiers(), event->position().toPoint());
    drawLook(Look::Pressed);
}

void HoverButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click draws the pressed look again but makes no second click.
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_pressedInside = false;
    if (!m_enabled)
        return;
    if (OnMouseDown)
        OnMouseDown(event->button(), event->modifiers(), event->position().toPoint());
    drawLook(Look::Pressed);
}

void HoverButton::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    const bool click = m_pressedInside && rect().contains(pos);
    m_pressedInside = false;

    if (click) {
        drawLook(Look::Normal);
        if (m_enabled) {
            if (OnClick)
                OnClick();
            emit clicked();
        }
    }
    if (!m_enabled)
        return;
    if (OnMouseUp)
        OnMouseUp(event->button(), event->modifiers(), pos);
    // The click handler may have moved the button away (a frame detached, say).
    if (isVisible() && rect().contains(pos))
        drawLook(Look::Hover);
}

void HoverButton::click()
{
    if (!m_enabled)
        return;
    if (OnClick)
        OnClick();
    emit clicked();
}

QString HoverButton::spokenName() const
{
    if (!accessibleName().isEmpty())
        return accessibleName();
    const bool onlySigns = std::none_of(m_caption.cbegin(), m_caption.cend(), [](QChar c) { return c.isLetterOrNumber(); });
    return onlySigns && !toolTip().isEmpty() ? toolTip() : m_caption;
}

void HoverButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
}

bool HoverButton::event(QEvent* event)
{
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::ParentChange && parentWidget())
        setCaption(objectName());
    return result;
}
