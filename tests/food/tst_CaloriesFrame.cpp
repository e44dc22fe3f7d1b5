// The calories calculator frame: the menu and its total, the library buttons, "Ok".
#include "food/CaloriesFrame.h"

#include "app/MainWindow.h"
#include "food/DailyMenu.h"
#include "food/FoodListBox.h"
#include "food/FoodTitleDialog.h"
#include "measurements/DailyInputFrame.h"
#include "store/Stores.h"
#include "ui/HoverButton.h"

#include "FoodFixture.h"
#include "RecordingDialogs.h"
#include "LayoutCheck.h"
#include "RecordingMessages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QToolTip>
#include <QtTest>

#include <memory>

namespace {

// Drops the data onto the list as a drag would: enter, move and drop on its viewport. False when
// the list refuses the drag.
bool drop(const QMimeData* data, FoodListBox* onto)
{
    // The events go straight to the viewport and no QDrag is running, so their source() is null:
    // where a title comes from has to travel in the mime data.
    const QPoint at = onto->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(onto->viewport(), &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(onto->viewport(), &move);
    if (!move.isAccepted())
        return false;
    QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(onto->viewport(), &dropped);
    // Acceptance alone is not enough. Copy and move are both offered, and the list must settle on
    // copy.
    return dropped.isAccepted() && dropped.dropAction() == Qt::CopyAction;
}

// Drags the selected item of one list onto another, carrying what the list puts in its drag.
void drag(FoodListBox* from, FoodListBox* onto)
{
    // The caller owns what dragData returns. With no QDrag to take it over, it has to be freed
    // here.
    const std::unique_ptr<QMimeData> data(from->dragData());
    // A failing check in a helper returns from the helper only; the test is marked as failed but
    // its next lines still run.
    QVERIFY(data);
    QVERIFY(drop(data.get(), onto));
}

// A calculator on a library of three titles, its dialog replaced by a counter.
struct Calculator {
    // The file must be written before reloadOnShow, which fills the library list from it. Totals
    // count in calories: a Cake of 250 KCAL adds 250 * 1000 = 250000, a Tea of 300 CAL adds 300
    // and a Bread of 80 KCAL adds 80000.
    Calculator()
    {
        writeFoodLib({{"Cake", 0, 250}, {"Tea", 1, 300}, {"Bread", 0, 80}});
        frame.reloadOnShow();
    }

    // Selects from code, without a mouse event, which the frame tells apart from the user's
    // choice. If the text occurs twice, the first row wins, which matters for menus that hold the
    // same title more than once.
    void select(QListWidget* list, const QString& text)
    {
        const auto found = list->findItems(text, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(text));
        list->setCurrentItem(found.first());
    }
    // The user's own choice: a mouse click on the item.
    void click(QListWidget* list, const QString& text)
    {
        // The item's rectangle is meaningful only once the list is laid out on screen, so the
        // frame is shown on first need.
        if (!frame.isVisible()) {
            frame.show();
            QVERIFY(QTest::qWaitForWindowExposed(&frame));
        }
        const auto found = list->findItems(text, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(text));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    }
    void addToMenu(const QString& title)
    {
        select(frame.libraryList, title);
        drag(frame.libraryList, frame.menuList);
    }
    // The entries from top to bottom with duplicates kept, so a comparison checks order as well as
    // content.
    QStringList menu() const
    {
        QStringList out;
        for (int i = 0; i < frame.menuList->count(); ++i)
            out << frame.menuList->item(i)->text();
        return out;
    }
    QString total() const { return frame.menuTotalPanel->text(); }

    // The order of these members matters: stores refers into folder and frame into stores, so each
    // must be built after what it uses and is destroyed before it.
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    RecordingMessages messages;
    CaloriesFrame frame{stores.food};
    RecordingDialogs dialogs;
};

} // namespace

// Every test builds its own frame and program folder, so neither menu nor library file carries
// over. Qt Test finds the rows of a test by name, the test's own name plus _data, so the two have
// to be renamed together.
class TestCaloriesFrame : public QObject {
    Q_OBJECT
private slots:
    void layout();
    void dropsAddToTheTotal();
    void dropsThatAddNothing_data();
    void dropsThatAddNothing();
    void dragCarriesTheTitle();
    void libraryListSortsLetterCaseAside();
    void removingSubtractsWhatTheEntryAdded_data();
    void removingSubtractsWhatTheEntryAdded();
    void removeCasesThatChangeNothing_data();
    void removeCasesThatChangeNothing();
    void deleteKeyRemovesLikeDraggingBack();
    void keysCarryTheMarkedTitleOverAndBack_data();
    void keysCarryTheMarkedTitleOverAndBack();
    void minusDeletesTitleButLeavesTheMenu();
    void minusWithNothingSelectedWritesNothing();
    void minusTwiceDeletesOneTitle();
    void clearMenu();
    void clickShowsTitleCalories_data();
    void clickShowsTitleCalories();
    void editFillsTheDialog_data();
    void editFillsTheDialog();
    void plusShowsTheDialogUntouched();
    void menuSurvivesLeavingAndComingBack();
    void okCarriesTheTotalToTheInputFrame_data();
    void okCarriesTheTotalToTheInputFrame();
    void longTitlesAreCutAtTheirEnd();
};

void TestCaloriesFrame::layout()
{
    Calculator c;
    // The library with its buttons at the left, the menu with its total at the right, Ok below;
    // nothing over anything else or cut off, Tab in reading order.
    c.frame.show();
    QVERIFY(QTest::qWaitForWindowActive(&c.frame));
    const QList<QWidget*> controls = LayoutCheck::controls(&c.frame);
    QVERIFY(controls.contains(c.frame.menuTotalPanel));
    // The three fault lists are joined so that one run reports all the layout faults, not just the
    // first.
    const QStringList faults = LayoutCheck::cutOff(controls) + LayoutCheck::overlaps(controls, &c.frame)
        + LayoutCheck::tabFollowsReading(controls, &c.frame);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // The widgets may have different parents, so their rectangles are compared in the coordinates
    // of the frame.
    const auto at = [&c](QWidget* w) { return LayoutCheck::rectIn(w, &c.frame); };
    QVERIFY(at(c.frame.libraryList).right() < at(c.frame.menuList).left());
    QVERIFY(at(c.frame.titleCaloriesPanel).top() >= at(c.frame.libraryList).bottom());
    QVERIFY(at(c.frame.menuTotalPanel).top() >= at(c.frame.menuList).bottom());
    // The library is kept in sorted order, while the menu keeps the order in which its entries
    // were added.
    QVERIFY(c.frame.libraryList->isSortingEnabled());
    QVERIFY(!c.frame.menuList->isSortingEnabled());
    QCOMPARE(c.frame.libraryList->item(0)->text(), QStringLiteral("Bread")); // sorted
    // Before the first change the total is blank; "Summary: 0 Cal" appears only after a menu has
    // been cleared or emptied.
    QVERIFY(c.frame.menuTotalPanel->text().isEmpty());
    QVERIFY(c.frame.titleCaloriesPanel->text().isEmpty());
    QCOMPARE(c.frame.findChild<QAction*>(QStringLiteral("clearMenuAction"))->text(), QStringLiteral("Clear menu"));
    // Dragging copies: a move would make Qt delete the dragged item from its own list.
    for (QListWidget* list : {static_cast<QListWidget*>(c.frame.libraryList), static_cast<QListWidget*>(c.frame.menuList)}) {
        QVERIFY(list->dragEnabled());
        QVERIFY(list->acceptDrops());
        QCOMPARE(list->defaultDropAction(), Qt::CopyAction);
    }
}

void TestCaloriesFrame::dropsAddToTheTotal()
{
    Calculator c;
    c.addToMenu(QStringLiteral("Cake")); // 250 KCAL
    c.addToMenu(QStringLiteral("Tea"));  // 300 CAL
    // 250 KCAL is 250000 and 300 CAL is 300, together 250300: units are converted for each entry
    // before adding.
    QCOMPARE(c.total(), QStringLiteral("Summary: 250300 Cal"));
    c.addToMenu(QStringLiteral("Cake"));
    QCOMPARE(c.menu(), (QStringList{"Cake", "Tea", "Cake"}));
    QCOMPARE(c.total(), QStringLiteral("Summary: 500300 Cal"));
    QCOMPARE(c.frame.libraryList->count(), 3); // a copy, never a move

    // A total past the 32-bit range stays right.
    writeFoodLib({{"Feast", 0, 2000000}});
    c.frame.reloadOnShow();
    // Reloading replaces the library but leaves the menu, so Cake, Tea and Cake have to be taken
    // out before the new sum.
    c.frame.clearMenu();
    c.addToMenu(QStringLiteral("Feast"));
    c.addToMenu(QStringLiteral("Feast"));
    // One Feast is 2000000 * 1000 = 2000000000 and still fits a signed 32-bit number, whose limit
    // is 2147483647. The second one makes 4000000000 and does not.
    QCOMPARE(c.total(), QStringLiteral("Summary: 4000000000 Cal"));
}

void TestCaloriesFrame::dropsThatAddNothing_data()
{
    QTest::addColumn<QString>("from");
    QTest::newRow("nothing selected in the library: no drag") << "library";
    QTest::newRow("menu entry dropped on the menu") << "menu";
    QTest::newRow("text from another program, refused") << "text";
    QTest::newRow("food title from another window") << "elsewhere";
}

void TestCaloriesFrame::dropsThatAddNothing()
{
    QFETCH(QString, from);
    Calculator c;
    // A menu with one entry and a known total of 300, so that an added entry and a lost one would
    // both show.
    c.addToMenu(QStringLiteral("Tea"));
    c.frame.libraryList->clearSelection();
    if (from == QLatin1String("library")) {
        QVERIFY(!c.frame.libraryList->dragData());
    } else if (from == QLatin1String("menu")) {
        c.select(c.frame.menuList, QStringLiteral("Tea"));
        // drag() itself requires the drop to be accepted, so the list takes it and it is the frame
        // that adds nothing.
        drag(c.frame.menuList, c.frame.menuList);
    } else {
        c.select(c.frame.libraryList, QStringLiteral("Cake"));
        QMimeData data;
        data.setText(QStringLiteral("Cake"));
        if (from == QLatin1String("elsewhere"))
            data.setData(QString::fromLatin1(FoodListBox::TitleMimeType), "Cake");
        // With the title format the list accepts the drop, yet the menu must stay as it is; with
        // plain text alone drop() must return false.
        QCOMPARE(drop(&data, c.frame.menuList), from == QLatin1String("elsewhere"));
    }
    QCOMPARE(c.menu(), QStringList{"Tea"});
    QCOMPARE(c.total(), QStringLiteral("Summary: 300 Cal"));
}

void TestCaloriesFrame::dragCarriesTheTitle()
{
    Calculator c;
    QVERIFY(!c.frame.menuList->dragData()); // nothing selected, nothing to drag
    c.select(c.frame.libraryList, QStringLiteral("Cake"));
    const std::unique_ptr<QMimeData> data(c.frame.libraryList->dragData());
    QVERIFY(data);
    QCOMPARE(data->data(QString::fromLatin1(FoodListBox::TitleMimeType)), QByteArray("Cake"));
    QCOMPARE(data->text(), QStringLiteral("Cake"));
    // Spies on the list that receives the drop, since that is the one that sends titleDropped.
    QSignalSpy dropped(c.frame.menuList, &FoodListBox::titleDropped);
    QVERIFY(drop(data.get(), c.frame.menuList));
    QCOMPARE(dropped.size(), 1);
    QCOMPARE(dropped.first().at(0).toString(), QStringLiteral("Cake"));
    // The role names the list the title came from, not the one it landed on. The frame needs it to
    // tell a library title from a menu entry.
    QCOMPARE(dropped.first().at(1).value<FoodListBox::Role>(), FoodListBox::Role::Library);
    QCOMPARE(c.menu(), QStringList{"Cake"});
}

void TestCaloriesFrame::libraryListSortsLetterCaseAside()
{
    Calculator c;
    writeFoodLib({{"Zucchini", 0, 17}, {"apple tart", 0, 237}, {"Bread", 0, 80}, {"bagel", 0, 245}});
    c.frame.reloadOnShow();
    // Ordering by character code would put capitals first: Bread, Zucchini, apple tart, bagel.
    const QStringList expected{"apple tart", "bagel", "Bread", "Zucchini"};
    QStringList listed;
    for (int i = 0; i < c.frame.libraryList->count(); ++i)
        listed << c.frame.libraryList->item(i)->text();
    QCOMPARE(listed, expected);
}

void TestCaloriesFrame::removingSubtractsWhatTheEntryAdded_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("library unchanged") << "none";
    QTest::newRow("title edited from 250 to 200 KCAL") << "edit";
    QTest::newRow("title deleted with -") << "delete";
}

// Runs the same removals after the library was left alone, edited or reduced. An entry has to
// remember the calories it was added with, because the library may give another value or none by
// the time it is removed.
void TestCaloriesFrame::removingSubtractsWhatTheEntryAdded()
{
    QFETCH(QString, change);
    Calculator c;
    c.addToMenu(QStringLiteral("Cake")); // 250000
    c.addToMenu(QStringLiteral("Tea"));  // 300
    c.addToMenu(QStringLiteral("Cake"));
    FoodTitleDialog dialog(c.stores.food);
    c.frame.setFoodDialog(&dialog);
    if (change == QLatin1String("edit")) {
        dialog.titleEdit->setText(QStringLiteral("Cake"));
        dialog.caloriesEdit->setText(QStringLiteral("200"));
        dialog.unitBox->setCurrentIndex(0);
        // Stores under a title that already exists, which changes Cake to 200 KCAL. The dialog is
        // not shown; only its fields and storeTitle are used.
        dialog.storeTitle();
    } else if (change == QLatin1String("delete")) {
        c.select(c.frame.libraryList, QStringLiteral("Cake"));
        c.frame.deleteSelectedTitle();
    }
    QCOMPARE(c.total(), QStringLiteral("Summary: 500300 Cal")); // the library's change leaves it

    // Each entry takes out exactly what it put in, so the menu and its total always agree.
    c.select(c.frame.menuList, QStringLiteral("Cake"));
    drag(c.frame.menuList, c.frame.libraryList);
    QCOMPARE(c.menu(), (QStringList{"Tea", "Cake"}));
    // 500300 - 250000 = 250300. Looking Cake up again after the edit would subtract 200000 and
    // leave 300300.
    QCOMPARE(c.total(), QStringLiteral("Summary: 250300 Cal"));
    c.select(c.frame.menuList, QStringLiteral("Cake"));
    // The second Cake goes by key and Tea by dragging, so both ways of removing must subtract the
    // remembered amount.
    QTest::keyClick(c.frame.menuList, Qt::Key_Delete);
    c.select(c.frame.menuList, QStringLiteral("Tea"));
    drag(c.frame.menuList, c.frame.libraryList);
    QVERIFY(c.menu().isEmpty());
    // 250300 - 250000 - 300 = 0; a remainder here would mean that an entry took out something
    // other than what it put in.
    QCOMPARE(c.total(), QStringLiteral("Summary: 0 Cal"));
}

void TestCaloriesFrame::removeCasesThatChangeNothing_data()
{
    QTest::addColumn<bool>("emptyMenu");
    QTest::addColumn<bool>("fromMenu");
    QTest::addColumn<bool>("selectEntry");
    // With an empty menu there is no entry to select, so the third value has no effect in this
    // row.
    QTest::newRow("empty menu") << true << true << true;
    QTest::newRow("library title onto the library") << false << false << true;
    QTest::newRow("no entry selected") << false << true << false;
}

void TestCaloriesFrame::removeCasesThatChangeNothing()
{
    QFETCH(bool, emptyMenu);
    QFETCH(bool, fromMenu);
    QFETCH(bool, selectEntry);
    Calculator c;
    if (!emptyMenu)
        c.addToMenu(QStringLiteral("Cake"));
    // Starts from a menu without a selection, so that only the selectEntry column decides whether
    // there is one.
    c.frame.menuList->clearSelection();
    if (selectEntry && !emptyMenu)
        c.select(c.frame.menuList, QStringLiteral("Cake"));
    const QStringList before = c.menu();
    const QString sum = c.total();
    // A drop whose entry is no longer selected, as the signal of the library announces it.
    emit c.frame.libraryList->titleDropped(QStringLiteral("Cake"),
                                           fromMenu ? FoodListBox::Role::Menu : FoodListBox::Role::Library);
    QCOMPARE(c.menu(), before);
    QCOMPARE(c.total(), sum);
}

void TestCaloriesFrame::deleteKeyRemovesLikeDraggingBack()
{
    Calculator c;
    c.addToMenu(QStringLiteral("Bread"));
    c.addToMenu(QStringLiteral("Tea"));
    c.select(c.frame.menuList, QStringLiteral("Bread"));
    // Bread and Tea make 80000 + 300 = 80300; taking out Bread must leave 300.
    QTest::keyClick(c.frame.menuList, Qt::Key_Delete);
    QCOMPARE(c.menu(), QStringList{"Tea"});
    QCOMPARE(c.total(), QStringLiteral("Summary: 300 Cal"));
    QTest::keyClick(c.frame.menuList, Qt::Key_A); // other keys leave the menu alone
    QCOMPARE(c.menu(), QStringList{"Tea"});
}

void TestCaloriesFrame::keysCarryTheMarkedTitleOverAndBack_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Insert") << int(Qt::Key_Insert);
}

// Works both lists by keyboard alone. Return, Enter and Insert must each copy the marked library
// title to the menu, and Delete must take the marked entry out again.
void TestCaloriesFrame::keysCarryTheMarkedTitleOverAndBack()
{
    QFETCH(int, key);
    Calculator c;
    // As Tab leaves a list: its first item current and marked, nothing selected.
    const auto markFirst = [](QListWidget* list) {
        // NoUpdate moves the current index without touching the selection. A plain setCurrentRow
        // would select the item too and hide a key handler that looks only at the selection.
        list->selectionModel()->setCurrentIndex(list->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    };
    markFirst(c.frame.libraryList);
    QTest::keyClick(c.frame.libraryList, Qt::Key(key)); // Bread
    QTest::keyClick(c.frame.libraryList, Qt::Key_Down);
    QTest::keyClick(c.frame.libraryList, Qt::Key(key)); // Cake
    QCOMPARE(c.menu(), (QStringList{"Bread", "Cake"}));
    // Bread gives 80000 and Cake 250000, together 330000.
    QCOMPARE(c.total(), QStringLiteral("Summary: 330000 Cal"));
    // Down moved the mark from Bread to Cake, and the caption follows a move by key as it does a
    // click.
    QCOMPARE(c.frame.titleCaloriesPanel->text(), QStringLiteral("+250000 Calories"));

    markFirst(c.frame.menuList);
    QTest::keyClick(c.frame.menuList, Qt::Key(key)); // the menu adds nothing to itself
    QCOMPARE(c.menu(), (QStringList{"Bread", "Cake"}));
    // Removes Bread, the marked entry at row 0, although markFirst selected nothing.
    QTest::keyClick(c.frame.menuList, Qt::Key_Delete);
    QCOMPARE(c.menu(), QStringList{"Cake"});
    QCOMPARE(c.total(), QStringLiteral("Summary: 250000 Cal"));
}

void TestCaloriesFrame::minusDeletesTitleButLeavesTheMenu()
{
    Calculator c;
    c.addToMenu(QStringLiteral("Cake"));
    c.addToMenu(QStringLiteral("Tea"));
    c.select(c.frame.libraryList, QStringLiteral("Cake"));
    c.frame.deleteSelectedTitle();
    QVERIFY(c.frame.libraryList->findItems(QStringLiteral("Cake"), Qt::MatchExactly).isEmpty());
    // One of the three records is gone from the file as well, so the deletion was saved and not
    // just made in the list.
    QCOMPARE(readFoodLib().size(), std::size_t(2));
    QVERIFY(!c.stores.food.contains(QStringLiteral("Cake")));
    QCOMPARE(c.menu(), (QStringList{"Cake", "Tea"}));
    // 250000 + 300: Cake keeps its share of the total after the library has lost the title.
    QCOMPARE(c.total(), QStringLiteral("Summary: 250300 Cal"));

    // A title the library no longer holds enters the menu counting 0, never the not-found -1,
    // and leaves it the same way.
    c.frame.libraryList->addTitle(QStringLiteral("Cake"));
    c.addToMenu(QStringLiteral("Cake"));
    QCOMPARE(c.menu(), (QStringList{"Cake", "Tea", "Cake"}));
    // Had the -1 been added, the total would read 250299.
    QCOMPARE(c.total(), QStringLiteral("Summary: 250300 Cal"));
    // Picks the last Cake, the one that counts 0. Selecting by text would find the Cake at row 0,
    // which counts 250000.
    c.frame.menuList->setCurrentRow(2);
    drag(c.frame.menuList, c.frame.libraryList);
    QCOMPARE(c.menu(), (QStringList{"Cake", "Tea"}));
    QCOMPARE(c.total(), QStringLiteral("Summary: 250300 Cal"));
}

void TestCaloriesFrame::minusWithNothingSelectedWritesNothing()
{
    Calculator c;
    // With the file gone, any save would create it anew, so its absence afterwards shows that
    // nothing was written.
    QVERIFY(QFile::remove(foodLibPath()));
    c.frame.libraryList->clearSelection();
    c.frame.deleteSelectedTitle();
    QVERIFY(!QFile::exists(foodLibPath()));
    QCOMPARE(c.frame.libraryList->count(), 3);
}

void TestCaloriesFrame::minusTwiceDeletesOneTitle()
{
    Calculator c;
    c.click(c.frame.libraryList, QStringLiteral("Bread"));
    QCOMPARE(c.frame.titleCaloriesPanel->text(), QStringLiteral("+80000 Calories"));
    QTest::mouseClick(c.frame.deleteTitleButton, Qt::LeftButton);
    // Longer than Qt's usual double click interval of 400 ms, so that the presses count as two
    // separate clicks.
    QTest::qWait(600);
    QTest::mouseClick(c.frame.deleteTitleButton, Qt::LeftButton);

    QCOMPARE(c.frame.libraryList->count(), 2);
    QVERIFY(c.frame.libraryList->selectedItems().isEmpty());
    // When the current row is removed, Qt by itself moves the current item to a neighbour. Left
    // like that, the second press would delete Cake, so the frame has to clear both the current
    // item and the selection.
    QCOMPARE(c.frame.libraryList->currentItem(), nullptr);
    QCOMPARE(readFoodLib().size(), std::size_t(2));
    QVERIFY(!c.stores.food.contains(QStringLiteral("Bread")));
    QVERIFY(c.stores.food.contains(QStringLiteral("Cake"))); // the title below Bread stays
    // The deletion is the program's change of the list, not the user's choice of the next title,
    // and the deleted food's calories go with it.
    QVERIFY(c.frame.titleCaloriesPanel->text().isEmpty());
}

void TestCaloriesFrame::clearMenu()
{
    Calculator c;
    c.frame.clearMenuAction->trigger();
    // The menu was empty already, and the action still replaces the blank total with a zero.
    QCOMPARE(c.total(), QStringLiteral("Summary: 0 Cal"));
    c.addToMenu(QStringLiteral("Cake"));
    // The same result is expected from the direct call as from the action above, this time with
    // 250000 to take away.
    c.frame.clearMenu();
    QVERIFY(c.menu().isEmpty());
    QCOMPARE(c.total(), QStringLiteral("Summary: 0 Cal"));
}

void TestCaloriesFrame::clickShowsTitleCalories_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    // Bread is clicked first; the list reads Bread, Cake, Ghost, Tea.
    QTest::newRow("kcal") << "mouse" << "Cake" << "+250000 Calories";
    QTest::newRow("cal") << "mouse" << "Tea" << "+300 Calories";
    // A title without a record blanks the caption; neither Bread's old value nor the not-found -1
    // may stay or show.
    QTest::newRow("listed but not in the library") << "mouse" << "Ghost" << "";
    QTest::newRow("moved to with the keys") << "keys" << "Cake" << "+250000 Calories";
    // Here the current title and the caption differ on purpose: Tea becomes current, but Bread's
    // 80 * 1000 = 80000 stays because the user did not choose Tea.
    QTest::newRow("chosen by the program, no click") << "program" << "Tea" << "+80000 Calories";
    QTest::newRow("nothing selected keeps the caption") << "handler" << "" << "+80000 Calories";
}

void TestCaloriesFrame::clickShowsTitleCalories()
{
    QFETCH(QString, how);
    QFETCH(QString, title);
    QFETCH(QString, caption);
    Calculator c;
    c.frame.libraryList->addTitle(QStringLiteral("Ghost"));
    // Gives the caption a known value, so that the rows can tell a kept caption from a renewed or
    // emptied one.
    c.click(c.frame.libraryList, QStringLiteral("Bread"));
    QCOMPARE(c.frame.titleCaloriesPanel->text(), QStringLiteral("+80000 Calories"));
    if (how == QLatin1String("mouse")) {
        c.click(c.frame.libraryList, title);
    } else if (how == QLatin1String("keys")) {
        QTest::keyClick(c.frame.libraryList, Qt::Key_Down);
    } else if (how == QLatin1String("program")) {
        c.select(c.frame.libraryList, title);
    } else {
        c.frame.libraryList->clearSelection();
        // Called directly, because with nothing selected there is no click that would bring the
        // handler here.
        c.frame.showTitleCalories();
    }
    // The row without a title has no current item to expect, and its caption is checked all the
    // same.
    if (!title.isEmpty())
        QCOMPARE(c.frame.libraryList->currentItem()->text(), title);
    QCOMPARE(c.frame.titleCaloriesPanel->text(), caption);
}

void TestCaloriesFrame::editFillsTheDialog_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("edit1");
    QTest::addColumn<QString>("edit2");
    QTest::addColumn<QString>("unit");
    QTest::newRow("kcal, as stored") << "Cake" << "Cake" << "250" << "KCAL";
    QTest::newRow("cal") << "Tea" << "Tea" << "300" << "CAL";
    // The title is carried over, but the old 7 and CAL must give way to an empty field and KCAL.
    QTest::newRow("listed but not in the library") << "Ghost" << "Ghost" << "" << "KCAL";
    QTest::newRow("nothing selected leaves the fields") << "" << "old" << "7" << "CAL";
}

void TestCaloriesFrame::editFillsTheDialog()
{
    QFETCH(QString, title);
    QFETCH(QString, edit1);
    QFETCH(QString, edit2);
    QFETCH(QString, unit);
    Calculator c;
    FoodTitleDialog dialog(c.stores.food);
    c.frame.setFoodDialog(&dialog);
    // Distinct leftovers in all three fields, with index 1 being CAL, so that a field the frame
    // forgets to fill is noticed.
    dialog.titleEdit->setText(QStringLiteral("old"));
    dialog.caloriesEdit->setText(QStringLiteral("7"));
    dialog.unitBox->setCurrentIndex(1);
    c.frame.libraryList->addTitle(QStringLiteral("Ghost"));
    if (!title.isEmpty())
        c.select(c.frame.libraryList, title);
    c.frame.editSelectedTitle();
    // The dialog is shown once in every row, even when nothing is selected and its fields are left
    // alone.
    QCOMPARE(c.dialogs.shown.size(), 1);
    QCOMPARE(dialog.titleEdit->text(), edit1);
    QCOMPARE(dialog.caloriesEdit->text(), edit2);
    QCOMPARE(dialog.unitBox->currentText(), unit);
}

void TestCaloriesFrame::plusShowsTheDialogUntouched()
{
    Calculator c;
    FoodTitleDialog dialog(c.stores.food);
    c.frame.setFoodDialog(&dialog);
    dialog.titleEdit->setText(QStringLiteral("kept"));
    // A selected title, so that plus would be caught if it filled the dialog the way edit does.
    c.select(c.frame.libraryList, QStringLiteral("Cake"));
    c.frame.addNewTitle();
    QCOMPARE(c.dialogs.shown.size(), 1);
    QCOMPARE(dialog.titleEdit->text(), QStringLiteral("kept"));
}

void TestCaloriesFrame::menuSurvivesLeavingAndComingBack()
{
    Calculator c;
    c.addToMenu(QStringLiteral("Cake"));
    c.click(c.frame.libraryList, QStringLiteral("Tea"));
    // Changes the file behind the frame's back; the fourth title shows that the reload really read
    // it again.
    writeFoodLib({{"Cake", 0, 250}, {"Tea", 1, 300}, {"Bread", 0, 80}, {"Jam", 0, 56}});
    c.frame.reloadOnShow();
    QCOMPARE(c.frame.libraryList->count(), 4);
    QCOMPARE(c.menu(), QStringList{"Cake"});
    QCOMPARE(c.total(), QStringLiteral("Summary: 250000 Cal"));
    // Tea's caption outlives the reload, although the list that it was clicked in has been filled
    // anew.
    QCOMPARE(c.frame.titleCaloriesPanel->text(), QStringLiteral("+300 Calories"));
}

void TestCaloriesFrame::okCarriesTheTotalToTheInputFrame_data()
{
    QTest::addColumn<QString>("currentUser");
    QTest::addColumn<bool>("useMenu");
    QTest::addColumn<QString>("shownUser");
    QTest::addColumn<QString>("calories");
    QTest::newRow("stored user, a menu") << "Ann Lee" << true << "Ann Lee" << "250300";
    // A menu that was not touched carries over as 0, although its total label is still blank, and
    // an unknown name leaves the user box empty.
    QTest::newRow("unknown user, never used") << "Bob Roe" << false << "" << "0";
}

void TestCaloriesFrame::okCarriesTheTotalToTheInputFrame()
{
    QFETCH(QString, currentUser);
    QFETCH(bool, useMenu);
    QFETCH(QString, shownUser);
    QFETCH(QString, calories);
    TempProgramFolder folder;
    RecordingMessages messages;
    writeFoodLib({{"Cake", 0, 250}, {"Tea", 1, 300}});
    {
        // Puts Ann Lee in users.dat through a store of its own, which is gone again before the
        // main window is built.
        UserStore users(folder.file(QStringLiteral("users.dat")));
        users.addProfile(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, 30000);
    }

    MainWindow main(folder.stores(), false);
    main.showCalculator(); // "Calories Calculator"
    CaloriesFrame* frame = main.findChild<CaloriesFrame*>();
    QVERIFY(frame);
    QCOMPARE(frame->parentWidget(), main.findChild<QWidget*>(QStringLiteral("contentArea")));
    if (useMenu) {
        for (const char* title : {"Cake", "Tea"}) {
            frame->libraryList->setCurrentItem(frame->libraryList->findItems(QString::fromLatin1(title), Qt::MatchExactly).first());
            drag(frame->libraryList, frame->menuList);
        }
    }
    // Set before the total is carried over, since the input frame picks its user by this name:
    // first and last name joined by a space.
    folder.stores().currentUser.setName(currentUser);
    frame->carryTotalToInput();

    QVERIFY(main.findChild<DailyInputFrame*>());
    QCOMPARE(main.findChild<DailyInputFrame*>()->parentWidget(), main.findChild<QWidget*>(QStringLiteral("contentArea")));
    // The calculator is hidden, not destroyed, which is why its menu can still be counted below.
    QVERIFY(!frame->isVisible());
    QCOMPARE(main.findChild<DailyInputFrame*>()->userBox->currentText(), shownUser);
    // The bare number, 250000 + 300, without the words that surround it in the total label.
    QCOMPARE(main.findChild<DailyInputFrame*>()->caloriesBox->currentText(), calories);
    QCOMPARE(frame->menuList->count(), useMenu ? 2 : 0); // the menu stays
}

// A title wider than its list reads from its start, cut at its end: two that differ only in their
// last characters look alike, and the tooltip tells them apart.
void TestCaloriesFrame::longTitlesAreCutAtTheirEnd()
{
    TempProgramFolder folder;
    // The titles differ only in 150 and 300 near their end. Sorted, the 150 g title is row 0 and
    // the 300 g title row 1.
    writeFoodLib({{"Chicken breast, grilled, skinless, with lemon (150 g)", 0, 250},
                  {"Chicken breast, grilled, skinless, with lemon (300 g)", 0, 500}});
    Stores& stores = folder.stores();
    CaloriesFrame frame(stores.food);
    frame.reloadOnShow();
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    FoodListBox* list = frame.libraryList;
    QCOMPARE(list->count(), 2);
    const QRect first = list->visualItemRect(list->item(0));
    const QRect second = list->visualItemRect(list->item(1));
    // A precondition of the picture test: if the titles fitted the list, nothing would be cut and
    // the rows would rightly look different.
    QVERIFY(list->fontMetrics().horizontalAdvance(list->item(0)->text()) > list->viewport()->width());
    list->selectionModel()->clearCurrentIndex(); // no focus mark on either row
    const QImage face = list->viewport()->grab().toImage();
    QCOMPARE(first.size(), second.size());
    // Equal pixels mean that both rows show the same beginning. Cut in the middle or at the start,
    // they would show their different weights.
    QCOMPARE(face.copy(first), face.copy(second));

    // Asks for the tooltip as a resting mouse would, without waiting for the hover delay. The
    // event needs the same point twice, in viewport and in screen coordinates.
    QHelpEvent help(QEvent::ToolTip, second.center(), list->viewport()->mapToGlobal(second.center()));
    QApplication::sendEvent(list->viewport(), &help);
    // The full text of the second row is expected, which is the only place where the user can read
    // its 300 g.
    QTRY_COMPARE(QToolTip::text(), list->item(1)->text());
}

QTEST_MAIN(TestCaloriesFrame)
#include "tst_CaloriesFrame.moc"
