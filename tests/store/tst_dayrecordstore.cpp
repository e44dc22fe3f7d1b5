// The day-record store writes only what an "Ok" adds, reads the file again only when someone
// else changed it, and keeps memory to what the file holds.
#include "store/DayRecordStore.h"
#include "store/FileError.h"
#include "store/FileIdentity.h"
#include "store/RecordFile.h"
#include "store/UserNameMatcher.h"
#include "store/UserStore.h"

#include <QtTest>

#include <atomic>
#include <cstring>
#include <sys/stat.h>

namespace {

struct stat statOf(const QString& file)
{
    struct stat st {};
    ::stat(QFile::encodeName(file).constData(), &st);
    return st;
}

QByteArray readAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TDayRecord dayRecord(const char* name, double weight, std::int32_t no)
{
    TDayRecord r;
    std::memset(&r, 0, sizeof r);
    storeString(r.UserName, QString::fromLatin1(name));
    r.Weight = weight;
    r.RecordDate = 45000;
    r.RecordNo = no;
    return r;
}

} // namespace

class TestDayRecordStore : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString file(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

private slots:
    void okAppendsOnlyItsRecord()
    {
        const QString path = file("append.dat");
        UserStore users(file("users.dat"));
        DayRecordStore days(path, users);
        days.add(QStringLiteral("Ann Lee"), 170, 60, 62, 20, 1.05, 0, 2000, 45000);
        const struct stat first = statOf(path);
        QCOMPARE(first.st_size, qint64(sizeof(TDayRecord)));
        for (int i = 2; i <= 20; ++i) {
            days.add(QStringLiteral("Ann Lee"), 170, 60 + i, 62, 20, 1.05, 0, 2000, 45000 + i);
            const struct stat now = statOf(path);
            QCOMPARE(now.st_ino, first.st_ino); // appended in place, not rewritten
            QCOMPARE(now.st_size, qint64(i * sizeof(TDayRecord)));
        }
        QCOMPARE(days.records().back().RecordNo, 20);

        // The bytes are those a whole rewrite gives.
        const QString whole = file("whole.dat");
        RecordFile::save<TDayRecord>(whole, days.records());
        QCOMPARE(readAll(path), readAll(whole));
    }

    void fileChangedByAnotherProgramIsReadAgain()
    {
        const QString path = file("other.dat");
        UserStore users(file("users.dat"));
        DayRecordStore days(path, users);
        days.add(QStringLiteral("Ann Lee"), 170, 60, 62, 20, 1.05, 0, 2000, 45000);

        // Another program replaces the file with two records of its own.
        RecordFile::save<TDayRecord>(path, TDayData{dayRecord("Bob Roe", 80, 1), dayRecord("Bob Roe", 81, 2)});
        days.load();
        QCOMPARE(days.records().size(), std::size_t(2));
        QCOMPARE(days.records()[1].Weight, 81.0);

        // An "Ok" on the stale memory would lose them: it reads the file first.
        RecordFile::save<TDayRecord>(path, TDayData{dayRecord("Bob Roe", 80, 1), dayRecord("Bob Roe", 81, 2),
                                                    dayRecord("Bob Roe", 82, 3)});
        days.add(QStringLiteral("Ann Lee"), 170, 61, 62, 20, 1.05, 0, 2000, 45001);
        QCOMPARE(readAll(path).size(), qsizetype(4 * sizeof(TDayRecord)));
        QCOMPARE(days.records().back().RecordNo, 4);
        QCOMPARE(days.index().size(), std::size_t(4));
    }

    void clearForgetsBlankedRecordsAndAppendsAfter()
    {
        const QString path = file("clear.dat");
        UserStore users(file("users.dat"));
        DayRecordStore days(path, users);
        days.add(QStringLiteral("Ann Lee"), 170, 60, 62, 20, 1.05, 0, 2000, 45000);
        days.add(QStringLiteral("Bob Roe"), 180, 80, 75, 20, 1.05, 0, 2000, 45000);
        days.records()[0].UserName.length = 0;
        days.save();
        QCOMPARE(days.records().size(), std::size_t(1));
        QCOMPARE(days.index().size(), std::size_t(1));

        const struct stat saved = statOf(path);
        days.add(QStringLiteral("Bob Roe"), 180, 81, 75, 20, 1.05, 0, 2000, 45001);
        QCOMPARE(statOf(path).st_ino, saved.st_ino);
        QCOMPARE(readAll(path).size(), qsizetype(2 * sizeof(TDayRecord)));
        QCOMPARE(days.records().back().RecordNo, 2);

        // A blank name is dropped as a whole save drops it.
        days.add(QString(), 180, 82, 75, 20, 1.05, 0, 2000, 45002);
        QCOMPARE(readAll(path).size(), qsizetype(2 * sizeof(TDayRecord)));
        QCOMPARE(days.records().size(), std::size_t(2));
    }

    // The file read ahead on a thread of its own is taken up by the first load or save as a load
    // would have it; what changed since, and a read that failed, are read again.
    void readAheadIsTakenUpAsALoad()
    {
        const QString path = file("ahead.dat");
        const TDayData three{dayRecord("Ann Lee", 60, 1), dayRecord("Bob Roe", 80, 2), dayRecord("ANN LEE", 61, 3)};
        RecordFile::save<TDayRecord>(path, three);
        UserStore users(file("users.dat"));
        {
            // A save before any load writes back what the file holds, not the empty memory.
            DayRecordStore days(path, users);
            days.startReading();
            days.save();
            QCOMPARE(days.records().size(), std::size_t(3));
            QCOMPARE(days.index().positions(UserNameMatcher(QStringLiteral("ann lee"))).size(), std::size_t(2));
            QCOMPARE(readAll(path).size(), qsizetype(3 * sizeof(TDayRecord)));
        }
        {
            // Another program adds a record after the read: the load reads the file again.
            DayRecordStore days(path, users);
            days.startReading();
            QTest::qWait(50);
            const TDayRecord fourth = dayRecord("Bob Roe", 81, 4);
            QFile f(path);
            QVERIFY(f.open(QIODevice::Append));
            f.write(reinterpret_cast<const char*>(&fourth), sizeof fourth);
            f.close();
            days.load();
            QCOMPARE(days.records().size(), std::size_t(4));
            QCOMPARE(days.index().size(), std::size_t(4));
        }
        {
            // A read that fails is the load's to report.
            DayRecordStore days(path, users);
            RecordFile::setMemoryLimit(sizeof(TDayRecord));
            days.startReading();
            QVERIFY_THROWS_EXCEPTION(FileError, days.load());
            RecordFile::setMemoryLimit(0);
            days.load();
            QCOMPARE(days.records().size(), std::size_t(4));
        }
    }

    // A clear's rewrite on a thread of its own ends as the whole save does, and whatever comes
    // next waits for it: an "Ok" right after it appends to the rewritten file.
    void writingApartIsTakenUpFirst()
    {
        const QString path = file("apart.dat");
        UserStore users(file("users.dat"));
        DayRecordStore days(path, users);
        days.add(QStringLiteral("Ann Lee"), 170, 60, 62, 20, 1.05, 0, 2000, 45000);
        days.add(QStringLiteral("Bob Roe"), 180, 80, 75, 20, 1.05, 0, 2000, 45000);
        days.add(QStringLiteral("Ann Lee"), 170, 61, 62, 20, 1.05, 0, 2000, 45001);
        days.records()[0].UserName.length = 0;
        days.records()[2].UserName.length = 0;
        std::atomic<int> told = 0;
        days.startSaving([&told] { ++told; });
        days.add(QStringLiteral("Bob Roe"), 180, 81, 75, 20, 1.05, 0, 2000, 45001);
        QCOMPARE(told.load(), 1);
        QCOMPARE(days.records().size(), std::size_t(2));
        QCOMPARE(days.records().back().RecordNo, 2);
        QCOMPARE(days.index().size(), std::size_t(2));
        const QString whole = file("apart-whole.dat");
        RecordFile::save<TDayRecord>(whole, days.records());
        QCOMPARE(readAll(path), readAll(whole));
        days.finishSaving(); // nothing left to take up

        // A writing that fails is reported as save() reports it, memory left as it was.
        QTemporaryDir gone;
        DayRecordStore lost(gone.filePath(QStringLiteral("days.dat")), users);
        lost.add(QStringLiteral("Ann Lee"), 170, 60, 62, 20, 1.05, 0, 2000, 45000);
        lost.add(QStringLiteral("Bob Roe"), 180, 80, 75, 20, 1.05, 0, 2000, 45000);
        QVERIFY(gone.remove());
        lost.records()[0].UserName.length = 0;
        QString saveError;
        try {
            lost.save();
        } catch (const FileError& e) {
            saveError = e.text();
        }
        QVERIFY(!saveError.isEmpty());
        lost.startSaving();
        try {
            lost.finishSaving();
            QFAIL("the writing did not fail");
        } catch (const FileError& e) {
            QCOMPARE(e.text(), saveError);
        }
        QCOMPARE(lost.records().size(), std::size_t(2));
    }

    void failedReadRefusesWholeSave()
    {
        const QString path = file("unread.dat");
        UserStore users(file("users.dat"));
        DayRecordStore days(path, users);
        days.add(QStringLiteral("Ann Lee"), 170, 60, 62, 20, 1.05, 0, 2000, 45000);
        const QByteArray before = readAll(path);

        // A larger file than memory allows cannot be read.
        RecordFile::save<TDayRecord>(path, TDayData{dayRecord("Ann Lee", 60, 1), dayRecord("Bob Roe", 80, 2)});
        const QByteArray changed = readAll(path);
        RecordFile::setMemoryLimit(sizeof(TDayRecord));
        QVERIFY_THROWS_EXCEPTION(FileError, days.load());
        QVERIFY_THROWS_EXCEPTION(FileError, days.save());
        QVERIFY_THROWS_EXCEPTION(FileError, days.add(QStringLiteral("Ann Lee"), 170, 61, 62, 20, 1.05, 0, 2000, 45001));
        RecordFile::setMemoryLimit(0);
        QCOMPARE(readAll(path), changed);
        QVERIFY(before != changed);

        days.load();
        days.save();
        QCOMPARE(readAll(path), changed);
    }
};

QTEST_GUILESS_MAIN(TestDayRecordStore)
#include "tst_dayrecordstore.moc"
