#include "ImageButton.h"

#include "SkinPicture.h"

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
    button->setPictures(SkinPicture::pixmap(normalPicture), SkinPicture::pixmap(pressedPicture));
    button->setToolTip(hint);
    // A picture has no caption to read out: the hint names the button until its owner says more.
    button->setAccessibleName(hint);
    return button;
}

void ImageButton::setPictures(const QPixmap& normal, const QPixmap& pressed)
{
    m_normal = normal;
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
        // An @2x picture on a screen between 1x and 2x is scaled down, smoothly.
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(rect(), picture);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x7E, 0x89, 0xD1));
    p.setBrush(showsPressed() ? QColor(0xA4, 0xAB, 0xDF) : QColor(0x1C, 0x2F, 0x7A));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}
