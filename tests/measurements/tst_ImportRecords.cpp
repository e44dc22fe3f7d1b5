// "Import Records..." in the records view: the file asked for, the preview's counts and choices,
// what "Import" and "Cancel" leave in the data files, and the progress dialog of long imports and
// exports, whose "Cancel" leaves every file as it was.

#include "RecordingDialogs.h"
#include "RecordingMessages.h"
#include "LayoutCheck.h"
#include "TempProgramFolder.h"
#include "TestRecords.h"

#include "measurements/DayRecordsModel.h"
#include "measurements/ImportPreviewDialog.h"
#include "measurements/RecordsFrame.h"
#include "store/DayNumber.h"
#include "store/Stores.h"
#include "ui/HoverButton.h"
#include "ui/ProgressDialog.h"
#include "ui/StatusLine.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QTest>

#include <cstring>

namespace {

// Ann has one record; the file repeats it, adds one for her and one for Bob, names a person
// without a profile twice, and has two rows that can't go in.
const QByteArray kScale = "user,date,weight,height\n"
                          "Ann Lee,2024-03-01,80,170\n"   // 2: a duplicate
                          "Ann Lee,2024-03-02,79.5,170\n" // 3: new
                          "Bob Ray,2024-03-02,90,180\n"   // 4: new
                          "Cleo Park,2024-03-03,60,165\n" // 5, 6: no profile
                          "Cleo Park,2024-03-04,61,165\n"
                          "Ann Lee,someday,80,170\n"      // 7: no date
                          "Bob Ray,2024-03-05,400,180\n"; // 8: weight out of range

void writeFolder(const TempProgramFolder& folder, int annRecords = 1)
{
    TUserRecord ann = TestRecords::profile(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, QDate(1970, 1, 1));
    ann.RecordCount = annRecords;
    const TUserRecord bob = TestRecords::profile(QStringLiteral("Bob"), QStringLiteral("Ray"), 0, QDate(1965, 1, 1));
    TestRecords::writeProfiles(folder.file(QStringLiteral("users.dat")), {ann, bob});
    TDayData days;
    // With 50000 records the days reach back to 1887. They are stored newest first.
    for (int i = 0; i < annRecords; ++i)
        days.push_back(TestRecords::day(QStringLiteral("Ann Lee"), QDate(2024, 3, 1).addDays(-i), 80, 170));
    TestRecords::writeDays(folder.file(QStringLiteral("dbunit.dat")), days);
}

// The records of dbunit.dat as "user date weight height".
QStringList storedRecords(const TempProgramFolder& folder)
{
    const QByteArray bytes = folder.read(QStringLiteral("dbunit.dat"));
    QStringList out;
    // A record is read only if it is there in full, so an empty file gives an empty list and a
    // trailing piece shorter than a record is passed over.
    for (qsizetype at = 0; at + qsizetype(sizeof(TDayRecord)) <= bytes.size(); at += sizeof(TDayRecord)) {
        TDayRecord r;
        // Copied out rather than cast in place, as the bytes of a QByteArray need not be aligned
        // for the record.
        std::memcpy(&r, bytes.constData() + at, sizeof r);
        // The two texts are put in by one call, the numbers by later ones that each take the
        // lowest marker left. Numbers come out in their short form, "80" and "79.5", which is how
        // the expected texts write them.
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(readString(r.UserName), DayNumber::toDate(r.RecordDate).toString(Qt::ISODate))
                   .arg(r.Weight)
                   .arg(r.Height);
    }
    return out;
}

// The RecordCount of each profile in the order of users.dat, so Ann's comes first and Bob's
// second, as writeFolder() puts them there.
QList<int> storedCounts(const TempProgramFolder& folder)
{
    const QByteArray bytes = folder.read(QStringLiteral("users.dat"));
    QList<int> out;
    for (qsizetype at = 0; at + qsizetype(sizeof(TUserRecord)) <= bytes.size(); at += sizeof(TUserRecord)) {
        TUserRecord u;
        std::memcpy(&u, bytes.constData() + at, sizeof u);
        out << u.RecordCount;
    }
    return out;
}

// The texts of the rows that can't go in, in the order the preview lists them.
QStringList rows(const ImportPreviewDialog& preview)
{
    QStringList out;
    for (int i = 0; i < preview.rowsList->count(); ++i)
        out << preview.rowsList->item(i)->text();
    return out;
}

// The four labels as one text, so that a single comparison covers them all and a failure prints
// the whole summary. It reads their accessible names, not the text they show.
QString counts(const ImportPreviewDialog& preview)
{
    return QStringList{preview.newLabel->accessibleName(), preview.duplicatesLabel->accessibleName(),
                       preview.refusedLabel->accessibleName(), preview.skippedLabel->accessibleName()}
        .join(QStringLiteral(" | "));
}

// The records view over a folder, the file dialog answered with `file` and the preview by
// `onPreview` (not shown: the answer is Cancel).
struct Importing {
    // The answer given to the dialogs captures this object, so it has to stay where it was
    // constructed. The tests keep it as a local variable and set file and onPreview before they
    // trigger an action.
    explicit Importing(int annRecords = 1)
    {
        writeFolder(folder, annRecords);
        view = std::make_unique<RecordsFrame>(folder.stores().users, folder.stores().days, folder.stores().settings,
                                              folder.stores().currentUser);
        view->show(); // it lists the records anew as they change only while it is shown
        view->reloadOnShow();
        // The person shown matters to the import too: rows without a user are given to whoever
        // stands here.
        view->userBox->setEditText(QStringLiteral("Ann Lee"));
        // One handler answers both dialogs and tells them apart by type. The results are cast to
        // int because all returns of a lambda without a stated return type must have the same
        // type.
        dialogs.answer = [this](QDialog* dialog) {
            if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
                ++fileDialogs;
                if (file.isEmpty())
                    return int(QDialog::Rejected);
                files->selectFile(file);
                return int(QDialog::Accepted);
            }
            auto* preview = qobject_cast<ImportPreviewDialog*>(dialog);
            // Any other dialog, or a preview nobody has set an answer for, is rejected, so a test
            // that forgets onPreview stores nothing.
            return preview && onPreview ? onPreview(*preview) : int(QDialog::Rejected);
        };
    }

    // Writes the bytes as scale.csv into the folder and runs the action with the file dialog
    // answered by it. The tests check files, messages and status line straight after this call, so
    // the whole import has to be over when it returns. The CSV stays in the folder, which matters
    // to a test that compares directory listings.
    void importFile(const QByteArray& bytes)
    {
        file = folder.file(QStringLiteral("scale.csv"));
        folder.write(QStringLiteral("scale.csv"), bytes);
        view->importRecordsAction->trigger();
    }

    // Declared before the view and so destroyed after it, as the view is built on this folder's
    // stores.
    TempProgramFolder folder;
    RecordingMessages messages;
    RecordingDialogs dialogs;
    std::unique_ptr<RecordsFrame> view;
    // The path the file dialog is answered with, for imports and exports alike; empty means that
    // the dialog is cancelled.
    QString file;
    int fileDialogs = 0;
    // Stands in for the person at the preview: it may read and change the dialog, and what it
    // returns is taken as the dialog's result.
    std::function<int(ImportPreviewDialog&)> onPreview;
};

// Notes each progress dialog as it comes up, and presses its "Cancel" once the work it
// stands for is under way, when asked to.
class ProgressWatch : public QObject {
public:
    // Installed on the application, the filter sees the events of dialogs that don't exist yet,
    // which a filter on a single widget could not. With an empty text it notes the dialogs and
    // cancels none.
    explicit ProgressWatch(QString cancelling = QString())
        : m_cancelling(std::move(cancelling))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Events of every other object pass through here as well; the cast gives null for them.
        auto* progress = qobject_cast<ProgressDialog*>(watched);
        if (progress && event->type() == QEvent::Show) {
            shown << progress->textLabel->text();
            // Compared by its start, as the file's name follows: "Importing" matches "Importing
            // records from scale.csv..." but not "Reading scale.csv...", so the reading runs
            // through and the import itself is cancelled.
            if (!m_cancelling.isEmpty() && shown.last().startsWith(m_cancelling)) {
                // The click comes from within the change of the bar, in the middle of the work.
                // Waiting for a value above 0 means that some of it has been done by then. With
                // the dialog as context, the connection ends when the dialog is destroyed.
                connect(progress->bar, &QProgressBar::valueChanged, progress, [progress](int value) {
                    if (value > 0)
                        QTest::mouseClick(progress->cancelButton, Qt::LeftButton);
                });
            }
        }
        // The event goes on to the dialog, which has to come up as usual.
        return false;
    }

    // The dialogs' texts in the order they came up, as they read at the moment of showing.
    QStringList shown;

private:
    QString m_cancelling;
};

} // namespace

// Qt Test runs each private slot as a test, once for each row of the table that the slot of the
// same name with "_data" fills in.
class TestImportRecords : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test and every row, also after a failed one, so a delay set by a progress
    // test doesn't reach the tests that follow.
    void cleanup() { ProgressDialog::setDelay(500); }
    void offeredBesideExport();
    void previewCountsFollowTheChoices();
    void importOrCancel_data();
    void importOrCancel();
    void recordsStoredMeanwhileAreNotStoredTwice_data();
    void recordsStoredMeanwhileAreNotStoredTwice();
    void rowsWithoutAUserGoToTheShownPerson_data();
    void rowsWithoutAUserGoToTheShownPerson();
    void fileThatCannotBeImported_data();
    void fileThatCannotBeImported();
    void previewLayout();
    void progressOnlyForLongWork_data();
    void progressOnlyForLongWork();
    void cancelledProgressLeavesTheFiles_data();
    void cancelledProgressLeavesTheFiles();
};

void TestImportRecords::offeredBesideExport()
{
    Importing importing;
    RecordsFrame& view = *importing.view;
    QCOMPARE(view.importRecordsAction->text(), QStringLiteral("Import Records..."));
    const QList<QAction*> actions = view.contextMenu->actions();
    // If the import action were not in the menu, its index would be -1, which can't equal an index
    // plus one.
    QCOMPARE(actions.indexOf(view.importRecordsAction), actions.indexOf(view.exportRecordsAction) + 1);
    // Nothing chosen in the file dialog: nothing else happens.
    view.importRecordsAction->trigger();
    QCOMPARE(importing.fileDialogs, 1);
    // Just the file dialog came up; a preview would make this 2.
    QCOMPARE(importing.dialogs.shown.size(), 1);
    QCOMPARE(importing.messages.texts(), QStringList());
}

void TestImportRecords::previewCountsFollowTheChoices()
{
    Importing importing;
    QString before, after, back;
    QStringList persons, refused;
    QStringList choices;
    // The handler only collects, and the comparisons follow after the import. QCOMPARE leaves its
    // function with a plain return, which a lambda returning int doesn't allow.
    importing.onPreview = [&](ImportPreviewDialog& preview) {
        before = counts(preview);
        refused = rows(preview);
        for (const QLabel* label : std::as_const(preview.personLabels))
            persons << label->accessibleName();
        // Null if the preview offers no choice. The checks of box below then let the comparisons
        // fail instead of the test crashing.
        const QComboBox* box = preview.personBoxes.value(0);
        for (int i = 0; box && i < box->count(); ++i)
            choices << box->itemText(i);
        if (box)
            preview.personBoxes[0]->setCurrentIndex(preview.personBoxes[0]->findText(QStringLiteral("Ann Lee")));
        after = counts(preview);
        // Back to "Skip": as at first.
        if (box)
            preview.personBoxes[0]->setCurrentIndex(0);
        back = counts(preview);
        return int(QDialog::Rejected);
    };
    importing.importFile(kScale);

    QCOMPARE(importing.messages.texts(), QStringList());
    // The two rows of one unknown name make one choice, not two.
    QCOMPARE(persons, QStringList{QStringLiteral("\"Cleo Park\" (2 rows)")});
    QCOMPARE(choices, (QStringList{QStringLiteral("Skip"), QStringLiteral("Ann Lee"), QStringLiteral("Bob Ray")}));
    QCOMPARE(before, QStringLiteral("New records: 2 (Ann Lee 1, Bob Ray 1) | Duplicates skipped: 1 | "
                                    "Not understood: 2 | Skipped, no profile chosen: 2"));
    QCOMPARE(after, QStringLiteral("New records: 4 (Ann Lee 3, Bob Ray 1) | Duplicates skipped: 1 | "
                                   "Not understood: 2 | Skipped, no profile chosen: 0"));
    QCOMPARE(back, before);
    QCOMPARE(refused.size(), 2);
    QVERIFY2(refused[0].startsWith(QLatin1String("Line 7: ")), qPrintable(refused[0]));
    QVERIFY2(refused[1].startsWith(QLatin1String("Line 8: ")) && refused[1].contains(QLatin1String("400")),
             qPrintable(refused[1]));
}

void TestImportRecords::importOrCancel_data()
{
    QTest::addColumn<QString>("cleo");   // the choice for the unknown person
    QTest::addColumn<int>("answer");     // of the preview; Return and Escape stand for its buttons
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QString>("status");

    const QString ann2 = QStringLiteral("Ann Lee 2024-03-02 79.5 170"), bob = QStringLiteral("Bob Ray 2024-03-02 90 180");
    // Ann goes from 1 record to 2 and Bob from 0 to 1.
    QTest::newRow("Import, one person skipped") << "Skip" << int(Qt::Key_Return) << QStringList{ann2, bob}
                                                << QList<int>{2, 1} << "Imported 2 records from scale.csv";
    // Cleo's two rows are stored under Ann's name, so her count is 1 + 3 = 4.
    QTest::newRow("Import, one person to a profile")
        << "Ann Lee" << int(Qt::Key_Return)
        << QStringList{ann2, bob, QStringLiteral("Ann Lee 2024-03-03 60 165"), QStringLiteral("Ann Lee 2024-03-04 61 165")}
        << QList<int>{4, 1} << "Imported 4 records from scale.csv";
    // A profile is chosen before cancelling, to show that the choice alone stores nothing.
    QTest::newRow("Cancel") << "Ann Lee" << int(Qt::Key_Escape) << QStringList() << QList<int>{1, 0} << "";
}

void TestImportRecords::importOrCancel()
{
    QFETCH(QString, cleo);
    QFETCH(int, answer);
    QFETCH(QStringList, added);
    QFETCH(QList<int>, counts);
    QFETCH(QString, status);

    Importing importing;
    const QByteArray days = importing.folder.read(QStringLiteral("dbunit.dat"));
    const QByteArray users = importing.folder.read(QStringLiteral("users.dat"));
    importing.onPreview = [&](ImportPreviewDialog& preview) {
        preview.personBoxes[0]->setCurrentIndex(preview.personBoxes[0]->findText(cleo));
        // As a person answers: the keys the dialog takes.
        int result = -1;
        // Stays -1 if the key doesn't close the dialog, which is neither Accepted nor Rejected.
        connect(&preview, &QDialog::finished, &preview, [&](int r) { result = r; });
        // The key goes to the combo box rather than to a button, so the row also depends on the
        // box letting Return and Escape through to the dialog.
        QTest::keyClick(preview.personBoxes[0], Qt::Key(answer));
        return result;
    };
    importing.importFile(kScale);

    QCOMPARE(importing.messages.texts(), QStringList());
    // What was stored stays in front, and the new records follow in the order of the file.
    QCOMPARE(storedRecords(importing.folder), QStringList{QStringLiteral("Ann Lee 2024-03-01 80 170")} + added);
    QCOMPARE(storedCounts(importing.folder), counts);
    // Nothing added means the files must be the same byte for byte, not just hold the same
    // records.
    if (added.isEmpty()) {
        QCOMPARE(importing.folder.read(QStringLiteral("dbunit.dat")), days);
        QCOMPARE(importing.folder.read(QStringLiteral("users.dat")), users);
    }
    QCOMPARE(importing.view->statusLine->message(), status);
    // The shown person's list has the records at once.
    QCOMPARE(importing.view->records()->rowCount(), 1 + int(std::count_if(added.cbegin(), added.cend(), [](const QString& r) {
                                                        return r.startsWith(QLatin1String("Ann"));
                                                    })));
}

void TestImportRecords::recordsStoredMeanwhileAreNotStoredTwice_data()
{
    QTest::addColumn<bool>("bobToo"); // the other program stored Bob's row as well
    QTest::addColumn<QString>("status");

    // Ann's second record is there already, so Bob's is the one still to be added.
    QTest::newRow("one row left") << false << "Imported 1 record from scale.csv";
    QTest::newRow("none left") << true << "Imported 0 records from scale.csv";
}

// Another program stores rows of the same file while the preview stands open: "Import" adds
// only what the files don't hold by then.
void TestImportRecords::recordsStoredMeanwhileAreNotStoredTwice()
{
    QFETCH(bool, bobToo);
    QFETCH(QString, status);

    Importing importing;
    // By the time this runs the preview has made its counts from the old dbunit.dat. Writing the
    // file now and then accepting makes those counts out of date.
    importing.onPreview = [&](ImportPreviewDialog&) {
        TDayData days{TestRecords::day(QStringLiteral("Ann Lee"), QDate(2024, 3, 1), 80, 170),
                      TestRecords::day(QStringLiteral("Ann Lee"), QDate(2024, 3, 2), 79.5, 170)};
        if (bobToo)
            days.push_back(TestRecords::day(QStringLiteral("Bob Ray"), QDate(2024, 3, 2), 90, 180));
        TestRecords::writeDays(importing.folder.file(QStringLiteral("dbunit.dat")), days);
        return int(QDialog::Accepted);
    };
    importing.importFile(kScale);

    QCOMPARE(importing.messages.texts(), QStringList());
    // Both rows of the table end with the same three records, whoever stored Bob's. The status
    // line tells them apart, as it counts what this import added.
    QCOMPARE(storedRecords(importing.folder), (QStringList{QStringLiteral("Ann Lee 2024-03-01 80 170"),
                                                           QStringLiteral("Ann Lee 2024-03-02 79.5 170"),
                                                           QStringLiteral("Bob Ray 2024-03-02 90 180")}));
    QCOMPARE(importing.view->statusLine->message(), status);
}

void TestImportRecords::rowsWithoutAUserGoToTheShownPerson_data()
{
    QTest::addColumn<QByteArray>("file");
    // Another tracker's file: no user column, no height; the first row is before any stored height.
    QTest::newRow("wger") << QByteArray("Date,Weight\n2024-02-01,81.00\n2024-03-05,78.50\n");
    // The same two days and weights as above, but with quoted fields, columns the import has no
    // use for and a time after the date.
    QTest::newRow("openScale") << QByteArray("\"calories\",\"dateTime\",\"fat\",\"weight\"\n"
                                             "\"0.0\",\"2024-02-01 07:30\",\"20.0\",\"81.0\"\n"
                                             "\"0.0\",\"2024-03-05 07:31\",\"20.0\",\"78.5\"\n");
}

void TestImportRecords::rowsWithoutAUserGoToTheShownPerson()
{
    QFETCH(QByteArray, file);
    Importing importing;
    // Typed in lower case, the name must still find the profile, and the preview must offer it as
    // the profile spells it.
    importing.view->userBox->setEditText(QStringLiteral("ann lee"));
    QString chosen, person, summary;
    QStringList refused;
    importing.onPreview = [&](ImportPreviewDialog& preview) {
        person = preview.personLabels.value(0)->accessibleName();
        chosen = preview.personBoxes.value(0)->currentText();
        summary = counts(preview);
        refused = rows(preview);
        return int(QDialog::Accepted);
    };
    importing.importFile(file);

    QCOMPARE(person, QStringLiteral("Rows without a user (2 rows)"));
    QCOMPARE(chosen, QStringLiteral("Ann Lee"));
    // Ann's one record is of 2024-03-01. The row of 02-01 has no earlier height to take and is
    // refused; the row of 03-05 takes 170 and is the one new record.
    QCOMPARE(summary, QStringLiteral("New records: 1 for Ann Lee | Duplicates skipped: 0 | Not understood: 1 | "
                                     "Skipped, no profile chosen: 0"));
    QCOMPARE(refused.size(), 1);
    QVERIFY2(refused[0].startsWith(QLatin1String("Line 2: no height")), qPrintable(refused[0]));
    // The height is Ann's last before that day.
    QCOMPARE(storedRecords(importing.folder).value(1), QStringLiteral("Ann Lee 2024-03-05 78.5 170"));
    QCOMPARE(importing.view->statusLine->message(), QStringLiteral("Imported 1 record from scale.csv"));
}

void TestImportRecords::fileThatCannotBeImported_data()
{
    QTest::addColumn<QByteArray>("file"); // null: no such file
    QTest::addColumn<QString>("message");
    // A null array and an empty one are different cases here: QByteArray() means no file is
    // written, QByteArray("") writes one without content. The messages are compared by their
    // start, up to the quote before the file's name.
    QTest::newRow("missing") << QByteArray() << "Can't read \"";
    QTest::newRow("empty") << QByteArray("") << "Can't import records from \"";
    QTest::newRow("no weight column") << QByteArray("date,mood\n2024-03-01,fine\n") << "Can't import records from \"";
}

void TestImportRecords::fileThatCannotBeImported()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    Importing importing;
    const QByteArray days = importing.folder.read(QStringLiteral("dbunit.dat"));
    if (file.isNull()) {
        // The path is set directly and the action triggered by hand, because importFile() would
        // create the file.
        importing.file = importing.folder.file(QStringLiteral("gone.csv"));
        importing.view->importRecordsAction->trigger();
    } else {
        importing.importFile(file);
    }
    QCOMPARE(importing.messages.boxes.size(), 1);
    QCOMPARE(importing.messages.boxes.first().kind, RecordingMessages::Kind::Error);
    QVERIFY2(importing.messages.boxes.first().text.startsWith(message), qPrintable(importing.messages.boxes.first().text));
    QCOMPARE(importing.dialogs.shown.size(), 1); // no preview
    QCOMPARE(importing.folder.read(QStringLiteral("dbunit.dat")), days);
}

void TestImportRecords::previewLayout()
{
    Importing importing;
    importing.onPreview = [&](ImportPreviewDialog& preview) {
        // The handler shows the dialog itself, as layout and keyboard focus can be checked only on
        // a window that is up.
        preview.show();
        // The checks sit in small lambdas of their own because their plain return doesn't fit a
        // handler returning int. A failed check leaves just its lambda: the failure is recorded
        // and the handler runs on to its result.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(&preview)); }();
        const QList<QWidget*> controls = LayoutCheck::controls(&preview);
        const QStringList faults = LayoutCheck::cutOff(controls) + LayoutCheck::overlaps(controls, &preview);
        [&] { QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n')))); }();
        // The first choice has the keys; Tab goes on to the list and the buttons, Ok before Cancel.
        [&] { QVERIFY(preview.personBoxes.first()->hasFocus()); }();
        QStringList order;
        // Each round notes the widget that has the focus before Tab moves it on, so four rounds
        // give the starting box and the three stops after it.
        for (int i = 0; i < 4; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        [&] {
            QCOMPARE(order, (QStringList{QStringLiteral("personBox"), QStringLiteral("rowsList"),
                                         QStringLiteral("importButton"), QStringLiteral("cancelButton")}));
            QVERIFY(preview.importButton->geometry().right() < preview.cancelButton->geometry().left());
        }();
        return int(QDialog::Rejected);
    };
    importing.importFile(kScale);
    // The file dialog and the preview. Without this the test would pass if the preview never came
    // up and none of the checks above ran.
    QCOMPARE(importing.dialogs.shown.size(), 2);
}

void TestImportRecords::progressOnlyForLongWork_data()
{
    QTest::addColumn<int>("delay");
    QTest::addColumn<QStringList>("shown");
    // A whole day in milliseconds, 86,400,000, which still fits an int and which no import here
    // takes.
    QTest::newRow("quicker than the delay") << 24 * 3600 * 1000 << QStringList();
    // Without a delay even this short file brings up a dialog for each of the two stages, reading
    // and then storing.
    QTest::newRow("past the delay") << 0
                                    << QStringList{QStringLiteral("Reading scale.csv..."),
                                                   QStringLiteral("Importing records from scale.csv...")};
}

void TestImportRecords::progressOnlyForLongWork()
{
    QFETCH(int, delay);
    QFETCH(QStringList, shown);
    ProgressDialog::setDelay(delay);
    Importing importing;
    ProgressWatch watch;
    // Accepted with the choices as they stand, so Cleo's rows are skipped: one stored record and
    // two new ones make the 3 expected below, with or without a dialog.
    importing.onPreview = [](ImportPreviewDialog&) { return int(QDialog::Accepted); };
    importing.importFile(kScale);
    QCOMPARE(watch.shown, shown);
    QCOMPARE(storedRecords(importing.folder).size(), 3);
    QVERIFY(importing.view->statusLine->isShowingMessage());
}

void TestImportRecords::cancelledProgressLeavesTheFiles_data()
{
    QTest::addColumn<bool>("import"); // else export
    QTest::newRow("import") << true;
    QTest::newRow("export") << false;
}

void TestImportRecords::cancelledProgressLeavesTheFiles()
{
    QFETCH(bool, import);
    ProgressDialog::setDelay(0);
    // Enough records for the work to report its progress more than once: dbunit.dat is written
    // in pieces of 4 MiB, the CSV in pieces of 1 MiB.
    Importing importing(50000);
    // The export is pointed at a file that exists, so a cancelled one can be seen to keep the old
    // content.
    importing.folder.write(QStringLiteral("out.csv"), "what was there\n");
    // Listed before scale.csv is written, and with hidden files, so that a leftover under a hidden
    // name would show too.
    const QStringList files = QDir(importing.folder.path()).entryList(QDir::Files | QDir::Hidden);
    const QByteArray days = importing.folder.read(QStringLiteral("dbunit.dat"));
    const QByteArray users = importing.folder.read(QStringLiteral("users.dat"));
    // The start of the text of the dialog to cancel. For an import this is the second one, so the
    // preview is still reached and accepted.
    ProgressWatch watch(import ? QStringLiteral("Importing") : QStringLiteral("Exporting"));

    if (import) {
        importing.onPreview = [](ImportPreviewDialog&) { return int(QDialog::Accepted); };
        importing.importFile(kScale);
    } else {
        // The same handler answers the export's file dialog, so file is here the target to write.
        importing.file = importing.folder.file(QStringLiteral("out.csv"));
        importing.view->exportRecordsAction->trigger();
    }

    // An import shows the reading and the importing, an export one dialog. This also proves that
    // the dialog to cancel did come up.
    QCOMPARE(watch.shown.size(), import ? 2 : 1);
    QCOMPARE(importing.messages.texts(), QStringList());
    // Cancelling is reported neither as an error nor as a finished import or export.
    QCOMPARE(importing.view->statusLine->message(), QString());
    QCOMPARE(importing.folder.read(QStringLiteral("dbunit.dat")), days);
    QCOMPARE(importing.folder.read(QStringLiteral("users.dat")), users);
    QCOMPARE(importing.folder.read(QStringLiteral("out.csv")), QByteArray("what was there\n"));
    // No temporary file left behind.
    QStringList after = QDir(importing.folder.path()).entryList(QDir::Files | QDir::Hidden);
    // The test's own input, written after the first listing. The export has no such file, and
    // removing it from the list then changes nothing.
    after.removeAll(QStringLiteral("scale.csv"));
    QCOMPARE(after, files);
    // The view must still list all of Ann's records, not a part of them or the ones being
    // imported.
    QCOMPARE(importing.view->records()->rowCount(), 50000);
}

// Makes the main function with an application object, which the widgets need. The moc file is
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestImportRecords)
#include "tst_ImportRecords.moc"
