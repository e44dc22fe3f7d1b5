// The calories calculator frame: the menu and its total, the library buttons, "Ok".
#include "food/TIEFrame.h"

#include "food/DailyMenu.h"
#include "food/FoodListBox.h"
#include "food/TAddFoodTitle.h"
#include "measurements/TDailyFrame.h"
#include "shell/TMainForm.h"
#include "shell/TSelButton.h"
#include "store/Stores.h"

#include "FoodFixture.h"
#include "RecordingMessages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// A calculator on a library of three titles, its dialog replaced by a counter.
struct Calculator {
    // CaloriesSum is a global that outlives each test, so it is reset here. The frame is built
    // before the file is written, hence the titles arrive through reloadOnShow().
    Calculator()
    {
        CaloriesSum = 0;
        writeFoodLib({{"Cake", 0, 250}, {"Tea", 1, 300}, {"Bread", 0, 80}});
        frame.showFoodDialog = [this](TAddFoodTitle*) { ++dialogShown; };
        frame.reloadOnShow();
    }

    // Selects as the program would, without a click. QVERIFY2 returns from this helper alone: a
    // missing title is recorded as a failure, but the calling test runs on.
    void select(QListWidget* list, const QString& text)
    {
        const auto found = list->findItems(text, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(text));
        list->setCurrentItem(found.first());
    }
    // The user's own choice: a mouse click on the item.
    void click(QListWidget* list, const QString& text)
    {
        // An item has a usable place on screen once the window is laid out, so the frame is shown
        // before the first click; later clicks reuse it.
        if (!frame.isVisible()) {
            frame.show();
            QVERIFY(QTest::qWaitForWindowExposed(&frame));
        }
        const auto found = list->findItems(text, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(text));
        // visualItemRect() is in viewport coordinates, so the click is sent to the viewport and
        // not to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    }
    // Calls the drop handler directly with the library list as source, in place of a real drag.
    // The handler takes the title selected there.
    void addToMenu(const QString& title)
    {
        select(frame.TitlesList, title);
        frame.ListBox1DragDrop(frame.TitlesList);
    }
    QStringList menu() const
    {
        QStringList out;
        for (int i = 0; i < frame.ListBox1->count(); ++i)
            out << frame.ListBox1->item(i)->text();
        return out;
    }
    QString total() const { return frame.Panel1->text(); }

    // The frame works on stores.food from this folder, so folder is declared first and destroyed
    // last.
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    RecordingMessages messages;
    TIEFrame frame{stores.food};
    int dialogShown = 0;
};

} // namespace

class TestTIEFrame : public QObject {
    Q_OBJECT
private slots:
    void layout();
    void dropsAddToTheTotal();
    void dropsThatAddNothing_data();
    void dropsThatAddNothing();
    void libraryListSortsLetterCaseAside();
    void removingSubtractsWhatTheEntryAdded_data();
    void removingSubtractsWhatTheEntryAdded();
    void removeCasesThatChangeNothing_data();
    void removeCasesThatChangeNothing();
    void deleteKeyRemovesLikeDraggingBack();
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
};

void TestTIEFrame::layout()
{
    Calculator c;
    QCOMPARE(c.frame.size(), QSize(426, 274));
    // geometry() is relative to the parent widget, so these rectangles hold for the present
    // nesting; moving a control to another parent changes its expected numbers.
    const struct {
        const char* name;
        QRect geometry;
    } controls[] = {
        {"GroupBox1", {8, 8, 409, 265}},   {"GroupBox2", {8, 16, 185, 241}}, {"TitlesList", {8, 32, 169, 153}},
        {"Panel2", {8, 184, 169, 25}},     {"SelButton3", {8, 213, 33, 20}}, {"SelButton4", {48, 213, 33, 20}},
        {"SelButton6", {128, 213, 49, 20}}, {"ListBox1", {208, 32, 193, 169}}, {"Panel1", {208, 200, 193, 25}},
        {"SelButton2", {352, 235, 49, 20}},
    };
    for (const auto& control : controls) {
        auto* w = c.frame.findChild<QWidget*>(QString::fromLatin1(control.name));
        QVERIFY2(w, control.name);
        QCOMPARE(w->geometry(), control.geometry);
    }
    QVERIFY(c.frame.TitlesList->isSortingEnabled());
    // The menu keeps the order in which entries were dropped; sorting it would break the row-based
    // checks in the tests below.
    QVERIFY(!c.frame.ListBox1->isSortingEnabled());
    QCOMPARE(c.frame.TitlesList->item(0)->text(), QStringLiteral("Bread")); // sorted
    // Both captions start blank. "Summary: 0 Cal" appears once the menu has been changed or
    // cleared.
    QVERIFY(c.frame.Panel1->text().isEmpty());
    QVERIFY(c.frame.Panel2->text().isEmpty());
    QCOMPARE(c.frame.findChild<QAction*>(QStringLiteral("Clearmenu1"))->text(), QStringLiteral("Clear menu"));
    // Dragging copies: a move would make Qt delete the dragged item from its own list.
    for (QListWidget* list : {static_cast<QListWidget*>(c.frame.TitlesList), static_cast<QListWidget*>(c.frame.ListBox1)}) {
        QVERIFY(list->dragEnabled());
        QVERIFY(list->acceptDrops());
        QCOMPARE(list->defaultDropAction(), Qt::CopyAction);
    }
}

void TestTIEFrame::dropsAddToTheTotal()
{
    Calculator c;
    c.addToMenu(QStringLiteral("Cake")); // 250 KCAL
    c.addToMenu(QStringLiteral("Tea"));  // 300 CAL
    // KCAL counts a thousandfold and CAL as it stands: 250 * 1000 + 300 = 250300.
    QCOMPARE(c.total(), QStringLiteral("Summary: 250300 Cal"));
    c.addToMenu(QStringLiteral("Cake"));
    // The same title may be in the menu more than once, and each copy counts.
    QCOMPARE(c.menu(), (QStringList{"Cake", "Tea", "Cake"}));
    QCOMPARE(c.total(), QStringLiteral("Summary: 500300 Cal"));
    QCOMPARE(c.frame.TitlesList->count(), 3); // a copy, never a move

    // A total past the 32-bit range stays right.
    writeFoodLib({{"Feast", 0, 2000000}});
    c.frame.reloadOnShow();
    // Reloading the library leaves the menu alone, so the old 500300 has to be cleared before the
    // new sum starts.
    c.frame.Clearmenu1Click();
    c.addToMenu(QStringLiteral("Feast"));
    c.addToMenu(QStringLiteral("Feast"));
    // Each Feast is 2000000 * 1000 = 2000000000, which still fits a signed 32-bit integer; the
    // second one takes the sum past 2147483647.
    QCOMPARE(c.total(), QStringLiteral("Summary: 4000000000 Cal"));
}

void TestTIEFrame::dropsThatAddNothing_data()
{
    QTest::addColumn<QString>("sourceName");
    QTest::addColumn<bool>("selectTitle");
    QTest::newRow("nothing selected in the library") << "TitlesList" << false;
    // In this row and the next two a library title is selected, so the drop source alone is the
    // reason for refusing.
    QTest::newRow("menu entry dropped on the menu") << "ListBox1" << true;
    QTest::newRow("from anywhere else") << "Edit1" << true;
    QTest::newRow("no source") << "" << true;
}

void TestTIEFrame::dropsThatAddNothing()
{
    QFETCH(QString, sourceName);
    QFETCH(bool, selectTitle);
    Calculator c;
    c.addToMenu(QStringLiteral("Tea"));
    // addToMenu() left Tea selected. clearSelection() deselects it but keeps it as the current
    // item, so the first row also checks that the handler goes by the selection and not by
    // currentItem().
    c.frame.TitlesList->clearSelection();
    if (selectTitle)
        c.select(c.frame.TitlesList, QStringLiteral("Cake"));
    QObject other;
    other.setObjectName(QStringLiteral("Edit1"));
    // Turns the name from the row into a real object. An empty name becomes a null source, which
    // the handler has to accept.
    QObject* source = sourceName == QLatin1String("TitlesList") ? static_cast<QObject*>(c.frame.TitlesList)
                      : sourceName == QLatin1String("ListBox1") ? static_cast<QObject*>(c.frame.ListBox1)
                      : sourceName.isEmpty()                    ? nullptr
                                                                : &other;
    c.frame.ListBox1DragDrop(source);
    QCOMPARE(c.menu(), QStringList{"Tea"});
    // Still Tea's 300 CAL. The global is read directly because it holds the sum that the caption
    // is made from.
    QCOMPARE(CaloriesSum, qint64(300));
}

void TestTIEFrame::libraryListSortsLetterCaseAside()
{
    Calculator c;
    writeFoodLib({{"Zucchini", 0, 17}, {"apple tart", 0, 237}, {"Bread", 0, 80}, {"bagel", 0, 245}});
    c.frame.reloadOnShow();
    // A plain comparison by character code would put the capitals first: Bread, Zucchini, apple
    // tart, bagel.
    const QStringList expected{"apple tart", "bagel", "Bread", "Zucchini"};
    QStringList listed;
    for (int i = 0; i < c.frame.TitlesList->count(); ++i)
        listed << c.frame.TitlesList->item(i)->text();
    QCOMPARE(listed, expected);
}

// The change named in each row happens after the entries are in the menu and before they are taken
// out.
void TestTIEFrame::removingSubtractsWhatTheEntryAdded_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("library unchanged") << "none";
    QTest::newRow("title edited from 250 to 200 KCAL") << "edit";
    QTest::newRow("title deleted with -") << "delete";
}

void TestTIEFrame::removingSubtractsWhatTheEntryAdded()
{
    QFETCH(QString, change);
    Calculator c;
    c.addToMenu(QStringLiteral("Cake")); // 250000
    c.addToMenu(QStringLiteral("Tea"));  // 300
    c.addToMenu(QStringLiteral("Cake"));
    // Shares the calculator's library, so what the dialog stores changes the values that the frame
    // looks up later.
    TAddFoodTitle dialog(c.stores.food);
    c.frame.setFoodDialog(&dialog);
    if (change == QLatin1String("edit")) {
        dialog.Edit1->setText(QStringLiteral("Cake"));
        dialog.Edit2->setText(QStringLiteral("200"));
        // Index 0 is KCAL, so Cake now counts 200 * 1000 = 200000 in the library, while its two
        // menu entries went in at 250000 each.
        dialog.ComboBox1->setCurrentIndex(0);
        dialog.SelButton2Click();
    } else if (change == QLatin1String("delete")) {
        c.select(c.frame.TitlesList, QStringLiteral("Cake"));
        c.frame.SelButton4Click();
    }
    QCOMPARE(c.total(), QStringLiteral("Summary: 500300 Cal")); // the library's change leaves it

    // Each entry takes out exactly what it put in, so the menu and its total always agree.
    c.select(c.frame.ListBox1, QStringLiteral("Cake"));
    c.frame.TitlesListDragDrop(c.frame.ListBox1);
    QCOMPARE(c.menu(), (QStringList{"Tea", "Cake"}));
    // 500300 - 250000 = 250300 in all three rows. Looking the title up again after the edit would
    // take off 200000 and leave 300300.
    QCOMPARE(c.total(), QStringLiteral("Summary: 250300 Cal"));
    c.select(c.frame.ListBox1, QStringLiteral("Cake"));
    // The Delete key has to subtract the same remembered amount as the drop: 250300 - 250000
    // leaves Tea's 300.
    QTest::keyClick(c.frame.ListBox1, Qt::Key_Delete);
    c.select(c.frame.ListBox1, QStringLiteral("Tea"));
    c.frame.TitlesListDragDrop(c.frame.ListBox1);
    QVERIFY(c.menu().isEmpty());
    // Emptying the menu entry by entry ends at exactly 0, with the caption still shown.
    QCOMPARE(c.total(), QStringLiteral("Summary: 0 Cal"));
}

void TestTIEFrame::removeCasesThatChangeNothing_data()
{
    QTest::addColumn<bool>("emptyMenu");
    QTest::addColumn<bool>("fromMenu");
    QTest::addColumn<bool>("selectEntry");
    // There is no entry to select in this row; the test skips the selection when the menu is
    // empty.
    QTest::newRow("empty menu") << true << true << true;
    QTest::newRow("library title onto the library") << false << false << true;
    QTest::newRow("no entry selected") << false << true << false;
}

void TestTIEFrame::removeCasesThatChangeNothing()
{
    QFETCH(bool, emptyMenu);
    QFETCH(bool, fromMenu);
    QFETCH(bool, selectEntry);
    Calculator c;
    if (!emptyMenu)
        c.addToMenu(QStringLiteral("Cake"));
    // Starts with no entry selected, so the third row depends on the handler checking the
    // selection and not just the source.
    c.frame.ListBox1->clearSelection();
    if (selectEntry && !emptyMenu)
        c.select(c.frame.ListBox1, QStringLiteral("Cake"));
    const QStringList before = c.menu();
    const qint64 sum = CaloriesSum;
    // The handler is the library's side of the drop, so the menu is the valid source; the library
    // as source stands for a title dropped back on its own list.
    c.frame.TitlesListDragDrop(fromMenu ? static_cast<QObject*>(c.frame.ListBox1) : c.frame.TitlesList);
    QCOMPARE(c.menu(), before);
    QCOMPARE(CaloriesSum, sum);
}

void TestTIEFrame::deleteKeyRemovesLikeDraggingBack()
{
    Calculator c;
    c.addToMenu(QStringLiteral("Bread"));
    c.addToMenu(QStringLiteral("Tea"));
    c.select(c.frame.ListBox1, QStringLiteral("Bread"));
    QTest::keyClick(c.frame.ListBox1, Qt::Key_Delete);
    QCOMPARE(c.menu(), QStringList{"Tea"});
    // Bread's 80000 is taken from 80300, which leaves Tea's 300.
    QCOMPARE(c.total(), QStringLiteral("Summary: 300 Cal"));
    QTest::keyClick(c.frame.ListBox1, Qt::Key_A); // other keys leave the menu alone
    QCOMPARE(c.menu(), QStringList{"Tea"});
}

void TestTIEFrame::minusDeletesTitleButLeavesTheMenu()
{
    Calculator c;
    c.addToMenu(QStringLiteral("Cake"));
    c.addToMenu(QStringLiteral("Tea"));
    c.select(c.frame.TitlesList, QStringLiteral("Cake"));
    c.frame.SelButton4Click();
    QVERIFY(c.frame.TitlesList->findItems(QStringLiteral("Cake"), Qt::MatchExactly).isEmpty());
    QCOMPARE(readFoodLib().size(), std::size_t(2));
    // find() gives -1 for a title it does not hold, so the deletion is checked in memory as well
    // as in the file.
    QCOMPARE(c.stores.food.find(QStringLiteral("Cake")), -1);
    // Deleting from the library does not touch entries already in the menu, nor what they added to
    // the total.
    QCOMPARE(c.menu(), (QStringList{"Cake", "Tea"}));
    QCOMPARE(c.total(), QStringLiteral("Summary: 250300 Cal"));

    // A title the library no longer holds enters the menu counting 0, never the not-found -1,
    // and leaves it the same way.
    c.frame.TitlesList->addTitle(QStringLiteral("Cake"));
    c.addToMenu(QStringLiteral("Cake"));
    QCOMPARE(c.menu(), (QStringList{"Cake", "Tea", "Cake"}));
    QCOMPARE(c.total(), QStringLiteral("Summary: 250300 Cal"));
    // Picks the last Cake by row, the one that counted 0. select() would find the first, and
    // removing that would take off 250000.
    c.frame.ListBox1->setCurrentRow(2);
    c.frame.TitlesListDragDrop(c.frame.ListBox1);
    QCOMPARE(c.menu(), (QStringList{"Cake", "Tea"}));
    QCOMPARE(c.total(), QStringLiteral("Summary: 250300 Cal"));
}

void TestTIEFrame::minusWithNothingSelectedWritesNothing()
{
    Calculator c;
    // Once the file is removed, its absence after the click shows that no save took place.
    QVERIFY(QFile::remove(foodLibPath()));
    c.frame.TitlesList->clearSelection();
    c.frame.SelButton4Click();
    QVERIFY(!QFile::exists(foodLibPath()));
    QCOMPARE(c.frame.TitlesList->count(), 3);
}

void TestTIEFrame::minusTwiceDeletesOneTitle()
{
    Calculator c;
    // A real click both selects Bread and sets the caption that is compared again at the end.
    c.click(c.frame.TitlesList, QStringLiteral("Bread"));
    QCOMPARE(c.frame.Panel2->text(), QStringLiteral("+80000 Calories"));
    QTest::mouseClick(c.frame.SelButton4, Qt::LeftButton);
    // Runs the event loop between the two clicks, so whatever the first one left pending is done
    // before the second.
    QTest::qWait(600);
    QTest::mouseClick(c.frame.SelButton4, Qt::LeftButton);

    QCOMPARE(c.frame.TitlesList->count(), 2);
    // When the current item is removed, Qt moves on to a neighbour. Unless the frame drops that
    // choice, the second click would delete Cake.
    QVERIFY(c.frame.TitlesList->selectedItems().isEmpty());
    QCOMPARE(c.frame.TitlesList->currentItem(), nullptr);
    QCOMPARE(readFoodLib().size(), std::size_t(2));
    QCOMPARE(c.stores.food.find(QStringLiteral("Bread")), -1);
    QVERIFY(c.stores.food.find(QStringLiteral("Cake")) >= 0); // the title below Bread stays
    // The deletion is the program's change of the list, not the user's choice of the next title.
    QCOMPARE(c.frame.Panel2->text(), QStringLiteral("+80000 Calories"));
}

void TestTIEFrame::clearMenu()
{
    Calculator c;
    // Clearing a menu that is already empty is allowed and turns the blank caption into a zero
    // total. The action is used here and the handler below, so both ways in are covered.
    c.frame.Clearmenu1->trigger();
    QCOMPARE(c.total(), QStringLiteral("Summary: 0 Cal"));
    c.addToMenu(QStringLiteral("Cake"));
    c.frame.Clearmenu1Click();
    QVERIFY(c.menu().isEmpty());
    QCOMPARE(CaloriesSum, qint64(0));
    QCOMPARE(c.total(), QStringLiteral("Summary: 0 Cal"));
}

void TestTIEFrame::clickShowsTitleCalories_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    // Bread is clicked first; the list reads Bread, Cake, Ghost, Tea.
    QTest::newRow("kcal") << "mouse" << "Cake" << "+250000 Calories";
    QTest::newRow("cal") << "mouse" << "Tea" << "+300 Calories";
    // Ghost is in the list but not in the library, so a click on it blanks the caption rather than
    // showing a not-found value.
    QTest::newRow("listed but not in the library") << "mouse" << "Ghost" << "";
    QTest::newRow("moved to with the keys") << "keys" << "Cake" << "+250000 Calories";
    // Selecting Tea from code must not count as the user's choice: the caption keeps Bread's
    // 80000.
    QTest::newRow("chosen by the program, no click") << "program" << "Tea" << "+80000 Calories";
    QTest::newRow("nothing selected keeps the caption") << "handler" << "" << "+80000 Calories";
}

void TestTIEFrame::clickShowsTitleCalories()
{
    QFETCH(QString, how);
    QFETCH(QString, title);
    QFETCH(QString, caption);
    Calculator c;
    c.frame.TitlesList->addTitle(QStringLiteral("Ghost"));
    // Gives the caption a known value first, so that "blanked", "replaced" and "kept" can be told
    // apart.
    c.click(c.frame.TitlesList, QStringLiteral("Bread"));
    QCOMPARE(c.frame.Panel2->text(), QStringLiteral("+80000 Calories"));
    if (how == QLatin1String("mouse")) {
        c.click(c.frame.TitlesList, title);
    } else if (how == QLatin1String("keys")) {
        // Bread is in row 0, so one Down moves to Cake; moving with the keys counts as the user's
        // choice, like a click.
        QTest::keyClick(c.frame.TitlesList, Qt::Key_Down);
    } else if (how == QLatin1String("program")) {
        c.select(c.frame.TitlesList, title);
    } else {
        c.frame.TitlesList->clearSelection();
        // Calls the handler with no title selected, which has to return without touching the
        // caption.
        c.frame.TitlesListClick();
    }
    if (!title.isEmpty())
        QCOMPARE(c.frame.TitlesList->currentItem()->text(), title);
    QCOMPARE(c.frame.Panel2->text(), caption);
}

void TestTIEFrame::editFillsTheDialog_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("edit1");
    QTest::addColumn<QString>("edit2");
    QTest::addColumn<QString>("unit");
    QTest::newRow("kcal, as stored") << "Cake" << "Cake" << "250" << "KCAL";
    QTest::newRow("cal") << "Tea" << "Tea" << "300" << "CAL";
    // For an unknown title the name is still filled in, but the old 7 and CAL must give way to an
    // empty number and KCAL.
    QTest::newRow("listed but not in the library") << "Ghost" << "Ghost" << "" << "KCAL";
    QTest::newRow("nothing selected leaves the fields") << "" << "old" << "7" << "CAL";
}

void TestTIEFrame::editFillsTheDialog()
{
    QFETCH(QString, title);
    QFETCH(QString, edit1);
    QFETCH(QString, edit2);
    QFETCH(QString, unit);
    Calculator c;
    TAddFoodTitle dialog(c.stores.food);
    c.frame.setFoodDialog(&dialog);
    // The fields start with values that no library title has, so a field left alone is easily told
    // from one that was filled.
    dialog.Edit1->setText(QStringLiteral("old"));
    dialog.Edit2->setText(QStringLiteral("7"));
    dialog.ComboBox1->setCurrentIndex(1);
    c.frame.TitlesList->addTitle(QStringLiteral("Ghost"));
    if (!title.isEmpty())
        c.select(c.frame.TitlesList, title);
    c.frame.SelButton6Click();
    // The dialog is shown in every row, even when nothing is selected and there is nothing to fill
    // in.
    QCOMPARE(c.dialogShown, 1);
    QCOMPARE(dialog.Edit1->text(), edit1);
    QCOMPARE(dialog.Edit2->text(), edit2);
    QCOMPARE(dialog.ComboBox1->currentText(), unit);
}

void TestTIEFrame::plusShowsTheDialogUntouched()
{
    Calculator c;
    TAddFoodTitle dialog(c.stores.food);
    c.frame.setFoodDialog(&dialog);
    dialog.Edit1->setText(QStringLiteral("kept"));
    // A title is selected on purpose: unlike the edit button, plus must neither copy it into the
    // dialog nor empty the field.
    c.select(c.frame.TitlesList, QStringLiteral("Cake"));
    c.frame.SelButton3Click();
    QCOMPARE(c.dialogShown, 1);
    QCOMPARE(dialog.Edit1->text(), QStringLiteral("kept"));
}

void TestTIEFrame::menuSurvivesLeavingAndComingBack()
{
    Calculator c;
    c.addToMenu(QStringLiteral("Cake"));
    c.click(c.frame.TitlesList, QStringLiteral("Tea"));
    // Puts a fourth title in the file behind the frame's back, so that the reload has something to
    // pick up.
    writeFoodLib({{"Cake", 0, 250}, {"Tea", 1, 300}, {"Bread", 0, 80}, {"Jam", 0, 56}});
    c.frame.reloadOnShow();
    QCOMPARE(c.frame.TitlesList->count(), 4);
    // The reload refills the library list alone; the menu, its total and the caption of the last
    // click stay as they were.
    QCOMPARE(c.menu(), QStringList{"Cake"});
    QCOMPARE(c.total(), QStringLiteral("Summary: 250000 Cal"));
    QCOMPARE(c.frame.Panel2->text(), QStringLiteral("+300 Calories"));
}

void TestTIEFrame::okCarriesTheTotalToTheInputFrame_data()
{
    QTest::addColumn<QString>("currentUser");
    QTest::addColumn<bool>("useMenu");
    QTest::addColumn<QString>("shownUser");
    QTest::addColumn<QString>("calories");
    QTest::newRow("stored user, a menu") << "Ann Lee" << true << "Ann Lee" << "250300";
    // A current user who is not in the store leaves the user box blank, and an untouched
    // calculator hands over 0.
    QTest::newRow("unknown user, never used") << "Bob Roe" << false << "" << "0";
}

void TestTIEFrame::okCarriesTheTotalToTheInputFrame()
{
    QFETCH(QString, currentUser);
    QFETCH(bool, useMenu);
    QFETCH(QString, shownUser);
    QFETCH(QString, calories);
    TempProgramFolder folder;
    RecordingMessages messages;
    // This test does not use Calculator, so it resets the global itself; otherwise a sum left by
    // an earlier test would spoil the row that expects 0.
    CaloriesSum = 0;
    writeFoodLib({{"Cake", 0, 250}, {"Tea", 1, 300}});
    {
        // The users are saved before the main form is built, so Ann Lee is already on disk when
        // the program starts. The store used to write them is gone by then.
        UserStore users(folder.file(QStringLiteral("users.dat")));
        users.add(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, 30000);
        users.save();
    }

    TMainForm main(folder.stores(), false);
    // Opens the calculator as the menu item does; main.IEFrame is read after this call.
    main.fcOutlookBar1OutlookList2Items1Click(); // "Calories Calculator"
    TIEFrame* frame = main.IEFrame;
    QVERIFY(frame);
    QCOMPARE(frame->parentWidget(), main.Panel1);
    if (useMenu) {
        for (const char* title : {"Cake", "Tea"}) {
            frame->TitlesList->setCurrentItem(frame->TitlesList->findItems(QString::fromLatin1(title), Qt::MatchExactly).first());
            frame->ListBox1DragDrop(frame->TitlesList);
        }
    }
    // The current user is set just before Ok, with the calculator already open, so the name has to
    // be read when the total is handed over.
    folder.stores().currentUser.setName(currentUser);
    frame->SelButton2Click();

    QVERIFY(main.DailyFrame);
    QCOMPARE(main.DailyFrame->parentWidget(), main.Panel1);
    // The calculator gives up its place in the panel but is not destroyed: its menu is still read
    // below.
    QVERIFY(frame->parentWidget() != main.Panel1);
    QCOMPARE(main.DailyFrame->UsersList->currentText(), shownUser);
    QCOMPARE(main.DailyFrame->Cal->currentText(), calories);
    QCOMPARE(frame->ListBox1->count(), useMenu ? 2 : 0); // the menu stays
}

// Supplies main() with a QApplication, which the widgets need. The generated moc code is included
// after the class because Q_OBJECT is used in a .cpp file.
QTEST_MAIN(TestTIEFrame)
#include "tst_TIEFrame.moc"
