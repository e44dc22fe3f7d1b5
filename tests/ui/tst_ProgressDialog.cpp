// The progress dialog as long work drives it through update(): hidden until the delay has passed,
// "Cancel", Escape and the close button stop the work, and no timer runs in the middle of it.

#include "LayoutCheck.h"

#include "ui/HoverButton.h"
#include "ui/ProgressDialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

class TestProgressDialog : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ProgressDialog::setDelay(500); }
    void appearsOnlyPastTheDelay_data();
    void appearsOnlyPastTheDelay();
    void cancelStopsTheWork_data();
    void cancelStopsTheWork();
    void workThatCannotStop();
    void timersWaitForTheWork();
    void layout();
};

void TestProgressDialog::appearsOnlyPastTheDelay_data()
{
    QTest::addColumn<int>("delay");
    QTest::addColumn<bool>("shown");
    QTest::newRow("quick work") << 24 * 3600 * 1000 << false;
    QTest::newRow("past the delay") << 0 << true;
}

void TestProgressDialog::appearsOnlyPastTheDelay()
{
    QFETCH(int, delay);
    QFETCH(bool, shown);
    ProgressDialog::setDelay(delay);
    QWidget window;
    window.show();
    ProgressDialog progress(QStringLiteral("Exporting records..."), &window);
    QSignalSpy appeared(&progress, &ProgressDialog::appeared);
    for (int done = 0; done <= 4; ++done)
        QVERIFY(progress.update(done, 4));
    QCOMPARE(progress.isVisible(), shown);
    QCOMPARE(appeared.size(), shown ? 1 : 0);
    if (shown) {
        QVERIFY(progress.isModal());
        QCOMPARE(progress.bar->value(), progress.bar->maximum());
        // A whole that isn't known: the bar says only that work goes on.
        QVERIFY(progress.update(10, 0));
        QCOMPARE(progress.bar->maximum(), 0);
    }
}

void TestProgressDialog::cancelStopsTheWork_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "click";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("close button") << "close";
}

void TestProgressDialog::cancelStopsTheWork()
{
    QFETCH(QString, how);
    ProgressDialog::setDelay(0);
    ProgressDialog progress(QStringLiteral("Importing records..."));
    QVERIFY(progress.update(0, 10));
    QVERIFY(progress.isVisible());
    if (how == QLatin1String("click"))
        QTest::mouseClick(progress.cancelButton, Qt::LeftButton);
    else if (how == QLatin1String("escape"))
        QTest::keyClick(&progress, Qt::Key_Escape);
    else
        progress.close();
    QVERIFY(progress.wasCancelled());
    QVERIFY(!progress.update(1, 10));
    QVERIFY(!progress.update(2, 10)); // and stays so
    // Up until the work has undone what it began, saying so.
    QVERIFY(progress.isVisible());
    QCOMPARE(progress.textLabel->text(), QStringLiteral("Cancelling..."));
}

void TestProgressDialog::workThatCannotStop()
{
    ProgressDialog::setDelay(0);
    ProgressDialog progress(QStringLiteral("Checking the rows..."));
    progress.setCancellable(false);
    QVERIFY(progress.update(0, 10));
    QVERIFY(!progress.cancelButton->isVisible());
    QTest::keyClick(&progress, Qt::Key_Escape);
    progress.close();
    QVERIFY(progress.update(1, 10));
}

// A timer's work (the settings saver's write, which takes the data folder's lock) would wait for
// ever on the lock an import holds while it reports its progress: timers wait until it is over.
void TestProgressDialog::timersWaitForTheWork()
{
    ProgressDialog::setDelay(0);
    bool fired = false;
    ProgressDialog progress(QStringLiteral("Importing records..."));
    QTimer::singleShot(1, &progress, [&] { fired = true; }); // a real timer: 0 would be a posted call
    QElapsedTimer due;
    due.start();
    while (due.elapsed() < 30)
        QVERIFY(progress.update(due.elapsed(), 100));
    QVERIFY(progress.isVisible());
    QVERIFY(!fired);
    QTRY_VERIFY(fired); // once the work gives the event loop back
}

void TestProgressDialog::layout()
{
    ProgressDialog::setDelay(0);
    ProgressDialog progress(QStringLiteral("Importing records from Maria Kowalski records.csv..."));
    QVERIFY(progress.update(1, 2));
    QVERIFY(QTest::qWaitForWindowExposed(&progress));
    const QList<QWidget*> controls = LayoutCheck::controls(&progress);
    const QStringList faults = LayoutCheck::cutOff(controls) + LayoutCheck::overlaps(controls, &progress);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY(progress.cancelButton->hasFocus()); // Space or Return on it cancels
}

QTEST_MAIN(TestProgressDialog)
#include "tst_ProgressDialog.moc"
