#include "app/JpegImage.h"
#include "app/MainWindow.h"
#include "app/SplashScreen.h"
#include "app/ZelvoraApplication.h"
#include "store/FileError.h"
#include "store/ProgramFolder.h"
#include "store/Settings.h"
#include "ui/HoverButton.h"

#include "RecordingMessages.h"
#include "TempProgramFolder.h"

#include <QLabel>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

namespace {
QString applicationDataFolder; // the one of the ZelvoraApplication under test
} // namespace

class TestZelvoraApplication : public QObject {
    Q_OBJECT

private slots:
    // A file error that a handler lets through is shown with its text; the program goes on.
    void handlerErrorIsShownAndProgramGoesOn_data()
    {
        QTest::addColumn<bool>("fileError");
        QTest::addColumn<QString>("text");
        QTest::newRow("file error") << true << "Disk full";
        QTest::newRow("other error") << false << "bad allocation";
    }
    void handlerErrorIsShownAndProgramGoesOn()
    {
        QFETCH(bool, fileError);
        QFETCH(QString, text);
        RecordingMessages messages;
        QWidget host;
        host.resize(200, 60);
        int clicks = 0;
        HoverButton* button = HoverButton::create(&host, QStringLiteral("okButton"), QRect(10, 10, 57, 20),
                                                QStringLiteral("Ok"), QString());
        QObject::connect(button, &QAbstractButton::clicked, [&] {
            ++clicks;
            if (fileError)
                throw FileError(text);
            throw std::runtime_error(text.toStdString());
        });
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(clicks, 1);
        QCOMPARE(messages.boxes.size(), 1);
        QCOMPARE(messages.boxes[0].kind, RecordingMessages::Kind::Error);
        QCOMPARE(messages.boxes[0].text, text);
        // Still answering events.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(clicks, 2);
    }

    // The user box's writes reach the file once typing pauses, and not before; a write that fails
    // then is shown like any other file error.
    void settingsReachTheFileWhenTypingPauses()
    {
        TempProgramFolder folder;
        RecordingMessages messages;
        Settings& settings = folder.stores().settings;
        const SettingsSaver saver(settings);
        const QString ini = folder.file(QStringLiteral("zelvora.ini"));
        for (const char* typed : {"A", "An", "Ann Lee"})
            settings.writeCurrentUser(QString::fromLatin1(typed));
        QVERIFY(!QFileInfo::exists(ini));
        QTRY_COMPARE_WITH_TIMEOUT(folder.read(QStringLiteral("zelvora.ini")),
                                  QByteArray("[Options]\r\nCurrentUser=Ann Lee\r\n"), 5000);
        QVERIFY(messages.boxes.isEmpty());

        QVERIFY(QFile::remove(ini));
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("zelvora.ini")));
        settings.writeCurrentUser(QStringLiteral("Bob Roe"));
        QTRY_COMPARE_WITH_TIMEOUT(messages.boxes.size(), 1, 5000);
        QCOMPARE(messages.boxes[0].kind, RecordingMessages::Kind::Error);
        QCOMPARE(messages.boxes[0].text, QStringLiteral("Unable to read %1: it is not a plain file").arg(ini));
        // Kept for the next try, at the latest when the program closes.
        QVERIFY(!settings.isEmpty());
        QVERIFY(QDir(folder.path()).rmdir(QStringLiteral("zelvora.ini")));
        QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
        QCOMPARE(folder.read(QStringLiteral("zelvora.ini")), QByteArray("[Options]\r\nCurrentUser=Bob Roe\r\n"));
    }

    // Nothing typed is lost at the end of the run, however soon after typing it comes.
    void settingsReachTheFileAtQuit()
    {
        TempProgramFolder folder;
        RecordingMessages messages;
        Settings& settings = folder.stores().settings;
        const SettingsSaver saver(settings);
        settings.writeCurrentUser(QStringLiteral("Ann Lee"));
        QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
        QCOMPARE(folder.read(QStringLiteral("zelvora.ini")), QByteArray("[Options]\r\nCurrentUser=Ann Lee\r\n"));
        QVERIFY(messages.boxes.isEmpty());
    }

    void closingWindowsNeverEndsTheProgram() { QVERIFY(!QApplication::quitOnLastWindowClosed()); }

    // The application, the main window and the tray icon show Zelvora's picture, not a generic one;
    // one small picture, as every window made, each drop-down's too, hands it to the window system.
    void zelvoraIconEverywhere()
    {
        const QIcon app = QApplication::windowIcon();
        QVERIFY(!app.isNull());
        QCOMPARE(app.availableSizes(), QList<QSize>{QSize(48, 48)});
        const QImage picture = QImage(QStringLiteral(":/skin/app-icon-48.png")).convertToFormat(QImage::Format_ARGB32);
        const auto image48 = [](const QIcon& icon) {
            return icon.pixmap(QSize(48, 48)).toImage().convertToFormat(QImage::Format_ARGB32);
        };
        QCOMPARE(image48(app), picture);

        TempProgramFolder folder;
        MainWindow w(folder.stores(), false);
        QCOMPARE(image48(w.windowIcon()), picture);
        QCOMPARE(image48(w.findChild<QSystemTrayIcon*>()->icon()), picture);
    }

    // The application's own settings reach its data folder once typing pauses.
    void applicationSavesItsOwnSettings()
    {
        auto* app = static_cast<ZelvoraApplication*>(qApp);
        app->stores().settings.writeCurrentUser(QStringLiteral("Ann Lee"));
        QFile ini(applicationDataFolder + QStringLiteral("zelvora.ini"));
        QTRY_VERIFY_WITH_TIMEOUT(ini.exists(), 5000);
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QCOMPARE(ini.readAll(), QByteArray("[Options]\r\nCurrentUser=Ann Lee\r\n"));
    }

    void splashPictureDecodes()
    {
        const QImage image = JpegImage::load(QStringLiteral(":/skin/splash.jpg"));
        QCOMPARE(image.size(), QSize(396, 246));
        QVERIFY(JpegImage::decode(QByteArray("not a picture")).isNull());
        QVERIFY(JpegImage::decode(QByteArray()).isNull());
        // A cut-off file fails cleanly or decodes partly, but never ends the process.
        QFile f(QStringLiteral(":/skin/splash.jpg"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        JpegImage::decode(f.readAll().left(200));
    }

    void splashClosesOnFirstTick()
    {
        SplashScreen splash;
        QCOMPARE(splash.size(), QSize(396, 246));
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(splash.findChild<QLabel*>()->geometry(), QRect(0, 0, 396, 246));
        splash.show();
        // Closed by its own one-second timer, without a click.
        QTRY_VERIFY_WITH_TIMEOUT(!splash.isVisible(), 5000);
    }
};

int main(int argc, char** argv)
{
    // The application's own stores work in a folder of the test's, never in the program's.
    const QTemporaryDir folder;
    applicationDataFolder = folder.path() + QLatin1Char('/');
    ProgramFolder::setPath(applicationDataFolder);
    ZelvoraApplication app(argc, argv);
    ProgramFolder::setPath(QString());
    TestZelvoraApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ZelvoraApplication.moc"
