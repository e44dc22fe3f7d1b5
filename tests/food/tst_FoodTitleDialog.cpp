// The food title dialog: the calorie number, replace or add, the title box.
#include "food/FoodTitleDialog.h"

#include "app/MainWindow.h"
#include "food/CalorieNumber.h"
#include "food/CaloriesFrame.h"
#include "food/FoodListBox.h"
#include "store/FileError.h"
#include "ui/HoverButton.h"

#include "FoodFixture.h"
#include "LayoutCheck.h"
#include "RecordingMessages.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QtTest>

#include <limits>

namespace {

// The program as the dialog meets it: a main window whose calculator shows the library.
struct Program {
    // The stores exist before the rows are on disk, because main is built in the member
    // initializers. The titles therefore reach the list through showCalculator(), which has to
    // follow writeFoodLib(). The frame is dereferenced unchecked, so it must exist by then.
    explicit Program(std::initializer_list<FoodRow> rows)
    {
        writeFoodLib(rows);
        main.showCalculator();
        list = main.findChild<CaloriesFrame*>()->libraryList;
    }
    // Shows the dialog before calling storeTitle(), so that isVisible() afterwards tells whether
    // storing closed it. The unit box is not editable, so a unit that is not among its items would
    // leave the earlier choice in place.
    void ok(const QString& title, const QString& calories, const QString& unit = QStringLiteral("KCAL"))
    {
        dialog.titleEdit->setText(title);
        dialog.caloriesEdit->setText(calories);
        dialog.unitBox->setCurrentText(unit);
        dialog.show();
        dialog.storeTitle();
    }
    // Reads the list from top to bottom, so comparing the result checks the order as well as the
    // titles.
    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    // The order of these members matters: main takes its stores from folder, and dialog is looked
    // up in main. Destruction runs the other way, so the window is gone before the folder and the
    // message recorder.
    TempProgramFolder folder;
    RecordingMessages messages;
    MainWindow main{folder.stores(), false};
    // Refers to a dialog that main owns. It is looked up while Program is being built, so
    // MainWindow has to create it in its constructor.
    FoodTitleDialog& dialog = *main.findChild<FoodTitleDialog*>();
    QListWidget* list = nullptr;
};

// Writes each record as title, unit and calories in file order: Apple with 52 KCAL becomes "Apple
// 0 52", and a CAL record has 1 in the middle.
QStringList titlesOf(const TTitles& titles)
{
    QStringList out;
    for (const TTitleRecord& r : titles)
        out << QStringLiteral("%1 %2 %3").arg(readString(r.Title)).arg(r.CalorieUnit).arg(r.Calories);
    return out;
}

} // namespace

class TestFoodTitleDialog : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the private slots in this order. A slot ending in _data is not a test of its
    // own; it supplies the rows for the slot whose name it extends.
    void layout();
    void parseCalories_data();
    void parseCalories();
    void badNumberRefusesAndCloses_data();
    void badNumberRefusesAndCloses();
    void replaceOrAdd_data();
    void replaceOrAdd();
    void blankTitleIsRefusedAndTheDialogStays_data();
    void blankTitleIsRefusedAndTheDialogStays();
    void fileErrorKeepsTheDialogOpen();
    void titleBoxTakesWhatARecordHolds();
    void escapeCancels();
};

void TestFoodTitleDialog::layout()
{
    FoodLibrary library(QStringLiteral("food.lib")); // never read or written here
    FoodTitleDialog dialog(library);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Add/Edit Food Title"));
    // Title, then calories with the unit beside them, then Ok: none over another or cut off,
    // Tab in reading order.
    dialog.show();
    // The layout settles the widgets' geometry when the dialog is shown, so the checks below wait
    // until the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    const QList<QWidget*> controls = LayoutCheck::controls(&dialog);
    const QStringList faults = LayoutCheck::cutOff(controls) + LayoutCheck::overlaps(controls, &dialog)
        + LayoutCheck::tabFollowsReading(controls, &dialog);
    // The three checks are joined into one list, so a failure reports the faults of all of them at
    // once.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY(LayoutCheck::readsAfter(dialog.titleEdit->geometry(), dialog.caloriesEdit->geometry()));
    QVERIFY(LayoutCheck::readsAfter(dialog.caloriesEdit->geometry(), dialog.unitBox->geometry()));
    QVERIFY(LayoutCheck::readsAfter(dialog.unitBox->geometry(), dialog.okButton->geometry()));
    QCOMPARE(dialog.okButton->text(), QStringLiteral("Ok"));
    QVERIFY(!dialog.unitBox->isEditable());
    // With CAL at index 1 and KCAL as the other item, the positions match the unit numbers in the
    // stored records, 0 for KCAL and 1 for CAL.
    QCOMPARE(dialog.unitBox->count(), 2);
    QCOMPARE(dialog.unitBox->itemText(1), QStringLiteral("CAL"));
    // A unit is chosen from the start, so "Ok" always stores a record.
    QCOMPARE(dialog.unitBox->currentText(), QStringLiteral("KCAL"));
}

void TestFoodTitleDialog::parseCalories_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("value");
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("negative") << "-5" << true << -5;
    // Blanks are accepted before the number but not after it; compare "trailing blank" below.
    QTest::newRow("blanks and plus") << "  +42" << true << 42;
    // Fifteen characters for the value 7: the range check has to go by the value, not by the
    // length of the text.
    QTest::newRow("leading zeros") << "000000000000007" << true << 7;
    QTest::newRow("largest") << "2147483647" << true << std::numeric_limits<int>::max();
    QTest::newRow("smallest") << "-2147483648" << true << std::numeric_limits<int>::min();
    // From here on the rows are refused, and their 0 is a filler that the test does not compare.
    QTest::newRow("one past largest") << "2147483648" << false << 0;
    QTest::newRow("one past smallest") << "-2147483649" << false << 0;
    // Too large even for 64 bits, so widening the sum to a 64-bit integer would not be enough to
    // catch it.
    QTest::newRow("huge") << "99999999999999999999999" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blanks only") << "   " << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("two signs") << "+-5" << false << 0;
    QTest::newRow("blank after sign") << "- 5" << false << 0;
    QTest::newRow("trailing letter") << "12a" << false << 0;
    QTest::newRow("trailing blank") << "12 " << false << 0;
    QTest::newRow("fraction") << "1.5" << false << 0;
    // An Arabic-Indic three, which QChar counts as a digit; the parser accepts 0 to 9 alone.
    QTest::newRow("non-ASCII digit") << QString::fromUtf8("\u0663") << false << 0;
}

void TestFoodTitleDialog::parseCalories()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(int, value);
    std::int32_t parsed = 0;
    QCOMPARE(CalorieNumber::parse(text, parsed), accepted);
    // What a refused text leaves in the output is not part of the contract, so it is compared for
    // accepted rows alone.
    if (accepted)
        QCOMPARE(parsed, value);
}

void TestFoodTitleDialog::badNumberRefusesAndCloses_data()
{
    QTest::addColumn<QString>("calories");
    QTest::newRow("trailing letter") << "12a";
    QTest::newRow("empty") << "";
    // Well formed, but above the 32-bit limit of 2147483647, so it is reported like a text that is
    // no number.
    QTest::newRow("out of range") << "3000000000";
}

void TestFoodTitleDialog::badNumberRefusesAndCloses()
{
    QFETCH(QString, calories);
    Program p({{"Apple", 0, 52}});
    // With the file gone, any save would bring it back, so its absence at the end proves that
    // nothing was written. Comparing contents would miss a rewrite of the same records.
    QVERIFY(QFile::remove(foodLibPath()));
    p.ok(QStringLiteral("Pear"), calories);
    QCOMPARE(p.messages.boxes.size(), 1);
    QCOMPARE(p.messages.boxes[0].kind, RecordingMessages::Kind::Error);
    QCOMPARE(p.messages.boxes[0].text, QStringLiteral("Bad number of calories."));
    QVERIFY(!p.dialog.isVisible());
    QVERIFY(!QFile::exists(foodLibPath())); // nothing written
    QCOMPARE(p.listed(), QStringList{"Apple"});
}

void TestFoodTitleDialog::replaceOrAdd_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("calories");
    QTest::addColumn<QString>("unit");
    // The stored column is in file order, where a new record goes last; the listed column is in
    // the sorted order of the list.
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("listed");
    // The library: Apple and APPLE (shown once), Bread.
    QTest::newRow("new title added, list kept sorted")
        << "Cake" << "-5" << "CAL" << QStringList{"Apple 0 52", "APPLE 1 9", "Bread 0 80", "Cake 1 -5"}
        << QStringList{"Apple", "Bread", "Cake"};
    QTest::newRow("new title sorted letter case aside")
        << "aubergine" << "25" << "KCAL" << QStringList{"Apple 0 52", "APPLE 1 9", "Bread 0 80", "aubergine 0 25"}
        << QStringList{"Apple", "aubergine", "Bread"};
    // Both Apple 0 52 and APPLE 1 9 are dropped and one record is appended, so Bread moves to the
    // front of the file. The list takes over the new spelling.
    QTest::newRow("other letter case replaces every record of the title")
        << "aPPle" << "0" << "KCAL" << QStringList{"Bread 0 80", "aPPle 0 0"} << QStringList{"aPPle", "Bread"};
    QTest::newRow("same title, new unit") << "Bread" << "80" << "CAL"
                                          << QStringList{"Apple 0 52", "APPLE 1 9", "Bread 1 80"}
                                          << QStringList{"Apple", "Bread"};
}

void TestFoodTitleDialog::replaceOrAdd()
{
    QFETCH(QString, title);
    QFETCH(QString, calories);
    QFETCH(QString, unit);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, listed);
    Program p({{"Apple", 0, 52}, {"APPLE", 1, 9}, {"Bread", 0, 80}});
    p.ok(title, calories, unit);
    QVERIFY(p.messages.boxes.isEmpty());
    QVERIFY(!p.dialog.isVisible());
    // Reads the records back from disk, so this checks the saved file and not the library in
    // memory.
    QCOMPARE(titlesOf(readFoodLib()), stored);
    QCOMPARE(p.listed(), listed);
}

// Escape from a filled-in dialog closes it as cancelled: nothing stored, nothing listed.
void TestFoodTitleDialog::escapeCancels()
{
    Program p({{"Apple", 0, 52}});
    // Taken after the constructor has written the library, as raw bytes, so that a change in any
    // part of a record would show.
    const QByteArray before = [] {
        QFile f(foodLibPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    p.dialog.titleEdit->setText(QStringLiteral("Bread"));
    p.dialog.caloriesEdit->setText(QStringLiteral("80"));
    p.dialog.show();
    // The key goes to the line edit, which leaves Escape unhandled; it then passes up to the
    // dialog, where QDialog rejects.
    QTest::keyClick(p.dialog.caloriesEdit, Qt::Key_Escape);
    QVERIFY(!p.dialog.isVisible());
    QCOMPARE(p.dialog.result(), int(QDialog::Rejected));
    QVERIFY(p.messages.boxes.isEmpty());
    QFile after(foodLibPath());
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
    QCOMPARE(p.listed(), QStringList{"Apple"});
}

void TestFoodTitleDialog::blankTitleIsRefusedAndTheDialogStays_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("calories");
    QTest::newRow("empty") << "" << "52";
    QTest::newRow("blanks only") << "   " << "52";
    // Both fields are wrong here, yet a single box about the title is expected: the title is
    // checked before the number is parsed.
    QTest::newRow("blank and a bad number: the title is named first") << " " << "12a";
}

void TestFoodTitleDialog::blankTitleIsRefusedAndTheDialogStays()
{
    QFETCH(QString, title);
    QFETCH(QString, calories);
    Program p({{"Apple", 0, 52}});
    QVERIFY(QFile::remove(foodLibPath()));
    p.ok(title, calories);
    QCOMPARE(p.messages.boxes.size(), 1);
    QCOMPARE(p.messages.boxes[0].kind, RecordingMessages::Kind::Information);
    QCOMPARE(p.messages.boxes[0].text, QStringLiteral("Enter a food title."));
    // Unlike a bad number, a blank title leaves the dialog open.
    QVERIFY(p.dialog.isVisible());
    QVERIFY(!QFile::exists(foodLibPath()));
    QCOMPARE(p.listed(), QStringList{"Apple"});
    // The library in memory must be untouched too: Apple still counts 52 KCAL, held as 52 * 1000 =
    // 52000.
    QCOMPARE(p.folder.stores().food.titles(), QStringList{"Apple"});
    QCOMPARE(p.folder.stores().food.calories(QStringLiteral("Apple")), qint64(52000));
}

void TestFoodTitleDialog::fileErrorKeepsTheDialogOpen()
{
    Program p({{"Apple", 0, 52}});
    // Saving fails without the FoodLib folder.
    QVERIFY(QDir(p.folder.file(QStringLiteral("FoodLib"))).removeRecursively());
    p.dialog.titleEdit->setText(QStringLiteral("Pear"));
    p.dialog.caloriesEdit->setText(QStringLiteral("57"));
    p.dialog.show();
    p.dialog.storeTitle();
    QCOMPARE(p.messages.boxes.size(), 1);
    QCOMPARE(p.messages.boxes[0].kind, RecordingMessages::Kind::Error);
    // The dialog stays up after a failed save, so the entry is not lost and can be stored again.
    QVERIFY(p.dialog.isVisible());
}

void TestFoodTitleDialog::titleBoxTakesWhatARecordHolds()
{
    FoodLibrary library(QStringLiteral("food.lib")); // never read or written here
    FoodTitleDialog dialog(library);
    dialog.show();
    // Simulated typing goes through the line edit's own input handling. Of the 70 characters the
    // first 60 are kept.
    QTest::keyClicks(dialog.titleEdit, QString(70, QLatin1Char('x')));
    QCOMPARE(dialog.titleEdit->text().size(), 60);
    dialog.titleEdit->clear();
    // Typed one character at a time; Omega has no Windows-1252 byte, e-acute and the euro have.
    for (const QChar c : QString::fromUtf8("Caf\u00e9 \u03a9\u20ac")) {
        // QTest::keyClicks converts characters to Latin-1, which has no Omega or euro, so the key
        // events are built by hand. The line edit inserts the text they carry.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(dialog.titleEdit, &press);
    }
    // Omega alone is dropped, and the euro typed after it still gets in: a refused character does
    // not block the next ones.
    QCOMPARE(dialog.titleEdit->text(), QString::fromUtf8("Caf\u00e9 \u20ac"));
}

QTEST_MAIN(TestFoodTitleDialog)
#include "tst_FoodTitleDialog.moc"
