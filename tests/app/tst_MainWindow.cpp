#include "app/JpegImage.h"
#include "app/MainWindow.h"
#include "app/NavigationBar.h"
#include "ui/SkinPicture.h"
#include "food/CaloriesFrame.h"
#include "food/FoodTitleDialog.h"
#include "measurements/DailyInputFrame.h"
#include "measurements/RecordsFrame.h"
#include "profiles/ProfilesFrame.h"
#include "statistics/StatisticsFrame.h"
#include "store/DayNumber.h"
#include "store/Stores.h"
#include "ui/HoverButton.h"
#include "ui/ImageButton.h"

#include "RecordingDialogs.h"
#include "RecordingMessages.h"
#include "TempProgramFolder.h"
#include "TestRecords.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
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

    void windowAndControls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("hint");
        QTest::newRow("background") << "background" << QRect(0, 0, 612, 352) << "";
        QTest::newRow("closeButton") << "closeButton" << QRect(568, 16, 25, 25) << "Close";
        QTest::newRow("minimizeButton") << "minimizeButton" << QRect(568, 48, 25, 25) << "Minimize";
        QTest::newRow("trayButton") << "trayButton" << QRect(568, 80, 25, 25) << "To tray";
        QTest::newRow("helpButton") << "helpButton" << QRect(384, 304, 75, 25) << "Show help";
        QTest::newRow("aboutButton") << "aboutButton" << QRect(464, 304, 75, 25) << "About Zelvora";
        QTest::newRow("navigationBar") << "navigationBar" << QRect(16, 16, 105, 281) << "";
        QTest::newRow("contentArea") << "contentArea" << QRect(128, 16, 433, 281) << "";
    }
    void windowAndControls()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, hint);
        MainWindow w(folder->stores(), false);
        QCOMPARE(w.size(), QSize(612, 352));
        QCOMPARE(w.windowTitle(), QStringLiteral("Zelvora"));
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        auto* c = w.findChild<QWidget*>(name);
        QVERIFY(c);
        QCOMPARE(c->geometry(), geometry);
        QCOMPARE(c->toolTip(), hint);
        if (auto* b = qobject_cast<ImageButton*>(c)) {
            QVERIFY(!b->normalPicture().isNull());
            QVERIFY(!b->pressedPicture().isNull());
            QVERIFY(b->normalPicture().toImage() != b->pressedPicture().toImage());
        }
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

    void navigationBar()
    {
        MainWindow w(folder->stores(), false);
        NavigationBar* bar = part<NavigationBar>(w);
        QCOMPARE(bar->pageCount(), 3);
        QCOMPARE(bar->activePage(), 1);
        QCOMPARE(bar->header(0)->objectName(), QStringLiteral("profilesHeader"));
        QCOMPARE(bar->header(1)->objectName(), QStringLiteral("inputHeader"));
        QCOMPARE(bar->header(2)->objectName(), QStringLiteral("statisticsHeader"));
        QCOMPARE(bar->header(0)->toolTip(), QStringLiteral("User profiles"));
        QCOMPARE(bar->header(1)->toolTip(), QStringLiteral("Input form"));
        QCOMPARE(bar->header(2)->toolTip(), QStringLiteral("Statistics"));
        QCOMPARE(bar->list(1)->toolTip(), QStringLiteral("data Input "));
        QVERIFY(bar->header(1)->isChecked() && bar->header(1)->font().bold());
        QVERIFY(!bar->header(0)->isChecked() && !bar->header(0)->font().bold());

        // At start: headers at 0 and 35, the list from 70 to 246, "Statistics" at 246.
        QCOMPARE(bar->header(0)->geometry(), QRect(0, 0, 105, 35));
        QCOMPARE(bar->header(1)->geometry(), QRect(0, 35, 105, 35));
        QCOMPARE(bar->list(1)->geometry(), QRect(0, 70, 105, 176));
        QCOMPARE(bar->header(2)->geometry(), QRect(0, 246, 105, 35));

        // Entries and their images, in the order of the bar.
        QCOMPARE(w.entryImages().size(), 6);
        for (const QPixmap& image : w.entryImages())
            QCOMPARE(image.size(), QSize(16, 16));
        const struct { NavigationList* list; int index; const char* text; int image; } entries[] = {
            {bar->list(0), 0, "Users", 4},
            {bar->list(1), 0, "Input", 4},
            {bar->list(1), 1, "View Records", 3},
            {bar->list(1), 2, "Calories Calculator", 2},
            {bar->list(2), 0, "Graphics", 0},
            {bar->list(2), 1, "Trend", 5},
        };
        for (const auto& e : entries) {
            QCOMPARE(e.list->entryText(e.index), QString::fromLatin1(e.text));
            QCOMPARE(e.list->entryImage(e.index), e.image);
        }
    }

    void headerOpensPageWithAnimation()
    {
        MainWindow w(folder->stores(), false);
        NavigationBar* bar = part<NavigationBar>(w);
        QTest::mouseClick(bar->header(2), Qt::LeftButton);
        QCOMPARE(bar->activePage(), 2);
        QVERIFY(bar->isAnimating());
        QVERIFY(bar->header(2)->isChecked() && !bar->header(1)->isChecked());
        bar->finishAnimation();
        QCOMPARE(bar->header(1)->geometry().top(), 35);
        QCOMPARE(bar->header(2)->geometry().top(), 70);
        QCOMPARE(bar->list(2)->geometry(), QRect(0, 105, 105, 176));
        QVERIFY(!bar->list(1)->isVisibleTo(bar));

        bar->setActivePage(0, false);
        QCOMPARE(bar->header(0)->geometry().top(), 0);
        QCOMPARE(bar->header(1)->geometry().top(), 211);
        QCOMPARE(bar->header(2)->geometry().top(), 246);
        QCOMPARE(bar->list(0)->geometry(), QRect(0, 35, 105, 176));
        // A header only opens its page; the shown frame stays.
        QCOMPARE(shownFrame(w), static_cast<QWidget*>(part<DailyInputFrame>(w)));
    }

    void entriesShowTheirFrames_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("frameClass");
        QTest::newRow("Users") << 0 << 0 << "ProfilesFrame";
        QTest::newRow("Input") << 1 << 0 << "DailyInputFrame";
        QTest::newRow("View Records") << 1 << 1 << "RecordsFrame";
        QTest::newRow("Calories Calculator") << 1 << 2 << "CaloriesFrame";
        QTest::newRow("Graphics") << 2 << 0 << "StatisticsFrame";
        QTest::newRow("Trend") << 2 << 1 << "TrendFrame";
    }
    void entriesShowTheirFrames()
    {
        QFETCH(int, page);
        QFETCH(int, entry);
        QFETCH(QString, frameClass);
        MainWindow w(folder->stores(), false);
        w.show();
        part<NavigationBar>(w)->setActivePage(page, false);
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
        w.showRecords();
        w.showProfiles();
        auto* daily = part<DailyInputFrame>(w);
        auto* view = part<RecordsFrame>(w);
        auto* users = part<ProfilesFrame>(w);
        QVERIFY(daily && view && users);
        QCOMPARE(w.currentFrame(), static_cast<QWidget*>(users));
        QCOMPARE(w.frame(MainWindow::Page::Records), static_cast<QWidget*>(view));
        w.showPage(MainWindow::Page::Input);
        QCOMPARE(shownFrame(w), static_cast<QWidget*>(daily));
        QCOMPARE(w.frame(MainWindow::Page::Users), static_cast<QWidget*>(users));

        QVERIFY(!part<CaloriesFrame>(w));
        QWidget* calculator = w.frame(MainWindow::Page::Calculator);
        QCOMPARE(w.frame(MainWindow::Page::Calculator), calculator);
        QCOMPARE(shownFrame(w), static_cast<QWidget*>(daily)); // made, not shown
    }

    void inputTwiceKeepsTypedTexts()
    {
        writeUsers(*folder);
        MainWindow w(folder->stores(), false);
        DailyInputFrame* daily = part<DailyInputFrame>(w);
        daily->heightBox->setEditText(QStringLiteral("181"));
        daily->caloriesBox->setEditText(QStringLiteral("2100"));
        w.showRecords();
        folder->stores().currentUser.setName(QStringLiteral("anna berg"));
        w.showDailyInput();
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
            w.showDailyInput();
            box = part<DailyInputFrame>(w)->userBox;
        } else if (frame == 1) {
            w.showRecords();
            box = part<RecordsFrame>(w)->userBox;
        } else {
            w.showStatistics();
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
        w.showProfiles();
        w.showRecords();
        w.showStatistics();
        w.showAbout();
        w.showCalculator();
        RecordingDialogs dialogs;
        part<CaloriesFrame>(w)->addNewTitle(); // the food dialog comes to exist
        w.showDailyInput();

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
        QDirIterator it(QStringLiteral(":/skin"));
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
        QDirIterator all(QStringLiteral(":/skin"));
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

private:
    TempProgramFolder* folder = nullptr;
    RecordingMessages* messages = nullptr;
};

QTEST_MAIN(TestMainWindow)
#include "tst_MainWindow.moc"
