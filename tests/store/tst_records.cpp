// Record layouts, stored strings, the Windows-1252 texts and the date values.
#include "store/AnsiText.h"
#include "store/DayNumber.h"
#include "store/Records.h"
#include "store/Stores.h"

#include "TempProgramFolder.h"

#include <QtTest>

#include <cstring>

// Pins down the byte-level rules under the stores: how a text is cut and padded in a fixed field,
// how it converts to Windows-1252 and back, how a day number maps to a date, and what new array
// records contain. Qt Test runs the slots in order; a slot ending in _data fills a table, and its
// namesake then runs once per row. The tests share no state, and just the first one needs a folder
// on disk.
class TestRecords : public QObject {
    Q_OBJECT
private slots:
    void newUserIsTheDocumentedBytes();
    void storeStringCutsAndZeroesTheTail_data();
    void storeStringCutsAndZeroesTheTail();
    void damagedLengthByteReadsAsCapacity();
    void ansiRoundTrip_data();
    void ansiRoundTrip();
    void everyByteSurvivesDecodeAndEncode();
    void equalAZ_data();
    void equalAZ();
    void dayNumbers_data();
    void dayNumbers();
    void dayNumberOutOfCalendar();
    void dayArithmeticAgreesWithCalendar();
    void growingAnArrayGivesZeroRecords();
};

void TestRecords::newUserIsTheDocumentedBytes()
{
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    stores.users.addProfile(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, DayNumber::fromDate(QDate(2000, 1, 1)));
    QCOMPARE(stores.users.count(), 1);

    // 80 bytes: each name takes a length byte and 30 characters, so 03, "Ann" and 27 zeros make
    // 31. Then come two bytes for the 1, and 36526.0, the day number of 2000-01-01, as a
    // little-endian double, with eight zero bytes last.
    QByteArray expected;
    expected += QByteArray::fromHex("03416E6E") + QByteArray(27, '\0');
    expected += QByteArray::fromHex("034C6565") + QByteArray(27, '\0');
    expected += QByteArray::fromHex("0100") + QByteArray::fromHex("00000000C0D5E140");
    expected += QByteArray(8, '\0');
    QCOMPARE(folder.read(QStringLiteral("users.dat")).toHex(' '), expected.toHex(' '));
    QCOMPARE(displayName(stores.users.at(0)), QStringLiteral("Ann Lee"));
}

void TestRecords::storeStringCutsAndZeroesTheTail_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("60") << QString(60, QLatin1Char('x')) << QString(60, QLatin1Char('x'));
    QTest::newRow("70 cut to 60") << QString(70, QLatin1Char('y')) << QString(60, QLatin1Char('y'));
    // Each character outside Windows-1252 becomes one '?': the emoji is two UTF-16 units but still
    // gives a single mark.
    QTest::newRow("unencodable as ?") << QStringLiteral("Zo\u00eb \u0141\U0001F600") << QStringLiteral("Zo\u00eb ??");
}

void TestRecords::storeStringCutsAndZeroesTheTail()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    ShortString<60> field;
    std::memset(&field, 0xAB, sizeof field); // garbage that must not survive
    storeString(field, text);
    QCOMPARE(readString(field), stored);
    QCOMPARE(int(field.length), stored.size());
    // For "empty" this covers the whole array, for the 60-character rows nothing; a leftover 0xAB
    // would show up as a nonzero byte.
    for (std::size_t i = field.length; i < sizeof field.chars; ++i)
        QCOMPARE(int(field.chars[i]), 0);
}

void TestRecords::damagedLengthByteReadsAsCapacity()
{
    ShortString<30> field;
    std::memset(field.chars, 'a', sizeof field.chars);
    // The length byte can claim more than the 30 characters there are. Readers have to cap it, or
    // 255 would take them 225 bytes past the end of the array.
    field.length = 255;
    QCOMPARE(readString(field), QString(30, QLatin1Char('a')));
    QCOMPARE(readBytes(field).size(), 30);
}

void TestRecords::ansiRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << QStringLiteral("Ann Lee") << QByteArray("Ann Lee");
    QTest::newRow("latin-1") << QStringLiteral("J\u00f6rg M\u00fcller") << QByteArray("J\xf6rg M\xfcller");
    // These lie in 0x80 to 0x9F, where Windows-1252 differs from Latin-1: byte 0x80 is U+20AC, not
    // U+0080.
    QTest::newRow("euro and quotes") << QStringLiteral("\u20ac\u201c\u201d\u0160\u0178")
                                     << QByteArray("\x80\x93\x94\x8a\x9f");
}

void TestRecords::ansiRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(AnsiText::encode(text), bytes);
    QCOMPARE(AnsiText::decode(bytes), text);
    QVERIFY(AnsiText::isEncodable(text));
}

void TestRecords::everyByteSurvivesDecodeAndEncode()
{
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    // Windows-1252 leaves five bytes, such as 0x81, without a character. They must still decode to
    // something that encodes back, or rewriting a stored text would change it.
    QCOMPARE(AnsiText::encode(AnsiText::decode(all)), all);
    QVERIFY(!AnsiText::isEncodable(QChar(0x0100)));
    QVERIFY(!AnsiText::isEncodable(QStringLiteral("a\U0001F600")));
}

void TestRecords::equalAZ_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("same") << "Ann Lee" << "Ann Lee" << true;
    QTest::newRow("a-z case") << "ann lee" << "ANN LEE" << true;
    QTest::newRow("accented case differs") << QStringLiteral("\u00e9mile") << QStringLiteral("\u00c9MILE") << false;
    QTest::newRow("accented same") << QStringLiteral("\u00c9mile") << QStringLiteral("\u00c9MILE") << true;
    QTest::newRow("length") << "Ann" << "Ann " << false;
    QTest::newRow("not only letters") << "[" << "{" << false; // 0x5B/0x7B are not letters
}

void TestRecords::equalAZ()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, equal);
    QCOMPARE(AnsiText::equalAZ(a, b), equal);
    // The overload for raw stored bytes has to give the same answer as the one for QString.
    const QByteArray ba = AnsiText::encode(a), bb = AnsiText::encode(b);
    QCOMPARE(AnsiText::equalAZ(ba.constData(), ba.size(), bb.constData(), bb.size()), equal);
}

void TestRecords::dayNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QDate>("date");
    QTest::newRow("epoch") << 0.0 << QDate(1899, 12, 30);
    QTest::newRow("2000-01-01") << 36526.0 << QDate(2000, 1, 1);
    QTest::newRow("noon") << 36526.5 << QDate(2000, 1, 1);
    // Before the epoch the time of day counts forward from midnight: 29 December 1899, 06:00.
    QTest::newRow("before epoch, 06:00") << -1.25 << QDate(1899, 12, 29);
}

void TestRecords::dayNumbers()
{
    QFETCH(double, value);
    QFETCH(QDate, date);
    QCOMPARE(DayNumber::toDate(value), date);
    // fromDate() knows no time of day, so only whole values can come back: 36526.5 gives
    // 2000-01-01, which would return 36526. For -1.25 the whole part is -1; rounding down to -2
    // would give the 28th.
    if (value == double(qint64(value)))
        QCOMPARE(DayNumber::fromDate(date), value);
}

void TestRecords::dayNumberOutOfCalendar()
{
    QVERIFY(!DayNumber::toDate(std::numeric_limits<double>::quiet_NaN()).isValid());
    QVERIFY(!DayNumber::toDate(1e300).isValid());
    QVERIFY(!DayNumber::toDate(-1e9).isValid());
    // The limit applies to the whole day: 2958465.9 is still 31 December 9999, and 2958466 is the
    // first value outside.
    QCOMPARE(DayNumber::toDate(2958465.9), QDate(9999, 12, 31));
}

// The cheap day arithmetic must agree with the calendar over the whole range of the format.
void TestRecords::dayArithmeticAgreesWithCalendar()
{
    auto check = [](std::int64_t day) {
        const QDate expected = DayNumber::toDate(static_cast<double>(day));
        const DayNumber::Civil civil = DayNumber::toCivil(day);
        if (civil.year != expected.year() || civil.month != expected.month() || civil.day != expected.day()
            || DayNumber::fromCivil(civil.year, civil.month, civil.day) != day) {
            qWarning() << "day" << day << "expected" << expected;
            return false;
        }
        return true;
    };
    // Steps of 97 days keep the run short; from -916 to 80000 the step is one day.
    for (std::int64_t day = -693593; day <= 2958465; day += (day > -1000 && day < 80000) ? 1 : 97) {
        if (!check(day))
            QFAIL("day decoding differs from the calendar");
    }
    // The last stride goes from 2958378 past the end, so the final day needs its own check.
    QVERIFY(check(2958465));
    QVERIFY(std::isnan(DayNumber::dayOf(2958466.0)));
    QVERIFY(std::isnan(DayNumber::dayOf(NAN)));
    QCOMPARE(DayNumber::dayOf(-1.25), -1.0); // 29 December 1899, 06:00
}

void TestRecords::growingAnArrayGivesZeroRecords()
{
    // The arrays skip zeroing only while a load fills them; everywhere else new records are
    // zero bytes, as every record the program creates must start.
    TDayData data(4);
    std::memset(data.data(), 0xAB, 4 * sizeof(TDayRecord));
    data.resize(0);
    data.resize(4); // same storage, old bytes underneath
    const QByteArray bytes(reinterpret_cast<const char*>(data.data()), 4 * sizeof(TDayRecord));
    QCOMPARE(bytes, QByteArray(4 * sizeof(TDayRecord), '\0'));
}

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
