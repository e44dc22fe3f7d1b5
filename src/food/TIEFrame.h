#pragma once

#include <QWidget>

class TIEFrame : public QWidget {
    Q_OBJECT
public:
    explicit TIEFrame(QWidget* parent = nullptr);

    // The loads the main window runs each time it shows this frame.
    void reloadOnShow();
};
