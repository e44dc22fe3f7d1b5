/*
 * Tests TrayIcon against a shell that records its calls, and once against QtTrayShell with a real
 * QSystemTrayIcon. Changes travel from the icon to the shell as add, modify and delete messages,
 * with flags naming the parts that are sent; presses travel back with the id of the icon they
 * belong to. A single click is held back for the double-click time, so tests wait for it instead
 * of reading the counter at once. The shell is declared before the icon in each test, because a
 * shown icon still sends its delete message when it is destroyed.
 */
#include "RecordingTrayShell.h"

#include "app/QtTrayShell.h"
#include "app/TrayIcon.h"

#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

#include <memory>

using Msg = TrayShell::Message;

class TestTrayIcon : public QObject {
    Q_OBJECT

    // An icon shown through a fresh recording shell, with counters on both click events.
    struct Fixture {
        // Has to stay above the icon: members are destroyed in reverse order, and the icon uses
        // the shell until its end.
        RecordingTrayShell shell;
        std::unique_ptr<TrayIcon> icon;
        int clicks = 0;
        int doubleClicks = 0;

        // The handlers capture this, so a fixture must stay where it was built. They are set
        // before the icon is shown, and showing it makes the first recorded call.
        explicit Fixture(bool withDoubleClickHandler = true)
            : icon(std::make_unique<TrayIcon>(nullptr, &shell))
        {
            icon->OnClick = [this](TrayIcon* sender) {
                // A failed check returns from the handler only, so a wrong sender also leaves the
                // click uncounted.
                QVERIFY(sender == icon.get());
                ++clicks;
            };
            if (withDoubleClickHandler)
                icon->OnDblClick = [this](TrayIcon*) { ++doubleClicks; };
            icon->setIconVisible(true);
        }
        // The first call is the add made by the constructor; its id is the one to press with.
        quintptr id() const { return shell.calls.first().data.id; }
    };

private slots:
    void initTestCase()
    {
        // Short, so the tests that let the click timer run stay quick.
        QApplication::setDoubleClickInterval(40);
    }

    void hintChangesReachTheShellOnlyWhenShownAndDifferent()
    {
        RecordingTrayShell shell;
        TrayIcon icon(nullptr, &shell);
        icon.setHint(QStringLiteral("Zelvora"));
        QCOMPARE(shell.calls.size(), 0); // not shown: stored for the next add

        icon.setIconVisible(true);
        QCOMPARE(shell.calls.size(), 1);
        QCOMPARE(shell.calls.last().data.tip, QStringLiteral("Zelvora"));

        icon.setHint(QStringLiteral("Zelvora"));
        QCOMPARE(shell.calls.size(), 1); // the same text sends nothing

        icon.setHint(QStringLiteral("zelvora")); // letter case counts
        QCOMPARE(shell.calls.size(), 2);
        QCOMPARE(shell.calls.last().message, Msg::Modify);
        // A modify message names only the part that changed, here the tip and not the icon.
        QCOMPARE(shell.calls.last().data.flags, TrayShell::Flags(TrayShell::TipFlag));
        QCOMPARE(shell.calls.last().data.tip, QStringLiteral("zelvora"));
    }

    void visibilityAddsAndDeletesOnce()
    {
        RecordingTrayShell shell;
        TrayIcon icon(nullptr, &shell);
        // Hiding an icon that was never shown must not send a delete.
        icon.setIconVisible(false);
        QCOMPARE(shell.calls.size(), 0);

        icon.setIconVisible(true);
        icon.setIconVisible(true);
        QCOMPARE(shell.count(Msg::Add), 1);
        // An add has to carry everything, since the shell knows nothing of the icon yet.
        const TrayShell::Flags all = TrayShell::MessageFlag | TrayShell::IconFlag | TrayShell::TipFlag;
        QCOMPARE(shell.calls.last().data.flags, all);

        icon.setIconVisible(false);
        icon.setIconVisible(false);
        QCOMPARE(shell.count(Msg::Delete), 1);
        // The delete must name the id used for the add, or the shell could not tell which icon to
        // remove.
        QCOMPARE(shell.calls.last().data.id, shell.calls.first().data.id);
    }

    void tipIsCutTo63Characters_data()
    {
        // The rows sit on both sides of the limit: 63 characters pass whole, 64 lose one.
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("sent");
        QTest::newRow("empty") << 0 << 0;
        QTest::newRow("63") << 63 << 63;
        QTest::newRow("64") << 64 << 63;
        QTest::newRow("200") << 200 << 63;
    }
    void tipIsCutTo63Characters()
    {
        QFETCH(int, length);
        QFETCH(int, sent);
        RecordingTrayShell shell;
        TrayIcon icon(nullptr, &shell);
        const QString hint(length, QLatin1Char('h'));
        icon.setHint(hint);
        icon.setIconVisible(true);
        QCOMPARE(shell.calls.last().data.tip.size(), sent);
        QCOMPARE(icon.Hint(), hint); // the component keeps the whole text
    }

    void emptyIconShowsTheFallbackAndANewIconIsPassedOn()
    {
        RecordingTrayShell shell;
        TrayIcon icon(nullptr, &shell);
        icon.setIconVisible(true);
        QVERIFY(!icon.fallbackIcon().isNull());
        // Copies of a QIcon share their cache key while separately built icons differ, so equal
        // keys prove that this very icon was sent and not just a similar one.
        QCOMPARE(shell.calls.last().data.icon.cacheKey(), icon.fallbackIcon().cacheKey());

        QPixmap red(16, 16);
        red.fill(Qt::red);
        const QIcon own(red);
        icon.setIcon(own);
        QCOMPARE(shell.calls.last().message, Msg::Modify);
        QCOMPARE(shell.calls.last().data.flags, TrayShell::Flags(TrayShell::IconFlag));
        QCOMPARE(shell.calls.last().data.icon.cacheKey(), own.cacheKey());
    }

    void singleClickIsRaisedAfterTheDoubleClickTime()
    {
        Fixture f;
        QCOMPARE(f.icon->clickInterval(), 40);
        f.shell.pressButton(f.id());
        f.shell.pressButton(f.id()); // a second press while waiting starts nothing new
        QCOMPARE(f.clicks, 0);       // held back until the timer runs out
        QTRY_COMPARE(f.clicks, 1);
        // Waits three intervals, 120 ms at the 40 set above, so a second click raised late by the
        // second press would be counted by now.
        QTest::qWait(3 * f.icon->clickInterval());
        QCOMPARE(f.clicks, 1);
    }

    void doubleClickSuppressesTheClick_data()
    {
        QTest::addColumn<bool>("withHandler");
        QTest::newRow("with a double-click handler") << true;
        QTest::newRow("without one") << false;
    }
    // The first press starts the timer, and the double press sets the suppression before it runs
    // out. When it does, it clears the suppression and raises no click. This holds without a
    // handler too: the click is swallowed, not delivered in place of the double click.
    void doubleClickSuppressesTheClick()
    {
        QFETCH(bool, withHandler);
        Fixture f(withHandler);
        f.shell.pressButton(f.id());
        f.shell.pressDouble(f.id());
        QCOMPARE(f.doubleClicks, withHandler ? 1 : 0); // at once
        QVERIFY(f.icon->SuppressClick());
        QTRY_VERIFY(!f.icon->SuppressClick()); // the timer ran out and cleared it
        // Only meaningful after the wait above; earlier the click might merely be pending.
        QCOMPARE(f.clicks, 0);

        // The next single click is raised again.
        f.shell.pressButton(f.id());
        QTRY_COMPARE(f.clicks, 1);
    }

    void iconsSharingTheShellAreToldApart()
    {
        Fixture a;
        // Both icons hear the same shell, so each has to compare the id of a press with its own.
        auto other = std::make_unique<TrayIcon>(nullptr, &a.shell);
        int otherClicks = 0;
        other->OnClick = [&](TrayIcon*) { ++otherClicks; };
        other->setIconVisible(true);
        // The last call is the add of the second icon, and the press below uses its id.
        QVERIFY(a.shell.calls.last().data.id != a.id());

        a.shell.pressButton(a.shell.calls.last().data.id);
        QTRY_COMPARE(otherClicks, 1);
        QCOMPARE(a.clicks, 0);
    }

    void rightClickPopsUpTheMenuUntilItIsDestroyed()
    {
        Fixture f;
        f.shell.pressRight(f.id()); // no menu: nothing

        auto* menu = new QMenu;
        menu->addAction(QStringLiteral("Restore"));
        f.icon->setPopupMenu(menu);
        f.shell.pressRight(f.id());
        // Checked straight after the press, so the menu has to open without blocking until it is
        // closed.
        QVERIFY(menu->isVisible());
        menu->hide();

        // The menu belongs to the test, not to the icon, which has to notice that it is gone and
        // return null.
        delete menu;
        QCOMPARE(f.icon->PopupMenu(), nullptr);
        f.shell.pressRight(f.id()); // must not touch the destroyed menu
        QCOMPARE(f.clicks, 0);
    }

    void destroyingAShownIconRemovesIt_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("shown") << true;
        QTest::newRow("not shown") << false;
    }
    void destroyingAShownIconRemovesIt()
    {
        QFETCH(bool, shown);
        RecordingTrayShell shell;
        auto* icon = new TrayIcon(nullptr, &shell);
        icon->setIconVisible(shown);
        delete icon;
        // An icon that is not shown has nothing to remove, so it sends no delete.
        QCOMPARE(shell.count(Msg::Delete), shown ? 1 : 0);
    }

    void hideTaskChangesTheOwnersTaskbarEntryOnce()
    {
        RecordingTrayShell shell;
        QWidget window;
        TrayIcon* icon = new TrayIcon(&window, &shell);
        // False is the starting value, so setting it changes nothing and must not reach the shell;
        // the repeated true below is dropped in the same way.
        icon->setHideTask(false);
        QVERIFY(shell.taskbarChanges.isEmpty());
        icon->setHideTask(true);
        icon->setHideTask(true);
        QCOMPARE(shell.taskbarChanges.size(), 1);
        QCOMPARE(shell.taskbarChanges.first().first.data(), &window);
        QCOMPARE(shell.taskbarChanges.first().second, true);
    }

    void desktopShellFollowsTheIconAndMapsItsActivations()
    {
        QtTrayShell shell;
        TrayIcon icon(nullptr, &shell);
        icon.setHint(QStringLiteral("Zelvora"));
        icon.setIconVisible(true);
        // The desktop icon is a child of the shell and is looked up after showing; hiding destroys
        // it again, as the end of the test checks.
        QSystemTrayIcon* tray = shell.findChild<QSystemTrayIcon*>();
        QVERIFY(tray);
        QCOMPARE(tray->toolTip(), QStringLiteral("Zelvora"));
        QVERIFY(!tray->icon().isNull()); // the fallback
        icon.setHint(QStringLiteral("Zelvora, in the tray"));
        QCOMPARE(tray->toolTip(), QStringLiteral("Zelvora, in the tray"));

        int clicks = 0;
        icon.OnClick = [&](TrayIcon*) { ++clicks; };
        QSignalSpy downs(&shell, &TrayShell::buttonDown);
        QSignalSpy doubles(&shell, &TrayShell::doubleClick);
        QSignalSpy rights(&shell, &TrayShell::rightClick);
        // Trigger, DoubleClick and Context map to one signal each and MiddleClick to none, so four
        // activations leave every spy at one. The first two together form a double click, which
        // must suppress the single one.
        emit tray->activated(QSystemTrayIcon::Trigger);
        emit tray->activated(QSystemTrayIcon::DoubleClick);
        emit tray->activated(QSystemTrayIcon::Context);
        emit tray->activated(QSystemTrayIcon::MiddleClick);
        QCOMPARE(downs.size(), 1);
        QCOMPARE(doubles.size(), 1);
        QCOMPARE(rights.size(), 1);
        QTRY_VERIFY(!icon.SuppressClick());
        QCOMPARE(clicks, 0); // the double click took the click

        // QPointer turns null when its object is destroyed, so the end of the tray icon can be
        // seen without touching it. The check waits, as the deletion may come later from the event
        // loop.
        QPointer<QSystemTrayIcon> gone(tray);
        icon.setIconVisible(false);
        QTRY_VERIFY(gone.isNull());
    }
};

QTEST_MAIN(TestTrayIcon)
#include "tst_trayicon.moc"
