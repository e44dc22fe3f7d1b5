#pragma once
// The modal "Add/Edit Food Title" dialog, created hidden at start-up. "Ok" adds the title to the
// food library, or replaces the title when the calculator's library list already shows it.

#include <QDialog>
#include <QPointer>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class FoodLibrary;
class FoodListBox;
class TSelButton;

class TAddFoodTitle : public QDialog {
    Q_OBJECT
public:
    explicit TAddFoodTitle(FoodLibrary& library, QWidget* parent = nullptr);

    // The calculator's library list, which "Ok" keeps in step with the library. Until one is
    // handed in (or after it is gone) a hidden list of the dialog's own stands in.
    void setTitlesList(FoodListBox* list);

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
    FoodListBox* titlesList();

    FoodLibrary& m_library;
    QPointer<FoodListBox> m_titlesList;
    FoodListBox* m_spareList = nullptr; // stands in while no calculator exists
};
