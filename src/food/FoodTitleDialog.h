#pragma once
// The modal "Add/Edit Food Title" dialog, created hidden at start-up. "Ok" adds the title to the
// food library, or replaces the title when the library already holds it; the calculator hears
// of it from the library.

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class FoodLibrary;
class HoverButton;

class FoodTitleDialog : public QDialog {
    Q_OBJECT
public:
    explicit FoodTitleDialog(FoodLibrary& library, QWidget* parent = nullptr);

    QGroupBox* titleGroup = nullptr;
    QLabel* titleLabel = nullptr;
    QLineEdit* titleEdit = nullptr;     // the title: at most 60 characters, each storable in the file
    QLabel* caloriesLabel = nullptr;
    QLineEdit* caloriesEdit = nullptr;     // the calorie number
    QComboBox* unitBox = nullptr; // "KCAL" (0) or "CAL" (1)
    HoverButton* okButton = nullptr;

    // "Ok". A file error is shown and leaves the dialog open.
    void storeTitle();

protected:
    void showEvent(QShowEvent* event) override;

private:
    FoodLibrary& m_library;
};
