#pragma once
// The modal "Add/Edit Food Title" dialog, created hidden at start-up.

#include <QDialog>

class TAddFoodTitle : public QDialog {
    Q_OBJECT
public:
    explicit TAddFoodTitle(QWidget* parent = nullptr);
    ~TAddFoodTitle() override;

    // The one dialog of the run; null before it is created.
    static TAddFoodTitle* instance();
};
