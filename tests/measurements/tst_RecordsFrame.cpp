// The records view driven through reloadOnShow and its handlers, with dbunit.dat checked.

#include "RecordingDialogs.h"
#include "RecordingMessages.h"
#include "LayoutCheck.h"
#include "TempProgramFolder.h"
#include "TestRecords.h"

#include "measurements/BodyMetrics.h"
#include "measurements/DayRecordsModel.h"
#include "measurements/EditRecordDialog.h"
#include "measurements/RecordsFrame.h"
#include "store/AnsiText.h"
#include "store/DayNumber.h"
#include "store/ProgramFolder.h"
#include "store/Stores.h"
#include "store/UserNameMatcher.h"
#include "ui/DateBox.h"
#include "ui/HoverButton.h"
#include "ui/StatusLine.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTableView>

#include <cstring>

namespace {

// Two profiles; Ann's records stored under three spellings of her name, one under an accented
// capital that is not a-z, and Bob's in between. Weights tell the records apart.
void writeFixture()
{
    // Stores of their own: the ones under test start empty, as at program start.
    Stores fixture(ProgramFolder::path());
    // The 1 is Ann's sex as editRecord passes it to ComputeBodyMetrics, and her birth date is what
    // makes a record dated 1974 fail the age check there: 1974 - 1970 gives an age of 4.
    fixture.users.addProfile(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, DayNumber::fromDate(QDate(1970, 1, 1)));
    fixture.users.addProfile(QStringLiteral("Bob"), QStringLiteral("Ray"), 0, DayNumber::fromDate(QDate(1965, 1, 1)));
    // The five records share one day, so the date can't tell them apart or give them an order; a
    // test that checks order is checking file order.
    const double day = DayNumber::fromDate(QDate(2024, 3, 1));
    const struct {
        const char* name;
        double weight;
    } records[] = {{"Ann Lee", 80}, {"Bob Ray", 90}, {"ANN LEE", 81}, {"ann lee", 82}, {"Ann LÉE", 83}};
    // Adding in array order fixes the positions that later tests count on. Ann's rows 0, 1 and 2
    // in the view (80, 81, 82) are records 0, 2 and 3 of dbunit.dat, with Bob's 90 at 1 and the
    // accented name's 83 at 4.
    for (const auto& r : records)
        fixture.days.add(QString::fromUtf8(r.name), 170, r.weight, 60, 10, 1.05, 0, 2000, day);
}

// Reads the display text of column 1, the weight, from top to bottom. It is the formatted text a
// person sees, not the stored number, so a weight of 80 comes out with two decimals.
QStringList weights(const RecordsFrame& view)
{
    QStringList out;
    const QAbstractItemModel* model = view.recordsView->model();
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->index(row, 1).data().toString();
    return out;
}

// The user names of dbunit.dat, in file order.
QStringList storedNames(const TempProgramFolder& folder)
{
    // Reads the raw file rather than asking the store, so the result shows what was really
    // written, whatever the store holds in memory.
    const QByteArray bytes = folder.read(QStringLiteral("dbunit.dat"));
    QStringList out;
    // The bound asks for a whole record from the current offset on, so an empty file gives an
    // empty list and a partial record at the end is left out instead of being read past the
    // buffer.
    for (qsizetype at = 0; at + qsizetype(sizeof(TDayRecord)) <= bytes.size(); at += sizeof(TDayRecord)) {
        TDayRecord r;
        // Copied out byte by byte, because the bytes of a QByteArray at this offset can't be
        // relied on to be aligned for a TDayRecord.
        std::memcpy(&r, bytes.constData() + at, sizeof r);
        out << readString(r.UserName);
    }
    return out;
}

// Tells which name the view saved as the current user, read back through the settings store and
// not taken from the view or from stores.currentUser.
QString storedCurrentUser(Stores& stores)
{
    // Flushed before the read, so that a name still waiting to be written counts as stored.
    stores.settings.flush();
    CurrentUser stored;
    stores.settings.read(stored);
    return stored.name();
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot whose name ends in _data fills a
// table first, and the slot without the ending then runs once for each row, fetching the columns
// by name. The tests that need files build their own folder and stores, so they don't depend on
// one another's records.
class TestRecordsFrame : public QObject {
    Q_OBJECT
private slots:
    void layout();
    void showsCurrentUser_data();
    void showsCurrentUser();
    void changeOfUser_data();
    void changeOfUser();
    void typingListsAsItGoes();
    void clear_data();
    void clear();
    void popupOffersClearing();
    void exportRecords_data();
    void exportRecords();
    void listingResetsTheViewOnce();
    void rowTextFollowsRegionalSettings();
    void statusLineHasRoom();
    void headerFillsTheRow();
    void editRecord_data();
    void editRecord();
    void editDialogKeysAndLayout();
    void deleteRecords_data();
    void deleteRecords();
    void homeAndEndGoToTheEnds();
};

// Needs no records: the captions, the column widths and the placing of the controls are there as
// soon as the frame is built.
void TestRecordsFrame::layout()
{
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    RecordsFrame view(stores.users, stores.days, stores.settings, stores.currentUser);
    const QAbstractItemModel* model = view.recordsView->model();
    QStringList captions;
    // Measured with the header's own font, since a caption that fits in the view's font could
    // still be cut off in the header.
    const QFontMetrics metrics(view.recordsView->horizontalHeader()->font());
    for (int c = 0; c < model->columnCount(); ++c) {
        captions << model->headerData(c, Qt::Horizontal).toString();
        // Each caption whole in its column.
        QVERIFY2(metrics.horizontalAdvance(captions.last()) < view.recordsView->horizontalHeader()->sectionSize(c),
                 qPrintable(captions.last()));
    }
    // The order matters beyond this test: weights() reads column 1, and ReportRow::text() is
    // checked against the same column numbers.
    QCOMPARE(captions, QStringList({QStringLiteral("Record Date"), QStringLiteral("Weight"),
                                    QStringLiteral("IWeight"), QStringLiteral("Calories"),
                                    QStringLiteral("Height")}));
    const QList<QWidget*> controls = LayoutCheck::controls(&view);
    // Makes sure the table is among the controls looked at; without this the checks below could
    // pass while leaving it out.
    QVERIFY(controls.contains(view.recordsView));
    // Both checks return a list of texts, so one failure reports the cut-off controls and the
    // overlapping ones together.
    const QStringList faults = LayoutCheck::cutOff(controls) + LayoutCheck::overlaps(controls, &view);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QCOMPARE(view.clearRecordsAction->text(), QStringLiteral("Clear All Records"));
}

void TestRecordsFrame::showsCurrentUser_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QStringList>("rows");
    // Three rows and not four: the name with the accented capital is a different user, so its 83
    // must not show up among Ann's.
    const QStringList ann{QStringLiteral("80.00"), QStringLiteral("81.00"), QStringLiteral("82.00")};
    QTest::newRow("user") << "Ann Lee" << "Ann Lee" << ann;
    // The box shows the name as stores.currentUser holds it, not the profile's spelling, while the
    // records are found regardless of case.
    QTest::newRow("user in other case") << "aNN lEE" << "aNN lEE" << ann;
    // The 90.00 is Bob's record from the first showing. An unknown name empties the box but leaves
    // those rows in the table.
    QTest::newRow("unknown: view left as it was") << "Cleo Park" << "" << QStringList{QStringLiteral("90.00")};
    QTest::newRow("none: view left as it was") << "" << "" << QStringList{QStringLiteral("90.00")};
}

void TestRecordsFrame::showsCurrentUser()
{
    QFETCH(QString, current);
    QFETCH(QString, boxText);
    QFETCH(QStringList, rows);

    // Comes before writeFixture, which writes to ProgramFolder::path(); the fixture has to land in
    // the folder this test reads.
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    writeFixture();
    RecordsFrame view(stores.users, stores.days, stores.settings, stores.currentUser);
    // Showing Bob first gives the view something to keep. Starting from an empty table, "left as
    // it was" could not be told from "emptied".
    stores.currentUser.setName(QStringLiteral("Bob Ray"));
    view.reloadOnShow();
    QCOMPARE(weights(view), QStringList{QStringLiteral("90.00")});

    stores.currentUser.setName(current);
    view.reloadOnShow();
    QCOMPARE(view.userBox->currentText(), boxText);
    QCOMPARE(weights(view), rows);
    // One entry for each of the two profiles. The frame has been reloaded twice by now, so a
    // reload that added to the box instead of filling it anew would give 4.
    QCOMPARE(view.userBox->count(), 2);
    // Showing the frame is not a change of the box by the user: no setting is written.
    QVERIFY(stores.settings.isEmpty());
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("zelvora.ini"))));
}

void TestRecordsFrame::changeOfUser_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("other user") << "Bob Ray" << QStringList{QStringLiteral("90.00")};
    // The rows 81.00 and 82.00 reach the file after the view was first shown, so this case also
    // proves that a change of user reads the file again.
    QTest::newRow("typed in other case")
        << "ANN lee" << QStringList{QStringLiteral("80.00"), QStringLiteral("81.00"), QStringLiteral("82.00")};
    // A first name alone is no match, since the whole name is compared. The single 80.00 is what
    // the shortened file gave at the first showing.
    QTest::newRow("unknown: view left as it was") << "Bob" << QStringList{QStringLiteral("80.00")};
}

void TestRecordsFrame::changeOfUser()
{
    QFETCH(QString, text);
    QFETCH(QStringList, rows);

    TempProgramFolder folder;
    Stores& stores = folder.stores();
    writeFixture();
    RecordsFrame view(stores.users, stores.days, stores.settings, stores.currentUser);
    // Ann's records as shown before the file got two more of them.
    stores.currentUser.setName(QStringLiteral("Ann Lee"));
    const QByteArray full = folder.read(QStringLiteral("dbunit.dat"));
    // The cut keeps the first of Ann's records (80) and drops her 81 and 82, so rows listed before
    // and after the full file is put back can be told apart.
    folder.write(QStringLiteral("dbunit.dat"), full.left(136));
    view.reloadOnShow();
    folder.write(QStringLiteral("dbunit.dat"), full);

    // Setting the text already runs userChanged, and the next line runs it a second time for the
    // same name. The rows must come out the same, which they would not if a listing added to the
    // one before.
    view.userBox->setEditText(text);
    view.userChanged();

    QCOMPARE(weights(view), rows);
    // The name is stored just as typed, "ANN lee" included, and even "Bob", which matches no user
    // and leaves the table alone.
    QCOMPARE(storedCurrentUser(stores), text);
}

// Goes through real key events in the line edit, where changeOfUser sets the text in one go. The
// handler therefore also meets the half-typed names on the way to "bob ray".
void TestRecordsFrame::typingListsAsItGoes()
{
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    writeFixture();
    RecordsFrame view(stores.users, stores.days, stores.settings, stores.currentUser);
    view.reloadOnShow();
    view.show();
    // With the old text selected, the first key replaces it; otherwise the typing would be added
    // to whatever the box held.
    view.userBox->lineEdit()->selectAll();
    QTest::keyClicks(view.userBox->lineEdit(), QStringLiteral("bob ray"));
    QCOMPARE(weights(view), QStringList{QStringLiteral("90.00")});
    // Compared in capitals, because an editable combo box may complete the typing in the spelling
    // of its list, and either spelling is right here.
    QCOMPARE(storedCurrentUser(stores).toUpper(), QStringLiteral("BOB RAY"));
}

void TestRecordsFrame::clear_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("left");

    // What stays in the file when nothing is removed, in file order. Clearing must keep the order
    // of the remaining records too, as the lists are compared item by item.
    const QStringList all{QStringLiteral("Ann Lee"), QStringLiteral("Bob Ray"), QStringLiteral("ANN LEE"),
                          QStringLiteral("ann lee"), QStringLiteral("Ann LÉE")};
    // Clearing takes the three spellings that differ in a-z case alone. "Ann LÉE" stays, because É
    // is not matched with E.
    const QStringList annCleared{QStringLiteral("Bob Ray"), QStringLiteral("Ann LÉE")};
    QTest::newRow("Yes") << "Ann Lee" << true << annCleared;
    QTest::newRow("Yes, typed in other case") << "aNN LeE" << true << annCleared;
    QTest::newRow("No") << "Ann Lee" << false << all;
    // The question is still asked, with nothing between the quotes. Yes then empties the table,
    // but no record bears an empty name, so the file keeps its five.
    QTest::newRow("empty box") << "" << true << all;
    // The name in the box decides what is cleared, not the current user: Ann is on screen here and
    // it is Bob's record that goes.
    QTest::newRow("another user") << "Bob Ray" << true
        << QStringList{QStringLiteral("Ann Lee"), QStringLiteral("ANN LEE"), QStringLiteral("ann lee"),
                       QStringLiteral("Ann LÉE")};
}

void TestRecordsFrame::clear()
{
    QFETCH(QString, text);
    QFETCH(bool, yes);
    QFETCH(QStringList, left);

    TempProgramFolder folder;
    Stores& stores = folder.stores();
    writeFixture();
    const QByteArray users = folder.read(QStringLiteral("users.dat"));
    RecordingMessages messages;
    // Set before clearAllRecords runs, as the question is answered from here while the call is
    // still going on.
    messages.answers = {yes};
    RecordsFrame view(stores.users, stores.days, stores.settings, stores.currentUser);
    stores.currentUser.setName(QStringLiteral("Ann Lee"));
    view.reloadOnShow();
    view.userBox->setEditText(text);

    view.clearAllRecords();

    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Delete \"%1\" records ?").arg(text)});
    QCOMPARE(messages.boxes.first().kind, RecordingMessages::Kind::Confirm);
    QCOMPARE(weights(view).size(), yes ? 0 : 3); // the view empties at once
    // The file is written on a thread of its own; once it is, memory holds what the file holds.
    QTRY_COMPARE(storedNames(folder), left);
    // The wait above watches the file alone. This call lets the store finish its side of the
    // clearing, so that the count and the check for an error message below don't run too early.
    stores.days.finishClearing();
    QCOMPARE(stores.days.count(), std::size_t(left.size()));
    QCOMPARE(messages.texts().size(), 1); // no error
    // Clearing records must leave the profiles alone, so users.dat is compared byte for byte with
    // its state before.
    QCOMPARE(folder.read(QStringLiteral("users.dat")), users);

    // Shown again for Ann, the view lists what the file still holds for her.
    stores.currentUser.setName(QStringLiteral("Ann Lee"));
    view.reloadOnShow();
    // Counts Ann's records with the same a-z case rule: 0 in the two rows that clear her records,
    // 3 for "No", the empty box and "another user". The accented name is not counted in any of
    // them.
    const auto annLeft = std::count_if(left.begin(), left.end(), [](const QString& name) {
        return AnsiText::equalAZ(name, QStringLiteral("Ann Lee"));
    });
    QCOMPARE(weights(view).size(), annLeft);
}

void TestRecordsFrame::popupOffersClearing()
{
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    writeFixture();
    RecordingMessages messages;
    RecordsFrame view(stores.users, stores.days, stores.settings, stores.currentUser);
    view.userBox->setEditText(QStringLiteral("Bob Ray"));
    QCOMPARE(view.findChild<QMenu*>(QStringLiteral("contextMenu")), view.contextMenu);
    // Compares the actions themselves and not their texts, so a change of order, or an entry added
    // or missing, fails here.
    QCOMPARE(view.contextMenu->actions(), (QList<QAction*>{view.clearRecordsAction, view.exportRecordsAction,
                                                         view.importRecordsAction, view.restoreAction,
                                                         view.editRecordAction, view.deleteRecordsAction}));
    QCOMPARE(view.exportRecordsAction->text(), QStringLiteral("Export Records..."));
    // Triggers the action as a pick from the menu would, which shows that it is connected. The
    // question must carry the name in the box, as no current user was set.
    view.clearRecordsAction->trigger();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Delete \"Bob Ray\" records ?")});
}

void TestRecordsFrame::exportRecords_data()
{
    QTest::addColumn<QString>("text");     // in the user box
    QTest::addColumn<QString>("answer");   // the file dialog's answer, in the program folder; empty: cancelled
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QStringList>("rows"); // the file's rows, user and weight; empty: no file
    QTest::addColumn<QString>("message");  // the start of the one message shown, if any
    QTest::addColumn<QString>("status");   // the note beside "Records List" after it

    const QStringList ann{QStringLiteral("Ann Lee,80"), QStringLiteral("ANN LEE,81"), QStringLiteral("ann lee,82")};
    const QString none;
    // The count in the note is of records; the file has a line more, for the column names.
    QTest::newRow("user") << "Ann Lee" << "out.csv" << true << ann << "" << "Exported 3 records to out.csv";
    QTest::newRow("typed in other case") << "aNN lEE" << "out.csv" << true << ann << "" << "Exported 3 records to out.csv";
    QTest::newRow("one record") << "Bob Ray" << "out.csv" << true << QStringList{"Bob Ray,90"} << ""
                                << "Exported 1 record to out.csv";
    QTest::newRow("cancelled") << "Ann Lee" << "" << true << QStringList() << "" << none;
    // An unknown or empty name is refused before the file dialog opens, so the dialog's prepared
    // answer is not used and no file is written.
    QTest::newRow("unknown user") << "Cleo Park" << "out.csv" << false << QStringList()
                                  << "Unknown User: \"Cleo Park\"" << none;
    QTest::newRow("empty box") << "" << "out.csv" << false << QStringList() << "Please pick user from list." << none;
    // The folder "missing" doesn't exist, so the dialog is answered as usual and the writing fails
    // afterwards. This is the row in which both the dialog and a message appear.
    QTest::newRow("unwritable") << "Bob Ray" << "missing/out.csv" << true << QStringList()
                                << "Can't export records to \"" << none;
}

// One body serves the rows that succeed, are cancelled, are refused and fail. It triggers the menu
// action, then checks in turn the dialog, the message, the status note and the file.
void TestRecordsFrame::exportRecords()
{
    QFETCH(QString, text);
    QFETCH(QString, answer);
    QFETCH(bool, asked);
    QFETCH(QStringList, rows);
    QFETCH(QString, message);
    QFETCH(QString, status);

    TempProgramFolder folder;
    Stores& stores = folder.stores();
    writeFixture();
    RecordingMessages messages;
    RecordsFrame view(stores.users, stores.days, stores.settings, stores.currentUser);
    view.reloadOnShow();
    view.userBox->setEditText(text);
    RecordingDialogs dialogs;
    QStringList suggestions;
    QWidget* dialogParent = nullptr;
    // Runs in place of a person while trigger() is still going on. It captures the locals by
    // reference, so they have to outlive that call.
    dialogs.answer = [&](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        dialogParent = files->parentWidget();
        // Read before another file is selected, since this is the name the view suggested.
        // value(0) gives an empty string if nothing was selected, where first() would fail on the
        // empty list.
        suggestions << files->selectedFiles().value(0);
        if (answer.isEmpty())
            return int(QDialog::Rejected);
        files->selectFile(folder.file(answer));
        return int(QDialog::Accepted);
    };

    view.exportRecordsAction->trigger();

    // One suggestion is noted for each time the dialog is shown, so the size tells both whether it
    // was asked and that it was not asked twice.
    QCOMPARE(suggestions.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(dialogParent, view.window());
        // The profile's spelling, whatever the box holds, in a folder that exists.
        const QFileInfo suggested(suggestions.first());
        QCOMPARE(suggested.fileName(), AnsiText::equalAZ(text, QStringLiteral("Bob Ray"))
                                           ? QStringLiteral("Bob Ray records.csv")
                                           : QStringLiteral("Ann Lee records.csv"));
        QVERIFY(suggested.dir().exists());
    }
    if (message.isEmpty()) {
        QCOMPARE(messages.texts(), QStringList());
    } else {
        QCOMPARE(messages.boxes.size(), 1);
        QVERIFY2(messages.boxes.first().text.startsWith(message), qPrintable(messages.boxes.first().text));
        // The expected kind follows from the start of the text: "Can't ..." is an error, while the
        // refusals for an unknown or missing user are information.
        QCOMPARE(messages.boxes.first().kind, message.startsWith(QLatin1String("Can't"))
                                                  ? RecordingMessages::Kind::Error
                                                  : RecordingMessages::Kind::Information);
    }
    // An empty status is checked as well: a cancelled, refused or failed export must leave no note
    // saying it was done.
    QCOMPARE(view.statusLine->message(), status);

    QFile file(folder.file(QStringLiteral("out.csv")));
    QCOMPARE(file.exists(), !rows.isEmpty());
    if (rows.isEmpty())
        return;
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The last line ends in a line break too, so the split leaves an empty string at the end.
    // Taking that off below proves the final break is there, and what remains are the records.
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.takeFirst(), QStringLiteral("user,date,height_cm,weight_kg,ideal_weight_kg,fat_percent,density_kg_m3,calories"));
    QCOMPARE(lines.takeLast(), QString());
    QStringList got;
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char(','));
        // The weight at field 3 is compared with itself here, because it differs from record to
        // record; it is checked with the name in the list below. The other fields are equal in the
        // whole fixture, with the date as year-month-day and a point as the decimal sign.
        QCOMPARE(fields.mid(1), (QStringList{QStringLiteral("2024-03-01"), QStringLiteral("170"), fields[3],
                                             QStringLiteral("60"), QStringLiteral("10"), QStringLiteral("1.05"),
                                             QStringLiteral("2000")}));
        got << fields[0] + QLatin1Char(',') + fields[3];
    }
    QCOMPARE(got, rows);
}

// Guards the cost of a long listing: the model must swap its rows in one reset instead of
// announcing them row by row.
void TestRecordsFrame::listingResetsTheViewOnce()
{
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    // The profile is needed even though the records are written straight to the file, since a name
    // without a profile would leave the table empty.
    stores.users.addProfile(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, 0);
    TDayData records;
    for (int i = 0; i < 2000; ++i)
        records.push_back(TestRecords::day(QStringLiteral("Ann Lee"), QDate(2024, 1, 1)));
    // Written in one go past the store, which then has to be told to read the file.
    TestRecords::writeDays(folder.file(QStringLiteral("dbunit.dat")), records);
    stores.days.refresh();
    RecordsFrame view(stores.users, stores.days, stores.settings, stores.currentUser);
    // Attached after the frame is built, so what the constructor does isn't counted. Showing the
    // frame does count: show and the change of user together may cause a single reset.
    QSignalSpy resets(view.records(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(view.records(), &QAbstractItemModel::rowsInserted);
    view.show();
    view.userBox->setEditText(QStringLiteral("Ann Lee")); // runs userChanged
    QCOMPARE(view.records()->rowCount(), 2000);
    QCOMPARE(resets.count(), 1);
    QCOMPARE(inserts.count(), 0);
    // It opens at the newest records.
    QCoreApplication::processEvents();
    const QScrollBar* bar = view.recordsView->verticalScrollBar();
    // Without this the next check would prove nothing: a table with no room to scroll has both
    // value and maximum at 0.
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
}

void TestRecordsFrame::rowTextFollowsRegionalSettings()
{
    // The values go in column order: date, weight, ideal weight, calories, height. Day number
    // 36526 is 1 January 2000, as the first check shows.
    const ReportRow row{36526, 80, 75.125, 100000000, 180};
    QLocale locale = QLocale::system();
    QCOMPARE(row.text(0), locale.toString(QDate(2000, 1, 1), QLocale::ShortFormat));
    const QString point = locale.decimalPoint();
    QCOMPARE(row.text(1), QStringLiteral("80") + point + QStringLiteral("00"));
    // 75.125 has an exact binary form, so this is a true half, and it must round up to 75.13.
    QCOMPARE(row.text(2), QStringLiteral("75") + point + QStringLiteral("13"));
    // No grouping signs, even where the regional settings would put them into a number this long.
    QCOMPARE(row.text(3), QStringLiteral("100000000") + point + QStringLiteral("00"));
    QCOMPARE(row.text(4), QStringLiteral("180") + point + QStringLiteral("00"));
}

// The export's note sits beside "Records List", clear of the label, the user box and the table,
// with room for a thousands figure and the suggested file name on one line.
void TestRecordsFrame::statusLineHasRoom()
{
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    RecordsFrame view(stores.users, stores.days, stores.settings, stores.currentUser);
    view.show();
    StatusLine* line = view.statusLine;
    // The geometry checks below depend on this parent: a widget's geometry is given in its
    // parent's coordinates, so it can be compared with the group's contents and with its direct
    // children.
    QCOMPARE(line->parentWidget(), view.recordsGroup);
    QVERIFY(view.recordsGroup->contentsRect().contains(line->geometry()));
    for (QWidget* other : view.recordsGroup->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Hidden widgets take up no room on screen, so an overlap with one of them is no fault.
        if (other != line && other->isVisible())
            QVERIFY2(!other->geometry().intersects(line->geometry()), qPrintable(other->objectName()));
    }
    const QString note = QStringLiteral("Exported 12,345 records to Maria Kowalski records.csv");
    line->showMessage(note);
    // A single shown line equal to the whole note means it was neither wrapped nor shortened.
    QCOMPARE(line->shownLines(), QStringList{note});
}

// The header runs on to the table's edge in its own colour: no grey block after the last column.
void TestRecordsFrame::headerFillsTheRow()
{
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    RecordsFrame view(stores.users, stores.days, stores.settings, stores.currentUser);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QHeaderView* header = view.recordsView->horizontalHeader();
    // The x position just after the last column: where that column starts plus its width. A last
    // column starting at 320 and 80 wide gives 400.
    const int end = header->sectionViewportPosition(header->count() - 1) + header->sectionSize(header->count() - 1);
    // The test samples a point 4 pixels past the last column. If the columns filled the whole
    // header, that point would lie outside it and there would be nothing to compare.
    QVERIFY2(end + 4 < header->width(), "no room after the last column to look at");
    const QImage face = header->grab().toImage();
    // Taken 10 pixels inside the last column, at half height, as the reference colour. The two
    // points below lie just after the column and next to the right edge, and must match it.
    const QColor section = face.pixelColor(end - 10, header->height() / 2);
    QCOMPARE(face.pixelColor(end + 4, header->height() / 2), section);
    QCOMPARE(face.pixelColor(header->width() - 2, header->height() / 2), section);
}


namespace {

// The view showing Ann Lee's records (80, 81, 82) with the rows selected.
void showAnn(RecordsFrame& view, Stores& stores, const QList<int>& rows)
{
    // Set before the reload, which takes the user to show from here.
    stores.currentUser.setName(QStringLiteral("Ann Lee"));
    view.reloadOnShow();
    // Select without a clear adds to the selection, so several rows can be picked in turn.
    // Selecting this way does not move the current index.
    for (const int row : rows)
        view.recordsView->selectionModel()->select(view.records()->index(row, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// storedDays fills this by position, and the seven doubles would accept one another's values
// without a complaint from the compiler. A change of order here needs the same change there.
struct StoredDay {
    QString name;
    double weight, height, calories, iWeight, fat, density, date;
};

// Loads dbunit.dat anew on each call, so a list taken before an action and one taken after it can
// be compared without the store's memory coming into it.
QList<StoredDay> storedDays(const TempProgramFolder& folder)
{
    TDayData records;
    RecordFile::load(folder.file(QStringLiteral("dbunit.dat")), records);
    QList<StoredDay> out;
    for (const TDayRecord& r : records)
        out.append({readString(r.UserName), r.Weight, r.Height, r.Calories, r.IWeight, r.Fat, r.Density, r.RecordDate});
    return out;
}

} // namespace

// "Edit Record..." on Ann's second row: the dialog holds the record, runs the daily input's
// checks in their order with their messages (the age in the record's year), and "Ok" replaces the
// record where it stands with the measures computed again.
void TestRecordsFrame::editRecord_data()
{
    // An empty date, height or weight means the field keeps what the dialog put there; an empty
    // message means the edit is accepted.
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("message");
    QTest::newRow("corrected") << "2020-02-29" << "172.5" << "75" << "";
    QTest::newRow("unchanged") << "" << "" << "" << "";
    QTest::newRow("weight out of range") << "" << "" << "9.5" << "Your Weight is out of range.";
    // "17O" ends in the letter O, so it isn't a number. The weight is out of range as well, but
    // just the height's message is expected, which fixes the order of the checks.
    QTest::newRow("height unreadable first") << "" << "17O" << "9.5" << "Please ReEnter your Height.";
    // Ann was born in 1970, so in this year she is 4. Taken in today's year her age would not be
    // refused for this reason.
    QTest::newRow("age out of range that year") << "1974-12-31" << "" << "" << "Your Age out of range.\r\n"
                                                   "Check system Date or your Birth Date at \"Profile\" tab.";
    QTest::newRow("day after today") << "2099-01-01" << "" << "" << "The Date can't be after today.";
    QTest::newRow("no date") << "31st of May" << "" << "" << "Please ReEnter the Date.";
}

void TestRecordsFrame::editRecord()
{
    QFETCH(QString, date);
    QFETCH(QString, height);
    QFETCH(QString, weight);
    QFETCH(QString, message);
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    writeFixture();
    RecordingMessages messages;
    RecordingDialogs dialogs;
    RecordsFrame view(stores.users, stores.days, stores.settings, stores.currentUser);
    // Row 1 of Ann's list is the record with 81, at index 2 in the file; the checks below use that
    // index.
    showAnn(view, stores, {1});
    const QList<StoredDay> before = storedDays(folder);
    QStringList held;
    dialogs.answer = [&](QDialog* shown) {
        auto* dialog = qobject_cast<EditRecordDialog*>(shown);
        // Any other dialog is turned away, so the test fails on its checks below instead of on a
        // null pointer.
        if (!dialog)
            return int(QDialog::Rejected);
        // Read before anything is typed, so it holds what the dialog took from the record.
        held = QStringList{dialog->dateBox->date().toString(Qt::ISODate), dialog->heightEdit->text(),
                           dialog->weightEdit->text(), dialog->caloriesEdit->text()};
        if (!date.isEmpty())
            dialog->dateBox->setEditText(date);
        if (!height.isEmpty())
            dialog->heightEdit->setText(height);
        if (!weight.isEmpty())
            dialog->weightEdit->setText(weight);
        // A refused input leaves the dialog open with its result still at Rejected, and returning
        // that ends the dialog for the view.
        QTest::mouseClick(dialog->okButton, Qt::LeftButton, {}, QPoint(5, 5));
        return dialog->result();
    };
    view.editRecordAction->trigger();
    QCOMPARE(dialogs.shown.size(), 1);
    // What the record holds, as typed in the daily input.
    QCOMPARE(held, (QStringList{"2024-03-01", "170", "81", "2000"}));
    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    const QList<StoredDay> after = storedDays(folder);
    // The same number of records means the edited one was replaced, not added a second time.
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        // The edited record is passed over just when the edit is accepted. After a refusal it is
        // compared too and must be unchanged.
        if (i == 2 && message.isEmpty())
            continue;
        QCOMPARE(after[i].weight, before[i].weight); // every other record as it was
        QCOMPARE(after[i].iWeight, before[i].iWeight);
    }
    if (!message.isEmpty())
        return;
    const StoredDay& edited = after[2];
    // The record keeps its own spelling, although the profile and the current user say "Ann Lee".
    QCOMPARE(edited.name, QStringLiteral("ANN LEE"));
    // A field left alone is expected to keep the record's value. With the date corrected to 2020
    // the measures are computed for an age of 50, with the date unchanged for 54.
    const QDate day = date.isEmpty() ? QDate(2024, 3, 1) : QDate::fromString(date, Qt::ISODate);
    const double h = height.isEmpty() ? 170 : height.toDouble();
    const double w = weight.isEmpty() ? 81 : weight.toDouble();
    QCOMPARE(edited.date, DayNumber::fromDate(day));
    QCOMPARE(edited.height, h);
    QCOMPARE(edited.weight, w);
    // Ann is a woman born in 1970: her age is taken in the record's year.
    const TBodyMetrics metrics = ComputeBodyMetrics(1, h, w, day.year() - 1970);
    // Holds for the "unchanged" row as well: pressing Ok computes the measures again, so the
    // fixture's 60, 10 and 1.05 are not simply carried over.
    QCOMPARE(edited.iWeight, metrics.IWeight);
    QCOMPARE(edited.fat, metrics.Fat);
    QCOMPARE(edited.density, metrics.Density);
    // The table must show the new weight in the same row, without another reload by the test.
    QCOMPARE(weights(view).at(1), QLocale::system().toString(w, 'f', 2));
}

// Return is "Ok" and Escape "Cancel"; the dialog reads in order without overlaps.
void TestRecordsFrame::editDialogKeysAndLayout()
{
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    writeFixture();
    RecordingMessages messages;
    // The stores start empty and there is no records view here to load them, so both are read
    // before a record is picked.
    stores.users.refresh();
    stores.days.refresh();
    // Picks the first record matching Ann, the one with 80, which is also the first in the file.
    // It is checked before it is used, as there may be no such record.
    const auto picked = stores.days.pick(UserNameMatcher(QStringLiteral("Ann Lee")), 0);
    QVERIFY(picked);
    EditRecordDialog dialog(stores.users, stores.days, QStringLiteral("Ann Lee"), *picked);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QList<QWidget*> controls = LayoutCheck::controls(&dialog);
    const QStringList faults = LayoutCheck::cutOff(controls) + LayoutCheck::overlaps(controls, &dialog)
        + LayoutCheck::labelsBesideFields(controls, &dialog) + LayoutCheck::tabFollowsReading(controls, &dialog);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QCOMPARE(LayoutCheck::textsAsRead(controls, &dialog).join(QLatin1Char(' ')),
             QStringLiteral("Date Height Weight cm kg Calories cal Ok Cancel"));

    // A change is typed before Escape, so the check that the file still holds 80 shows the change
    // was dropped and not that there was none.
    dialog.weightEdit->setText(QStringLiteral("79"));
    QTest::keyClick(dialog.weightEdit, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(storedDays(folder).at(0).weight, 80.0);
    // The same dialog is shown again with 79 still in the field, so Return now stores the very
    // value that Escape did not.
    dialog.show();
    QTest::keyClick(dialog.weightEdit, Qt::Key_Return);
    // If a check refuses the input, the failure prints the messages it gave.
    QVERIFY2(dialog.result() == QDialog::Accepted, qPrintable(messages.texts().join('|')));
    QCOMPARE(storedDays(folder).at(0).weight, 79.0);
    QVERIFY(messages.boxes.isEmpty());
}

// "Delete Records..." (or the Delete key) asks for the rows selected and, on Yes, takes exactly
// those out of dbunit.dat.
void TestRecordsFrame::deleteRecords_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QList<double>>("left");
    const QList<double> all{80, 90, 81, 82, 83};
    // Rows 0 and 2 of Ann's list are records 0 and 3 of the file. Taking them out leaves 90, 81
    // and 83, which a deletion by the view's row numbers would not.
    QTest::newRow("two, yes") << QList<int>{0, 2} << true << "Delete 2 records of Ann Lee?"
                              << QList<double>{90, 81, 83};
    QTest::newRow("one, yes") << QList<int>{1} << true << "Delete 1 record of Ann Lee?"
                              << QList<double>{80, 90, 82, 83};
    QTest::newRow("all three, no") << QList<int>{0, 1, 2} << false << "Delete 3 records of Ann Lee?" << all;
    // With nothing selected no question is asked, so the prepared Yes has no effect.
    QTest::newRow("none selected") << QList<int>{} << true << "" << all;
}

void TestRecordsFrame::deleteRecords()
{
    QFETCH(QList<int>, rows);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    QFETCH(QList<double>, left);
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    writeFixture();
    RecordingMessages messages;
    messages.answers = {yes};
    RecordsFrame view(stores.users, stores.days, stores.settings, stores.currentUser);
    showAnn(view, stores, rows);
    // Goes by the key and not the menu action, so the shortcut in the table is tested along with
    // the deletion.
    QTest::keyClick(view.recordsView, Qt::Key_Delete);
    QCOMPARE(messages.texts(), question.isEmpty() ? QStringList() : QStringList{question});
    QList<double> stored;
    for (const StoredDay& d : storedDays(folder))
        stored << d.weight;
    QCOMPARE(stored, left);
    // Three rows less those selected after a Yes, which is still 3 when none were selected; a No
    // leaves the 3 as well.
    QCOMPARE(weights(view).size(), qsizetype(yes ? 3 - rows.size() : 3));
    // The view stays where the person was, on the row that took the first deleted one's place.
    if (yes && !rows.isEmpty())
        QCOMPARE(view.recordsView->currentIndex().row(), std::min(rows.first(), int(weights(view).size()) - 1));
}

// Home and End move to the first and the last record, as in a list, not along the row; the
// row goes with them, picked alone.
void TestRecordsFrame::homeAndEndGoToTheEnds()
{
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    writeFixture();
    RecordsFrame view(stores.users, stores.days, stores.settings, stores.currentUser);
    showAnn(view, stores, {1});
    // Starts in the middle of the row and of the list, so that both keys have somewhere to go. A
    // move along the row would leave the row number at 1 and fail below.
    view.recordsView->setCurrentIndex(view.records()->index(1, 2));
    QTest::keyClick(view.recordsView, Qt::Key_End);
    QCOMPARE(view.recordsView->currentIndex().row(), 2);
    // Row 1 was selected at the start and must be given up, not added to.
    QCOMPARE(view.recordsView->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(view.recordsView->selectionModel()->selectedRows().first().row(), 2);
    QTest::keyClick(view.recordsView, Qt::Key_Home);
    QCOMPARE(view.recordsView->currentIndex().row(), 0);
    QCOMPARE(view.recordsView->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(view.recordsView->selectionModel()->selectedRows().first().row(), 0);
}

// Supplies main() with an application object that widgets need. The include after it brings in the
// meta-object code, required because the Q_OBJECT class is declared in this source file and not in
// a header.
QTEST_MAIN(TestRecordsFrame)
#include "tst_RecordsFrame.moc"
