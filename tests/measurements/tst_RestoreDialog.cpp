// "Restore..." in the records view and its dialog: the snapshots newest first with what each
// holds, a confirmation before anything is put back, the frame showing the restored records, the
// restore's own snapshot listed first as the way back; Return and Escape.
#include "LayoutCheck.h"
#include "RecordingDialogs.h"
#include "RecordingMessages.h"
#include "TempProgramFolder.h"
#include "TestRecords.h"

#include "measurements/DayRecordsModel.h"
#include "measurements/RecordsFrame.h"
#include "measurements/RestoreDialog.h"
#include "store/Clock.h"
#include "store/Stores.h"
#include "ui/HoverButton.h"
#include "ui/StatusLine.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

namespace {

// Ann with two records, Bob with one; a clear of Ann's records and a deleted profile, a minute
// apart, so the newest snapshot holds users.dat alone and the one before it dbunit.dat alone.
struct Program {
    Program()
    {
        using namespace TestRecords;
        writeProfiles(folder.file("users.dat"), {profile("Ann", "Lee"), profile("Bob", "Ray"), profile("Cleo", "Park")});
        writeDays(folder.file("dbunit.dat"), {day("Ann Lee", QDate(2024, 1, 2)), day("Bob Ray", QDate(2024, 2, 3)),
                                              day("Ann Lee", QDate(2025, 6, 30))});
        folder.write("zelvora.ini", "[Options]\r\nCurrentUser=Ann Lee\r\n");
        Clock::setNow(QDateTime(QDate(2026, 12, 17), QTime(14, 3)));
        stores().users.refresh();
        stores().days.clearUser(QStringLiteral("Ann Lee"));
        stores().days.finishClearing();
        Clock::setNow(QDateTime(QDate(2026, 12, 17), QTime(14, 4)));
        stores().users.removeProfile(QStringLiteral("Cleo Park"));
        Clock::setNow(QDateTime(QDate(2026, 12, 17), QTime(14, 5)));
    }
    ~Program() { Clock::setNow(QDateTime()); }

    Stores& stores() { return folder.stores(); }

    TempProgramFolder folder;
    RecordingMessages messages;
    RecordingDialogs dialogs;
};

QStringList rowTexts(const RestoreDialog& dialog)
{
    QStringList out;
    for (int row = 0; row < dialog.snapshotsView->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = dialog.snapshotsView->topLevelItem(row);
        QStringList cells;
        for (int c = 0; c < dialog.snapshotsView->columnCount(); ++c)
            cells << item->text(c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

class TestRestoreDialog : public QObject {
    Q_OBJECT
private slots:
    void listsNewestFirstWithWhatEachHolds();
    void emptyListOffersNothing();
    void restoreFromTheRecordsMenuAndUndoIt();
    void declinedOrFailedRestoreChangesNothing();
    void returnIsOkAndEscapeCancels();
};

void TestRestoreDialog::listsNewestFirstWithWhatEachHolds()
{
    Program program;
    RestoreDialog dialog(program.stores());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Restore"));
    // Records and dates only where the snapshot holds dbunit.dat; its people are then the
    // records' names.
    const QString range = QStringLiteral("%1 – %2").arg(StatusLine::shortDate(QDate(2024, 1, 2), QLocale::system()),
                                                        StatusLine::shortDate(QDate(2025, 6, 30), QLocale::system()));
    QCOMPARE(rowTexts(dialog), (QStringList{QStringLiteral("2026-12-17 14:04|Delete of Cleo Park|3||"),
                                            QStringLiteral("2026-12-17 14:03|Clear All Records of Ann Lee|2|3|") + range}));
    QCOMPARE(dialog.snapshotsView->currentIndex().row(), 0);
    QVERIFY2(dialog.detailsLabel->text().startsWith(QStringLiteral("Holds users.dat only; a restore leaves the other files")),
             qPrintable(dialog.detailsLabel->text()));
    dialog.snapshotsView->setCurrentItem(dialog.snapshotsView->topLevelItem(1));
    QVERIFY2(dialog.detailsLabel->text().contains(QStringLiteral("2 people, 3 records, from ")),
             qPrintable(dialog.detailsLabel->text()));

    // The list, the details, then Ok and Cancel at the lower right: nothing cut off or over
    // another, Tab in reading order.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QList<QWidget*> controls = LayoutCheck::controls(&dialog);
    const QStringList faults = LayoutCheck::cutOff(controls) + LayoutCheck::overlaps(controls, &dialog)
        + LayoutCheck::tabFollowsReading(controls, &dialog);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY(LayoutCheck::readsAfter(dialog.okButton->geometry(), dialog.cancelButton->geometry()));
    QVERIFY(dialog.cancelButton->geometry().right() > dialog.width() - 12);
    QVERIFY(dialog.okButton->geometry().top() > dialog.snapshotsGroup->geometry().bottom());
}

void TestRestoreDialog::emptyListOffersNothing()
{
    TempProgramFolder folder;
    RecordingMessages messages;
    RestoreDialog dialog(folder.stores());
    QCOMPARE(dialog.snapshotsView->topLevelItemCount(), 0);
    QVERIFY(!dialog.okButton->isEnabled());
    QVERIFY(dialog.detailsLabel->text().startsWith(QStringLiteral("No snapshots yet")));
    dialog.restoreChosen();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Pick a snapshot from the list.")});
    QVERIFY(dialog.restored().isEmpty());
}

void TestRestoreDialog::restoreFromTheRecordsMenuAndUndoIt()
{
    Program program;
    Stores& stores = program.stores();
    RecordsFrame frame(stores.users, stores.days, stores.settings, stores.currentUser);
    frame.setStores(&stores);
    frame.show();
    frame.reloadOnShow();
    QCOMPARE(frame.records()->rowCount(), 0); // Ann's records were cleared
    QVERIFY(frame.contextMenu->actions().contains(frame.restoreAction));
    QCOMPARE(frame.restoreAction->text(), QStringLiteral("Restore..."));

    // A person picks the clear's snapshot and says yes.
    program.dialogs.answer = [&](QDialog* shown) {
        auto* dialog = qobject_cast<RestoreDialog*>(shown);
        dialog->snapshotsView->setCurrentItem(dialog->snapshotsView->topLevelItem(1));
        program.messages.answers = {true};
        dialog->restoreChosen();
        return dialog->result();
    };
    frame.restoreAction->trigger();
    QCOMPARE(program.dialogs.shown.size(), 1);
    QCOMPARE(program.messages.boxes.size(), 1);
    QCOMPARE(program.messages.boxes[0].kind, RecordingMessages::Kind::Confirm);
    QVERIFY2(program.messages.boxes[0].text.startsWith(
                 QStringLiteral("Restore \"2026-12-17 14-03 before Clear All Records of Ann Lee\"?")),
             qPrintable(program.messages.boxes[0].text));
    // Ann's records are back on screen; the profile deleted later stays deleted.
    QCOMPARE(frame.records()->rowCount(), 2);
    QCOMPARE(stores.users.count(), 2);
    QCOMPARE(frame.statusLine->message(),
             QStringLiteral("Restored 2026-12-17 14-03 before Clear All Records of Ann Lee"));

    // The restore's own snapshot comes first: restoring it clears Ann's records again.
    QString first;
    program.dialogs.answer = [&](QDialog* shown) {
        auto* dialog = qobject_cast<RestoreDialog*>(shown);
        first = dialog->snapshots().first().name;
        program.messages.answers = {true};
        dialog->restoreChosen();
        return dialog->result();
    };
    frame.restoreAction->trigger();
    QCOMPARE(first, QStringLiteral("2026-12-17 14-05 before Restore of 2026-12-17 14-03 before Clear All Records of Ann Lee"));
    QCOMPARE(frame.records()->rowCount(), 0);
    QCOMPARE(stores.days.count(), std::size_t(1));
}

void TestRestoreDialog::declinedOrFailedRestoreChangesNothing()
{
    Program program;
    const QByteArray days = program.folder.read("dbunit.dat");
    RestoreDialog dialog(program.stores());
    dialog.snapshotsView->setCurrentItem(dialog.snapshotsView->topLevelItem(1));
    dialog.show();
    program.messages.answers = {false};
    dialog.restoreChosen();
    QVERIFY(dialog.isVisible());
    QCOMPARE(program.folder.read("dbunit.dat"), days);
    QCOMPARE(program.stores().backups.snapshots().size(), 2);

    // Gone since it was listed (another program's retention): the error is shown, nothing is
    // changed, and the dialog stays with the list read again.
    QVERIFY(QDir(program.stores().backups.folder() + QStringLiteral("2026-12-17 14-03 before Clear All Records of Ann Lee"))
                .removeRecursively());
    program.messages.answers = {true};
    dialog.restoreChosen();
    QCOMPARE(program.messages.boxes.last().kind, RecordingMessages::Kind::Error);
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.restored().isEmpty());
    QCOMPARE(program.folder.read("dbunit.dat"), days);
    QCOMPARE(dialog.snapshotsView->topLevelItemCount(), 1);
}

void TestRestoreDialog::returnIsOkAndEscapeCancels()
{
    Program program;
    RestoreDialog dialog(program.stores());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(dialog.snapshotsView, Qt::Key_Return);
    QCOMPARE(program.messages.boxes.size(), 1); // asked, answered No
    QCOMPARE(program.messages.boxes[0].kind, RecordingMessages::Kind::Confirm);
    QVERIFY(dialog.isVisible());
    QTest::keyClick(dialog.snapshotsView, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

QTEST_MAIN(TestRestoreDialog)
#include "tst_RestoreDialog.moc"
