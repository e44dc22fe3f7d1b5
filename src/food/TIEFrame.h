#pragma once
// The calories calculator: the food library on the left, the daily menu built by dragging titles
// over on the right, and the menu's total, which "Ok" carries into the daily input frame.

#include <QWidget>

#include <functional>

class FoodListBox;
class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QObject;
class TAddFoodTitle;
class TSelButton;

class TIEFrame : public QWidget {
    Q_OBJECT
public:
    explicit TIEFrame(QWidget* parent = nullptr);

    // The loads the main window runs each time it shows this frame: the library file into
    // TitlesList. The menu, the total and both panels stay as they were.
    void reloadOnShow();

    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label1 = nullptr;
    FoodListBox* TitlesList = nullptr; // the library, sorted
    QLabel* Panel2 = nullptr;          // calories of the clicked title
    TSelButton* SelButton3 = nullptr;  // "+"
    TSelButton* SelButton4 = nullptr;  // "-"
    TSelButton* SelButton6 = nullptr;  // "Edit"
    QLabel* Label2 = nullptr;
    FoodListBox* ListBox1 = nullptr;   // the daily menu, in drop order
    QLabel* Panel1 = nullptr;          // the menu total
    TSelButton* SelButton2 = nullptr;  // "Ok"
    QMenu* PopupMenu1 = nullptr;
    QAction* Clearmenu1 = nullptr;

    // Shows the food title dialog; modal in the program. Tests put a stand-in here so that no
    // modal loop ever runs.
    std::function<void(TAddFoodTitle*)> showFoodDialog;

    void TitlesListClick();
    void ListBox1DragOver(QObject* source, bool& accept);
    void TitlesListDragOver(QObject* source, bool& accept);
    void ListBox1DragDrop(QObject* source);   // a library title dropped onto the menu
    void TitlesListDragDrop(QObject* source); // a menu entry dragged back onto the library
    void ListBox1KeyDown(int key, Qt::KeyboardModifiers shift);
    void Clearmenu1Click();
    void SelButton2Click(); // "Ok": the total into the daily input frame
    void SelButton3Click(); // "+"
    void SelButton4Click(); // "-"
    void SelButton6Click(); // "Edit"

private:
    void showTotal();
    TAddFoodTitle* foodDialog();
};
