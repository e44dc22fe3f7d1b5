#pragma once

#include <QWidget>

class TViewData : public QWidget {
    Q_OBJECT
public:
    explicit TViewData(QWidget* parent = nullptr);

    // The loads the main window runs each time it shows this frame.
    void reloadOnShow();
};
