// The user and day-record store.
#include "store/DelphiDate.h"
#include "store/ProgramFolder.h"
#include "store/Stores.h"

#include "ListDoubles.h"
#include "TempProgramFolder.h"

#include <QtTest>

#include <limits>

class TestUserStore : public QObject {
    Q_OBJECT
private slots:
    void findUser_data();
    void findUser();
    void deleteUserRemovesEveryMatch();
    void loadUsersListsEachDisplayNameOnce();
    void listUserRecords();
    void listUserRecordsOfUnknownNameLeavesRows();
    void longDisplayNameMatchesItsStoredRecords();
    void addDayRecordNumbersCountsAndSaves();
    void recordCountAtLargestStaysThere();
    void rowTextFollowsRegionalSettings();
};

void TestUserStore::findUser_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::newRow("other case") << "Ann Lee" << 0;
    QTest::newRow("no blank") << "Ann" << -1;
    QTest::newRow("empty last name") << "Bob " << 1;
    QTest::newRow("blank inside first name is never found") << "Mary Ann Lee" << -1;
    QTest::newRow("accent case differs") << QStringLiteral("\u00e9mile Zola") << -1;
    QTest::newRow("accent same") << QStringLiteral("\u00c9mile ZOLA") << 3;
    QTest::newRow("unencodable") << QStringLiteral("\u0100nn Lee") << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestUserStore::findUser()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    stores.users.add(QStringLiteral("ANN"), QStringLiteral("lee"), 1, 0);
    stores.users.add(QStringLiteral("Bob"), QString(), 0, 0);
    stores.users.add(QStringLiteral("Mary Ann"), QStringLiteral("Lee"), 1, 0);
    stores.users.add(QStringLiteral("\u00c9mile"), QStringLiteral("Zola"), 0, 0);
    QCOMPARE(stores.users.find(name), index);
}

void TestUserStore::deleteUserRemovesEveryMatch()
{
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    stores.users.add(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, 0);
    stores.users.add(QStringLiteral("Bob"), QStringLiteral("Roe"), 0, 0);
    stores.users.add(QStringLiteral("ann"), QStringLiteral("LEE"), 1, 0);
    stores.users.remove(QStringLiteral("Ann")); // no blank: nothing
    QCOMPARE(stores.users.records().size(), std::size_t(3));
    stores.users.remove(QStringLiteral("Ann Lee"));
    QCOMPARE(stores.users.records().size(), std::size_t(1));
    QCOMPARE(displayName(stores.users.records()[0]), QStringLiteral("Bob Roe"));
}

void TestUserStore::loadUsersListsEachDisplayNameOnce()
{
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    stores.users.add(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, 0);
    stores.users.add(QStringLiteral("ann"), QStringLiteral("lee"), 1, 0);
    stores.users.add(QStringLiteral("Bob"), QString(), 0, 0);
    stores.users.save();
    stores.users.records().clear();
    StringListDouble list;
    list.items << QStringLiteral("stale");
    stores.users.load(list);
    QCOMPARE(stores.users.records().size(), std::size_t(3));
    QCOMPARE(list.items, (QStringList{QStringLiteral("Ann Lee"), QStringLiteral("Bob ")}));
}

void TestUserStore::listUserRecords()
{
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    stores.users.add(QStringLiteral("\u00c9mile"), QStringLiteral("Lee"), 0, 0);
    auto add = [&](const QString& name, double weight) {
        TDayRecord r{};
        storeString(r.UserName, name);
        r.Weight = weight;
        stores.days.records().push_back(r);
    };
    add(QStringLiteral("\u00c9mile Lee"), 1);
    add(QStringLiteral("\u00c9MILE LEE"), 2);
    add(QStringLiteral("\u00e9mile lee"), 3); // accented letter in other case: not this user
    add(QStringLiteral("Bob Roe"), 4);
    add(QStringLiteral("\u00c9mile Lee "), 5);
    ReportListDouble view;
    view.rows.append(ReportRow{});
    stores.days.listUser(QStringLiteral("\u00c9MILE lee"), view);
    QCOMPARE(view.rows.size(), 2);
    QCOMPARE(view.rows[0].Weight, 1.0);
    QCOMPARE(view.rows[1].Weight, 2.0);
}

void TestUserStore::listUserRecordsOfUnknownNameLeavesRows()
{
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    ReportListDouble view;
    view.rows.append(ReportRow{1, 2, 3, 4, 5});
    stores.days.listUser(QStringLiteral("Nobody Here"), view);
    QCOMPARE(view.rows.size(), 1);
}

void TestUserStore::longDisplayNameMatchesItsStoredRecords()
{
    // 30 + 1 + 30 characters: a day record holds the first 60 and still belongs to the user.
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    const QString first(30, QLatin1Char('F')), last(30, QLatin1Char('L'));
    stores.users.add(first, last, 0, DelphiDate::fromDate(QDate(1990, 1, 1)));
    const QString name = first + QLatin1Char(' ') + last;
    QCOMPARE(name.size(), 61);
    stores.days.add(name, 180, 80, 75, 21.25, 1055.375, 0, 2000, 36526);
    QCOMPARE(readString(stores.days.records()[0].UserName), name.left(60));
    ReportListDouble view;
    stores.days.listUser(name, view);
    QCOMPARE(view.rows.size(), 1);
}

void TestUserStore::addDayRecordNumbersCountsAndSaves()
{
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    stores.users.add(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, 0);
    stores.days.records().resize(2);
    stores.days.add(QStringLiteral("ann lee"), 165, 60, 56.15, 28.4, 1040.3, 0, 2500, 46000);
    stores.days.add(QStringLiteral("Zed Who"), 165, 60, 56.15, 28.4, 1040.3, 0, 2500, 46000);
    // The two nameless records are left out of the file, and so out of memory, after the first;
    // numbers count the records held when each was added.
    QCOMPARE(stores.days.records().size(), std::size_t(2));
    QCOMPARE(stores.days.records()[0].RecordNo, 3);
    QCOMPARE(stores.days.records()[1].RecordNo, 2);
    QCOMPARE(stores.users.records()[0].RecordCount, 1);
    QCOMPARE(folder.read(QStringLiteral("dbunit.dat")).size(), 2 * 136);
    const TDayRecord& r = stores.days.records()[0];
    QCOMPARE(r.Height, 165.0);
    QCOMPARE(r.Calories, 2500.0);
    QCOMPARE(r.RecordDate, 46000.0);
    QCOMPARE(r.Reserved, 0.0);
}

void TestUserStore::recordCountAtLargestStaysThere()
{
    // A damaged users.dat whose count can't grow any further.
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    stores.users.add(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, 0);
    stores.users.records()[0].RecordCount = std::numeric_limits<std::int32_t>::max();
    stores.users.save();
    StringListDouble list;
    stores.users.load(list);
    stores.days.add(QStringLiteral("Ann Lee"), 165, 60, 56.15, 28.4, 1040.3, 0, 2500, 46000);
    QCOMPARE(stores.users.records()[0].RecordCount, std::numeric_limits<std::int32_t>::max());
    QCOMPARE(stores.days.records().size(), std::size_t(1));
}

void TestUserStore::rowTextFollowsRegionalSettings()
{
    const ReportRow row{36526, 80, 75.125, 100000000, 180};
    QLocale locale = QLocale::system();
    QCOMPARE(row.text(0), locale.toString(QDate(2000, 1, 1), QLocale::ShortFormat));
    const QString point = locale.decimalPoint();
    QCOMPARE(row.text(1), QStringLiteral("80") + point + QStringLiteral("00"));
    QCOMPARE(row.text(2), QStringLiteral("75") + point + QStringLiteral("13"));
    QCOMPARE(row.text(3), QStringLiteral("100000000") + point + QStringLiteral("00"));
    QCOMPARE(row.text(4), QStringLiteral("180") + point + QStringLiteral("00"));
}

QTEST_GUILESS_MAIN(TestUserStore)
#include "tst_userstore.moc"
