// Bringing day records in from CSV: the layouts read, the rows refused and why, the plan against
// the stored records (people, duplicates, missing heights, computed figures) and its one write.

#include "TempProgramFolder.h"
#include "TestRecords.h"

#include "measurements/RecordsCsv.h"
#include "measurements/RecordsImport.h"
#include "store/DayNumber.h"
#include "store/FileError.h"
#include "store/UserNameMatcher.h"
#include "store/Stores.h"

#include <QBuffer>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <sys/stat.h>

namespace {

// Inside layouts() the fetched column of the same name hides this function.
double day(int y, int m, int d)
{
    return double(DayNumber::fromCivil(y, unsigned(m), unsigned(d)));
}

// Taken from the export itself, so a change to its columns shows up here as a failing import.
const QByteArray kHeader = RecordsCsv::header() + "\r\n";

// Ann Lee: female, born 1990; Bob Ray: male, born 1993.
void writeProfiles(TempProgramFolder& folder)
{
    // Written straight to the file and not through the store, so the store knows these profiles
    // only after a refresh, which planFor() does.
    TestRecords::writeProfiles(folder.file(QStringLiteral("users.dat")),
                               {TestRecords::profile(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, QDate(1990, 6, 1)),
                                TestRecords::profile(QStringLiteral("Bob"), QStringLiteral("Ray"), 0, QDate(1993, 2, 1))});
}

// Builds the plan the way a preview would: load both stores afresh, then read the CSV against
// them. It writes nothing, so a test can compare the files before and after apply().
RecordsImport::ImportPlan planFor(TempProgramFolder& folder, const QByteArray& csv,
                                  const RecordsImport::Mapping& mapping = {})
{
    Stores& stores = folder.stores();
    stores.users.refresh();
    stores.days.refresh();
    QBuffer buffer;
    // The data has to be set before the buffer is opened, because QBuffer ignores setData() while
    // it is open.
    buffer.setData(csv);
    buffer.open(QIODevice::ReadOnly);
    return RecordsImport::read(buffer, stores.users, stores.days, mapping);
}

// Turns each error into "line: reason", so one comparison covers the number of errors, their
// order, their lines and their wording.
QStringList reasons(const std::vector<RecordsImport::RowError>& errors)
{
    QStringList out;
    for (const RecordsImport::RowError& e : errors)
        out.append(QStringLiteral("%1: %2").arg(e.line).arg(e.why));
    return out;
}

} // namespace

// Follows an import through its three steps. parse() turns bytes into rows and row errors, read()
// sets the rows against profiles and stored records and gives a plan, and apply() writes that
// plan. The early tests need no folder, as parsing touches no store.
class TestRecordsImport : public QObject {
    Q_OBJECT
private slots:
    void layouts_data();
    void layouts();
    void zelvoraRowKeepsEveryFigure();
    void rowErrors_data();
    void rowErrors();
    void fileErrors_data();
    void fileErrors();
    void readInPiecesAsWhole();
    void persons();
    void duplicates();
    void missingHeight();
    void computedFigures();
    void applyWritesOnceAndCounts();
    void applyKeepsAnotherProgramsRecords();
    void cancelLeavesFilesAsTheyWere();
};

// Each file has a header and one data row. A height that is missing stays NaN, to be looked up
// later, while missing calories become 0.
void TestRecordsImport::layouts_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<double>("day");
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("height"); // NaN: not given
    QTest::addColumn<double>("calories");

    QTest::newRow("Zelvora's own") << kHeader + "Ann Lee,2023-05-01,165.5,60.25,56,29.1,1038.9,1800\r\n"
                                   << day(2023, 5, 1) << 60.25 << 165.5 << 1800.0;
    // The comment holds a comma inside quotes and stands before the weight, so splitting without
    // regard to quotes would put every later column out of place. Columns the import has no use
    // for are passed over.
    QTest::newRow("openScale: quoted names, date-time, calories 0")
        << QByteArray("\"biceps\",\"bone\",\"calories\",\"comment\",\"dateTime\",\"fat\",\"water\",\"weight\"\n"
                      "0.0,3.1,0.0,\"after a run, tired\",2023-05-01 07:30,21.5,55.0,80.4\n")
        << day(2023, 5, 1) << 80.4 << double(NAN) << 0.0;
    QTest::newRow("wger: Date,Weight") << QByteArray("Date,Weight\n2023-05-01,80.50\n") << day(2023, 5, 1) << 80.5
                                       << double(NAN) << 0.0;
    // The time, its fraction and the zone are accepted, and the day is the one written in the
    // text.
    QTest::newRow("trale: zoned date-time") << QByteArray("date,weight\n2024-03-01T12:00:00.000+01:00,81.3\n")
                                            << day(2024, 3, 1) << 81.3 << double(NAN) << 0.0;
    // With the semicolon as separator, a comma inside a field can be the decimal sign: 80,5 is
    // 80.5. The unit in brackets does not stop the column from being recognised.
    QTest::newRow("; with decimal commas and units in the header")
        << QByteArray("Date;Weight (kg);Height (cm)\n2023-05-01;80,5;180,5\n") << day(2023, 5, 1) << 80.5 << 180.5
        << 0.0;
    QTest::newRow("tab") << QByteArray("date\tweight\n2023-05-01\t80\n") << day(2023, 5, 1) << 80.0 << double(NAN)
                         << 0.0;
    // Columns are found by their names, so their order is free and an unknown one such as
    // "comment" does no harm.
    QTest::newRow("columns in any order") << QByteArray("calories,weight,comment,height_cm,date\n2100,79,x,181,2023-05-02\n")
                                          << day(2023, 5, 2) << 79.0 << 181.0 << 2100.0;
    // The unit may follow with or without a blank, and blanks around the field are dropped.
    QTest::newRow("kg and cm after the figures") << QByteArray("date,weight,height\n2023-05-01, 80.5 kg ,180cm\n")
                                                 << day(2023, 5, 1) << 80.5 << 180.0 << 0.0;
    // The byte order mark must not become part of the first name, or no date column would be
    // found. The literal is split because the d that follows is a hex digit. One second before
    // midnight still belongs to the same day.
    QTest::newRow("byte order mark, CRLF") << QByteArray("\xEF\xBB\xBF" "dateTime,weight\r\n2023-05-01T23:59:59,80\r\n")
                                           << day(2023, 5, 1) << 80.0 << double(NAN) << 0.0;
    QTest::newRow("no line end at the end") << QByteArray("date,weight\n2023-05-01,80") << day(2023, 5, 1) << 80.0
                                            << double(NAN) << 0.0;
}

void TestRecordsImport::layouts()
{
    QFETCH(QByteArray, csv);
    QFETCH(double, day);
    QFETCH(double, weight);
    QFETCH(double, height);
    QFETCH(double, calories);
    const RecordsImport::Parsed parsed = RecordsImport::parse(csv);
    QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
    QCOMPARE(reasons(parsed.errors), QStringList());
    QCOMPARE(parsed.rowsRead, qint64(1));
    QCOMPARE(parsed.rows.size(), std::size_t(1));
    const RecordsImport::Row& row = parsed.rows[0];
    QCOMPARE(row.line, qint64(2));
    QCOMPARE(row.day, day);
    QCOMPARE(row.weight, weight);
    // NaN is unequal even to itself, so whether a height is there is compared first and the figure
    // afterwards.
    QCOMPARE(std::isnan(row.height), std::isnan(height));
    if (!std::isnan(height))
        QCOMPARE(row.height, height);
    QCOMPARE(row.calories, calories);
}

void TestRecordsImport::zelvoraRowKeepsEveryFigure()
{
    // What the export writes reads back as the same doubles, the name unquoted.
    const QByteArray csv = kHeader + "\"Ann \"\"Nan\"\" Lee, Jr\",2023-05-01,165.5,60.25,0.30000000000000004,"
                                     "0.3333333333333333,1063.4,2.5e6\r\n";
    const RecordsImport::Parsed parsed = RecordsImport::parse(csv);
    QCOMPARE(parsed.rows.size(), std::size_t(1));
    const RecordsImport::Row& row = parsed.rows[0];
    // The outer quotes are gone, the doubled ones are single again, and the comma inside has not
    // split the name.
    QCOMPARE(row.person, QByteArray("Ann \"Nan\" Lee, Jr"));
    QCOMPARE(row.iWeight, 0.1 + 0.2);
    QCOMPARE(row.fat, 1.0 / 3.0);
    QCOMPARE(row.density, 1063.4);
    QCOMPARE(row.calories, 2.5e6);
}

// A bad row is refused on its own and reading goes on with the next one. Each expected text begins
// with the line of its row, so rows that are accepted show as gaps in the numbers.
void TestRecordsImport::rowErrors_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("errors");
    const QByteArray h = "date,weight,height,calories\n";
    // 2023 is no leap year, there is no month 13, and a date with the day first is not guessed at.
    QTest::newRow("no calendar day")
        << h + "2023-02-29,80,,\n2023-13-01,80,,\n01.05.2023,80,,\n"
        << QStringList{"2: date \"2023-02-29\" is not a date (yyyy-MM-dd)",
                       "3: date \"2023-13-01\" is not a date (yyyy-MM-dd)",
                       "4: date \"01.05.2023\" is not a date (yyyy-MM-dd)"};
    // A time is checked even though the import keeps just the day: neither an hour of 25 nor a
    // zone of +25:00 exists.
    QTest::newRow("a time that is none") << h + "2023-05-01T25:00,80,,\n2023-05-01T10:00+25:00,80,,\n"
                                         << QStringList{"2: date \"2023-05-01T25:00\" is not a date (yyyy-MM-dd)",
                                                        "3: date \"2023-05-01T10:00+25:00\" is not a date (yyyy-MM-dd)"};
    QTest::newRow("weight out of range, bounds kept")
        << h + "2023-05-01,300.01,,\n2023-05-01,9.99,,\n2023-05-01,300,,\n2023-05-01,10,,\n2023-05-01,1e400,,\n"
        << QStringList{"2: weight 300.01 is out of range (10 to 300 kg)", "3: weight 9.99 is out of range (10 to 300 kg)",
                       "6: weight 1e400 is out of range (10 to 300 kg)"};
    QTest::newRow("missing") << h + ",80,,\n2023-05-01,,,\n2023-05-01\n"
                             << QStringList{"2: no date", "3: no weight", "4: no weight"};
    // "nan" is refused although number readers such as from_chars accept it. A unit that does not
    // fit gets a message of its own for the height, while calories take no unit at all.
    QTest::newRow("not numbers") << h + "2023-05-01,eighty,,\n2023-05-01,nan,,\n2023-05-01,80,1.8 m,\n2023-05-01,80,,2000 kcal\n"
                                 << QStringList{"2: weight \"eighty\" is not a number", "3: weight \"nan\" is not a number",
                                                "4: height \"1.8 m\" is not in cm",
                                                "5: calories \"2000 kcal\" is not a number"};
    // Pounds are refused and not converted, nor is the figure taken as 176 kg.
    QTest::newRow("another unit") << h + "2023-05-01,176 lb,,\n" << QStringList{"2: weight \"176 lb\" is not in kg"};
    QTest::newRow("height and calories out of range")
        << h + "2023-05-01,80,49.9,\n2023-05-01,80,180,49.5\n2023-05-01,80,180,0\n2023-05-01,80,250,100000000\n"
        << QStringList{"2: height 49.9 is out of range (50 to 250 cm)",
                       "3: calories 49.5 is out of range (50 to 100000000)"};
    // Fields beyond the header have no column to belong to, so the whole row is refused, unlike
    // one that is too short.
    QTest::newRow("more fields than the header") << h + "2023-05-01,80,180,2000,extra\n"
                                                 << QStringList{"2: 5 fields where the first line has 4"};
    QTest::newRow("line numbers count blank lines and quoted line ends")
        << QByteArray("user,date,weight\n\n\"Ann\nLee\",2023-05-01,80\n\nBob,2023-05-01,400\n")
        << QStringList{"6: weight 400 is out of range (10 to 300 kg)"};
    // The line named is the one where the open quote stands, not the end of the file. The row
    // before it is still read.
    QTest::newRow("quote left open") << QByteArray("user,date,weight\nBob,2023-05-01,80\n\"Ann,2023-05-01,80\n")
                                     << QStringList{"3: a quote is not closed before the end of the file"};
    // The three figures belong together: with one left out the row is refused rather than filled
    // up by computing. The second row has all three, so the unreadable one is named instead.
    QTest::newRow("ideal weight, fat and density in part")
        << kHeader + "Ann Lee,2023-05-01,165,60,56,,1040,2000\r\nAnn Lee,2023-05-01,165,60,x,1,1040,2000\r\n"
        << QStringList{"2: ideal weight, fat and density are given in part (all three or none)",
                       "3: ideal weight \"x\" is not a number"};
}

void TestRecordsImport::rowErrors()
{
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, errors);
    const RecordsImport::Parsed parsed = RecordsImport::parse(csv);
    QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
    QCOMPARE(reasons(parsed.errors), errors);
    // Each row that was counted ends up either accepted or refused with one reason, and blank
    // lines are not counted. A row dropped in silence would break this sum.
    QCOMPARE(qint64(parsed.rows.size() + parsed.errors.size()), parsed.rowsRead);
}

// These errors concern the whole file: without the two columns, or with weights in another unit,
// no row can be read.
void TestRecordsImport::fileErrors_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("error");
    // Line ends alone hold no header and no row, so the file counts as empty.
    QTest::newRow("empty") << QByteArray("\n\n") << "it is empty";
    QTest::newRow("no weight column") << QByteArray("date,mass\n2023-05-01,80\n")
                                      << "its first line names no date and weight columns (such as \"date,weight\")";
    // The first line is taken as the header even when it looks like data, so a file without one is
    // refused and its first row is not lost unnoticed.
    QTest::newRow("no header") << QByteArray("2023-05-01,80\n")
                               << "its first line names no date and weight columns (such as \"date,weight\")";
    // The unit in the header goes for every row, so the file is refused once and not row by row.
    QTest::newRow("pounds") << QByteArray("Date,Weight (lbs)\n2023-05-01,176\n")
                            << "its weights are not in kg; only kg are read";
}

void TestRecordsImport::fileErrors()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, error);
    QCOMPARE(RecordsImport::parse(csv).error, error);
}

void TestRecordsImport::readInPiecesAsWhole()
{
    // Rows that straddle the reader's pieces, a quoted line end among them, read as from bytes.
    QByteArray csv = "user,date,weight,height\n";
    // Every thousandth row, starting with number 7, has a name that runs over two lines. That
    // makes 60 such rows in 60000.
    for (int i = 0; i < 60000; ++i)
        csv += (i % 1000 == 7 ? QByteArray("\"Ann\nLee\"") : QByteArray("Ann Lee")) + ",2023-05-01,"
             + QByteArray::number(50 + i % 100) + ",170\n";
    QBuffer buffer;
    buffer.setData(csv);
    buffer.open(QIODevice::ReadOnly);
    qint64 lastDone = 0;
    // The callback returns true to go on. A wrong total would return false and cancel the reading,
    // and the row count below would then fail.
    const RecordsImport::Parsed pieces = RecordsImport::parse(buffer, [&](qint64 done, qint64 total) {
        lastDone = done;
        return total == csv.size();
    });
    const RecordsImport::Parsed whole = RecordsImport::parse(csv);
    // The last call reports every byte as done, so a progress display reaches its end.
    QCOMPARE(lastDone, qint64(csv.size()));
    QCOMPARE(pieces.rows.size(), std::size_t(60000));
    QCOMPARE(whole.rows.size(), std::size_t(60000));
    QCOMPARE(pieces.rows.back().line, whole.rows.back().line);
    // The header and 60000 rows make 60001 lines, and each of the 60 names with a break adds one
    // more.
    QCOMPARE(pieces.rows.back().line, qint64(60001 + 60));
    QCOMPARE(pieces.rows[7].person, QByteArray("Ann\nLee"));

    // The first parse left the buffer at its end, and without going back there would be nothing to
    // read and nothing to cancel.
    buffer.seek(0);
    const RecordsImport::Parsed cancelled = RecordsImport::parse(buffer, [](qint64, qint64) { return false; });
    // A cancelled reading is marked in its result, so callers can tell it from a short file.
    QVERIFY(cancelled.cancelled);
}

void TestRecordsImport::persons()
{
    TempProgramFolder folder;
    writeProfiles(folder);
    const QByteArray csv = "user,date,weight,height\n"
                           "ANN lee,2023-05-01,60,165\n"   // known, a-z in any case, stored as spelt
                           "Cleo Park,2023-05-01,55,160\n" // unknown
                           ",2023-05-02,56,160\n"          // no person
                           "Cleo Park,2023-05-03,55,160\n";
    // Without a mapping, a row whose person has no profile is refused. It is also gathered under
    // its name, so a user can be asked once for each person and not once for each row.
    RecordsImport::ImportPlan plan = planFor(folder, csv);
    QVERIFY(plan.ok());
    QCOMPARE(plan.records.size(), std::size_t(1));
    QCOMPARE(readString(plan.records[0].UserName), QStringLiteral("ANN lee"));
    QCOMPARE(reasons(plan.refused), (QStringList{"3: no profile named \"Cleo Park\"", "4: no person given",
                                                 "5: no profile named \"Cleo Park\""}));
    // The two rows for Cleo Park make one entry with a count of 2. Rows without a person form an
    // entry of their own with an empty name.
    QCOMPARE(plan.unknownPersons.size(), 2);
    QCOMPARE(plan.unknownPersons[0].name, QStringLiteral("Cleo Park"));
    QCOMPARE(plan.unknownPersons[0].rows, qint64(2));
    QCOMPARE(plan.unknownPersons[1].name, QString());

    RecordsImport::Mapping mapping;
    // The target is given in other letter case and still finds the profile.
    mapping.profiles.insert(QStringLiteral("Cleo Park"), QStringLiteral("bob RAY"));
    // Stands for every person not listed in the mapping, here the row without a name. Since this
    // profile does not exist, that row stays refused with a reason that names the wrong target.
    mapping.everyoneElse = QStringLiteral("Nobody Here");
    plan = planFor(folder, csv, mapping);
    // The row for Ann and the two rows for Cleo Park, which now go to Bob.
    QCOMPARE(plan.records.size(), std::size_t(3));
    QCOMPARE(readString(plan.records[1].UserName), QStringLiteral("Bob Ray")); // the profile's own spelling
    QCOMPARE(plan.unknownPersons[0].profile, QStringLiteral("Bob Ray"));
    QCOMPARE(reasons(plan.refused), QStringList{"4: a row without a person is to go to \"Nobody Here\", which is no profile"});
    // Counted under the profile's spelling, although the row itself says "ANN lee".
    QCOMPARE(plan.perProfile, (QList<QPair<QString, qint64>>{{"Ann Lee", 1}, {"Bob Ray", 2}}));
}

// A row is a duplicate when the store already holds the same person, day and weight. The
// comparison is with stored records and not between the rows of the file, so two equal new rows
// both go in.
void TestRecordsImport::duplicates()
{
    TempProgramFolder folder;
    writeProfiles(folder);
    // Spelt in other letter case than the rows below, so the person has to be matched without
    // regard to case.
    TestRecords::writeDays(folder.file(QStringLiteral("dbunit.dat")),
                           {TestRecords::day(QStringLiteral("ann LEE"), QDate(2023, 5, 1), 60.2, 165)});
    const QByteArray csv = "user,date,weight,height\n"
                           "Ann Lee,2023-05-01,60.2,165\n"          // the stored record: skipped
                           "Ann Lee,2023-05-01T20:00,60.20,170\n"   // same day and weight: skipped
                           "Ann Lee,2023-05-01,60.3,165\n"          // another weight: new
                           "Bob Ray,2023-05-01,60.2,180\n"          // another person: new
                           "Ann Lee,2023-05-02,60.2,165\n"          // another day: new
                           "Ann Lee,2023-05-02,60.2,165\n";         // twice in the file: both new
    const RecordsImport::ImportPlan plan = planFor(folder, csv);
    QCOMPARE(reasons(plan.refused), QStringList());
    // The second duplicate has a time of day and another height, 170 against the stored 165, and
    // neither makes it a new record. Skipped rows are not errors: 2 skipped and 4 new make the 6
    // read.
    QCOMPARE(plan.duplicates, qint64(2));
    QCOMPARE(plan.records.size(), std::size_t(4));
    QCOMPARE(plan.rowsRead, qint64(6));
}

// A row without a height takes the one from the latest earlier day of the same person, be it
// stored or in the file. With none to be found it is refused, because the figures cannot be
// computed without it.
void TestRecordsImport::missingHeight()
{
    TempProgramFolder folder;
    writeProfiles(folder);
    // Bob's older record is there to show that a height is not borrowed from another person;
    // otherwise the first two rows would get 190.
    TestRecords::writeDays(folder.file(QStringLiteral("dbunit.dat")),
                           {TestRecords::day(QStringLiteral("Ann Lee"), QDate(2023, 1, 10), 60, 165),
                            TestRecords::day(QStringLiteral("Bob Ray"), QDate(2022, 1, 1), 80, 190)});
    const QByteArray csv = "user,date,weight,height\n"
                           "Ann Lee,2023-01-09,60,\n"  // nothing before
                           "Ann Lee,2023-01-10,60.5,\n" // only the same day before: not before
                           "Ann Lee,2023-02-01,61,\n"   // the stored 165
                           "Ann Lee,2023-03-05,62,\n"   // the file's own 170 of an earlier day, further down
                           "Ann Lee,2023-03-01,61.5,170\n";
    const RecordsImport::ImportPlan plan = planFor(folder, csv);
    QCOMPARE(reasons(plan.refused), (QStringList{"2: no height: none given, and none stored on a day before",
                                                 "3: no height: none given, and none stored on a day before"}));
    QCOMPARE(plan.records.size(), std::size_t(3));
    // The records keep the order of the file. The first takes the 165 stored on 10 January; the
    // second takes 170 from 1 March, though that row stands below it.
    QCOMPARE(plan.records[0].Height, 165.0);
    QCOMPARE(plan.records[1].Height, 170.0);
    QCOMPARE(plan.records[2].Height, 170.0);
    // The file gives none of these three figures, so finite values show that they were computed
    // from the heights found.
    for (const TDayRecord& r : plan.records)
        QVERIFY(std::isfinite(r.IWeight) && std::isfinite(r.Fat) && std::isfinite(r.Density));
}

void TestRecordsImport::computedFigures()
{
    TempProgramFolder folder;
    // Bob's birthday on the last day of the year and Kid's on the first show that just the years
    // count.
    TestRecords::writeProfiles(folder.file(QStringLiteral("users.dat")),
                               {TestRecords::profile(QStringLiteral("Bob"), QStringLiteral("Ray"), 0, QDate(1993, 12, 31)),
                                TestRecords::profile(QStringLiteral("Kid"), QStringLiteral("Ray"), 0, QDate(2020, 1, 1))});
    const QByteArray csv = "user,date,weight,height,calories\n"
                           "Bob Ray,2023-01-01,80,180,2000\n" // 30 in 2023, month and day aside
                           "Kid Ray,2024-05-01,18,100,900\n"  // 4: out of range
                           "Kid Ray,2025-05-01,19,105,900\n";
    const RecordsImport::ImportPlan plan = planFor(folder, csv);
    // 2024 - 2020 = 4 is refused, and 2025 - 2020 = 5 is the lowest age taken. The age is that of
    // the record's year, so an old record does not depend on the day it is imported.
    QCOMPARE(reasons(plan.refused), QStringList{"3: the age in 2024, 4, is out of range (5 to 100 years)"});
    QCOMPARE(plan.records.size(), std::size_t(2));
    const TDayRecord& bob = plan.records[0];
    // Bob is 2023 - 1993 = 30 here, and with 180 cm and 80 kg the three figures are those of the
    // worked example in the tests of the body metrics.
    QCOMPARE(bob.IWeight, 75.0);
    QCOMPARE(bob.Fat, 21.25);
    QCOMPARE(bob.Density, 1055.375);
    QCOMPARE(bob.Calories, 2000.0);
    QCOMPARE(bob.RecordDate, day(2023, 1, 1));
    QCOMPARE(bob.Reserved, 0.0);

    // Figures the file gives are kept, whatever the profile would give.
    const RecordsImport::ImportPlan given = planFor(folder, kHeader + "Kid Ray,2024-05-01,100,18,1,2,3,900\r\n");
    QCOMPARE(reasons(given.refused), QStringList());
    QCOMPARE(given.records[0].IWeight, 1.0);
    QCOMPARE(given.records[0].Density, 3.0);
}

void TestRecordsImport::applyWritesOnceAndCounts()
{
    TempProgramFolder folder;
    writeProfiles(folder);
    TestRecords::writeDays(folder.file(QStringLiteral("dbunit.dat")),
                           {TestRecords::day(QStringLiteral("Ann Lee"), QDate(2023, 1, 10), 60, 165)});
    // Ann's two rows take the stored height of 165. Bob has no earlier height, so his row is
    // refused, and the rest of the plan can still be applied.
    RecordsImport::ImportPlan plan =
        planFor(folder, "user,date,weight\nAnn Lee,2023-02-01,61\nBob Ray,2023-02-01,81\nAnn Lee,2023-02-02,62\n");
    QCOMPARE(reasons(plan.refused), QStringList{"3: no height: none given, and none stored on a day before"});
    Stores& stores = folder.stores();
    // Read before apply() so that the snapshot can be compared with the files as they were.
    const QByteArray usersBefore = folder.read(QStringLiteral("users.dat"));
    const QByteArray daysBefore = folder.read(QStringLiteral("dbunit.dat"));
    // One signal for the whole import: views that listen reload once and not for every record.
    QSignalSpy changed(&stores.days, &DayRecordStore::changed);
    QVERIFY(RecordsImport::apply(plan, stores.users, stores.days, {}, QStringLiteral("/somewhere/scale.csv")));
    QCOMPARE(changed.size(), 1);
    // The two files it replaced are kept first, as they were.
    const QList<Backups::Snapshot> snapshots = stores.backups.snapshots();
    QCOMPARE(snapshots.size(), 1);
    // The snapshot is named after the file alone, without the folder it came from.
    QVERIFY2(snapshots[0].name.endsWith(QStringLiteral(" before Import of scale.csv")), qPrintable(snapshots[0].name));
    QCOMPARE(snapshots[0].files, (QStringList{QStringLiteral("users.dat"), QStringLiteral("dbunit.dat")}));
    // The copies are compared byte for byte, because a snapshot taken after the write would have
    // the right names but the new content.
    for (const auto& [file, before] : {std::pair{QStringLiteral("users.dat"), usersBefore},
                                       std::pair{QStringLiteral("dbunit.dat"), daysBefore}}) {
        QFile kept(snapshots[0].path + file);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), before);
    }
    QVERIFY(plan.records.empty()); // moved into the store

    TDayData onDisk;
    // Loaded from the disk and not asked of the store, so the test sees what was really written.
    RecordFile::load(folder.file(QStringLiteral("dbunit.dat")), onDisk);
    QCOMPARE(onDisk.size(), std::size_t(3));
    // The numbers go on from the stored record, which is number 1 by its place.
    QCOMPARE(onDisk[1].RecordNo, 2);
    QCOMPARE(onDisk[2].RecordNo, 3);
    QCOMPARE(onDisk[2].RecordDate, day(2023, 2, 2));
    QCOMPARE(stores.days.count(), std::size_t(3));
    QCOMPARE(stores.days.records(UserNameMatcher(QStringLiteral("Ann Lee"))).size(), std::size_t(3));

    TUsers users;
    RecordFile::load(folder.file(QStringLiteral("users.dat")), users);
    // The count matches the two records imported, although the file now holds three of Ann's; it
    // is not worked out anew from the file.
    QCOMPARE(users[0].RecordCount, 2);
    // Bob's single row was refused, so his count stays at 0.
    QCOMPARE(users[1].RecordCount, 0);
}

void TestRecordsImport::applyKeepsAnotherProgramsRecords()
{
    TempProgramFolder folder;
    writeProfiles(folder);
    // At this moment the folder holds no day records, so the plan knows nothing of the one written
    // next.
    RecordsImport::ImportPlan plan = planFor(folder, "user,date,weight,height\nBob Ray,2023-02-01,81,180\n");
    // Another program stores a record between the preview and the import.
    TestRecords::writeDays(folder.file(QStringLiteral("dbunit.dat")),
                           {TestRecords::day(QStringLiteral("Ann Lee"), QDate(2023, 1, 10), 60, 165)});
    Stores& stores = folder.stores();
    // There is no refresh before this call on purpose: apply() itself has to take in what is on
    // the disk. Writing from the store's older state would lose Ann's record.
    QVERIFY(RecordsImport::apply(plan, stores.users, stores.days));
    TDayData onDisk;
    RecordFile::load(folder.file(QStringLiteral("dbunit.dat")), onDisk);
    QCOMPARE(onDisk.size(), std::size_t(2));
    QCOMPARE(readString(onDisk[0].UserName), QStringLiteral("Ann Lee"));
    QCOMPARE(readString(onDisk[1].UserName), QStringLiteral("Bob Ray"));
    // The number is given at the time of writing, so it follows the record that came in between.
    QCOMPARE(onDisk[1].RecordNo, 2);
}

// Cancelling has to leave everything as it was: both files, the store in memory, the plan, the
// folder and the snapshots.
void TestRecordsImport::cancelLeavesFilesAsTheyWere()
{
    TempProgramFolder folder;
    writeProfiles(folder);
    TDayData stored;
    // The dates repeat after 5000 days and the weights run from 60 to 66; what matters is the
    // number of records.
    for (int i = 0; i < 40000; ++i) // the write takes several pieces
        stored.push_back(TestRecords::day(QStringLiteral("Ann Lee"), QDate(2000, 1, 1).addDays(i % 5000), 60 + i % 7));
    TestRecords::writeDays(folder.file(QStringLiteral("dbunit.dat")), stored);
    const QByteArray days = folder.read(QStringLiteral("dbunit.dat"));
    const QByteArray users = folder.read(QStringLiteral("users.dat"));

    // With 0 the first progress call already says stop. With 1 the first call says go on and the
    // second stops, so the write is cut off when it is under way.
    for (const int cancelAt : {0, 1}) {
        RecordsImport::ImportPlan plan = planFor(folder, "user,date,weight,height\nBob Ray,2023-02-01,81,180\n");
        QCOMPARE(plan.records.size(), std::size_t(1));
        int calls = 0;
        Stores& stores = folder.stores();
        QVERIFY(!RecordsImport::apply(plan, stores.users, stores.days, [&](qint64, qint64) { return calls++ < cancelAt; }));
        QCOMPARE(folder.read(QStringLiteral("dbunit.dat")), days);
        QCOMPARE(folder.read(QStringLiteral("users.dat")), users);
        // The records move into the store only when the import succeeds, so a cancelled plan still
        // has them and could be applied again.
        QCOMPARE(plan.records.size(), std::size_t(1));
        QCOMPARE(stores.days.count(), stored.size());
        // The two are users.dat and dbunit.dat.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 2); // no temporary file left
        // Nor a snapshot of an import that never was, nor a link to the live file.
        QCOMPARE(stores.backups.snapshots().size(), 0);
        struct stat live {};
        QCOMPARE(::stat(QFile::encodeName(folder.file(QStringLiteral("dbunit.dat"))).constData(), &live), 0);
        // A second hard link would mean that another name still shares the data of the live file,
        // so a later change in place would alter both. The folder listing above would not show a
        // link kept in a subfolder.
        QCOMPARE(live.st_nlink, nlink_t(1));
    }
}

// As in the other tests, a core application is enough; the signal spy and the file access need no
// window.
QTEST_GUILESS_MAIN(TestRecordsImport)
#include "tst_recordsimport.moc"
