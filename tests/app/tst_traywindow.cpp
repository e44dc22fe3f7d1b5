/*
 * Checks how a window leaves the desktop for the notification area and returns, against a shell
 * that records icon messages instead of showing an icon. A Fixture wires shell, icon and window
 * together; the tests send the window away through TrayWindow::toTray or a close, then read
 * shell.calls. A click needs the id from the first recorded call, so the window has to reach the
 * tray before one can be simulated. The way back runs through OnClick into TrayWindow::trayClick.
 */
#include "RecordingTrayShell.h"

#include "app/TrayIcon.h"
#include "app/TrayWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTest>

using Msg = TrayShell::Message;

namespace {

// A main window that answers a close request from outside as the program's does.
class Window : public QWidget {
public:
    // Null until Fixture sets it and again once the component is deleted; closeEvent passes it on
    // unchecked, so closeRequest has to accept null.
    TrayIcon* tray = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override { TrayWindow::closeRequest(this, tray, event); }
};

struct Fixture {
    explicit Fixture(bool trayAvailable)
        : shell(trayAvailable)
    {
        window.tray = new TrayIcon(&window, &shell);
        // The lambda keeps the address of this Fixture, so a Fixture must stay where it was built,
        // neither copied nor moved.
        window.tray->OnClick = [this](TrayIcon*) { TrayWindow::trayClick(&window, window.tray); };
        window.resize(200, 100);
        window.show();
    }
    // Declared before the window, so it is built first and destroyed last: the icon is handed its
    // address.
    RecordingTrayShell shell;
    Window window;
};

} // namespace

class TestTrayWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setDoubleClickInterval(40); }

    void leavingTheDesktop_data()
    {
        QTest::addColumn<bool>("trayAvailable");
        QTest::addColumn<bool>("byCloseRequest");
        QTest::newRow("To tray") << true << false;
        QTest::newRow("To tray, no notification area") << false << false;
        QTest::newRow("close request") << true << true;
        QTest::newRow("close request, no notification area") << false << true;
    }
    void leavingTheDesktop()
    {
        QFETCH(bool, trayAvailable);
        QFETCH(bool, byCloseRequest);
        Fixture f(trayAvailable);

        if (byCloseRequest)
            QVERIFY(!f.window.close()); // refused: the program goes on
        else
            TrayWindow::toTray(&f.window, f.window.tray);

        QCOMPARE(f.window.tray->Hint(), QStringLiteral("Zelvora"));
        if (trayAvailable) {
            QVERIFY(f.window.isHidden());
            QVERIFY(f.window.tray->IconVisible());
            QCOMPARE(f.shell.count(Msg::Add), 1);
            QCOMPARE(f.shell.calls.last().data.tip, QStringLiteral("Zelvora"));
        } else {
            // Hiding would leave no way back: minimised, and no icon anywhere.
            QVERIFY(f.window.isVisible());
            QVERIFY(f.window.isMinimized());
            QVERIFY(!f.window.tray->IconVisible());
            // Counts messages of every kind, so even a Delete for an icon that was not added would
            // fail here.
            QCOMPARE(f.shell.calls.size(), 0);
        }
    }

    void aSingleClickOnTheIconBringsTheWindowBack()
    {
        Fixture f(true);
        TrayWindow::toTray(&f.window, f.window.tray);
        TrayWindow::toTray(&f.window, f.window.tray); // twice: still one icon
        QCOMPARE(f.shell.count(Msg::Add), 1);

        f.shell.pressButton(f.shell.calls.first().data.id);
        // Polled, since the click may take effect only after the event loop has run.
        QTRY_VERIFY(f.window.isVisible());
        QVERIFY(!f.window.isMinimized());
        QVERIFY(!f.window.tray->IconVisible());
        QCOMPARE(f.shell.count(Msg::Delete), 1);
        QCOMPARE(f.window.tray->Hint(), QStringLiteral("Zelvora")); // never cleared
    }

    void aTrayClickAlwaysShowsTheWindowNormalAndActive_data()
    {
        QTest::addColumn<bool>("restoredBeforeTray");
        QTest::newRow("minimised, restored, then to tray") << true;
        QTest::newRow("sent to tray while minimised") << false;
    }
    void aTrayClickAlwaysShowsTheWindowNormalAndActive()
    {
        QFETCH(bool, restoredBeforeTray);
        Fixture f(true);
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.window.setWindowState(f.window.windowState() | Qt::WindowMinimized);
        if (restoredBeforeTray)
            f.window.setWindowState(f.window.windowState() & ~Qt::WindowMinimized);
        QVERIFY(!f.window.close()); // to the tray, like "To tray"
        QVERIFY(f.window.isHidden());
        // Taken while the window is hidden, so that the comparison at the end shows whether coming
        // back made a new native window.
        const WId hiddenWindow = f.window.winId();

        f.shell.pressButton(f.shell.calls.first().data.id);
        QTRY_VERIFY(f.window.isVisible());
        QVERIFY(!f.window.isMinimized());
        QTRY_VERIFY(f.window.isActiveWindow());
        QVERIFY(!f.window.tray->IconVisible());
        // Shown on a new native window: the old one may still carry the X11 hint to start
        // iconic from the program's own minimising.
        QVERIFY(f.window.winId() != hiddenWindow);
    }

    void closingAfterTheTrayComponentIsGoneEndsNormally()
    {
        // The Close button destroys the component, then ends the program, which closes windows.
        Fixture f(true);
        delete f.window.tray;
        // Without this, closeEvent would hand closeRequest a dangling pointer.
        f.window.tray = nullptr;
        QVERIFY(f.window.close());
        QVERIFY(f.window.isHidden());
        QCOMPARE(f.shell.calls.size(), 0);
    }

    void aDoubleClickOnTheIconDoesNothing()
    {
        Fixture f(true);
        TrayWindow::toTray(&f.window, f.window.tray);
        const quintptr id = f.shell.calls.first().data.id;
        f.shell.pressButton(id);
        f.shell.pressDouble(id);
        // Waits until the click is no longer suppressed; checked earlier, a window still hidden
        // would not prove that the double click did nothing.
        QTRY_VERIFY(!f.window.tray->SuppressClick());
        QVERIFY(f.window.isHidden());
        QVERIFY(f.window.tray->IconVisible());
    }
};

QTEST_MAIN(TestTrayWindow)
#include "tst_traywindow.moc"
