// The checks and formulas of one daily entry.
#include "measurements/BodyMetrics.h"
#include "store/DayNumber.h"
#include "store/Stores.h"

#include "TempProgramFolder.h"

#include <QtTest>

#include <cmath>

// Tests how typed figures are read, how a daily entry is checked, how the age is taken and how the
// body figures are computed. Each test is a pair: the function ending in _data fills a table, and
// its partner runs once for each row and fetches the columns by name. The parts build on each
// other: the entry check is compared with ReadMeasurement and AgeInYears, which have tables of
// their own here. The status enumeration is made known to Qt's meta-type system so that it can
// stand as a column of such a table.
Q_DECLARE_METATYPE(Measurement::Status)

class TestBodyMetrics : public QObject {
    Q_OBJECT
private slots:
    void readMeasurement_data();
    void readMeasurement();
    void decimalComma_data();
    void decimalComma();
    void checkDailyInput_data();
    void checkDailyInput();
    void age_data();
    void age();
    void metrics_data();
    void metrics();
};

// The rows fix the grammar: blanks may lead but not trail, digits may be missing on one side of
// the point, and an exponent mark needs digits after it. Rows that fail carry 0.0 only to fill the
// column, as readMeasurement() does not compare it.
void TestBodyMetrics::readMeasurement_data()
{
    using S = Measurement::Status;
    QTest::addColumn<QString>("text");
    QTest::addColumn<S>("status");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "175" << S::Ok << 175.0;
    QTest::newRow("leading blanks") << "   175" << S::Ok << 175.0;
    QTest::newRow("trailing blank") << "175 " << S::Unreadable << 0.0;
    QTest::newRow("comma") << "175,5" << S::Unreadable << 0.0;
    QTest::newRow("unit") << "175cm" << S::Unreadable << 0.0;
    // Skipping at the front covers the blank but not the tab.
    QTest::newRow("leading tab") << "\t175" << S::Unreadable << 0.0;
    QTest::newRow("exponent") << "1.75e2" << S::Ok << 175.0;
    // The sign and the capital E are both accepted: 17500 times 10 to the power -2 is 175.
    QTest::newRow("exponent sign") << "+17500E-2" << S::Ok << 175.0;
    QTest::newRow("exponent without digits") << "1e" << S::Unreadable << 0.0;
    QTest::newRow("trailing point") << "175." << S::Ok << 175.0;
    QTest::newRow("leading point") << "-.5" << S::Ok << -0.5;
    // A point without any digit reads as zero, while a sign without any digit, further down, is
    // refused.
    QTest::newRow("point alone") << "." << S::Ok << 0.0;
    QTest::newRow("point alone with exponent") << ".e5" << S::Ok << 0.0;
    QTest::newRow("blanks only") << "   " << S::Unreadable << 0.0;
    QTest::newRow("sign only") << "-" << S::Unreadable << 0.0;
    QTest::newRow("empty") << "" << S::Empty << 0.0;
    QTest::newRow("two points") << "1.2.3" << S::Unreadable << 0.0;
    // These are Arabic-Indic digits. Unicode calls them digits, but the reader takes none but the
    // ASCII ones.
    QTest::newRow("non-ascii digits") << QStringLiteral("\u0661\u0662") << S::Unreadable << 0.0;
    // The literal is split because "\05" would be one octal escape. The length 4 is passed so that
    // the text does not end at the NUL and read as 17.
    QTest::newRow("nul inside") << QString::fromLatin1("17\0" "5", 4) << S::Unreadable << 0.0;
    QTest::newRow("correctly rounded") << "0.1" << S::Ok << 0.1;
    // Length alone must not make a number unreadable or cut it short: 3000 zeros before 80 still
    // give 80.
    QTest::newRow("thousands of digits") << (QString(3000, '0') + "80") << S::Ok << 80.0;
    // The two ends of the double range differ: a figure too large has a status of its own, one too
    // small becomes a plain 0.
    QTest::newRow("beyond double range") << "1e400" << S::OutOfDoubleRange << 0.0;
    QTest::newRow("underflow reads as zero") << "1e-400" << S::Ok << 0.0;
    // The exponent has 500 digits and fits no integer type, yet the result has to be the same as
    // for 1e400.
    QTest::newRow("huge exponent digits") << ("1e" + QString(500, '9')) << S::OutOfDoubleRange << 0.0;
}

void TestBodyMetrics::readMeasurement()
{
    QFETCH(QString, text);
    QFETCH(Measurement::Status, status);
    QFETCH(double, value);
    const Measurement m = ReadMeasurement(text);
    QCOMPARE(m.status, status);
    // With a status other than Ok the value is left open, so callers must look at the status
    // first.
    if (status == Measurement::Status::Ok)
        QCOMPARE(m.value, value);
}

// The comma reads as the point only where the locale writes one; the point reads everywhere.
void TestBodyMetrics::decimalComma_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<double>("value");
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("de comma") << german << "71,5" << true << 71.5;
    QTest::newRow("de point") << german << "71.5" << true << 71.5;
    QTest::newRow("de whole") << german << "72" << true << 72.0;
    QTest::newRow("de leading blank, exponent") << german << " 1,75e2" << true << 175.0;
    QTest::newRow("de comma first") << german << ",5" << true << 0.5;
    QTest::newRow("de two commas") << german << "1,2,3" << false << 0.0;
    // The point is not taken for a thousands separator, which would have made this 1071.5.
    QTest::newRow("de comma and point") << german << "1.071,5" << false << 0.0;
    QTest::newRow("de trailing blank") << german << "71,5 " << false << 0.0;
    // The country decides, not the language alone: the same text reads in the German row above and
    // is refused here.
    QTest::newRow("de-CH writes a point") << QLocale(QLocale::German, QLocale::Switzerland) << "71,5" << false << 0.0;
    QTest::newRow("en comma") << english << "71,5" << false << 0.0;
    QTest::newRow("en point") << english << "71.5" << true << 71.5;
    QTest::newRow("C comma") << QLocale::c() << "175,5" << false << 0.0;
    QTest::newRow("fr comma") << QLocale(QLocale::French, QLocale::France) << "60,25" << true << 60.25;
}

void TestBodyMetrics::decimalComma()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(bool, read);
    QFETCH(double, value);
    // The order matters: ReadMeasurement refuses a comma, so the comma has to become a point
    // before the text gets there.
    const Measurement m = ReadMeasurement(WithDecimalPoint(text, locale));
    // Just read or not read is compared here; which status a refusal has is the matter of
    // readMeasurement().
    QCOMPARE(m.status == Measurement::Status::Ok, read);
    if (read)
        QCOMPARE(m.value, value);
}

// One message comes back even when several fields are bad. The rows with more than one bad field
// show that the user goes before the height, and the height before weight and calories.
void TestBodyMetrics::checkDailyInput_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("calories");
    QTest::addColumn<QString>("message");
    // Qt compares a null string equal to an empty one, so this stands for no message, which is how
    // acceptance shows.
    const QString ok = QString();
    QTest::newRow("accepted, other case") << "ann LEE" << "180" << "80" << "2000" << ok;
    QTest::newRow("no user") << "" << "" << "" << "" << "Please pick user from list.";
    // The first name alone finds no profile. The text is quoted back as it was typed.
    QTest::newRow("unknown user") << "Ann" << "180" << "80" << "2000"
                                  << "Unknown User: \"Ann\"\r\nTo register user press \"Profiles-Users\" button.";
    QTest::newRow("height empty") << "Ann Lee" << "" << "80" << "2000" << "Please enter your Height.";
    // Blanks count as something typed, so the message asks to enter the height again, while the
    // empty field above gets the plain request.
    QTest::newRow("height blanks") << "Ann Lee" << "  " << "80" << "2000" << "Please ReEnter your Height.";
    QTest::newRow("height first, others empty") << "Ann Lee" << "175 " << "" << "" << "Please ReEnter your Height.";
    QTest::newRow("height 250.001") << "Ann Lee" << "250.001" << "80" << "2000" << "Your Height is out of range.";
    // A figure too large for a double is reported as out of range, not as unreadable.
    QTest::newRow("height beyond doubles") << "Ann Lee" << "1e999" << "80" << "2000" << "Your Height is out of range.";
    // The bounds themselves are accepted: 250 for the height, 10 for the weight, 50 for the
    // calories.
    QTest::newRow("height 250, weight 10, calories 50") << "Ann Lee" << "250" << "10" << "50" << ok;
    QTest::newRow("weight empty") << "Ann Lee" << "180" << "" << "2000" << "Please enter your Weight.";
    QTest::newRow("weight unreadable") << "Ann Lee" << "180" << "80kg" << "2000" << "Please ReEnter your Weight.";
    QTest::newRow("weight 300.5") << "Ann Lee" << "180" << "300.5" << "2000" << "Your Weight is out of range.";
    QTest::newRow("calories empty") << "Ann Lee" << "180" << "80" << "" << "Please enter your daily Calories.";
    // The comma is no thousands separator here: the text is refused and not read as 2000 or as 2.
    QTest::newRow("calories unreadable") << "Ann Lee" << "180" << "80" << "2,000" << "Please ReEnter your daily Calories.";
    QTest::newRow("calories 49.5") << "Ann Lee" << "180" << "80" << "49.5" << "Your Calories is out of range.";
    QTest::newRow("calories 1e8") << "Ann Lee" << "180" << "80" << "100000000" << ok;
    const QString ageMessage = "Your Age out of range.\r\nCheck system Date or your Birth Date at \"Profile\" tab.";
    // With today at 1 January 2026 the years give 2026 - 2022 = 4, one below the lowest age taken.
    // The next row gives 2026 - 2021 = 5 and passes, although that child was born just one day
    // earlier.
    QTest::newRow("born 4 years ago") << "Kid Four" << "100" << "20" << "1000" << ageMessage;
    QTest::newRow("born 31 Dec five years ago") << "Kid Five" << "100" << "20" << "1000" << ok;
    // A birth year ahead of today counts by its distance, 2036 - 2026 = 10, so the entry passes.
    QTest::newRow("born in ten years") << "Fut Ure" << "100" << "20" << "1000" << ok;
    QTest::newRow("birth date not a date") << "Bad Date" << "100" << "20" << "1000" << ageMessage;
}

void TestBodyMetrics::checkDailyInput()
{
    QFETCH(QString, user);
    QFETCH(QString, height);
    QFETCH(QString, weight);
    QFETCH(QString, calories);
    QFETCH(QString, message);
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    // A fixed day keeps the expected ages independent of the clock. The first of January also
    // shows that month and day play no part.
    const QDate today(2026, 1, 1);
    stores.users.addProfile(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, DayNumber::fromDate(QDate(1990, 6, 1)));
    stores.users.addProfile(QStringLiteral("Kid"), QStringLiteral("Four"), 0, DayNumber::fromDate(QDate(2022, 1, 1)));
    // The added 0.75 is a time of day, 18:00. It must not carry the birth date over into 2022,
    // which would make the age 4 and refuse the entry.
    stores.users.addProfile(QStringLiteral("Kid"), QStringLiteral("Five"), 0, DayNumber::fromDate(QDate(2021, 12, 31)) + 0.75);
    stores.users.addProfile(QStringLiteral("Fut"), QStringLiteral("Ure"), 0, DayNumber::fromDate(QDate(2036, 3, 3)));
    // NaN stands for no calendar day. It turns into an invalid date, for which AgeInYears gives
    // -1, and that is below the range.
    stores.users.addProfile(QStringLiteral("Bad"), QStringLiteral("Date"), 0, std::nan(""));
    const DailyCheck check = CheckDailyInput(stores.users, user, height, weight, calories, today);
    QCOMPARE(check.message, message);
    if (check.accepted()) {
        QCOMPARE(check.userIndex, stores.users.find(user));
        QCOMPARE(check.input.Height, ReadMeasurement(height).value);
        QCOMPARE(check.input.Calories, ReadMeasurement(calories).value);
        // The birth date comes from the stored profile, so its way through the day number is
        // covered as well.
        QCOMPARE(check.input.Age,
                 double(AgeInYears(DayNumber::toDate(stores.users.at(check.userIndex).BirthDate), today)));
    }
}

// The age is the distance between the two years, whatever the month and day: 2000 - 1990 = 10 for
// a birth on the last day of 1990. An invalid birth date gives -1, which no pair of valid dates
// can give.
void TestBodyMetrics::age_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("age");
    QTest::newRow("born December") << QDate(1990, 12, 31) << QDate(2000, 1, 1) << 10;
    QTest::newRow("future") << QDate(2036, 1, 1) << QDate(2026, 7, 1) << 10;
    QTest::newRow("invalid") << QDate() << QDate(2026, 7, 1) << -1;
}

void TestBodyMetrics::age()
{
    QFETCH(QDate, birth);
    QFETCH(QDate, today);
    QFETCH(int, age);
    QCOMPARE(AgeInYears(birth, today), age);
}

void TestBodyMetrics::metrics_data()
{
    QTest::addColumn<int>("gender");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("age");
    QTest::addColumn<QString>("expected"); // IWeight, Fat, Density as "%.5f" each
    // The density follows from the fat: 8.9 * 21.25 + 78.75 * 11 = 189.125 + 866.25 = 1055.375.
    QTest::newRow("male") << 0 << 180.0 << 80.0 << 30.0 << "75.00000 21.25000 1055.37500";
    QTest::newRow("female") << 1 << 165.0 << 60.0 << 25.0 << "56.15000 28.41667 1040.32500";
    // Nothing is clamped: at the edges of the accepted input the ideal weight may be negative and
    // the fat above 100.
    QTest::newRow("male at the edges") << 0 << 50.0 << 300.0 << 5.0 << "-28.75000 124.58333 838.37500";
    // A gender other than 0 and 1 leaves ideal weight and fat at 0, and the density is then 100 *
    // 11 = 1100.
    QTest::newRow("unknown gender") << 2 << 180.0 << 80.0 << 30.0 << "0.00000 0.00000 1100.00000";
}

void TestBodyMetrics::metrics()
{
    QFETCH(int, gender);
    QFETCH(double, height);
    QFETCH(double, weight);
    QFETCH(double, age);
    QFETCH(QString, expected);
    const TBodyMetrics m = ComputeBodyMetrics(std::uint8_t(gender), height, weight, age);
    QCOMPARE(QString::asprintf("%.5f %.5f %.5f", m.IWeight, m.Fat, m.Density), expected);
    if (gender == 0 && height == 180) { // the worked example is exact
        QCOMPARE(m.IWeight, 75.0);
        QCOMPARE(m.Fat, 21.25);
        QCOMPARE(m.Density, 1055.375);
    }
    if (gender == 1) { // each formula rounded to a double, steps in extended precision
        // For 165 cm and 25 years this is 70 * 0.225 + 40.4 = 56.15. The next formula takes the
        // value already rounded to a double, so moving the rounding could change the last bits.
        const double iw = double((165.0L * 3 - 450 + 25) * 0.225L + 40.4L);
        const double fat = double((60.0L - iw) / 60.0L * 100 + 22);
        QCOMPARE(m.IWeight, iw);
        QCOMPARE(m.Fat, fat);
        // Without the cast the subtraction from 100 would be done and rounded in double.
        QCOMPARE(m.Density, double(8.9L * fat + (100 - (long double)fat) * 11));
    }
}

QTEST_GUILESS_MAIN(TestBodyMetrics)
#include "tst_bodymetrics.moc"
