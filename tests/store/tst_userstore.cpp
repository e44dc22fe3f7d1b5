// The user store, and the day records it picks for a profile.
#include "store/DayNumber.h"
#include "store/FileError.h"
#include "store/ProgramFolder.h"
#include "store/RecordFile.h"
#include "store/Stores.h"
#include "store/UserNameMatcher.h"

#include "TempProgramFolder.h"
#include "TestRecords.h"

#include <QSignalSpy>
#include <QtTest>

#include <limits>

namespace {

// The profile records of the file, as display names in file order.
QStringList storedNames(const TempProgramFolder& folder)
{
    // Reads the file itself, not the store, so a test sees what was really saved even if the list
    // in memory says otherwise.
    const QByteArray bytes = folder.read(QStringLiteral("users.dat"));
    QStringList names;
    // Counts whole records only: an incomplete one at the end is left out, and an empty file gives
    // an empty list. The size is cast to qsizetype so that the sum and the comparison stay signed.
    for (qsizetype at = 0; at + qsizetype(sizeof(TUserRecord)) <= bytes.size(); at += sizeof(TUserRecord)) {
        TUserRecord user;
        // Copied out because a position inside the byte array need not be aligned for a
        // TUserRecord.
        std::memcpy(&user, bytes.constData() + at, sizeof user);
        names << displayName(user);
    }
    return names;
}

// A user's records as the records view lists them: by the profile's own display name.
TDayData listed(Stores& stores, const QString& name)
{
    const int profile = stores.users.find(name);
    // A name without a profile gives an empty list, so the -1 from find never reaches
    // recordsMatcher.
    return profile < 0 ? TDayData() : stores.days.records(stores.users.recordsMatcher(profile));
}

} // namespace

// QtTest runs the private slots as tests, with findUser_data supplying the rows for findUser
// through its _data suffix. Every test makes its own TempProgramFolder, so none builds on profiles
// another has saved. Q_OBJECT in a .cpp file needs the .moc include at the end.
class TestUserStore : public QObject {
    Q_OBJECT
private slots:
    void findUser_data();
    void findUser();
    void removeProfileRemovesEveryMatch();
    void displayNamesListEachNameOnce();
    void replaceProfileIsOneWrite();
    void everyChangeStartsFromTheFile();
    void failedReadRefusesEveryChange();
    void listUserRecords();
    void longDisplayNameMatchesItsStoredRecords();
    void addDayRecordNumbersCountsAndSaves();
    void recordCountAtLargestStaysThere();
};

void TestUserStore::findUser_data()
{
    // The column names and types must agree with the QFETCH lines in findUser, and each row gives
    // its values in this order.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::newRow("other case") << "Ann Lee" << 0;
    QTest::newRow("no blank") << "Ann" << -1;
    // A display name keeps its blank even when the last name is empty, so "Bob " matches where
    // "Bob" alone would not.
    QTest::newRow("empty last name") << "Bob " << 1;
    // The profile does exist, at index 2, yet the expected answer is -1.
    QTest::newRow("blank inside first name is never found") << "Mary Ann Lee" << -1;
    // Case is ignored for plain letters only: the small accented letter misses the stored capital,
    // while ZOLA in the next row still matches Zola.
    QTest::newRow("accent case differs") << QStringLiteral("\u00e9mile Zola") << -1;
    QTest::newRow("accent same") << QStringLiteral("\u00c9mile ZOLA") << 3;
    // An A with a macron must match nothing, and above all not be taken for the plain A of the
    // stored ANN.
    QTest::newRow("unencodable") << QStringLiteral("\u0100nn Lee") << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestUserStore::findUser()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    // The order of these four calls fixes the indexes 0 to 3 that the rows expect.
    stores.users.addProfile(QStringLiteral("ANN"), QStringLiteral("lee"), 1, 0);
    stores.users.addProfile(QStringLiteral("Bob"), QString(), 0, 0);
    stores.users.addProfile(QStringLiteral("Mary Ann"), QStringLiteral("Lee"), 1, 0);
    stores.users.addProfile(QStringLiteral("\u00c9mile"), QStringLiteral("Zola"), 0, 0);
    QCOMPARE(stores.users.find(name), index);
}

void TestUserStore::removeProfileRemovesEveryMatch()
{
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    stores.users.addProfile(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, 0);
    stores.users.addProfile(QStringLiteral("Bob"), QStringLiteral("Roe"), 0, 0);
    // Differs from the first profile in letter case only, so removing Ann Lee has to take records
    // 0 and 2 and leave Bob Roe between them.
    stores.users.addProfile(QStringLiteral("ann"), QStringLiteral("LEE"), 1, 0);
    stores.users.removeProfile(QStringLiteral("Ann")); // no blank: nothing
    QCOMPARE(stores.users.count(), 3);
    stores.users.removeProfile(QStringLiteral("Ann Lee"));
    // The file and the list in memory are checked separately, since either could be right without
    // the other.
    QCOMPARE(storedNames(folder), QStringList{QStringLiteral("Bob Roe")});
    QCOMPARE(stores.users.displayNames(), QStringList{QStringLiteral("Bob Roe")});
}

void TestUserStore::displayNamesListEachNameOnce()
{
    TempProgramFolder folder;
    TestRecords::writeProfiles(folder.file(QStringLiteral("users.dat")),
                               {TestRecords::profile(QStringLiteral("Ann"), QStringLiteral("Lee")),
                                TestRecords::profile(QStringLiteral("ann"), QStringLiteral("lee")),
                                TestRecords::profile(QStringLiteral("Bob"), QString()),
                                TestRecords::profile(QStringLiteral("\u00c9mile"), QStringLiteral("Zola")),
                                TestRecords::profile(QStringLiteral("\u00e9mile"), QStringLiteral("zola"))});
    Stores& stores = folder.stores();
    // Set up just before refresh, so it counts only the signals from there on.
    QSignalSpy changed(&stores.users, &UserStore::changed);
    stores.users.refresh();
    QCOMPARE(changed.count(), 1);
    // All five records stay in the store although three names are listed. The second and fifth
    // repeat earlier names, and the spelling that comes first in the file is the one shown.
    QCOMPARE(stores.users.count(), 5);
    // Letter case aside as a list box looks names up, accented letters included.
    QCOMPARE(stores.users.displayNames(),
             (QStringList{QStringLiteral("Ann Lee"), QStringLiteral("Bob "), QStringLiteral("\u00c9mile Zola")}));
    stores.users.refresh(); // unchanged: nothing read, nothing said
    QCOMPARE(changed.count(), 1);
}

// "Edit" then "Add": the old profile goes and the new one comes in the same write, so no moment
// exists where the person is in neither.
void TestUserStore::replaceProfileIsOneWrite()
{
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    stores.users.addProfile(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, 0);
    stores.users.addProfile(QStringLiteral("Bob"), QStringLiteral("Roe"), 0, 0);
    // Made after the two profiles are added, so the count covers the replacement alone; a removal
    // and an addition announced separately would give 2.
    QSignalSpy changed(&stores.users, &UserStore::changed);
    // The old profile is named in another letter case and must still be found. The new one goes to
    // the end, which puts Bob Roe first below.
    stores.users.replaceProfile(QStringLiteral("ann lee"), QStringLiteral("Ann"), QStringLiteral("Smith"), 1,
                                DayNumber::fromDate(QDate(1980, 5, 4)));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(storedNames(folder), (QStringList{QStringLiteral("Bob Roe"), QStringLiteral("Ann Smith")}));
    QCOMPARE(stores.users.profile(QStringLiteral("Ann Smith"))->BirthDate, DayNumber::fromDate(QDate(1980, 5, 4)));
}

// Two programs on one users.dat: each change is made to the profiles the file holds now, so
// neither writes its stale list over the other's additions.
void TestUserStore::everyChangeStartsFromTheFile()
{
    TempProgramFolder folder;
    Stores& mine = folder.stores();
    mine.users.addProfile(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, 0);
    mine.users.addProfile(QStringLiteral("Bob"), QStringLiteral("Roe"), 0, 0);

    // A second set of stores on the same folder plays the other program, with its own lists in
    // memory.
    Stores other(folder.path());
    other.users.addProfile(QStringLiteral("Cy"), QStringLiteral("Dee"), 0, 0);
    // This side last saw Ann and Bob, while the file now holds Ann, Bob and Cy. Saving its own two
    // plus Ed would lose Cy.
    mine.users.addProfile(QStringLiteral("Ed"), QStringLiteral("Fox"), 0, 0);
    QCOMPARE(storedNames(folder), (QStringList{QStringLiteral("Ann Lee"), QStringLiteral("Bob Roe"),
                                               QStringLiteral("Cy Dee"), QStringLiteral("Ed Fox")}));
    // The same the other way round: this side has not been told of Ed, who must outlast the
    // removal of Bob.
    other.users.removeProfile(QStringLiteral("Bob Roe"));
    mine.users.replaceProfile(QStringLiteral("Ann Lee"), QStringLiteral("Ann"), QStringLiteral("Smith"), 1, 0);
    QCOMPARE(storedNames(folder), (QStringList{QStringLiteral("Cy Dee"), QStringLiteral("Ed Fox"),
                                               QStringLiteral("Ann Smith")}));
}

// A users.dat that can't be read is never written over, whatever the person does next.
void TestUserStore::failedReadRefusesEveryChange()
{
    TempProgramFolder folder;
    TestRecords::writeProfiles(folder.file(QStringLiteral("users.dat")),
                               {TestRecords::profile(QStringLiteral("Ann"), QStringLiteral("Lee")),
                                TestRecords::profile(QStringLiteral("Bob"), QStringLiteral("Roe"))});
    // Kept to compare byte for byte after the refused changes.
    const QByteArray stored = folder.read(QStringLiteral("users.dat"));
    Stores& stores = folder.stores();
    // The limit is one record and the file holds two, so every read of it fails until the limit is
    // lifted.
    RecordFile::setMemoryLimit(sizeof(TUserRecord)); // larger than memory allows: unreadable
    QVERIFY_THROWS_EXCEPTION(FileError, stores.users.refresh());
    QVERIFY_THROWS_EXCEPTION(FileError, stores.users.addProfile(QStringLiteral("Cy"), QStringLiteral("Dee"), 0, 0));
    QVERIFY_THROWS_EXCEPTION(FileError, stores.users.removeProfile(QStringLiteral("Ann Lee")));
    QVERIFY_THROWS_EXCEPTION(FileError, stores.users.replaceProfile(QStringLiteral("Ann Lee"), QStringLiteral("A"),
                                                                    QStringLiteral("B"), 0, 0));
    // The limit is set on RecordFile, not on this folder's stores, so it has to be lifted before
    // the add below and before later tests.
    RecordFile::setMemoryLimit(0);
    QCOMPARE(folder.read(QStringLiteral("users.dat")), stored);
    // A failed read must not leave the store stuck, and nothing of the refused changes may turn up
    // later: Cy appears once and Ann Lee is still there.
    stores.users.addProfile(QStringLiteral("Cy"), QStringLiteral("Dee"), 0, 0);
    QCOMPARE(storedNames(folder), (QStringList{QStringLiteral("Ann Lee"), QStringLiteral("Bob Roe"),
                                               QStringLiteral("Cy Dee")}));
}

void TestUserStore::listUserRecords()
{
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    stores.users.addProfile(QStringLiteral("\u00c9mile"), QStringLiteral("Lee"), 0, 0);
    TDayData data;
    auto add = [&](const QString& name, double weight) {
        // Name and date don't tell the records apart reliably, so each gets its own weight, which
        // shows below which ones were picked.
        data.push_back(TestRecords::day(name, QDate(2024, 1, 1), weight));
    };
    add(QStringLiteral("\u00c9mile Lee"), 1);
    add(QStringLiteral("\u00c9MILE LEE"), 2);
    add(QStringLiteral("\u00e9mile lee"), 3); // accented letter in other case: not this user
    add(QStringLiteral("Bob Roe"), 4);
    // The blank at the end makes it a different name, so this record is left out too.
    add(QStringLiteral("\u00c9mile Lee "), 5);
    TestRecords::writeDays(folder.file(QStringLiteral("dbunit.dat")), data);
    // The records were written to the file directly, so the store is told to read them before they
    // are listed.
    stores.days.refresh();
    const TDayData rows = listed(stores, QStringLiteral("\u00c9MILE lee"));
    // The size comes first because a failed QCOMPARE leaves the test, which keeps the indexing
    // below within the list.
    QCOMPARE(rows.size(), std::size_t(2));
    QCOMPARE(rows[0].Weight, 1.0);
    QCOMPARE(rows[1].Weight, 2.0);
}

void TestUserStore::longDisplayNameMatchesItsStoredRecords()
{
    // 30 + 1 + 30 characters: a day record holds the first 60 and still belongs to the user.
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    const QString first(30, QLatin1Char('F')), last(30, QLatin1Char('L'));
    stores.users.addProfile(first, last, 0, DayNumber::fromDate(QDate(1990, 1, 1)));
    const QString name = first + QLatin1Char(' ') + last;
    QCOMPARE(name.size(), 61);
    // The whole 61 characters are handed over; shortening the name is left to the store.
    stores.days.add(name, 180, 80, 75, 21.25, 1055.375, 0, 2000, 36526);
    const TDayData rows = listed(stores, name);
    QCOMPARE(rows.size(), std::size_t(1));
    // What is left is the 30 F, the blank and 29 of the 30 L.
    QCOMPARE(readString(rows[0].UserName), name.left(60));
}

void TestUserStore::addDayRecordNumbersCountsAndSaves()
{
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    stores.users.addProfile(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, 0);
    // Two nameless records in the file count for the numbers, as they are held.
    TDayData nameless(2);
    TestRecords::writeDays(folder.file(QStringLiteral("dbunit.dat")), nameless);
    // No refresh comes first, so add itself must take account of the two records in the file: this
    // one becomes number 3 and the next number 4.
    stores.days.add(QStringLiteral("ann lee"), 165, 60, 56.15, 28.4, 1040.3, 0, 2500, 46000);
    stores.days.add(QStringLiteral("Zed Who"), 165, 60, 56.15, 28.4, 1040.3, 0, 2500, 46000);
    const TDayData rows = listed(stores, QStringLiteral("Ann Lee"));
    QCOMPARE(rows.size(), std::size_t(1));
    QCOMPARE(rows[0].RecordNo, 3);
    // Zed Who has no profile, so listed() would give nothing; a matcher made straight from the
    // name finds the record.
    QCOMPARE(stores.days.records(UserNameMatcher(QStringLiteral("Zed Who")))[0].RecordNo, 4);
    // Only Ann's own record counts here, not Zed's or the nameless ones.
    QCOMPARE(stores.users.at(0).RecordCount, 1);
    // Two nameless records, Ann's and Zed's at 136 bytes each make 544, which also pins the size
    // of a record on disk.
    QCOMPARE(folder.read(QStringLiteral("dbunit.dat")).size(), 4 * 136);
    const TDayRecord& r = rows[0];
    QCOMPARE(r.Height, 165.0);
    QCOMPARE(r.Calories, 2500.0);
    QCOMPARE(r.RecordDate, 46000.0);
    QCOMPARE(r.Reserved, 0.0);
}

void TestUserStore::recordCountAtLargestStaysThere()
{
    // A damaged users.dat whose count can't grow any further.
    TempProgramFolder folder;
    TUserRecord ann = TestRecords::profile(QStringLiteral("Ann"), QStringLiteral("Lee"), 1);
    // One more than 2147483647 doesn't fit in the field, and overflow of a signed number is
    // undefined in C++.
    ann.RecordCount = std::numeric_limits<std::int32_t>::max();
    TestRecords::writeProfiles(folder.file(QStringLiteral("users.dat")), {ann});
    Stores& stores = folder.stores();
    stores.users.refresh();
    stores.days.add(QStringLiteral("Ann Lee"), 165, 60, 56.15, 28.4, 1040.3, 0, 2500, 46000);
    QCOMPARE(stores.users.at(0).RecordCount, std::numeric_limits<std::int32_t>::max());
    // The full count must not keep the day record itself from being saved and listed.
    QCOMPARE(listed(stores, QStringLiteral("Ann Lee")).size(), std::size_t(1));
}

// Runs on QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestUserStore)
#include "tst_userstore.moc"
