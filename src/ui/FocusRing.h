#pragma once
// The focus mark of the combo boxes: the style marks them only faintly when they have the keys,
// too faint on navy. A ring of 2 px in the accent colour just outside the box, shown while the
// box (or its edit line) has the focus and the focus came from the keyboard, by the rule every
// control's mark follows.

#include <QFocusFrame>

class FocusRing : public QFocusFrame {
    Q_OBJECT
public:
    // The ring belongs to the control and goes with it.
    static void attach(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    explicit FocusRing(QWidget* control);
    void showMark(bool shown);

    QWidget* m_control;
    bool m_marked = false;
};
