// The CSV writer of the records export: quoting, figures, dates and the file it writes.

#include "TempProgramFolder.h"
#include "TestRecords.h"

#include "measurements/RecordsCsv.h"
#include "store/DayNumber.h"
#include "store/ProgramFolder.h"
#include "store/Stores.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The fat and the density are chosen because they need 16 or 17 digits to read back exactly. The
// constants set here reappear as text in write_data(), so both have to change together.
TDayRecord record(const QString& name, double weight, double recordDate)
{
    TDayRecord r = TestRecords::day(name, recordDate, weight);
    r.Height = 170;
    r.IWeight = 60.5;
    r.Fat = 0.1 + 0.2;
    r.Density = 1.0 / 3.0;
    r.Calories = 2000;
    return r;
}

// A whole number, so midnight of 1 March 2024, the date the expected rows of write_data() show.
constexpr double kDay = double(DayNumber::fromCivil(2024, 3, 1));

} // namespace

// Goes from the single cell (text, number, date) to the whole file, then to the cases where no
// file may be written, and last to the name offered for it.
class TestRecordsCsv : public QObject {
    Q_OBJECT
private slots:
    void field_data();
    void field();
    void number_data();
    void number();
    void numbersReadBackExactly();
    void date_data();
    void date();
    void write_data();
    void write();
    void writeFailureLeavesNoFile();
    void refusesDataFiles();
    void suggestedFileName();
};

// Quotes are put around a text that holds a comma, a quote, a CR or an LF, since these would
// otherwise end the field or the row. Other texts are written as they are, so blanks at the ends
// and an empty text get no quotes.
void TestRecordsCsv::field_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("plain") << QByteArray("Ann Lee") << QByteArray("Ann Lee");
    QTest::newRow("empty") << QByteArray("") << QByteArray("");
    QTest::newRow("blanks kept as they are") << QByteArray(" Ann ") << QByteArray(" Ann ");
    QTest::newRow("comma") << QByteArray("Lee, Ann") << QByteArray("\"Lee, Ann\"");
    QTest::newRow("quote doubled") << QByteArray("Ann \"Nan\" Lee") << QByteArray("\"Ann \"\"Nan\"\" Lee\"");
    // One quote becomes four: the opening one, the doubled one and the closing one.
    QTest::newRow("only a quote") << QByteArray("\"") << QByteArray("\"\"\"\"");
    QTest::newRow("LF") << QByteArray("Ann\nLee") << QByteArray("\"Ann\nLee\"");
    QTest::newRow("CR") << QByteArray("Ann\rLee") << QByteArray("\"Ann\rLee\"");
    // The two bytes of the UTF-8 letter pass through unchanged. Semicolon and tab need no quotes
    // because the comma is the separator.
    QTest::newRow("other bytes untouched") << QByteArray("Jos\xC3\xA9;\t'") << QByteArray("Jos\xC3\xA9;\t'");
}

void TestRecordsCsv::field()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, written);
    QCOMPARE(RecordsCsv::field(text), written);
}

// A number gets the shortest text that reads back as the same double, always with a point and in
// exponent form where that is shorter.
void TestRecordsCsv::number_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("whole") << 80.0 << QByteArray("80");
    QTest::newRow("zero") << 0.0 << QByteArray("0");
    QTest::newRow("negative zero") << -0.0 << QByteArray("-0");
    QTest::newRow("decimal") << 58.25 << QByteArray("58.25");
    // The sum is not the double nearest to 0.3, so "0.3" would read back as another number.
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << QByteArray("0.30000000000000004");
    QTest::newRow("a third") << 1.0 / 3.0 << QByteArray("0.3333333333333333");
    QTest::newRow("large") << 1e21 << QByteArray("1e+21");
    QTest::newRow("smallest") << 5e-324 << QByteArray("5e-324");
    // Values that are not finite leave the field empty. The import refuses the word "nan" as a
    // weight, so writing it would make a row that cannot be read back.
    QTest::newRow("not a number: empty") << std::numeric_limits<double>::quiet_NaN() << QByteArray();
    QTest::newRow("infinity: empty") << std::numeric_limits<double>::infinity() << QByteArray();
    QTest::newRow("minus infinity: empty") << -std::numeric_limits<double>::infinity() << QByteArray();
}

void TestRecordsCsv::number()
{
    QFETCH(double, value);
    QFETCH(QByteArray, written);
    QCOMPARE(RecordsCsv::number(value), written);
}

void TestRecordsCsv::numbersReadBackExactly()
{
    // Any finite double, not only the ones the daily input makes.
    QRandomGenerator random(20240301);
    for (int i = 0; i < 20000; ++i) {
        // Random bits reach every exponent, the subnormal numbers included. About one pattern in
        // 2048 is an infinity or NaN and is skipped below.
        const double value = std::bit_cast<double>(random.generate64());
        if (!std::isfinite(value))
            continue;
        const QByteArray text = RecordsCsv::number(value);
        double back = 0;
        const auto result = std::from_chars(text.constData(), text.constData() + text.size(), back);
        // The end pointer is checked too, because from_chars reports success when it has read just
        // the front of a text.
        QVERIFY2(result.ec == std::errc() && result.ptr == text.constData() + text.size(), text.constData());
        // Bits are compared because == would take -0 for 0, and QCOMPARE allows doubles a small
        // difference.
        QVERIFY2(std::bit_cast<quint64>(back) == std::bit_cast<quint64>(value), text.constData());
    }
}

// The whole part of a value counts days from 30 December 1899, and the fraction is the time of
// day. Values that are no calendar day give an empty field.
void TestRecordsCsv::date_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("1 January 2000") << 36526.0 << QByteArray("2000-01-01");
    QTest::newRow("time of day dropped") << 36526.75 << QByteArray("2000-01-01");
    QTest::newRow("the epoch") << 0.0 << QByteArray("1899-12-30");
    // The fraction counts forward below zero too: -1.25 is day -1 at 06:00. Rounding down would
    // give day -2, 28 December.
    QTest::newRow("before the epoch, 06:00") << -1.25 << QByteArray("1899-12-29");
    QTest::newRow("first day") << DayNumber::FirstDay << QByteArray("0001-01-01");
    QTest::newRow("last day") << DayNumber::LastDay << QByteArray("9999-12-31");
    QTest::newRow("past the last day: empty") << DayNumber::LastDay + 1 << QByteArray();
    QTest::newRow("not a number: empty") << std::numeric_limits<double>::quiet_NaN() << QByteArray();
}

void TestRecordsCsv::date()
{
    QFETCH(double, value);
    QFETCH(QByteArray, written);
    QCOMPARE(RecordsCsv::date(value), written);
    // Ties the text to DayNumber::toDate(). For the empty rows both sides are invalid dates, which
    // compare equal.
    QCOMPARE(QDate::fromString(QString::fromLatin1(written), Qt::ISODate), DayNumber::toDate(value));
}

void TestRecordsCsv::write_data()
{
    QTest::addColumn<QString>("user"); // empty: every user
    QTest::addColumn<QByteArray>("written");

    const QByteArray header =
        "user,date,height_cm,weight_kg,ideal_weight_kg,fat_percent,density_kg_m3,calories\r\n";
    // The part record() makes the same for every row, from the ideal weight on. It starts with the
    // comma that follows the weight.
    const QByteArray figures = ",60.5,0.30000000000000004,0.3333333333333333,2000\r\n";
    const QByteArray ann1 = "\"Ann O\"\"Neil, Jr\",2024-03-01,170,80" + figures;
    // The name is written as this record spells it, not as the profile does.
    const QByteArray ann2 = "\"ANN o\"\"neil, JR\",2024-03-01,170,81" + figures;
    // A NaN date and a NaN weight leave their fields empty while the columns stay in place; mid(1)
    // drops a comma already written here. The literal is split because the letter a is a hex digit
    // and would join the escape before it.
    const QByteArray jose = "Jos\xC3\xA9 Pe\xC3\xB1" "a,,170,," + figures.mid(1);
    const QByteArray bob = "Bob Ray,2024-03-01,170,90" + figures;
    // The rows keep the order of the stored records and are not grouped by user. The record whose
    // name was cleared does not appear.
    QTest::newRow("every user") << QString() << header + ann1 + jose + bob + ann2;
    QTest::newRow("one user, stored in other case") << QStringLiteral("ann o\"neil, jr") << header + ann1 + ann2;
    // No records is not an error: the file is written with its header alone.
    QTest::newRow("user without records") << QStringLiteral("Cleo Park") << header;
}

void TestRecordsCsv::write()
{
    QFETCH(QString, user);
    QFETCH(QByteArray, written);

    TempProgramFolder folder;
    Stores& stores = folder.stores();
    // Two of the names in the records below have no profile. Exporting every user must still write
    // their rows.
    stores.users.addProfile(QStringLiteral("Ann"), QStringLiteral("O\"Neil, Jr"), 1, 0);
    stores.users.addProfile(QStringLiteral("Cleo"), QStringLiteral("Park"), 1, 0);
    TDayData data{record(QStringLiteral("Ann O\"Neil, Jr"), 80, kDay),
                  record(QStringLiteral("José Peña"), std::numeric_limits<double>::quiet_NaN(), NAN),
                  record(QStringLiteral("Cleared"), 70, kDay),
                  record(QStringLiteral("Bob Ray"), 90, kDay),
                  record(QStringLiteral("ANN o\"neil, JR"), 81, kDay)};
    data[2].UserName.length = 0; // a record without a name is nobody's
    TestRecords::writeDays(folder.file(QStringLiteral("dbunit.dat")), data);
    // The file was written past the store, so the store has to load it before the export can see
    // the records.
    stores.days.refresh();

    std::optional<RecordsCsv::UserRecords> chosen;
    if (!user.isEmpty()) {
        chosen = RecordsCsv::findUser(stores.users, user);
        QVERIFY(chosen);
    }
    const QString path = folder.file(QStringLiteral("out.csv"));
    // A null matcher means every user. Otherwise the pointer leads into chosen, which has to live
    // until the call returns.
    const RecordsCsv::Result result = RecordsCsv::write(path, stores.days, chosen ? &chosen->matcher : nullptr);
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(folder.read(QStringLiteral("out.csv")), written);
    // One line end belongs to the header. Counting them works because no name in this test holds a
    // line break.
    QCOMPARE(result.records, written.count("\r\n") - 1);
}

void TestRecordsCsv::writeFailureLeavesNoFile()
{
    TempProgramFolder folder;
    TestRecords::writeDays(folder.file(QStringLiteral("dbunit.dat")), {record(QStringLiteral("Ann Lee"), 80, kDay)});
    folder.stores().days.refresh();
    // The folder "missing" does not exist, so the file cannot be created. The result then has an
    // error text and a count of 0.
    const QString path = folder.file(QStringLiteral("missing/out.csv"));
    const RecordsCsv::Result result = RecordsCsv::write(path, folder.stores().days);
    QVERIFY(!result.ok());
    QVERIFY(!result.error.isEmpty());
    QCOMPARE(result.records, qsizetype(0));
    QVERIFY(!QFile::exists(path));
}

// An export onto the program's own record file must be refused before a byte of it changes. The
// path goes through a folder and back, so comparing the spelling of paths would not be enough to
// notice it.
void TestRecordsCsv::refusesDataFiles()
{
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    TestRecords::writeDays(folder.file(QStringLiteral("dbunit.dat")), {record(QStringLiteral("Ann Lee"), 80, kDay)});
    stores.days.refresh();
    const QByteArray stored = folder.read(QStringLiteral("dbunit.dat"));

    // Reached by another spelling of the same path.
    const RecordsCsv::Result result =
        RecordsCsv::write(folder.file(QStringLiteral("FoodLib/../dbunit.dat")), stores.days);
    QVERIFY(!result.ok());
    QCOMPARE(folder.read(QStringLiteral("dbunit.dat")), stored);
}

// Blanks at the end of the name are dropped, so that one blank stands before "records". A slash
// becomes a dash, as it would otherwise split the name into a folder and a file.
void TestRecordsCsv::suggestedFileName()
{
    QCOMPARE(RecordsCsv::suggestedFileName(QStringLiteral("Ann Lee")), QStringLiteral("Ann Lee records.csv"));
    QCOMPARE(RecordsCsv::suggestedFileName(QStringLiteral("Ann ")), QStringLiteral("Ann records.csv"));
    QCOMPARE(RecordsCsv::suggestedFileName(QStringLiteral("AC/DC Fan")), QStringLiteral("AC-DC Fan records.csv"));
}

// Runs the tests with a core application, so no display is needed. The include below brings in the
// meta-object code, which a class declared in a source file needs.
QTEST_GUILESS_MAIN(TestRecordsCsv)
#include "tst_recordscsv.moc"
