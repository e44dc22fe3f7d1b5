// The main window and its tray icon: "To tray", a close request from outside, the way back by a
// click on the icon or by another start, and Close.

#include "app/MainWindow.h"
#include "ui/ImageButton.h"

#include "RecordingMessages.h"
#include "TempProgramFolder.h"

#include <QSystemTrayIcon>
#include <QTest>

namespace {

// Without a display server there is no notification area; the window is told whether it has one.
class Window : public MainWindow {
public:
    Window(Stores& stores, bool trayAvailable)
        : MainWindow(stores, false)
        , m_trayAvailable(trayAvailable)
    {
    }

protected:
    bool trayAvailable() const override { return m_trayAvailable; }

private:
    bool m_trayAvailable;
};

void showAndWait(QWidget& window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

// The window's icon in the notification area.
QSystemTrayIcon* trayIcon(const MainWindow& w)
{
    return w.findChild<QSystemTrayIcon*>();
}

void click(QSystemTrayIcon* icon, QSystemTrayIcon::ActivationReason reason = QSystemTrayIcon::Trigger)
{
    emit icon->activated(reason);
}

} // namespace

class TestTray : public QObject {
    Q_OBJECT

private slots:
    void init() { messages = new RecordingMessages; }
    void cleanup() { delete messages; }

    void leavingTheDesktop_data()
    {
        QTest::addColumn<bool>("trayAvailable");
        QTest::addColumn<bool>("byCloseRequest");
        QTest::newRow("To tray") << true << false;
        QTest::newRow("To tray, no notification area") << false << false;
        QTest::newRow("close request") << true << true;
        QTest::newRow("close request, no notification area") << false << true;
    }
    // Leaving by "To tray" or by the window manager's close never leaves an invisible program:
    // the window goes behind the icon, or is minimised where there is no notification area.
    void leavingTheDesktop()
    {
        QFETCH(bool, trayAvailable);
        QFETCH(bool, byCloseRequest);
        TempProgramFolder folder;
        Window w(folder.stores(), trayAvailable);
        showAndWait(w);
        QVERIFY(!trayIcon(w)->isVisible()); // only while the window is hidden

        if (byCloseRequest)
            QVERIFY(!w.close()); // refused: the program goes on
        else
            QTest::mouseClick(w.findChild<QWidget*>(QStringLiteral("trayButton")), Qt::LeftButton);

        if (trayAvailable) {
            QVERIFY(w.isHidden());
            QVERIFY(trayIcon(w)->isVisible());
            QCOMPARE(trayIcon(w)->toolTip(), QStringLiteral("Zelvora"));
        } else {
            QVERIFY(w.isVisible());
            QVERIFY(w.isMinimized());
            QVERIFY(!trayIcon(w)->isVisible());
        }
        QVERIFY(messages->boxes.isEmpty());
    }

    void backFromTheTray_data()
    {
        QTest::addColumn<bool>("byClick");
        QTest::addColumn<int>("minimisedBefore"); // 0 never, 1 minimised and restored, 2 still minimised
        QTest::newRow("click") << true << 0;
        QTest::newRow("click, minimised and restored before") << true << 1;
        QTest::newRow("click, sent to the tray while minimised") << true << 2;
        QTest::newRow("another start") << false << 0;
        QTest::newRow("another start, sent to the tray while minimised") << false << 2;
    }
    // The window comes back normal (never minimised), in front and active, and the icon goes.
    void backFromTheTray()
    {
        QFETCH(bool, byClick);
        QFETCH(int, minimisedBefore);
        TempProgramFolder folder;
        Window w(folder.stores(), true);
        showAndWait(w);
        if (minimisedBefore > 0)
            w.minimizeWindow();
        if (minimisedBefore == 1)
            w.setWindowState(w.windowState() & ~Qt::WindowMinimized);
        w.hideToTray();
        QVERIFY(w.isHidden());
        const WId hiddenWindow = w.winId();

        if (byClick)
            click(trayIcon(w));
        else
            w.present();
        QTRY_VERIFY(w.isVisible());
        QVERIFY(!w.isMinimized());
        QTRY_VERIFY(w.isActiveWindow());
        QVERIFY(!trayIcon(w)->isVisible());
        // Shown on a new native window: the old one may still carry the X11 hint to start
        // iconic from the program's own minimising.
        QVERIFY(w.winId() != hiddenWindow);
    }

    // Only the click of the icon's own button: a right or middle click or the second press of a
    // double click leaves the window where it is.
    void onlyAClickBringsTheWindowBack()
    {
        TempProgramFolder folder;
        Window w(folder.stores(), true);
        showAndWait(w);
        w.hideToTray();
        for (const auto reason : {QSystemTrayIcon::Context, QSystemTrayIcon::MiddleClick, QSystemTrayIcon::DoubleClick})
            click(trayIcon(w), reason);
        QTest::qWait(20);
        QVERIFY(w.isHidden());
        QVERIFY(trayIcon(w)->isVisible());

        click(trayIcon(w));
        QTRY_VERIFY(w.isVisible());
        QVERIFY(!trayIcon(w)->isVisible());
        // Shown, a click that is still queued or another start changes nothing.
        w.present();
        QVERIFY(w.isVisible());
        QVERIFY(!trayIcon(w)->isVisible());
    }

    // Close removes the icon and lets the window close, which a close request from outside
    // cannot: quitting closes every window.
    void closeRemovesTheIconAndEnds()
    {
        TempProgramFolder folder;
        Window w(folder.stores(), true);
        showAndWait(w);
        w.hideToTray();
        QVERIFY(trayIcon(w)->isVisible());
        w.closeProgram();
        QVERIFY(!trayIcon(w)->isVisible());
        w.show();
        QVERIFY(w.close());
        QVERIFY(w.isHidden());
        QVERIFY(!trayIcon(w)->isVisible());
    }

private:
    RecordingMessages* messages = nullptr;
};

QTEST_MAIN(TestTray)
#include "tst_tray.moc"
