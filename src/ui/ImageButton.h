#pragma once
// A button drawn entirely by two pictures: the normal one, and the pressed one while the left
// button is held on it (or, when checkable, while it is checked). No caption, no background.

#include <QAbstractButton>
#include <QPixmap>

class ImageButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit ImageButton(QWidget* parent = nullptr);

    // Placed at geometry; the pictures come from the skin resources, @2x on a sharp screen (a
    // missing one is drawn as a plain rounded plate so the button stays usable). The hint is also
    // the accessible name.
    static ImageButton* create(QWidget* parent, const QString& name, const QRect& geometry,
                               const QString& normalPicture, const QString& pressedPicture, const QString& hint);

    void setPictures(const QPixmap& normal, const QPixmap& pressed);
    QPixmap normalPicture() const { return m_normal; }
    QPixmap pressedPicture() const { return m_pressed; }
    bool showsPressed() const { return isDown() || isChecked(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_normal;
    QPixmap m_pressed;
};
