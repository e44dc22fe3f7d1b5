/*
 * A button painted from two pictures, one at rest and one pressed, scaled to the button's
 * rectangle. create sets one up in a single call; paintEvent then picks from the pair that
 * setPictures stored, or draws a rounded box when the chosen picture is null.
 */
#include "ImageButton.h"

#include <QPainter>

ImageButton::ImageButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_NoSystemBackground);
}

ImageButton* ImageButton::create(QWidget* parent, const QString& name, const QRect& geometry,
                                 const QString& normalPicture, const QString& pressedPicture, const QString& hint)
{
    auto* button = new ImageButton(parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setPictures(QPixmap(normalPicture), QPixmap(pressedPicture));
    button->setToolTip(hint);
    return button;
}

void ImageButton::setPictures(const QPixmap& normal, const QPixmap& pressed)
{
    m_normal = normal;
    // A null pressed picture is replaced by the normal one, so pressing never switches to the
    // drawn box.
    m_pressed = pressed.isNull() ? normal : pressed;
    update();
}

QSize ImageButton::sizeHint() const
{
    return m_normal.isNull() ? QSize(25, 25) : m_normal.deviceIndependentSize().toSize();
}

void ImageButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPixmap& picture = showsPressed() ? m_pressed : m_normal;
    if (!picture.isNull()) {
        p.drawPixmap(rect(), picture);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x7E, 0x89, 0xD1));
    p.setBrush(showsPressed() ? QColor(0xA4, 0xAB, 0xDF) : QColor(0x1C, 0x2F, 0x7A));
    // Half a pixel in on each side keeps the one-pixel outline inside: at 25 wide it runs from 0.5
    // to 24.5.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}
