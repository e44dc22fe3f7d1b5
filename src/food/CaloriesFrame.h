#pragma once
// The calories calculator: the food library on the left, the daily menu built by dragging titles
// over on the right, and the menu's total, which "Ok" hands on for the daily input frame.

#include "food/FoodListBox.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>

class FoodLibrary;
class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class FoodTitleDialog;
class HoverButton;

class CaloriesFrame : public QWidget {
    Q_OBJECT
public:
    explicit CaloriesFrame(FoodLibrary& library, QWidget* parent = nullptr);

    // Run by the main window each time it shows this frame: the library as the file holds it now
    // into libraryList. The menu, the total and both panels stay as they were.
    void reloadOnShow();

    QGroupBox* calculatorGroup = nullptr;
    QGroupBox* libraryGroup = nullptr;
    QLabel* titlesLabel = nullptr;
    FoodListBox* libraryList = nullptr; // the library, sorted
    QLabel* titleCaloriesPanel = nullptr;          // calories of the clicked title
    HoverButton* addTitleButton = nullptr;  // "+"
    HoverButton* deleteTitleButton = nullptr;  // "-"
    HoverButton* editTitleButton = nullptr;  // "Edit"
    QLabel* menuLabel = nullptr;
    FoodListBox* menuList = nullptr;   // the daily menu, in drop order
    QLabel* menuTotalPanel = nullptr;          // the menu total
    HoverButton* okButton = nullptr;  // "Ok"
    QMenu* contextMenu = nullptr;
    QAction* clearMenuAction = nullptr;

    // The food title dialog that "+" and "Edit" show; without one the frame makes its own.
    void setFoodDialog(FoodTitleDialog* dialog);

    void showTitleCalories();
    void addToMenu(const QString& title); // a library title dropped onto the menu, or Return on it
    void removeSelectedEntry(); // a menu entry dragged back onto the library, or Delete
    void clearMenu();
    void carryTotalToInput(); // "Ok": the total on to the daily input frame
    void addNewTitle(); // "+"
    void deleteSelectedTitle(); // "-"
    void editSelectedTitle(); // "Edit"

    // The menu's total in calories (a kilocalorie counts 1000).

signals:
    // "Ok": the menu total, as the daily input's calories box takes it.
    void totalAccepted(const QString& calories);

private:
    void showTotal();
    void showLibrary();
    FoodTitleDialog* foodDialog();

    FoodLibrary& m_library;
    QPointer<FoodTitleDialog> m_foodDialog;
    // 64 bits: a few large kilocalorie figures would wrap a 32-bit total into a wrong, even
    // negative, figure.
    std::int64_t m_menuTotal = 0;
};
