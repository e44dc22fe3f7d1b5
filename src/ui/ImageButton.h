#pragma once
// A button drawn entirely by two pictures: the normal one, and the pressed one while the left
// button is held on it (or, when checkable, while it is checked). No caption, no background.
// It takes the keyboard: Space, Return and Enter press it, and keyboard focus shows as a 2-px
// accent mark along its edge, drawn inside since the buttons sit flush against their neighbours.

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
    bool showsPressed() const { return isDown() || isChecked(); }
    // Whether keyboard focus is shown: focus that came by the keyboard or from the program, not
    // the focus a mouse click gives.
    bool isFocusVisible() const { return m_focusVisible && hasFocus(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_focusVisible = false;
    QPixmap m_normal;
    QPixmap m_pressed;
};
