#pragma once

#include <QWidget>

class TUsersForm : public QWidget {
    Q_OBJECT
public:
    explicit TUsersForm(QWidget* parent = nullptr);

    // The loads the main window runs each time it shows this frame.
    void reloadOnShow();
};
