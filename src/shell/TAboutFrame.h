#pragma once

#include <QWidget>

class TAboutFrame : public QWidget {
    Q_OBJECT
public:
    explicit TAboutFrame(QWidget* parent = nullptr);

    // The loads the main window runs each time it shows this frame.
    void reloadOnShow();
};
