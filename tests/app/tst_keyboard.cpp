// The whole main window by keyboard: Tab through the navigation bar and the window buttons,
// arrows and Return in a navigation list, the Ctrl+digit and F1 shortcuts.

#include "app/MainWindow.h"
#include "app/NavigationBar.h"
#include "food/CaloriesFrame.h"
#include "measurements/DailyInputFrame.h"
#include "ui/HoverButton.h"
#include "ui/ImageButton.h"

#include "RecordingDesktopServices.h"
#include "RecordingMessages.h"
#include "TempProgramFolder.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTest>

namespace {

// The one frame shown in the content area, or null.
QWidget* shownFrame(MainWindow& w)
{
    // Only direct children count, since the widgets inside a shown frame are visible as well.
    // isVisibleTo asks whether the child is hidden relative to the area, whatever the state of the
    // window.
    QWidget* area = w.findChild<QWidget*>(QStringLiteral("contentArea"));
    QWidget* shown = nullptr;
    for (QWidget* child : area->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(area)) {
            // Two frames at once give null just as none does, so a page left showing under another
            // fails the comparison in the test.
            if (shown)
                return nullptr;
            shown = child;
        }
    }
    return shown;
}

// The name comes from the meta-object, so a test can check for a frame whose header it doesn't
// include. It is empty when shownFrame finds no single frame.
QString shownClass(MainWindow& w)
{
    QWidget* shown = shownFrame(w);
    return shown ? QString::fromLatin1(shown->metaObject()->className()) : QString();
}

} // namespace

// Each test starts with a fresh window on an empty folder, with the input page open in the
// navigation bar. Keys are sent to a chosen widget, mostly the one that has the focus, so the
// focus has to be set before each group of keys.
class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and again for each data row. The folder comes first because the window
    // works on its stores, and the recorder comes before the window so that a message during its
    // making is caught.
    void init()
    {
        folder = new TempProgramFolder;
        messages = new RecordingMessages;
        window = new MainWindow(folder->stores(), false);
        window->show();
        // QApplication::focusWidget() and the shortcuts work only in an active window, so no test
        // may start sooner.
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    // Deletes in the reverse order of init: the window goes while its stores and the recorder
    // still exist.
    void cleanup()
    {
        delete window;
        delete messages;
        delete folder;
    }

    // Tab visits the headers, the open page's list and every window button, each once a round.
    void tabReachesNavigationAndWindowButtons()
    {
        auto* bar = window->findChild<NavigationBar*>(QStringLiteral("navigationBar"));
        QStringList visited;
        window->findChild<QWidget*>(QStringLiteral("profilesHeader"))->setFocus(Qt::TabFocusReason);
        // Ends when the focus comes to a name already visited, which closes the round; the limit
        // of 60 stops a round that never comes back. Widgets are told apart by object name, so a
        // second one without a name would end the loop early.
        for (int i = 0; i < 60 && !visited.contains(QApplication::focusWidget()->objectName()); ++i) {
            QWidget* focused = QApplication::focusWidget();
            visited << focused->objectName();
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        for (const char* name : {"profilesHeader", "inputHeader", "inputPage", "statisticsHeader", "helpButton",
                                 "aboutButton", "closeButton", "minimizeButton", "trayButton"})
            QVERIFY2(visited.contains(QLatin1String(name)), qPrintable(visited.join(QLatin1Char(' '))));
        // A closed page's list is out of the round.
        QVERIFY(!visited.contains(QStringLiteral("profilesPage")));
        QVERIFY(visited.indexOf(QStringLiteral("inputHeader")) < visited.indexOf(QStringLiteral("inputPage")));
        QVERIFY(visited.indexOf(QStringLiteral("helpButton")) < visited.indexOf(QStringLiteral("trayButton")));
        // Tab passed over all the headers without opening one: page 1 is still the open page.
        QCOMPARE(bar->activePage(), 1);

        // The focused window button shows the mark; one focused by a click does not.
        auto* help = window->findChild<ImageButton*>(QStringLiteral("helpButton"));
        help->setFocus(Qt::TabFocusReason);
        QVERIFY(help->isFocusVisible());
        const QImage marked = help->grab().toImage();
        // Takes a pixel at the left edge, halfway down, where the mark is drawn.
        QCOMPARE(marked.pixelColor(0, marked.height() / 2), QColor(164, 171, 223));
        // Needed before the next line: setFocus on a widget that already has the focus sends no
        // event, so the new reason would go unnoticed.
        help->clearFocus();
        help->setFocus(Qt::MouseFocusReason);
        QVERIFY(!help->isFocusVisible());
        QVERIFY(help->grab().toImage() != marked);
    }

    void arrowsAndReturnOpenFrames()
    {
        auto* list = window->findChild<NavigationList*>(QStringLiteral("inputPage"));
        list->setFocus(Qt::TabFocusReason);
        QCOMPARE(list->currentIndex(), 0);
        QVERIFY(list->isFocusVisible());
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        // The list has entries 0 to 2, and the index goes 0, 1, 2 and stays at 2 without wrapping
        // round to the first.
        QTest::keyClick(list, Qt::Key_Down); // stays on the last
        QCOMPARE(list->currentIndex(), 2);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(shownClass(*window), QStringLiteral("CaloriesFrame"));
        // From entry 2 up to entry 1, the records; Space opens an entry as Return does.
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(shownClass(*window), QStringLiteral("RecordsFrame"));
        QCOMPARE(list->currentIndex(), 1);

        // Space on a header opens its page; its list is then next in the Tab order.
        auto* header = window->findChild<ImageButton*>(QStringLiteral("statisticsHeader"));
        header->setFocus(Qt::TabFocusReason);
        QTest::keyClick(header, Qt::Key_Space);
        auto* bar = window->findChild<NavigationBar*>(QStringLiteral("navigationBar"));
        QCOMPARE(bar->activePage(), 2);
        // Brings the opening of the page to its end, so that Tab is tried on the settled bar and
        // not halfway through.
        bar->finishAnimation();
        QTest::keyClick(header, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("statisticsPage"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        // The Enter key of the number pad has its own key code and has to open the entry too.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QCOMPARE(shownClass(*window), QStringLiteral("TrendFrame"));
    }

    void windowButtonsByKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void windowButtonsByKeyboard()
    {
        QFETCH(int, key);
        RecordingDesktopServices desktop;
        // The manual must exist, because help hands a file to the desktop only when there is one;
        // without it the list of files would stay empty.
        QDir(folder->path()).mkpath(QStringLiteral("help"));
        folder->write(QStringLiteral("help/zelvora.html"), "<html></html>");
        auto* about = window->findChild<ImageButton*>(QStringLiteral("aboutButton"));
        about->setFocus(Qt::TabFocusReason);
        QTest::keyClick(about, Qt::Key(key));
        QCOMPARE(shownClass(*window), QStringLiteral("AboutFrame"));
        auto* help = window->findChild<ImageButton*>(QStringLiteral("helpButton"));
        help->setFocus(Qt::TabFocusReason);
        QTest::keyClick(help, Qt::Key(key));
        QCOMPARE(desktop.files.size(), 1);
    }

    // navigationPage is the page of the bar that must be open afterwards; -1 stands for a frame
    // that belongs to none, where the bar stays as it was. The digits don't run in step with these
    // pages: Ctrl+8 leads to page 2, after the about page.
    void shortcuts_data()
    {
        QTest::addColumn<int>("digit");
        QTest::addColumn<QString>("frameClass");
        QTest::addColumn<int>("navigationPage");
        QTest::addColumn<QString>("firstBox"); // where the keys go on; never a chart, which takes none
        QTest::newRow("Ctrl+1") << 1 << "ProfilesFrame" << 0 << "profileList";
        QTest::newRow("Ctrl+2") << 2 << "DailyInputFrame" << 1 << "userBox";
        QTest::newRow("Ctrl+3") << 3 << "RecordsFrame" << 1 << "userBox";
        QTest::newRow("Ctrl+4") << 4 << "CaloriesFrame" << 1 << "libraryList";
        QTest::newRow("Ctrl+5") << 5 << "StatisticsFrame" << 2 << "userBox";
        QTest::newRow("Ctrl+6") << 6 << "TrendFrame" << 2 << "userBox";
        QTest::newRow("Ctrl+7") << 7 << "AboutFrame" << -1 << "webButton";
        QTest::newRow("Ctrl+8") << 8 << "HouseholdFrame" << 2 << "householdTable";
    }
    void shortcuts()
    {
        QFETCH(int, digit);
        QFETCH(QString, frameClass);
        QFETCH(int, navigationPage);
        QFETCH(QString, firstBox);
        auto* bar = window->findChild<NavigationBar*>(QStringLiteral("navigationBar"));
        const int before = bar->activePage();
        // Wherever the focus is: here on a window button.
        QWidget* from = window->findChild<QWidget*>(QStringLiteral("trayButton"));
        from->setFocus();
        // The digit keys have consecutive codes, so Qt::Key_0 + 4 is Qt::Key_4. The key goes to
        // the button, but QTest offers it to the shortcuts first.
        QTest::keyClick(from, Qt::Key(Qt::Key_0 + digit), Qt::ControlModifier);
        QCOMPARE(shownClass(*window), frameClass);
        QCOMPARE(bar->activePage(), navigationPage < 0 ? before : navigationPage);
        // The keys go on in the frame, at its first box.
        QWidget* focused = QApplication::focusWidget();
        // A widget is not its own ancestor, so the focus must be on something inside the frame,
        // not on the frame.
        QVERIFY(focused && shownFrame(*window)->isAncestorOf(focused));
        QCOMPARE(focused->objectName(), firstBox);
    }

    // The calculator by keyboard, from a button of the input frame: Ctrl+4 leaves the first title
    // marked for Return, and "Ok" the total and the keys in the calories box.
    void calculatorByKeys()
    {
        // Tea is stored first, yet Cake heads the list, so the title that Return takes shows that
        // the mark is on the first entry and not on the first stored.
        folder->stores().food.storeTitle(QStringLiteral("Tea"), 1, 300);
        folder->stores().food.storeTitle(QStringLiteral("Cake"), 0, 250);
        // Shows the input frame first: its button can take the focus only while the frame is
        // visible.
        QTest::keyClick(window, Qt::Key_2, Qt::ControlModifier);
        auto* input = window->findChild<DailyInputFrame*>();
        input->okButton->setFocus(Qt::TabFocusReason); // the page goes with the focus in it
        QTest::keyClick(input->okButton, Qt::Key_4, Qt::ControlModifier);
        auto* calculator = window->findChild<CaloriesFrame*>();
        QCOMPARE(shownFrame(*window), calculator);
        QCOMPARE(QApplication::focusWidget(), calculator->libraryList);
        // Takes the marked title into the menu with no arrow key before it, which works only if
        // Ctrl+4 has already set the mark.
        QTest::keyClick(calculator->libraryList, Qt::Key_Return);
        QCOMPARE(calculator->menuList->count(), 1);
        QCOMPARE(calculator->menuList->item(0)->text(), QStringLiteral("Cake"));

        calculator->okButton->setFocus(Qt::TabFocusReason);
        QTest::keyClick(calculator->okButton, Qt::Key_Space);
        QCOMPARE(shownFrame(*window), input);
        QWidget* focused = QApplication::focusWidget();
        // The box may hold the focus itself or pass it to a widget inside it, such as its edit
        // field; both count.
        QVERIFY(focused == input->caloriesBox || input->caloriesBox->isAncestorOf(focused));
        // Cake alone is in the menu: its 250, stored with 0 as second argument, arrives as 250000,
        // a thousand times as much.
        QCOMPARE(input->caloriesBox->currentText(), QStringLiteral("250000"));
    }

    void f1OpensTheManual()
    {
        RecordingDesktopServices desktop;
        QDir(folder->path()).mkpath(QStringLiteral("help"));
        folder->write(QStringLiteral("help/zelvora.html"), "<html></html>");
        // Sent to the window and not to a button or list, so the shortcut can't depend on which
        // control has the focus.
        QTest::keyClick(window, Qt::Key_F1);
        QCOMPARE(desktop.files, QStringList{folder->file(QStringLiteral("help/zelvora.html"))});
        QVERIFY(messages->boxes.isEmpty());
    }

    // A screen reader hears the headers as page tabs, the open one selected, and follows the
    // current entry of a focused list.
    void screenReaderRoles()
    {
        auto* bar = window->findChild<NavigationBar*>(QStringLiteral("navigationBar"));
        for (int page = 0; page < bar->pageCount(); ++page) {
            QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(bar->header(page));
            QCOMPARE(tab->role(), QAccessible::PageTab);
            // Checked for each header in turn, so exactly one tab is selected, the one of the open
            // page.
            QCOMPARE(tab->state().selected, page == bar->activePage());
            QVERIFY(tab->state().focusable);
        }
        QAccessibleInterface* inputTab = QAccessible::queryAccessibleInterface(bar->header(1));
        QAccessibleInterface* statistics = QAccessible::queryAccessibleInterface(bar->header(2));
        QCOMPARE(statistics->text(QAccessible::Name), QStringLiteral("Statistics"));
        // Presses the header as a screen reader would, with neither key nor mouse. The interfaces
        // fetched above are asked again afterwards, so their state has to follow the bar and not
        // stay as it was when they were fetched.
        statistics->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(bar->activePage(), 2);
        QVERIFY(!inputTab->state().selected);
        QVERIFY(statistics->state().selected);
        bar->finishAnimation();

        NavigationList* list = bar->list(2);
        list->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list, Qt::Key_Down);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list);
        // The list keeps the keyboard focus while focusChild names its current entry: one Down
        // from entry 0 leads to entry 1, "Trend".
        QAccessibleInterface* focused = a->focusChild();
        QVERIFY(focused);
        QCOMPARE(focused->text(QAccessible::Name), QStringLiteral("Trend"));
        QVERIFY(focused->state().focused);
        // The entry left behind must give up its focused state, or a reader would find two at
        // once.
        QVERIFY(!a->child(0)->state().focused);
    }

private:
    // Owned by the test object, but valid only between init and cleanup, which make and delete all
    // three for each run.
    TempProgramFolder* folder = nullptr;
    RecordingMessages* messages = nullptr;
    MainWindow* window = nullptr;
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
