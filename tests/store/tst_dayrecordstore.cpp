// The day-record store writes only what an "Ok" adds, reads the file again only when someone
// else changed it, starts every change from the file as it is now, and keeps memory to what the
// file holds.
#include "store/DayRecordStore.h"
#include "store/FileError.h"
#include "store/FileIdentity.h"
#include "store/RecordFile.h"
#include "store/UserNameMatcher.h"
#include "store/UserStore.h"

#include "TestRecords.h"

#include <QtTest>

#include <QSignalSpy>

#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Another program's write, as the file's identity shows it: a modification time it never had.
void markChanged(const QString& file)
{
    const struct timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0);
}

TDayRecord dayRecord(const char* name, double weight, std::int32_t no)
{
    TDayRecord r = TestRecords::day(QString::fromLatin1(name), 45000, weight);
    r.RecordNo = no;
    return r;
}

} // namespace

class TestDayRecordStore : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString file(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // Every record of the store, through its one query for all.
    static TDayData all(const DayRecordStore& days)
    {
        TDayData out;
        days.forEachRecord([&](const TDayRecord& r) { out.push_back(r); });
        return out;
    }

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
        QCOMPARE(all(days).back().RecordNo, 20);

        // The bytes are those a whole rewrite gives.
        const QString whole = file("whole.dat");
        RecordFile::save<TDayRecord>(whole, all(days));
        QCOMPARE(readAll(path), readAll(whole));
    }

    void fileChangedByAnotherProgramIsReadAgain()
    {
        const QString path = file("other.dat");
        UserStore users(file("users.dat"));
        DayRecordStore days(path, users);
        QSignalSpy changed(&days, &DayRecordStore::changed);
        days.add(QStringLiteral("Ann Lee"), 170, 60, 62, 20, 1.05, 0, 2000, 45000);
        QCOMPARE(changed.count(), 1);

        // Another program replaces the file with two records of its own.
        RecordFile::save<TDayRecord>(path, TDayData{dayRecord("Bob Roe", 80, 1), dayRecord("Bob Roe", 81, 2)});
        days.refresh();
        QCOMPARE(changed.count(), 2);
        QCOMPARE(all(days).size(), std::size_t(2));
        QCOMPARE(days.records(UserNameMatcher(QStringLiteral("bob roe"))).size(), std::size_t(2));
        days.refresh(); // unchanged: nothing read, nothing said
        QCOMPARE(changed.count(), 2);

        // An "Ok" on the stale memory would lose them: it reads the file first.
        RecordFile::save<TDayRecord>(path, TDayData{dayRecord("Bob Roe", 80, 1), dayRecord("Bob Roe", 81, 2),
                                                    dayRecord("Bob Roe", 82, 3)});
        days.add(QStringLiteral("Ann Lee"), 170, 61, 62, 20, 1.05, 0, 2000, 45001);
        QCOMPARE(readAll(path).size(), qsizetype(4 * sizeof(TDayRecord)));
        QCOMPARE(all(days).back().RecordNo, 4);
        QCOMPARE(days.records(UserNameMatcher(QStringLiteral("Ann Lee"))).size(), std::size_t(1));
    }

    // Two programs storing at once on one folder: every record either reports stored is in the
    // file, each once.
    void racingAppendsLoseNothing()
    {
        const QString path = file("race.dat");
        constexpr int perProcess = 300;
        pid_t children[2];
        for (int c = 0; c < 2; ++c) {
            children[c] = ::fork();
            QVERIFY(children[c] >= 0);
            if (children[c] == 0) {
                UserStore users(file("users.dat"));
                DayRecordStore days(path, users);
                const QString name = c == 0 ? QStringLiteral("Ann Lee") : QStringLiteral("Bob Roe");
                int stored = 0;
                for (int i = 0; i < perProcess; ++i) {
                    try {
                        days.add(name, 170, i, 62, 20, 1.05, 0, 2000, 45000 + i);
                        ++stored;
                    } catch (...) {
                    }
                }
                ::_exit(stored == perProcess ? 0 : 1);
            }
        }
        for (pid_t child : children) {
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            QVERIFY(WIFEXITED(status));
            QCOMPARE(WEXITSTATUS(status), 0);
        }
        UserStore users(file("users.dat"));
        DayRecordStore days(path, users);
        days.refresh();
        QCOMPARE(all(days).size(), std::size_t(2 * perProcess));
        for (const QString& name : {QStringLiteral("Ann Lee"), QStringLiteral("Bob Roe")}) {
            const TDayData mine = days.records(UserNameMatcher(name));
            QCOMPARE(mine.size(), std::size_t(perProcess));
            for (int i = 0; i < perProcess; ++i)
                QCOMPARE(mine[std::size_t(i)].Weight, double(i)); // each once, in the order stored
        }
    }

    // The file read ahead on a thread of its own is taken up by the first refresh or change as a
    // read of its own would have it; what changed since, and a read that failed, are read again.
    void readAheadIsTakenUpAsARead()
    {
        const QString path = file("ahead.dat");
        const TDayData three{dayRecord("Ann Lee", 60, 1), dayRecord("Bob Roe", 80, 2), dayRecord("ANN LEE", 61, 3)};
        RecordFile::save<TDayRecord>(path, three);
        UserStore users(file("users.dat"));
        {
            // A change before any refresh starts from what the file holds, not the empty memory.
            DayRecordStore days(path, users);
            days.startReading();
            days.add(QStringLiteral("Cy Dee"), 170, 60, 62, 20, 1.05, 0, 2000, 45000);
            QCOMPARE(days.records(UserNameMatcher(QStringLiteral("ann lee"))).size(), std::size_t(2));
            QCOMPARE(readAll(path).size(), qsizetype(4 * sizeof(TDayRecord)));
        }
        {
            // Another program adds a record after the read: the refresh reads the file again.
            DayRecordStore days(path, users);
            days.startReading();
            QTest::qWait(50);
            const TDayRecord fifth = dayRecord("Bob Roe", 81, 5);
            QFile f(path);
            QVERIFY(f.open(QIODevice::Append));
            f.write(reinterpret_cast<const char*>(&fifth), sizeof fifth);
            f.close();
            days.refresh();
            QCOMPARE(all(days).size(), std::size_t(5));
            QCOMPARE(days.records(UserNameMatcher(QStringLiteral("Bob Roe"))).size(), std::size_t(2));
        }
        {
            // A read that fails is the refresh's to report.
            DayRecordStore days(path, users);
            RecordFile::setMemoryLimit(sizeof(TDayRecord));
            days.startReading();
            QVERIFY_THROWS_EXCEPTION(FileError, days.refresh());
            RecordFile::setMemoryLimit(0);
            days.refresh();
            QCOMPARE(all(days).size(), std::size_t(5));
        }
    }

    // A clear takes a user's records from the file as it is now; its rewrite goes on on a thread
    // of its own, the records gone from every query at once, and whatever comes next waits for
    // it: an "Ok" right after it appends to the rewritten file.
    void clearStartsFromTheFileAndIsTakenUpFirst()
    {
        const QString path = file("apart.dat");
        UserStore users(file("users.dat"));
        DayRecordStore days(path, users);
        days.add(QStringLiteral("Ann Lee"), 170, 60, 62, 20, 1.05, 0, 2000, 45000);
        days.add(QStringLiteral("Bob Roe"), 180, 80, 75, 20, 1.05, 0, 2000, 45000);
        // Another program stores one for Ann and one for Bob after our last look.
        {
            UserStore otherUsers(file("users.dat"));
            DayRecordStore other(path, otherUsers);
            other.add(QStringLiteral("ann lee"), 170, 61, 62, 20, 1.05, 0, 2000, 45001);
            other.add(QStringLiteral("Bob Roe"), 180, 81, 75, 20, 1.05, 0, 2000, 45001);
        }
        std::atomic<int> told = 0;
        QCOMPARE(days.clearUser(QStringLiteral("ANN LEE"), [&told] { ++told; }), qsizetype(2));
        QVERIFY(days.records(UserNameMatcher(QStringLiteral("Ann Lee"))).empty());
        QVERIFY(days.days(UserNameMatcher(QStringLiteral("Ann Lee"))).empty());
        days.add(QStringLiteral("Bob Roe"), 180, 82, 75, 20, 1.05, 0, 2000, 45002);
        QCOMPARE(told.load(), 1);
        const TDayData left = all(days);
        QCOMPARE(left.size(), std::size_t(3));
        QCOMPARE(left[1].Weight, 81.0); // the other program's record kept
        QCOMPARE(left.back().RecordNo, 3);
        const QString whole = file("apart-whole.dat");
        RecordFile::save<TDayRecord>(whole, left);
        QCOMPARE(readAll(path), readAll(whole));
        days.finishClearing(); // nothing left to take up

        // A writing that fails is reported, the file and the records as they were.
        QTemporaryDir gone;
        DayRecordStore lost(gone.filePath(QStringLiteral("days.dat")), users);
        lost.add(QStringLiteral("Ann Lee"), 170, 60, 62, 20, 1.05, 0, 2000, 45000);
        lost.add(QStringLiteral("Bob Roe"), 180, 80, 75, 20, 1.05, 0, 2000, 45000);
        QVERIFY(gone.remove()); // the folder is gone: no file can be written there
        lost.clearUser(QStringLiteral("Ann Lee"));
        QVERIFY_THROWS_EXCEPTION(FileError, lost.finishClearing());
        QCOMPARE(all(lost).size(), std::size_t(2));
        QCOMPARE(lost.records(UserNameMatcher(QStringLiteral("Ann Lee"))).size(), std::size_t(1));
    }

    // Until the file can be read again, no change is written over it.
    void failedReadRefusesEveryChange()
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
        QVERIFY_THROWS_EXCEPTION(FileError, days.refresh());
        QVERIFY_THROWS_EXCEPTION(FileError, days.clearUser(QStringLiteral("Bob Roe")));
        QVERIFY_THROWS_EXCEPTION(FileError, days.add(QStringLiteral("Ann Lee"), 170, 61, 62, 20, 1.05, 0, 2000, 45001));
        RecordFile::setMemoryLimit(0);
        QCOMPARE(readAll(path), changed);
        QVERIFY(before != changed);

        days.add(QStringLiteral("Ann Lee"), 170, 61, 62, 20, 1.05, 0, 2000, 45001);
        QCOMPARE(readAll(path).size(), qsizetype(3 * sizeof(TDayRecord)));
        QCOMPARE(readAll(path).left(changed.size()), changed);

        // A read refused before anything was read leaves the records as they were, and the
        // queries keep answering; the next read of the same file answers as before too.
        RecordFile::setMemoryLimit(sizeof(TDayRecord));
        markChanged(path);
        QVERIFY_THROWS_EXCEPTION(FileError, days.refresh());
        QCOMPARE(days.records(UserNameMatcher(QStringLiteral("Bob Roe"))).size(), std::size_t(1));
        RecordFile::setMemoryLimit(0);
        days.refresh();
        QCOMPARE(days.records(UserNameMatcher(QStringLiteral("Ann Lee"))).size(), std::size_t(2));
    }
};

QTEST_GUILESS_MAIN(TestDayRecordStore)
#include "tst_dayrecordstore.moc"
