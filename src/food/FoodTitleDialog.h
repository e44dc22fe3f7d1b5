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
class HoverButton;

class FoodTitleDialog : public QDialog {
    Q_OBJECT
public:
    explicit FoodTitleDialog(FoodLibrary& library, QWidget* parent = nullptr);

    // The calculator's library list, which "Ok" keeps in step with the library. Until one is
    // handed in (or after it is gone) a hidden list of the dialog's own stands in.
    void setTitlesList(FoodListBox* list);

    QGroupBox* titleGroup = nullptr;
    QLabel* titleLabel = nullptr;
    QLineEdit* titleEdit = nullptr;     // the title: at most 60 characters, each storable in the file
    QLabel* caloriesLabel = nullptr;
    QLineEdit* caloriesEdit = nullptr;     // the calorie number
    QComboBox* unitBox = nullptr; // "KCAL" (0) or "CAL" (1)
    HoverButton* okButton = nullptr;

    // "Ok". A file error propagates and leaves the dialog open.
    void storeTitle();

protected:
    void showEvent(QShowEvent* event) override;

private:
    FoodListBox* titlesList();

    FoodLibrary& m_library;
    QPointer<FoodListBox> m_titlesList;
    FoodListBox* m_spareList = nullptr; // stands in while no calculator exists
};
