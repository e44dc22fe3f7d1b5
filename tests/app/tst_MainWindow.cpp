#include "app/JpegImage.h"
#include "app/MainWindow.h"
#include "app/NavigationBar.h"
#include "ui/SkinPicture.h"
#include "food/CaloriesFrame.h"
#include "food/FoodTitleDialog.h"
#include "measurements/DailyInputFrame.h"
#include "measurements/RecordsFrame.h"
#include "profiles/ProfilesFrame.h"
#include "statistics/HouseholdFrame.h"
#include "statistics/StatisticsFrame.h"
#include "statistics/TrendFrame.h"
#include "store/DayNumber.h"
#include "store/Stores.h"
#include "ui/HoverButton.h"
#include "ui/ImageButton.h"

#include "RecordingDialogs.h"
#include "LayoutCheck.h"
#include "RecordingMessages.h"
#include "TempProgramFolder.h"
#include "TestRecords.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QListWidget>
#include <QTableWidget>
#include <QMouseEvent>
#include <QToolButton>
#include <QValidator>
#include <QTest>

namespace {

void writeUsers(const TempProgramFolder& folder)
{
    TestRecords::writeProfiles(folder.file(QStringLiteral("users.dat")),
                               {TestRecords::profile(QStringLiteral("John"), QStringLiteral("Smith"), 0),
                                TestRecords::profile(QStringLiteral("Anna"), QStringLiteral("Berg"), 1,
                                                     QDate(1992, 1, 1))});
}

// A control of the window by its class and, when given, its name.
template <class T = QWidget>
T* part(const MainWindow& w, const char* name = nullptr)
{
    return w.findChild<T*>(name ? QString::fromLatin1(name) : QString());
}

// The one frame shown in contentArea, or null.
QWidget* shownFrame(MainWindow& w)
{
    QWidget* shown = nullptr;
    QWidget* area = part(w, "contentArea");
    for (QWidget* child : area->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(area)) {
            if (shown)
                return nullptr; // more than one: wrong
            shown = child;
        }
    }
    return shown;
}

// What keeps the navigation bar from reading as one column: its headers and the open page's list,
// top to bottom, must fill it without gap or overlap, the open page's header alone checked and
// bold, and every entry of the open list inside it. Empty when it reads well.
QString tiling(NavigationBar* bar)
{
    int y = 0;
    for (int page = 0; page < bar->pageCount(); ++page) {
        ImageButton* header = bar->header(page);
        if (header->isChecked() != (page == bar->activePage()) || header->font().bold() != header->isChecked())
            return QStringLiteral("header %1 is marked wrongly").arg(page);
        NavigationList* list = bar->list(page);
        if (list->isVisibleTo(bar) != (page == bar->activePage()))
            return QStringLiteral("list %1 is shown wrongly").arg(page);
        for (QWidget* piece : {static_cast<QWidget*>(header), static_cast<QWidget*>(list)}) {
            if (!piece->isVisibleTo(bar))
                continue;
            if (piece->geometry() != QRect(0, y, bar->width(), piece->height()))
                return QStringLiteral("%1 is not at the top %2 over the whole width").arg(piece->objectName()).arg(y);
            y += piece->height();
        }
        for (int i = 0; list->isVisibleTo(bar) && i < list->count(); ++i)
            if (!list->rect().contains(list->entryRect(i)))
                return QStringLiteral("entry %1 of list %2 is cut off").arg(i).arg(page);
    }
    return y == bar->height() ? QString() : QStringLiteral("the bar is filled to %1 of %2").arg(y).arg(bar->height());
}

void clickEntry(NavigationList* list, int index)
{
    const QPoint at = list->entryRect(index).center();
    QTest::mouseClick(list, Qt::LeftButton, {}, at);
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        folder = new TempProgramFolder;
        messages = new RecordingMessages;
    }
    void cleanup()
    {
        delete messages;
        delete folder;
    }

    // The skin picture fills the window and every part lies on it whole, none over another: the
    // navigation bar at the left with the content area beside it, Help and About below, the round
    // buttons down the right; each picture button is the size of its picture and looks pressed
    // while pressed.
    void windowLayout()
    {
        MainWindow w(folder->stores(), false);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Zelvora"));
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(part(w, "background")->geometry(), w.rect());
        QList<QWidget*> parts;
        for (QWidget* c : w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (c->isVisibleTo(&w) && c != part(w, "background"))
                parts << c;
        QCOMPARE(parts.size(), 7);
        QStringList faults = LayoutCheck::cutOff(parts) + LayoutCheck::overlaps(parts, &w);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

        const auto at = [&w](const char* name) { return part(w, name)->geometry(); };
        QVERIFY(LayoutCheck::readsAfter(at("navigationBar"), at("contentArea")));
        QVERIFY(at("helpButton").top() > at("contentArea").bottom());
        QVERIFY(LayoutCheck::readsAfter(at("helpButton"), at("aboutButton")));
        QVERIFY(at("closeButton").left() > at("contentArea").right());
        QVERIFY(LayoutCheck::readsAfter(at("closeButton"), at("minimizeButton")));
        QVERIFY(LayoutCheck::readsAfter(at("minimizeButton"), at("trayButton")));

        const QList<ImageButton*> buttons = w.findChildren<ImageButton*>();
        QCOMPARE(buttons.size(), 8); // five window buttons, three page headers
        for (ImageButton* b : buttons) {
            QCOMPARE(b->size(), b->sizeHint());
            if (b->isChecked())
                b->setChecked(false);
            const QImage normal = b->grab().toImage();
            QTest::mousePress(b, Qt::LeftButton);
            QVERIFY2(b->grab().toImage() != normal, qPrintable(b->objectName()));
            b->setDown(false);
        }
    }

    // Each frame fits the content area, its controls whole and none over another.
    void framesFitTheContentArea_data()
    {
        QTest::addColumn<int>("page");
        for (int page = 0; page < 7; ++page)
            QTest::newRow(QByteArray::number(page)) << page;
    }
    void framesFitTheContentArea()
    {
        QFETCH(int, page);
        MainWindow w(folder->stores(), false);
        w.show();
        w.showPage(MainWindow::Page(page));
        QWidget* frame = shownFrame(w);
        QVERIFY(frame);
        QVERIFY2(part(w, "contentArea")->rect().contains(frame->geometry()), frame->metaObject()->className());
        const QList<QWidget*> controls = LayoutCheck::controls(frame);
        QStringList faults = LayoutCheck::cutOff(controls) + LayoutCheck::overlaps(controls, frame);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void outlineLacksBottomLeftPixel()
    {
        MainWindow w(folder->stores(), false);
        const QRegion mask = w.mask();
        QVERIFY(!mask.contains(QPoint(0, 351)));
        QVERIFY(mask.contains(QPoint(0, 0)));
        QVERIFY(mask.contains(QPoint(1, 351)));
        QVERIFY(mask.contains(QPoint(611, 351)));
    }

    // The window follows the picture once the pointer has moved more than 5 pixels.
    void dragByPictureWithTolerance()
    {
        MainWindow w(folder->stores(), false);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPoint start = w.pos();
        QWidget* surface = part(w, "background");
        const QPoint local(300, 340);
        const QPoint global = surface->mapToGlobal(local);
        const auto send = [surface](QEvent::Type type, QPoint localPos, QPoint globalPos, Qt::MouseButton button,
                                    Qt::MouseButtons buttons) {
            QMouseEvent ev(type, QPointF(localPos), QPointF(globalPos), button, buttons, Qt::NoModifier);
            QApplication::sendEvent(surface, &ev);
        };
        send(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, local + QPoint(5, 4), global + QPoint(5, 4), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(w.pos(), start);
        send(QEvent::MouseMove, local + QPoint(20, 10), global + QPoint(20, 10), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(w.pos(), start + QPoint(20, 10));
        send(QEvent::MouseButtonRelease, local, global + QPoint(20, 10), Qt::LeftButton, Qt::NoButton);
        send(QEvent::MouseMove, local, global + QPoint(40, 40), Qt::NoButton, Qt::NoButton);
        QCOMPARE(w.pos(), start + QPoint(20, 10));
    }

    // The headers and the open page's list tile the bar, top to bottom, with room for every entry;
    // the open page's header is checked and bold. At start that is the input page.
    void navigationBar()
    {
        MainWindow w(folder->stores(), false);
        NavigationBar* bar = part<NavigationBar>(w);
        QCOMPARE(bar->pageCount(), 3);
        QCOMPARE(bar->activePage(), 1);
        QVERIFY2(tiling(bar).isEmpty(), qPrintable(tiling(bar)));
    }

    // A header opens its page sliding, not at once; the frame shown stays.
    void headerOpensPageWithAnimation()
    {
        MainWindow w(folder->stores(), false);
        w.show();
        NavigationBar* bar = part<NavigationBar>(w);
        QTest::mouseClick(bar->header(2), Qt::LeftButton);
        QCOMPARE(bar->activePage(), 2);
        QVERIFY(!bar->list(2)->isVisibleTo(bar));
        QTRY_VERIFY(tiling(bar).isEmpty());
        QVERIFY(!bar->list(1)->isVisibleTo(bar));
        QCOMPARE(bar->header(2)->geometry().bottom() + 1, bar->list(2)->geometry().top());

        bar->setActivePage(0, false);
        QVERIFY2(tiling(bar).isEmpty(), qPrintable(tiling(bar)));
        // A header only opens its page; the shown frame stays.
        QCOMPARE(shownFrame(w), static_cast<QWidget*>(part<DailyInputFrame>(w)));
    }

    // Each entry, found by the text a person reads on it, shows its frame.
    void entriesShowTheirFrames_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("frameClass");
        QTest::newRow("Users") << 0 << "ProfilesFrame";
        QTest::newRow("Input") << 1 << "DailyInputFrame";
        QTest::newRow("View Records") << 1 << "RecordsFrame";
        QTest::newRow("Calories Calculator") << 1 << "CaloriesFrame";
        QTest::newRow("Graphics") << 2 << "StatisticsFrame";
        QTest::newRow("Trend") << 2 << "TrendFrame";
        QTest::newRow("Household") << 2 << "HouseholdFrame";
    }
    void entriesShowTheirFrames()
    {
        QFETCH(int, page);
        QFETCH(QString, frameClass);
        MainWindow w(folder->stores(), false);
        w.show();
        part<NavigationBar>(w)->setActivePage(page, false);
        NavigationList* list = part<NavigationBar>(w)->list(page);
        int entry = 0;
        while (entry < list->count() && list->entryText(entry) != QLatin1String(QTest::currentDataTag()))
            ++entry;
        QVERIFY(entry < list->count());
        clickEntry(part<NavigationBar>(w)->list(page), entry);
        QWidget* shown = shownFrame(w);
        QVERIFY(shown);
        QCOMPARE(QString::fromLatin1(shown->metaObject()->className()), frameClass);
        QCOMPARE(shown->pos(), QPoint(0, 0));
        if (frameClass != QLatin1String("DailyInputFrame")) {
            // The input frame is hidden but lives on in its slot.
            QVERIFY(part<DailyInputFrame>(w));
            QVERIFY(!part<DailyInputFrame>(w)->isVisible());
        }
        // Choosing it again keeps the one instance.
        clickEntry(part<NavigationBar>(w)->list(page), entry);
        QCOMPARE(shownFrame(w), shown);
    }

    // Each page has one frame, made on first need and kept hidden while another is shown.
    void framesAreKeptPerPage()
    {
        MainWindow w(folder->stores(), false);
        w.showPage(MainWindow::Page::Records);
        w.showPage(MainWindow::Page::Users);
        auto* daily = part<DailyInputFrame>(w);
        auto* view = part<RecordsFrame>(w);
        auto* users = part<ProfilesFrame>(w);
        QVERIFY(daily && view && users);
        QCOMPARE(shownFrame(w), static_cast<QWidget*>(users));
        QCOMPARE(w.frame(MainWindow::Page::Records), static_cast<QWidget*>(view));
        w.showPage(MainWindow::Page::Input);
        QCOMPARE(shownFrame(w), static_cast<QWidget*>(daily));
        QCOMPARE(w.frame(MainWindow::Page::Users), static_cast<QWidget*>(users));

        QVERIFY(!part<CaloriesFrame>(w));
        QWidget* calculator = w.frame(MainWindow::Page::Calculator);
        QCOMPARE(w.frame(MainWindow::Page::Calculator), calculator);
        QCOMPARE(shownFrame(w), static_cast<QWidget*>(daily)); // made, not shown
    }

    // The row a person moves to in the household has its trend made while the program waits, so
    // that a double click opens it at once; leaving for another frame makes the current user's again.
    void householdRowHasItsTrendMadeAhead()
    {
        writeUsers(*folder);
        TDayData days;
        for (int i = 0; i < 2; ++i)
            days.push_back(TestRecords::day(QStringLiteral("John Smith"), 46000 + i, 80));
        for (int i = 0; i < 3; ++i)
            days.push_back(TestRecords::day(QStringLiteral("Anna Berg"), 46000 + i, 60));
        folder->write(QStringLiteral("dbunit.dat"), TestRecords::bytes(days));
        folder->stores().currentUser.setName(QStringLiteral("John Smith"));
        MainWindow w(folder->stores(), false);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.showPage(MainWindow::Page::Household);
        auto* household = part<HouseholdFrame>(w);
        auto* trend = static_cast<TrendFrame*>(w.frame(MainWindow::Page::Trend));

        int anna = -1;
        for (int row = 0; row < household->rows().size(); ++row)
            if (household->rows().at(row).name == QStringLiteral("Anna Berg"))
                anna = row;
        QVERIFY(anna >= 0);
        household->table()->setCurrentCell(anna, 0);
        QTRY_COMPARE(trend->trend().weight.size(), 3);
        w.showPage(MainWindow::Page::Input);
        QTRY_COMPARE(trend->trend().weight.size(), 2);
    }

    void inputTwiceKeepsTypedTexts()
    {
        writeUsers(*folder);
        MainWindow w(folder->stores(), false);
        DailyInputFrame* daily = part<DailyInputFrame>(w);
        daily->heightBox->setEditText(QStringLiteral("181"));
        daily->caloriesBox->setEditText(QStringLiteral("2100"));
        w.showPage(MainWindow::Page::Records);
        folder->stores().currentUser.setName(QStringLiteral("anna berg"));
        w.showPage(MainWindow::Page::Input);
        QCOMPARE(part<DailyInputFrame>(w), daily);
        QCOMPARE(daily->heightBox->currentText(), QStringLiteral("181"));
        QCOMPARE(daily->caloriesBox->currentText(), QStringLiteral("2100"));
        QCOMPARE(daily->userBox->count(), 2);
        QCOMPARE(daily->userBox->currentText(), QStringLiteral("anna berg"));
    }

    // Start-up: the histories into the boxes, the users loaded, the user box preset.
    void startUp_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("userBox");
        QTest::addColumn<QStringList>("heights");
        QTest::newRow("no settings file") << QByteArray() << "" << QStringList();
        QTest::newRow("stored user")
            << QByteArray("[Options]\r\nCurrentUser=Anna Berg\r\n[InputValues]\r\nHeight=170,175.5\r\nWeight=70\r\n")
            << "Anna Berg" << QStringList({"170", "175.5"});
        QTest::newRow("unknown user")
            << QByteArray("[Options]\r\nCurrentUser=Nobody\r\n[InputValues]\r\nHeight=170\r\n") << ""
            << QStringList({"170"});
    }
    void startUp()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, userBox);
        QFETCH(QStringList, heights);
        writeUsers(*folder);
        if (!ini.isEmpty())
            folder->write(QStringLiteral("zelvora.ini"), ini);
        MainWindow w(folder->stores(), false);
        QVERIFY(part<DailyInputFrame>(w));
        QCOMPARE(shownFrame(w), static_cast<QWidget*>(part<DailyInputFrame>(w)));
        QCOMPARE(part<DailyInputFrame>(w)->userBox->count(), 2);
        QCOMPARE(part<DailyInputFrame>(w)->userBox->currentText(), userBox);
        QCOMPARE(DailyInputFrame::items(part<DailyInputFrame>(w)->heightBox), heights);
        QVERIFY(messages->boxes.isEmpty());
        // Presetting the box at start-up does not rewrite the stored current user.
        QVERIFY(folder->stores().settings.isEmpty());
        if (ini.isEmpty())
            QVERIFY(folder->read(QStringLiteral("zelvora.ini")).isEmpty());
        else
            QCOMPARE(folder->read(QStringLiteral("zelvora.ini")), ini);
    }

    // A settings file that can't be read is named in one error box; the window still comes up,
    // with nothing remembered.
    void startUpWithUnreadableSettings()
    {
        writeUsers(*folder);
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), folder->file(QStringLiteral("zelvora.ini"))));
        MainWindow w(folder->stores(), false);
        QVERIFY(part<DailyInputFrame>(w));
        QCOMPARE(messages->texts(),
                 QStringList{QStringLiteral("Unable to read %1: it is not a plain file")
                                 .arg(folder->file(QStringLiteral("zelvora.ini")))});
        QCOMPARE(part<DailyInputFrame>(w)->userBox->count(), 2);
        QCOMPARE(part<DailyInputFrame>(w)->heightBox->count(), 0);
        QVERIFY(folder->stores().currentUser.name().isEmpty());
    }

    void everyUserBoxKeepsWhatWasTyped_data()
    {
        QTest::addColumn<int>("frame");
        QTest::newRow("Input") << 0;
        QTest::newRow("View Records") << 1;
        QTest::newRow("Graphics") << 2;
    }
    // No user box completes a listed name or respells the text on leaving; none takes control
    // characters.
    void everyUserBoxKeepsWhatWasTyped()
    {
        QFETCH(int, frame);
        writeUsers(*folder);
        MainWindow w(folder->stores(), false);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QComboBox* box = nullptr;
        if (frame == 0) {
            w.showPage(MainWindow::Page::Input);
            box = part<DailyInputFrame>(w)->userBox;
        } else if (frame == 1) {
            w.showPage(MainWindow::Page::Records);
            box = part<RecordsFrame>(w)->userBox;
        } else {
            w.showPage(MainWindow::Page::Graphics);
            box = part<StatisticsFrame>(w)->userBox();
        }
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("anna b"));
        QTest::keyClick(box, Qt::Key_Return);
        part(w, "closeButton")->setFocus();
        QVERIFY(!box->hasFocus());
        QCOMPARE(box->currentText(), QStringLiteral("anna b"));
        QTest::keyClicks(box, QStringLiteral("erg"));
        part(w, "closeButton")->setFocus();
        QCOMPARE(box->currentText(), QStringLiteral("anna berg")); // not "Anna Berg"
        QVERIFY(box->validator());
        QString pasted = QStringLiteral("\nJohn");
        int pos = 0;
        QCOMPARE(box->validator()->validate(pasted, pos), QValidator::Invalid);
    }

    // A screen reader can read and press every button of the window and of each frame, and every
    // navigation entry, though they are painted pictures.
    void everythingPressableIsNamedForScreenReaders()
    {
        MainWindow w(folder->stores(), false);
        w.showPage(MainWindow::Page::Users);
        w.showPage(MainWindow::Page::Records);
        w.showPage(MainWindow::Page::Graphics);
        w.showPage(MainWindow::Page::About);
        w.showPage(MainWindow::Page::Calculator);
        RecordingDialogs dialogs;
        part<CaloriesFrame>(w)->addNewTitle(); // the food dialog comes to exist
        w.showPage(MainWindow::Page::Input);

        QList<QWidget*> buttons;
        for (QWidget* b : w.findChildren<HoverButton*>())
            buttons << b;
        for (QWidget* b : w.findChildren<ImageButton*>())
            buttons << b;
        QVERIFY(!buttons.isEmpty());
        QStringList names;
        for (QWidget* b : buttons) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
            QVERIFY2(a, qPrintable(b->objectName()));
            const QString where = b->parentWidget()->objectName() + QLatin1Char('.') + b->objectName();
            QVERIFY2(!a->text(QAccessible::Name).isEmpty(), qPrintable(where));
            QVERIFY2(!a->text(QAccessible::Description).isEmpty(), qPrintable(where));
            // The navigation headers are the bar's page tabs.
            const QAccessible::Role role = qobject_cast<NavigationBar*>(b->parentWidget()) ? QAccessible::PageTab
                                                                                          : QAccessible::Button;
            QCOMPARE(a->role(), role);
            const QStringList actions = a->actionInterface() ? a->actionInterface()->actionNames() : QStringList();
            QVERIFY2(actions.contains(QAccessibleActionInterface::pressAction())
                         || actions.contains(QAccessibleActionInterface::toggleAction()),
                     qPrintable(where));
            names << a->text(QAccessible::Name);
        }
        for (const char* name : {"Close", "Minimize", "To tray", "Help", "About", "Statistics", "Ok", "Add Food Title"})
            QVERIFY2(names.contains(QString::fromLatin1(name)), name);

        for (int page = 0; page < part<NavigationBar>(w)->pageCount(); ++page) {
            NavigationList* list = part<NavigationBar>(w)->list(page);
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list);
            QCOMPARE(a->role(), QAccessible::List);
            QCOMPARE(a->childCount(), list->count());
            for (int i = 0; i < list->count(); ++i) {
                QAccessibleInterface* entry = a->child(i);
                QCOMPARE(entry->text(QAccessible::Name), list->entryText(i));
                QVERIFY(!entry->text(QAccessible::Description).isEmpty());
                QCOMPARE(entry->parent(), a);
                QCOMPARE(a->indexOfChild(entry), i);
            }
        }
        // Pressing an entry goes where its click goes.
        QAccessibleInterface* viewRecords = QAccessible::queryAccessibleInterface(part(w, "inputPage"))->child(1);
        viewRecords->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(shownFrame(w), static_cast<QWidget*>(part<RecordsFrame>(w)));
    }

    // Every picture of the skin has its @2x partner at exactly twice the size, and a sharp
    // screen loads that one at the 1x layout size.
    void everySkinPictureHasItsDoubleSize()
    {
        const auto read = [](const QString& path) {
            return path.endsWith(QLatin1String(".jpg")) ? JpegImage::load(path) : QImage(path);
        };
        int pictures = 0;
        QDirIterator it(QStringLiteral(":/skin"), QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.contains(QLatin1String("@2x")))
                continue;
            const QString doubled = SkinPicture::doubleSizeName(path);
            QVERIFY2(QFile::exists(doubled), qPrintable(doubled));
            const QImage one = read(path);
            QVERIFY2(!one.isNull(), qPrintable(path));
            QCOMPARE(read(doubled).size(), one.size() * 2);
            const QImage sharp = SkinPicture::image(path, read, 2.0);
            QCOMPARE(sharp.size(), one.size() * 2);
            QCOMPARE(sharp.deviceIndependentSize(), QSizeF(one.size()));
            QCOMPARE(SkinPicture::image(path, read, 1.0), one);
            ++pictures;
        }
        QVERIFY(pictures >= 20);
        QDirIterator all(QStringLiteral(":/skin"), QDir::Files);
        int files = 0;
        while (all.hasNext() && !all.next().isEmpty())
            ++files;
        QCOMPARE(files, 2 * pictures); // and no @2x without its 1x
    }

    void calculatorButtonShowsCalculator()
    {
        MainWindow w(folder->stores(), false);
        QTest::mouseClick(part<DailyInputFrame>(w)->calculatorButton, Qt::LeftButton);
        QVERIFY(part<CaloriesFrame>(w));
        QCOMPARE(shownFrame(w), static_cast<QWidget*>(part<CaloriesFrame>(w)));
    }

    // A person renamed in the profiles frame is the same person: the frames that showed her
    // show her under the new name, and her goal goes with her.
    void renamedPersonStaysShownWithHerGoal()
    {
        writeUsers(*folder);
        TestRecords::writeDays(folder->file(QStringLiteral("dbunit.dat")),
                               {TestRecords::day(QStringLiteral("Anna Berg"), QDate(2026, 1, 5), 64, 170)});
        PersonGoal goal;
        goal.weight = 60;
        folder->stores().goals.setGoal(QStringLiteral("Anna Berg"), goal);
        MainWindow w(folder->stores(), false);
        w.showPage(MainWindow::Page::Graphics);
        part<StatisticsFrame>(w)->userBox()->setEditText(QStringLiteral("anna berg"));
        w.showPage(MainWindow::Page::Input); // the choice is taken as the frame is left
        w.showPage(MainWindow::Page::Users);
        auto* profiles = part<ProfilesFrame>(w);
        const QList<QListWidgetItem*> anna = profiles->profileList->findItems(QStringLiteral("Anna Berg"), Qt::MatchExactly);
        QCOMPARE(anna.size(), 1);
        profiles->profileList->setCurrentItem(anna.first());
        profiles->editProfile();
        profiles->lastNameEdit->setText(QStringLiteral("Lind"));
        messages->answers = {true};
        profiles->addProfile();

        QCOMPARE(messages->texts(), QStringList{"Move 1 record from \"Anna Berg\" to \"Anna Lind\"?"});
        w.showPage(MainWindow::Page::Graphics);
        QCOMPARE(part<StatisticsFrame>(w)->userBox()->currentText(), QStringLiteral("Anna Lind"));
        QCOMPARE(folder->stores().goals.goalOf(QStringLiteral("Anna Lind")).weight, 60.0);
        // Also for the next start.
        folder->stores().settings.flush();
        CurrentUser next;
        folder->stores().settings.read(next);
        QCOMPARE(next.name(), QStringLiteral("Anna Lind"));
        QVERIFY(!folder->stores().goals.goalOf(QStringLiteral("Anna Berg")).hasWeight());
    }

private:
    TempProgramFolder* folder = nullptr;
    RecordingMessages* messages = nullptr;
};

QTEST_MAIN(TestMainWindow)
#include "tst_MainWindow.moc"
