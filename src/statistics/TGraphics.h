#pragma once

#include <QWidget>

class TGraphics : public QWidget {
    Q_OBJECT
public:
    explicit TGraphics(QWidget* parent = nullptr);

    // The loads the main window runs each time it shows this frame.
    void reloadOnShow();
};
