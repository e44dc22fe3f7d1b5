// Correcting, deleting and renaming day records: each finds the records a person picked in the
// file as it is now, rewrites it whole, and leaves file and store as they were when it fails.
#include "store/DayRecordStore.h"
#include "store/FileError.h"
#include "store/RecordFile.h"
#include "store/UserNameMatcher.h"
#include "store/UserStore.h"

#include "TestRecords.h"

#include <QtTest>

#include <QSignalSpy>

namespace {

QByteArray readAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TDayData readDays(const QString& file)
{
    TDayData out;
    RecordFile::load(file, out);
    return out;
}

// "name weight" of each record of the file, in file order.
QStringList summary(const QString& file)
{
    QStringList out;
    for (const TDayRecord& r : readDays(file))
        out << QStringLiteral("%1 %2").arg(readString(r.UserName)).arg(r.Weight);
    return out;
}

TDayRecord numbered(const char* name, double weight, std::int32_t no)
{
    TDayRecord r = TestRecords::day(QString::fromLatin1(name), 45000, weight);
    r.RecordNo = no;
    return r;
}

// Ann's records under three spellings, Bob's in between.
TDayData fixture()
{
    return {numbered("Ann Lee", 60, 1), numbered("Bob Roe", 80, 2), numbered("ANN LEE", 61, 3),
            numbered("Bob Roe", 81, 4), numbered("ann lee", 62, 5)};
}

enum class Meanwhile { Nothing, Appended, InsertedBefore, Removed };

} // namespace

Q_DECLARE_METATYPE(Meanwhile)

class TestRecordChanges : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString file(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // What another program did to the file between the pick and the change.
    static void change(const QString& path, Meanwhile meanwhile)
    {
        TDayData records = readDays(path);
        switch (meanwhile) {
        case Meanwhile::Nothing:
            return;
        case Meanwhile::Appended:
            records.push_back(numbered("Ann Lee", 63, 6));
            break;
        case Meanwhile::InsertedBefore:
            records.insert(records.begin(), numbered("Cy Day", 90, 0));
            break;
        case Meanwhile::Removed:
            records.erase(records.begin() + 2);
            break;
        }
        RecordFile::save(path, records);
    }

private slots:
    void editFindsThePickInTheFileAsItIsNow_data()
    {
        QTest::addColumn<Meanwhile>("meanwhile");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("unchanged") << Meanwhile::Nothing << true
                                   << QStringList{"Ann Lee 60", "Bob Roe 80", "ANN LEE 70.5", "Bob Roe 81", "ann lee 62"};
        QTest::newRow("appended behind") << Meanwhile::Appended << true
                                         << QStringList{"Ann Lee 60", "Bob Roe 80", "ANN LEE 70.5", "Bob Roe 81",
                                                        "ann lee 62", "Ann Lee 63"};
        QTest::newRow("moved by an insert") << Meanwhile::InsertedBefore << true
                                            << QStringList{"Cy Day 90", "Ann Lee 60", "Bob Roe 80", "ANN LEE 70.5",
                                                           "Bob Roe 81", "ann lee 62"};
        QTest::newRow("gone") << Meanwhile::Removed << false
                              << QStringList{"Ann Lee 60", "Bob Roe 80", "Bob Roe 81", "ann lee 62"};
    }

    void editFindsThePickInTheFileAsItIsNow()
    {
        QFETCH(Meanwhile, meanwhile);
        QFETCH(bool, found);
        QFETCH(QStringList, after);
        const QString path = file("edit.dat");
        RecordFile::save(path, fixture());
        UserStore users(file("users.dat"));
        DayRecordStore days(path, users);
        days.refresh();
        // Ann's second record, listed under any spelling of her name.
        const std::optional<DayRecordStore::Picked> picked = days.pick(UserNameMatcher(QStringLiteral("Ann lee")), 1);
        QVERIFY(picked);
        QCOMPARE(picked->record.Weight, 61.0);
        change(path, meanwhile);

        QSignalSpy changed(&days, &DayRecordStore::changed);
        QCOMPARE(days.replaceRecord(*picked, 171, 70.5, 64, 21, 1050, 1800, 45001), found);
        QCOMPARE(summary(path), after);
        QCOMPARE(changed.isEmpty(), meanwhile == Meanwhile::Nothing && !found);
        if (!found)
            return;
        const TDayRecord edited = readDays(path)[meanwhile == Meanwhile::InsertedBefore ? 3 : 2];
        QCOMPARE(edited.RecordNo, 3); // its name and number are kept
        QCOMPARE(edited.Height, 171.0);
        QCOMPARE(edited.IWeight, 64.0);
        QCOMPARE(edited.Calories, 1800.0);
        QCOMPARE(edited.RecordDate, 45001.0);
        // The store answers for the file: the new date is among Ann's days.
        QCOMPARE(days.days(UserNameMatcher(QStringLiteral("Ann Lee"))).size(), std::size_t(2));
    }

    // Two picks of records with the same bytes are two records; a pick the file no longer
    // holds is passed over; records of other letter case and other people stay.
    void deleteRemovesEachPickOnce()
    {
        const QString path = file("delete.dat");
        TDayData records = fixture();
        records.push_back(numbered("Ann Lee", 60, 1)); // a copy of the first, byte for byte
        RecordFile::save(path, records);
        UserStore users(file("users.dat"));
        DayRecordStore days(path, users);
        days.refresh();
        const UserNameMatcher ann(QStringLiteral("ANN LEE"));
        std::vector<DayRecordStore::Picked> picks{*days.pick(ann, 0), *days.pick(ann, 3), *days.pick(ann, 2)};
        // Another program took Ann's third record out and put one in front meanwhile.
        records.erase(records.begin() + 4);
        records.insert(records.begin(), numbered("Cy Day", 90, 0));
        RecordFile::save(path, records);

        QCOMPARE(days.removeRecords(picks), qsizetype(2));
        QCOMPARE(summary(path), (QStringList{"Cy Day 90", "Bob Roe 80", "ANN LEE 61", "Bob Roe 81"}));
        QCOMPARE(days.countOf(ann), std::size_t(1));
        QCOMPARE(days.removeRecords({}), qsizetype(0));
    }

    // A name's records move with its profile, every spelling of the old name by the name rule;
    // when either write fails, both files stay as they were.
    void renameMovesRecordsWithTheProfile_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::newRow("both written") << QString();
        QTest::newRow("records not written") << QStringLiteral("dbunit.dat");
        QTest::newRow("profile not written") << QStringLiteral("users.dat");
    }

    void renameMovesRecordsWithTheProfile()
    {
        QFETCH(QString, failing);
        // Each file in a folder of its own, so one of them can fail alone.
        QTemporaryDir daysDir;
        QTemporaryDir usersDir;
        const QString daysPath = daysDir.filePath(QStringLiteral("dbunit.dat"));
        const QString usersPath = usersDir.filePath(QStringLiteral("users.dat"));
        RecordFile::save(daysPath, fixture());
        TestRecords::writeProfiles(usersPath, {TestRecords::profile(QStringLiteral("Ann"), QStringLiteral("Lee"), 1),
                                               TestRecords::profile(QStringLiteral("Bob"), QStringLiteral("Roe"))});
        UserStore users(usersPath);
        DayRecordStore days(daysPath, users);
        users.refresh();
        days.refresh();
        const QByteArray daysBefore = readAll(daysPath);
        const QByteArray usersBefore = readAll(usersPath);
        if (failing == QLatin1String("dbunit.dat"))
            QVERIFY(daysDir.remove());
        if (failing == QLatin1String("users.dat"))
            QVERIFY(usersDir.remove());

        const auto rename = [&] {
            return days.renameUser(QStringLiteral("ann LEE"), QStringLiteral("Ann"), QStringLiteral("Smith"), 1,
                                   TestRecords::profile({}, {}).BirthDate);
        };
        if (!failing.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(FileError, rename());
            if (failing == QLatin1String("users.dat"))
                QCOMPARE(readAll(daysPath), daysBefore); // written, then written back
            else
                QCOMPARE(readAll(usersPath), usersBefore);
            QCOMPARE(users.displayNames(), (QStringList{"Ann Lee", "Bob Roe"}));
            QCOMPARE(days.countOf(UserNameMatcher(QStringLiteral("Ann Lee"))), std::size_t(3));
            QCOMPARE(days.countOf(UserNameMatcher(QStringLiteral("Ann Smith"))), std::size_t(0));
            return;
        }
        QCOMPARE(rename(), qsizetype(3));
        QCOMPARE(summary(daysPath), (QStringList{"Ann Smith 60", "Bob Roe 80", "Ann Smith 61", "Bob Roe 81",
                                                 "Ann Smith 62"}));
        QCOMPARE(readDays(daysPath)[2].RecordNo, 3);
        QCOMPARE(users.displayNames(), (QStringList{"Bob Roe", "Ann Smith"}));
        UserStore reread(usersPath);
        reread.refresh();
        QCOMPARE(reread.displayNames(), users.displayNames());
        QCOMPARE(days.countOf(UserNameMatcher(QStringLiteral("ann smith"))), std::size_t(3));
        QCOMPARE(days.countOf(UserNameMatcher(QStringLiteral("Ann Lee"))), std::size_t(0));
    }
};

QTEST_GUILESS_MAIN(TestRecordChanges)
#include "tst_recordchanges.moc"
