// The day record index against a scan of every record by the name rule, on a generated store of
// names in mixed letter case, bytes beyond ASCII, names cut at 60 characters and dates that are
// out of order, fractional or no date at all: built in one pass, then kept up through added
// records.
#include "store/DayRecordIndex.h"
#include "store/DayNumber.h"
#include "store/UserNameMatcher.h"

#include "TestRecords.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

const QString Long30 = QStringLiteral("Maximiliana-Theodora-Elisabet"); // 29 characters
const QString LongName = Long30 + QStringLiteral("h ") + Long30 + QStringLiteral("h"); // 61: stored as 60

// Spellings that are one user by the name rule are listed together.
const QList<QStringList> Spellings{
    {QStringLiteral("Ann Lee"), QStringLiteral("ANN LEE"), QStringLiteral("ann lee"), QStringLiteral("aNn LeE")},
    {QStringLiteral("Zoë Brandt"), QStringLiteral("ZOë BRANDT")},
    {QStringLiteral("ZOË BRANDT")}, // Ë is not ë: only a-z fold
    {QStringLiteral("Ærø Ødegård"), QStringLiteral("ÆRø ØDEGåRD")},
    {QStringLiteral("Bob Roe")},
    {QStringLiteral("Bob Roe ")},
    {LongName, LongName.toUpper(), LongName.left(60) + QStringLiteral("X")},
    {QString()},
};

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

class Fixture {
public:
    explicit Fixture(unsigned seed) : m_random(seed) {}

    TDayRecord record(bool mostlyInOrder)
    {
        const QStringList& user = Spellings[pick(Spellings.size())];
        TDayRecord r = TestRecords::day(user[pick(user.size())], 0);
        // What another program may leave in a record: bytes behind the name, a length byte
        // past the 60 characters a name holds.
        if (pick(5) == 0)
            std::memset(reinterpret_cast<char*>(&r) + 1 + r.UserName.length, 0xA5,
                        offsetof(TDayRecord, RecordNo) - 1 - r.UserName.length);
        if (r.UserName.length == 60 && pick(2) == 0)
            r.UserName.length = 200;
        r.Weight = 50 + pick(500) / 10.0;
        r.RecordDate = date(mostlyInOrder);
        return r;
    }

    qsizetype pick(qsizetype n) { return qsizetype(m_random() % std::uint32_t(n)); }

private:
    double date(bool mostlyInOrder)
    {
        switch (pick(40)) {
        case 0: return NaN;
        case 1: return pick(2) ? Inf : -Inf;
        case 2: return 1e12; // a number, but no calendar date
        case 3: return -0.25; // the date part -0: 30 December 1899
        case 4: return 44000 + double(pick(1000)); // an older entry
        default: break;
        }
        if (mostlyInOrder)
            m_day += double(pick(3));
        return m_day + (pick(4) == 0 ? 0.75 : 0.0);
    }

    std::mt19937 m_random;
    double m_day = 45000; // 15 March 2023
};

// What the index answers, worked out by a scan of every record as the frames make it.
std::vector<std::uint32_t> scanPositions(const TDayData& data, const UserNameMatcher& m)
{
    std::vector<std::uint32_t> found;
    for (std::uint32_t i = 0; i < data.size(); ++i)
        if (m.matches(data[i].UserName))
            found.push_back(i);
    return found;
}

std::vector<std::uint32_t> scanPositions(const TDayData& data, const UserNameMatcher& m, double first, double end)
{
    std::vector<std::uint32_t> found;
    for (std::uint32_t i = 0; i < data.size(); ++i) {
        const double day = std::trunc(data[i].RecordDate);
        if (day >= first && day < end && m.matches(data[i].UserName))
            found.push_back(i);
    }
    return found;
}

std::vector<std::int32_t> scanDays(const TDayData& data, const UserNameMatcher& m)
{
    std::vector<std::int32_t> days;
    for (const TDayRecord& r : data) {
        const double day = DayNumber::dayOf(r.RecordDate);
        if (m.matches(r.UserName) && !std::isnan(day)
            && std::find(days.begin(), days.end(), std::int32_t(day)) == days.end())
            days.push_back(std::int32_t(day));
    }
    return days;
}

QList<UserNameMatcher> queries()
{
    QList<UserNameMatcher> list;
    for (const QStringList& user : Spellings)
        for (const QString& name : user)
            list.append(UserNameMatcher(name));
    list.append(UserNameMatcher(QStringLiteral("Nobody Here")));
    list.append(UserNameMatcher(QStringLiteral("Ānn Lee"))); // no stored name can hold Ā
    list.append(UserNameMatcher::fromBytes(LongName.toLatin1())); // a user record's 61 bytes
    return list;
}

// Every answer of the index equals the scan's: the records, each year, month and day the scan's
// date list gives, and ranges no tree offers.
void compareWithScan(const DayRecordIndex& index, const TDayData& data)
{
    QCOMPARE(index.size(), data.size());
    for (const UserNameMatcher& m : queries()) {
        const std::span<const std::uint32_t> positions = index.positions(m);
        QCOMPARE(std::vector<std::uint32_t>(positions.begin(), positions.end()), scanPositions(data, m));
        const std::vector<std::int32_t> days = index.days(data, m);
        QCOMPARE(days, scanDays(data, m));

        std::vector<std::pair<double, double>> ranges{{-Inf, Inf}, {NaN, Inf}, {45010, 45010}, {1e12, 1e13},
                                                      {-1, 1}, {-Inf, 0}};
        for (const std::int32_t day : days) {
            const DayNumber::Civil c = DayNumber::toCivil(day);
            ranges.emplace_back(double(day), double(day + 1));
            ranges.emplace_back(double(DayNumber::fromCivil(c.year, unsigned(c.month), 1)),
                                double(c.month == 12 ? DayNumber::fromCivil(c.year + 1, 1, 1)
                                                     : DayNumber::fromCivil(c.year, unsigned(c.month) + 1, 1)));
            ranges.emplace_back(double(DayNumber::fromCivil(c.year, 1, 1)),
                                double(DayNumber::fromCivil(c.year + 1, 1, 1)));
        }
        for (const auto& [first, end] : ranges)
            QCOMPARE(index.positionsInDays(data, m, first, end), scanPositions(data, m, first, end));
    }
}

} // namespace

class TestDayRecordIndex : public QObject {
    Q_OBJECT
private slots:
    void equalsAScan_data();
    void equalsAScan();
    void manySpellings();
    void staysSmall_data();
    void staysSmall();
};

void TestDayRecordIndex::equalsAScan_data()
{
    QTest::addColumn<bool>("inOrder");
    QTest::newRow("entered day by day") << true;
    QTest::newRow("dates in any order") << false;
}

void TestDayRecordIndex::equalsAScan()
{
    QFETCH(bool, inOrder);
    Fixture fixture(inOrder ? 7 : 11);
    TDayData data;
    for (int i = 0; i < 2000; ++i)
        data.push_back(fixture.record(inOrder));
    DayRecordIndex index;
    index.build(data);
    compareWithScan(index, data);

    // Records added one by one, older dates among them.
    for (int i = 0; i < 300; ++i) {
        data.push_back(fixture.record(inOrder));
        index.add(data);
    }
    compareWithScan(index, data);

    // Built span by span, as a load reads the file, spans of any size.
    DayRecordIndex spans;
    for (std::size_t first = 0, step = 1; first < data.size(); first += step, step = step * 3 + 1)
        spans.buildSpan(data, first, std::min(data.size(), first + step));
    QCOMPARE(spans.size(), std::size_t(0)); // nothing answered before the build is finished
    spans.finishBuild(data);
    compareWithScan(spans, data);

    DayRecordIndex rebuilt;
    rebuilt.build(data);
    compareWithScan(rebuilt, data);

    // Records taken out as clearing a user leaves them: all of one user's, and some of others'
    // (the first and the last record among them).
    const UserNameMatcher cleared(QStringLiteral("ann lee"));
    std::vector<std::uint32_t> removed;
    TDayData left;
    for (std::uint32_t i = 0; i < data.size(); ++i) {
        if (cleared.matches(data[i].UserName) || i % 97 == 0 || i + 1 == data.size())
            removed.push_back(i);
        else
            left.push_back(data[i]);
    }
    index.remove(removed);
    compareWithScan(index, left);
    // And indexed on from there.
    for (int i = 0; i < 50; ++i) {
        left.push_back(fixture.record(inOrder));
        index.add(left);
    }
    compareWithScan(index, left);
}

// The index lives as long as the records: a small part of them, whether a family enters its
// figures day by day or its dates come in any order.
// A foreign file with thousands of names, in several spellings each: more than the build
// remembers by their bytes.
void TestDayRecordIndex::manySpellings()
{
    TDayData data;
    for (std::size_t i = 0; i < 6000; ++i) {
        const QString name = QStringLiteral("Name %1").arg(i % 2000);
        data.push_back(TestRecords::day(i % 3 == 0 ? name : i % 3 == 1 ? name.toUpper() : name.toLower(), 40000 + double(i)));
    }
    DayRecordIndex index;
    index.build(data);
    for (const int n : {0, 7, 1023, 1024, 1999}) {
        const UserNameMatcher m(QStringLiteral("NAME %1").arg(n));
        const std::span<const std::uint32_t> positions = index.positions(m);
        QCOMPARE(std::vector<std::uint32_t>(positions.begin(), positions.end()), scanPositions(data, m));
        QCOMPARE(positions.size(), std::size_t(3));
    }
}

void TestDayRecordIndex::staysSmall_data()
{
    QTest::addColumn<bool>("inOrder");
    QTest::addColumn<double>("share");
    QTest::newRow("entered day by day") << true << 0.035;
    QTest::newRow("dates in any order") << false << 0.065;
}

void TestDayRecordIndex::staysSmall()
{
    QFETCH(bool, inOrder);
    QFETCH(double, share);
    std::mt19937 random(5);
    TDayData data;
    for (std::size_t i = 0; i < 100000; ++i)
        data.push_back(TestRecords::day(QStringLiteral("Member%1 Family").arg(i % 20),
                                        inOrder ? 40000 + double(i / 20) : 40000 + double(random() % 5000)));
    DayRecordIndex index;
    index.build(data);
    const double bytes = double(data.size() * sizeof(TDayRecord));
    QVERIFY2(double(index.memoryBytes()) <= share * bytes, qPrintable(QString::number(index.memoryBytes() / bytes)));
}

QTEST_GUILESS_MAIN(TestDayRecordIndex)
#include "tst_dayrecordindex.moc"
