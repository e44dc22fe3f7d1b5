#pragma once
// The calories calculator: the food library on the left, the daily menu built by dragging titles
// over on the right, and the menu's total, which "Ok" hands on for the daily input frame.

#include <QPointer>
#include <QWidget>

#include <functional>

class FoodLibrary;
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
    explicit TIEFrame(FoodLibrary& library, QWidget* parent = nullptr);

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

    // The food title dialog that "+" and "Edit" show; without one the frame makes its own.
    void setFoodDialog(TAddFoodTitle* dialog);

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
    void SelButton2Click(); // "Ok": the total on to the daily input frame
    void SelButton3Click(); // "+"
    void SelButton4Click(); // "-"
    void SelButton6Click(); // "Edit"

signals:
    // "Ok": the menu total, as the daily input's calories box takes it.
    void totalAccepted(const QString& calories);

private:
    void showTotal();
    TAddFoodTitle* foodDialog();

    FoodLibrary& m_library;
    QPointer<TAddFoodTitle> m_foodDialog;
};
