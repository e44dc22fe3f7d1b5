/*
 * Paints a normal or a pressed picture as a push button, with a plain rounded face when there is
 * no picture. create() gets the pictures from SkinPicture; the focus handlers keep m_focusVisible
 * by the FocusMark rules, and since the mark is painted inside the button, a plain update() is
 * enough to show or remove it.
 */
#include "ImageButton.h"

#include "FocusMark.h"
#include "FrameStyle.h"
#include "SkinPicture.h"

#include <QKeyEvent>
#include <QPainter>

namespace {
const QColor& focusAccent = FrameStyle::accent; // seen on navy and on the skin
constexpr int focusMarkWidth = 2;
} // namespace

ImageButton::ImageButton(QWidget* parent)
    : QAbstractButton(parent)
{
    // By Tab only: a click on the window's pictures leaves the keyboard where the typing is.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_NoSystemBackground);
}

// Unlike HoverButton::create() this does not show the button: in a parent already visible, the
// caller must call show().
ImageButton* ImageButton::create(QWidget* parent, const QString& name, const QRect& geometry,
                                 const QString& normalPicture, const QString& pressedPicture, const QString& hint)
{
    auto* button = new ImageButton(parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setPictures(SkinPicture::pixmap(normalPicture), SkinPicture::pixmap(pressedPicture));
    button->setToolTip(hint);
    // A picture has no caption to read out: the hint names the button until its owner says more.
    button->setAccessibleName(hint);
    return button;
}

void ImageButton::setPictures(const QPixmap& normal, const QPixmap& pressed)
{
    m_normal = normal;
    // With no pressed picture the normal one serves for both looks; with neither, paintEvent()
    // draws the plain face.
    m_pressed = pressed.isNull() ? normal : pressed;
    update();
}

QSize ImageButton::sizeHint() const
{
    // A picture of 50 x 50 pixels with a device pixel ratio of 2 gives 25 x 25, the same as the
    // size without a picture.
    return m_normal.isNull() ? QSize(25, 25) : m_normal.deviceIndependentSize().toSize();
}

void ImageButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPixmap& picture = showsPressed() ? m_pressed : m_normal;
    if (!picture.isNull()) {
        // An @2x picture on a screen between 1x and 2x is scaled down, smoothly.
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(rect(), picture);
    } else {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(FrameStyle::skinLight);
        p.setBrush(showsPressed() ? FrameStyle::accent : FrameStyle::skinDeep);
        // Half a pixel in, the 1 px outline falls on whole pixels and stays sharp.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
    // Painted last, as the picture would otherwise cover it.
    if (isFocusVisible()) {
        const int w = width(), h = height(), r = focusMarkWidth;
        p.fillRect(QRect(0, 0, w, r), focusAccent);
        p.fillRect(QRect(0, h - r, w, r), focusAccent);
        p.fillRect(QRect(0, r, r, h - 2 * r), focusAccent);
        p.fillRect(QRect(w - r, r, r, h - 2 * r), focusAccent);
    }
}

void ImageButton::keyPressEvent(QKeyEvent* event)
{
    if (hasFocus() && !m_focusVisible) {
        m_focusVisible = true;
        update();
    }
    // Space goes to the base class. Return and Enter are accepted even when repeated, so a held
    // key clicks once and does not reach the parent.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ImageButton::focusInEvent(QFocusEvent* event)
{
    m_focusVisible = FocusMark::shownAfterFocusIn(event->reason(), m_focusVisible);
    QAbstractButton::focusInEvent(event);
    update();
}

void ImageButton::focusOutEvent(QFocusEvent* event)
{
    m_focusVisible = FocusMark::shownAfterFocusOut(event->reason(), m_focusVisible);
    QAbstractButton::focusOutEvent(event);
    update();
}
