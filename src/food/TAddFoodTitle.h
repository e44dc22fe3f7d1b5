#pragma once
// The modal "Add/Edit Food Title" dialog, created hidden at start-up. "Ok" adds the title to the
// food library, or replaces the title when the calculator's library list already shows it.

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class FoodListBox;
class TSelButton;

class TAddFoodTitle : public QDialog {
    Q_OBJECT
public:
    explicit TAddFoodTitle(QWidget* parent = nullptr);
    ~TAddFoodTitle() override;

    // The one dialog of the run; null before it is created.
    static TAddFoodTitle* instance();

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr;     // the title: at most 60 characters, each storable in the file
    QLabel* Label1 = nullptr;
    QLineEdit* Edit2 = nullptr;     // the calorie number
    QComboBox* ComboBox1 = nullptr; // "KCAL" (0) or "CAL" (1)
    TSelButton* SelButton2 = nullptr;

    // "Ok". A file error propagates and leaves the dialog open.
    void SelButton2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The calculator's library list, through the main window's frame slot.
    FoodListBox* titlesList();

    FoodListBox* m_spareList = nullptr; // stands in while no calculator exists
};
