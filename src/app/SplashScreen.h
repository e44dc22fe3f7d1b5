#pragma once
// The splash: a borderless window with the splash picture, shown modally at start-up and closed by
// its own timer after one second.

#include <QDialog>
#include <QTimer>

class SplashScreen : public QDialog {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);

    // Shows the window (modal from the start) and returns once it has been painted, or after a
    // short wait when the display is slow to expose it.
    void showAndPaint();

public slots:
    void closeSplash();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer m_closeTimer;
    bool m_painted = false;
};
