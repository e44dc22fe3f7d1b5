#pragma once
// The flat hover button of every frame and dialog: a grey rectangle with a white border and a
// centred white caption, drawn in a hover and a pressed look as the mouse comes over it and
// presses. It is a QAbstractButton, so it takes the keyboard (Space, Return, Enter), says
// clicked() and is read by screen readers as a push button named by its text.

#include <QAbstractButton>
#include <QPointer>

class HoverButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit HoverButton(QWidget* parent = nullptr);
    ~HoverButton() override;

    // A shown button placed in parent, with its caption as text() and the hint as toolTip().
    static HoverButton* create(QWidget* parent, const QString& name, const QRect& geometry,
                               const QString& caption, const QString& hint);
    // The same, its clicks connected to receiver's slot.
    template <typename Receiver, typename Slot>
    static HoverButton* create(QWidget* parent, const QString& name, const QRect& geometry,
                               const QString& caption, const QString& hint, Receiver* receiver, Slot slot)
    {
        HoverButton* button = create(parent, name, geometry, caption, hint);
        connect(button, &QAbstractButton::clicked, receiver, slot);
        return button;
    }

    // Whether keyboard focus is shown: focus that came by the keyboard or from the program, not
    // the focus a mouse click gives.
    bool isFocusVisible() const { return m_focusVisible && hasFocus(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    void updateFocusRing();

    bool m_hovered = false;
    bool m_focusVisible = false;
    bool m_doubleClickPress = false;
    // Drawn by a sibling stacked under the button, so the ring lies just outside its edge.
    QPointer<QWidget> m_focusRing;
};
