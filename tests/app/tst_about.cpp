/*
 * Tests the about page, the help command and the two ways out to the desktop, a file and a web
 * address. Most tests go through HelpAbout or AboutFrame with a RecordingDesktopServices alive,
 * which lists each request and lets the test decide how the opener ends. Two tests build
 * QtDesktopServices themselves with the path of an opener, so a real process is started or fails
 * to start. The recorders have to exist before the action under test, and files have to be written
 * before the code looks for them in the folder that ProgramFolder names.
 */
#include "RecordingDesktopServices.h"
#include "RecordingMessages.h"
#include "LayoutCheck.h"
#include "TempProgramFolder.h"

#include "app/AboutFrame.h"
#include "app/HelpAbout.h"
#include "app/MovieLayer.h"
#include "app/QtDesktopServices.h"
#include "store/ProgramFolder.h"
#include "ui/HoverButton.h"
#include "Version.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QUrl>

namespace {

// Two 4x4 frames (navy, white), ten seconds each, looping: a movie that keeps running while a
// test looks at it.
const unsigned char kTwoFrameGif[] = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x04, 0x00, 0x04, 0x00, 0xf0, 0x00, 0x00, 0x00, 0x00, 0x80,
    0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x21, 0xff, 0x0b, 0x4e, 0x45,
    0x54, 0x53, 0x43, 0x41, 0x50, 0x45, 0x32, 0x2e, 0x30, 0x03, 0x01, 0x00, 0x00, 0x00, 0x2c, 0x00,
    0x00, 0x00, 0x00, 0x04, 0x00, 0x04, 0x00, 0x00, 0x02, 0x04, 0x84, 0x8f, 0x09, 0x05, 0x00, 0x21,
    0xf9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x04, 0x00,
    0x80, 0xff, 0xff, 0xff, 0x00, 0x00, 0x00, 0x02, 0x04, 0x84, 0x8f, 0x09, 0x05, 0x00, 0x3b};

// Makes the parent folders first, since QFile::open creates a file but no folder. The file is
// closed and flushed when f goes out of scope, so the caller can read or run it at once. A failing
// QVERIFY returns from this helper only: the test counts as failed, yet its next lines still run.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Compares colour alone: the alpha bits are set on each pixel before the comparison, as qRgb(0, 0,
// 128) is the opaque 0xff000080. An image without pixels counts as navy.
bool allNavy(const QImage& image)
{
    const QRgb navy = qRgb(0, 0, 128);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) | 0xff000000) != navy)
                return false;
    return true;
}

} // namespace

// Each test makes its own folder, recorders and frame as locals, so nothing carries over. Where
// there is a folder it is declared first and thus destroyed last, after the objects that work in
// it.
class TestAbout : public QObject {
    Q_OBJECT

private slots:
    // With no manual the opener is never started, so viewerFound has no effect in the first row.
    void helpFailureIsReportedOnceTheOpenerEnds_data()
    {
        QTest::addColumn<bool>("manualPresent");
        QTest::addColumn<bool>("viewerFound");
        QTest::addColumn<bool>("reported");
        QTest::newRow("no manual") << false << true << true;
        QTest::newRow("no viewer") << true << false << true;
        QTest::newRow("viewer found") << true << true << false;
    }
    void helpFailureIsReportedOnceTheOpenerEnds()
    {
        QFETCH(bool, manualPresent);
        QFETCH(bool, viewerFound);
        QFETCH(bool, reported);
        TempProgramFolder folder;
        RecordingMessages messages;
        RecordingDesktopServices desktop;
        if (manualPresent)
            writeFile(folder.file(QStringLiteral("help/zelvora.html")), "<html></html>");

        HelpAbout::showHelp();

        QCOMPARE(desktop.files.size(), manualPresent ? 1 : 0);
        // A missing manual is reported by the time showHelp returns. With a manual the outcome
        // rests on the opener, whose end the test supplies: finishLastOpener(false) must bring the
        // message, finishLastOpener(true) must not.
        if (manualPresent) {
            QVERIFY(messages.boxes.isEmpty()); // the opener is still running: nothing known yet
            desktop.finishLastOpener(viewerFound);
        }
        QCOMPARE(messages.texts(), reported ? QStringList{QStringLiteral("Can't open help file.")} : QStringList());
        if (reported)
            QCOMPARE(messages.boxes.first().kind, RecordingMessages::Kind::Information);
    }

    void theDesktopOpenerIsWatchedWithoutBlocking_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("failed");
        QTest::newRow("viewer found") << "exit 0" << false;
        QTest::newRow("no viewer: exit status 3") << "exit 3" << true;
        // The shell kills itself here, so the process ends by a signal and not with an exit
        // status; that must count as a failure too.
        QTest::newRow("opener killed") << "kill -9 $$" << true;
    }
    // The real opener: started with the file as its one argument, its end awaited through the
    // event loop, and a failing end reported once.
    void theDesktopOpenerIsWatchedWithoutBlocking()
    {
        QFETCH(QString, script);
        QFETCH(bool, failed);
        TempProgramFolder folder;
        const QString opener = folder.file(QStringLiteral("opener"));
        const QString seen = folder.file(QStringLiteral("seen"));
        // The script writes its argument count and first argument to the file "seen", rests 0.2
        // seconds so that it outlives the call to openFile, then ends as the row says.
        writeFile(opener, QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '%1'\nsleep 0.2\n%2\n")
                              .arg(seen, script)
                              .toUtf8());
        // A file written through QFile isn't executable, and without this bit the opener couldn't
        // be started.
        QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Blanks, a semicolon, $(x) and & would be split or expanded if the name ever passed
        // through a shell.
        const QString manual = folder.file(QStringLiteral("my help; $(x) & co.html"));
        writeFile(manual, "<html></html>");

        QtDesktopServices desktop(opener);
        int failures = 0;
        QElapsedTimer clock;
        clock.start();
        desktop.openFile(manual, [&] { ++failures; });
        // The script sleeps 200 ms, so a call that waited for its end would measure more than 150.
        QVERIFY(clock.elapsed() < 150); // not waited for
        QCOMPARE(failures, 0);
        QTRY_COMPARE(QFile(seen).size() > 0, true);
        if (failed)
            QTRY_COMPARE(failures, 1);
        // Longer than the script's rest, so a second report, or a false one after "exit 0", would
        // have been counted by now.
        QTest::qWait(400); // the opener has long ended: still reported at most once
        QCOMPARE(failures, failed ? 1 : 0);
        // "1|" is the argument count: the whole name arrived as one argument, with no character
        // changed.
        QCOMPARE(folder.read(QStringLiteral("seen")), ("1|" + manual).toUtf8());
    }

    void aMissingOpenerIsReported()
    {
        TempProgramFolder folder;
        QtDesktopServices desktop(folder.file(QStringLiteral("no-such-opener")));
        int failures = 0;
        // Qt's own desktop services are tried next; the headless platform has none.
        desktop.openFile(folder.file(QStringLiteral("zelvora.html")), [&] { ++failures; });
        QTRY_COMPARE(failures, 1);
    }

    void helpOpensTheManualAsOneArgument()
    {
        TempProgramFolder folder;
        // A program folder with blanks and shell characters in its name.
        const QString program = folder.file(QStringLiteral("My Programs/Zelvora & co; 'x'/"));
        // Set after TempProgramFolder is made, so that showHelp looks for the manual under this
        // name. The path ends in a slash, as "help/..." is appended to it directly.
        ProgramFolder::setPath(program);
        const QString manual = program + QStringLiteral("help/zelvora.html");
        writeFile(manual, "<html></html>");
        RecordingMessages messages;
        RecordingDesktopServices desktop;

        HelpAbout::showHelp();

        QCOMPARE(desktop.files, QStringList{manual});
        QVERIFY(messages.boxes.isEmpty());
    }

    void theMovieRestsWhileAnotherPageIsShown()
    {
        TempProgramFolder folder;
        writeFile(folder.file(QStringLiteral("help/Images/about.gif")),
                  QByteArray(reinterpret_cast<const char*>(kTwoFrameGif), sizeof kTwoFrameGif));
        QStackedWidget pages;
        auto* other = new QWidget(&pages);
        auto* about = new AboutFrame(&pages);
        pages.addWidget(other);
        // QStackedWidget makes the first widget added its current one, so the about page starts
        // out hidden.
        pages.addWidget(about);
        pages.show();
        auto* movie = about->findChild<MovieLayer*>();

        pages.setCurrentWidget(about);
        about->reloadOnShow();
        QCOMPARE(movie->fileName(), folder.file(QStringLiteral("help/Images/about.gif")));
        QVERIFY(movie->isPlaying());

        // Switching pages is all that happens here: hiding the frame has to stop the movie by
        // itself. The test calls reloadOnShow by hand only for the way back.
        pages.setCurrentWidget(other);
        QVERIFY(!movie->isPlaying());

        pages.setCurrentWidget(about);
        about->reloadOnShow();
        QVERIFY(movie->isPlaying());
    }

    void aBadMovieShowsNothingAndReportsNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("missing") << QByteArray();
        // The text begins with a GIF signature, so looking at the first bytes isn't enough to
        // reject it. Empty bytes in the row above mean that no file is written.
        QTest::newRow("not a picture") << QByteArray("GIF89a this is no picture at all");
    }
    void aBadMovieShowsNothingAndReportsNothing()
    {
        QFETCH(QByteArray, bytes);
        TempProgramFolder folder;
        if (!bytes.isEmpty())
            writeFile(folder.file(QStringLiteral("help/Images/about.gif")), bytes);
        RecordingMessages messages;
        AboutFrame frame;
        frame.show();
        frame.reloadOnShow();
        QCoreApplication::processEvents();

        auto* movie = frame.findChild<MovieLayer*>();
        QVERIFY(!movie->isPlaying());
        // With no frame to draw, the layer must be plain navy from edge to edge.
        QVERIFY(allNavy(movie->grab().toImage()));
        QVERIFY(messages.boxes.isEmpty());
    }

    void theFrameLayout()
    {
        // The movie above, the web button below it at the left; none over another or cut off.
        AboutFrame frame;
        const QList<QWidget*> controls = LayoutCheck::controls(&frame);
        const QStringList faults = LayoutCheck::cutOff(controls) + LayoutCheck::overlaps(controls, &frame);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        auto* web = frame.findChild<HoverButton*>(QStringLiteral("webButton"));
        QVERIFY(web);
        // QRect::bottom() is the last row inside the rectangle, so the button may start right
        // under the movie but not share a row with it.
        QVERIFY(web->geometry().top() > frame.findChild<MovieLayer*>()->geometry().bottom());
        QCOMPARE(web->text(), QStringLiteral("Korvelin"));
    }

    void theDataFolderIsShownBesideTheWebButton()
    {
        TempProgramFolder folder;
        AboutFrame frame;
        auto* label = frame.findChild<QLabel*>(QStringLiteral("dataFolder"));
        QVERIFY(label);
        // The folder's path ends in a slash, which the label and its tool tip leave out.
        const QString shown = folder.path().chopped(1);
        QCOMPARE(label->text(), QStringLiteral("Version " ZELVORA_VERSION " \u00b7 Data: ") + shown);
        QCOMPARE(label->toolTip(), shown);
        QVERIFY(QRect(0, 0, 433, 281).contains(label->geometry()));
        QVERIFY(!label->geometry().intersects(frame.findChild<MovieLayer*>()->geometry()));
        QVERIFY(!label->geometry().intersects(frame.findChild<HoverButton*>()->geometry()));

        // A long folder keeps both of its ends within the label; shown again on the next visit.
        const QString longFolder = QStringLiteral("/home/") + QString(200, QLatin1Char('x')) + QStringLiteral("/zelvora");
        // The frame already exists, so the new path can reach the label only through reloadOnShow.
        // With 200 letters in the middle the text is too wide and is shortened there, while the
        // tool tip keeps the full path.
        ProgramFolder::setPath(longFolder);
        frame.reloadOnShow();
        QVERIFY(label->text().startsWith(QStringLiteral("Version " ZELVORA_VERSION " \u00b7 Data: /home/")));
        QVERIFY(label->text().endsWith(QStringLiteral("/zelvora")));
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
        QCOMPARE(label->toolTip(), longFolder);
    }

    void theWebButtonOpensTheMakersSite()
    {
        RecordingDesktopServices desktop;
        AboutFrame frame;
        frame.show();
        auto* web = frame.findChild<HoverButton*>(QStringLiteral("webButton"));
        QTest::mouseClick(web, Qt::LeftButton, {}, web->rect().center());
        QCOMPARE(desktop.urls, QList<QUrl>{QUrl(AboutFrame::MakerWebAddress)});
        QCOMPARE(desktop.urls.first().scheme(), QStringLiteral("https"));
    }

    void onlyHttpsAddressesAreOpened_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://zelvora.example.org/" << true;
        QTest::newRow("http") << "http://zelvora.example.org/" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        // The scheme is right but the host is empty, so checking the scheme alone would let this
        // one through.
        QTest::newRow("no host") << "https:///etc/passwd" << false;
        QTest::newRow("relative") << "zelvora.example.org" << false;
        QTest::newRow("empty") << "" << false;
    }
    void onlyHttpsAddressesAreOpened()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        RecordingDesktopServices desktop;
        // A refusal shows twice: the call returns false and no request reaches the desktop.
        QCOMPARE(HelpAbout::openWebAddress(address), opened);
        QCOMPARE(desktop.urls.size(), opened ? 1 : 0);
    }
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
