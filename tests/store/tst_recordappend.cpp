// Storing one day record by appending it to the file instead of rewriting the file, and loading
// only a file that changed: the file's bytes after every step are those a whole rewrite gives,
// and whatever the append meets (a cut-short record, another writer, a full disk) leaves a file
// that loads as the records it held.
#include "store/FileError.h"
#include "store/FileIdentity.h"
#include "store/RecordFile.h"

#include "TempProgramFolder.h"
#include "TestRecords.h"

#include <QtTest>

#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the whole save of `data` writes.
QByteArray wholeRewrite(const TDayData& data)
{
    // This folder and the file in it are deleted on return, so the bytes are read out first. The
    // filter passed to save leaves out records whose user name is empty.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("whole.dat"));
    RecordFile::save<TDayRecord>(file, data, [](const TDayRecord& r) { return r.UserName.length != 0; });
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void setModificationTime(const QString& file, std::int64_t seconds)
{
    // The first entry is the access time, the second the modification time. Whole seconds let two
    // files be given exactly the same time.
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0) == 0);
}

// Two spellings of one name with another name between them, 3 * 136 = 408 bytes in the file. The
// tests share these records, so each copies them before changing any.
const TDayData OldRecords{TestRecords::day(QStringLiteral("Ann Lee"), 45000, 61), TestRecords::day(QStringLiteral("BOB ROE"), 45000, 80), TestRecords::day(QStringLiteral("ann lee"), 45000, 62)};

} // namespace

// Checks how save, loadIfChanged and append of RecordFile work together through a FileIdentity.
// Saving returns the identity of the file just written, and loading sets it to that of the file
// just read. Loading reads again only if the file no longer matches, and append writes only if it
// still does, then brings the identity up to date. A false from append means nothing was written
// and the caller must save everything; a FileError means the disk failed.
class TestRecordAppend : public QObject {
    Q_OBJECT
private slots:
    void identityNamesWhatWasLoadedAndSaved();
    void unchangedFileIsNotReadAgain();
    void changedFileIsReadIntoTheSameMemory();
    void failedLoadKeepsRecordsAndIdentity();
    void appendsGiveTheBytesOfAWholeRewrite();
    void appendInterruptedAtEachByte();
    void fileNotTheLoadedOneFallsBack_data();
    void fileNotTheLoadedOneFallsBack();
    void fullDiskLeavesTheFileAsBefore_data();
    void fullDiskLeavesTheFileAsBefore();
};

void TestRecordAppend::identityNamesWhatWasLoadedAndSaved()
{
    TempProgramFolder folder;
    const QString file = folder.file(QStringLiteral("dbunit.dat"));
    const FileIdentity saved = RecordFile::save(file, OldRecords);
    QVERIFY(saved.isKnown());
    // The size is part of the identity and counts bytes: 408 for three records.
    QCOMPARE(saved.size, qint64(3 * 136));
    QVERIFY(saved == FileIdentity::ofPath(file));

    TDayData data;
    FileIdentity loaded;
    QCOMPARE(RecordFile::loadIfChanged(file, data, loaded), RecordFile::LoadResult::Loaded);
    QVERIFY(loaded == saved);
    QCOMPARE(TestRecords::bytes(data), TestRecords::bytes(OldRecords));

    // The next save is another file (a new inode through the rename), even with the same bytes.
    const FileIdentity resaved = RecordFile::save(file, OldRecords);
    QVERIFY(resaved != saved);
    QVERIFY(resaved == FileIdentity::ofPath(file));
    // Two unknown identities are not equal either, so a file that was never loaded can't pass for
    // an unchanged one.
    QVERIFY(FileIdentity() != FileIdentity());
}

void TestRecordAppend::unchangedFileIsNotReadAgain()
{
    TempProgramFolder folder;
    const QString file = folder.file(QStringLiteral("dbunit.dat"));
    FileIdentity identity = RecordFile::save(file, OldRecords);
    TDayData data = OldRecords;
    data[1].Weight = 99; // marks the memory: a read would undo it
    QCOMPARE(RecordFile::loadIfChanged(file, data, identity), RecordFile::LoadResult::Unchanged);
    QCOMPARE(data[1].Weight, 99.0);

    // A missing file loads nothing and forgets the identity, so no append goes anywhere.
    QFile::remove(file);
    QCOMPARE(RecordFile::loadIfChanged(file, data, identity), RecordFile::LoadResult::Missing);
    // The records stay in memory when the file is missing; only the identity is dropped.
    QCOMPARE(data.size(), std::size_t(3));
    QVERIFY(!identity.isKnown());
}

void TestRecordAppend::changedFileIsReadIntoTheSameMemory()
{
    TempProgramFolder folder;
    const QString file = folder.file(QStringLiteral("dbunit.dat"));
    RecordFile::save(file, OldRecords);
    TDayData data;
    FileIdentity identity;
    RecordFile::loadIfChanged(file, data, identity);
    // Kept to see whether a later load moves the records. Growing from three to four must work
    // without a new array, so the address has to stay the same.
    const TDayRecord* memory = data.data();

    // Another program adds a record and a cut-short one.
    TDayData theirs = OldRecords;
    theirs.push_back(TestRecords::day(QStringLiteral("Cy Doe"), 45000, 70));
    {
        // The inner block closes the file at its end, which flushes the buffered bytes before the
        // load below.
        QFile f(file);
        QVERIFY(f.open(QIODevice::Append));
        f.write(TestRecords::bytes(theirs.back()) + QByteArray(40, 'x'));
    }
    QCOMPARE(RecordFile::loadIfChanged(file, data, identity), RecordFile::LoadResult::Loaded);
    QCOMPARE(TestRecords::bytes(data), TestRecords::bytes(theirs));
    QVERIFY(data.data() == memory); // read where the records were: no second array
    QVERIFY(identity == FileIdentity::ofPath(file));
    // The identity covers the whole file, 4 * 136 + 40 = 584 bytes, although the 40 bytes of the
    // cut-short record were not loaded.
    QCOMPARE(identity.size, qint64(4 * 136 + 40));
}

void TestRecordAppend::failedLoadKeepsRecordsAndIdentity()
{
    TempProgramFolder folder;
    const QString file = folder.file(QStringLiteral("dbunit.dat"));
    RecordFile::save(file, TDayData(10, TestRecords::day(QStringLiteral("Ann Lee"), 45000, 60)));
    TDayData data = OldRecords;
    // Belongs to another file, so the load below can't stop at "unchanged" and has to try the
    // read.
    FileIdentity identity = RecordFile::save(folder.file(QStringLiteral("other.dat")), OldRecords);
    const FileIdentity before = identity;
    // Room for five records, 680 bytes, against a file of ten, 1360 bytes.
    RecordFile::setMemoryLimit(5 * 136);
    // The limit holds for the whole process. The guard lifts it even when a failed check leaves
    // the test early.
    auto restore = qScopeGuard([] { RecordFile::setMemoryLimit(0); });
    QVERIFY_THROWS_EXCEPTION(FileError, RecordFile::loadIfChanged(file, data, identity));
    QCOMPARE(TestRecords::bytes(data), TestRecords::bytes(OldRecords));
    QVERIFY(identity == before);
}

void TestRecordAppend::appendsGiveTheBytesOfAWholeRewrite()
{
    TempProgramFolder folder;
    const QString file = folder.file(QStringLiteral("dbunit.dat"));
    TDayData data = OldRecords;
    FileIdentity identity = RecordFile::save(file, data);
    for (int i = 0; i < 5; ++i) {
        data.push_back(TestRecords::day(QString::fromLatin1(i % 2 ? "Ann Lee" : "BOB ROE"), 45001 + i, 60 + i));
        // The record goes into memory first and then into the file, and the identity moves on with
        // each append. If it stayed at the old size, the second round would be refused as a
        // changed file.
        QVERIFY(RecordFile::append(file, data.back(), identity));
        QCOMPARE(folder.read(QStringLiteral("dbunit.dat")), wholeRewrite(data));
        QVERIFY(identity == FileIdentity::ofPath(file));
    }
    // Its own appends don't make the file look changed.
    QCOMPARE(RecordFile::loadIfChanged(file, data, identity), RecordFile::LoadResult::Unchanged);
}

// An append cut short after each of its bytes, as by a crash or power cut: the file loads as
// the records before it, and the next append puts the new record where the whole ones end.
void TestRecordAppend::appendInterruptedAtEachByte()
{
    TempProgramFolder folder;
    const QString file = folder.file(QStringLiteral("dbunit.dat"));
    const TDayRecord lost = TestRecords::day(QStringLiteral("Ann Lee"), 45002, 63);
    const TDayRecord next = TestRecords::day(QStringLiteral("BOB ROE"), 45003, 81);
    // From 1 to 135 bytes of the lost record. All 136 would be a whole record and load as one.
    for (int cut = 1; cut < int(sizeof(TDayRecord)); ++cut) {
        folder.write(QStringLiteral("dbunit.dat"), TestRecords::bytes(OldRecords) + TestRecords::bytes(lost).left(cut));
        TDayData data;
        FileIdentity identity;
        QCOMPARE(RecordFile::loadIfChanged(file, data, identity), RecordFile::LoadResult::Loaded);
        QCOMPARE(TestRecords::bytes(data), TestRecords::bytes(OldRecords));

        data.push_back(next);
        QVERIFY(RecordFile::append(file, next, identity));
        // The new record starts at byte 408, over the leftover bytes. These are fewer than 136, so
        // it covers them all and the file ends at 544.
        QCOMPARE(folder.read(QStringLiteral("dbunit.dat")), wholeRewrite(data));
        QVERIFY(identity == FileIdentity::ofPath(file));
    }
}

// Each row breaks the match between file and identity in another way, so no single sign such as
// size or time is enough to notice them all.
void TestRecordAppend::fileNotTheLoadedOneFallsBack_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("never loaded") << "never loaded";
    QTest::newRow("rewritten to the same size") << "rewritten";
    QTest::newRow("added to") << "added to";
    QTest::newRow("cut short by another program") << "cut short";
    QTest::newRow("replaced with the same size and time") << "replaced";
    QTest::newRow("removed") << "removed";
}

// Whatever else wrote the file since, an append would add to what memory doesn't hold: nothing
// is written and the caller saves the whole array.
void TestRecordAppend::fileNotTheLoadedOneFallsBack()
{
    QFETCH(QString, change);
    TempProgramFolder folder;
    const QString file = folder.file(QStringLiteral("dbunit.dat"));
    FileIdentity identity = RecordFile::save(file, OldRecords);
    // A known whole-second time, which the "replaced" row can give to its own file. Setting it
    // changes the file's times, so the identity is taken again afterwards.
    setModificationTime(file, 1'600'000'000);
    identity = FileIdentity::ofPath(file);

    TDayData theirs{TestRecords::day(QStringLiteral("Eve Fox"), 45000, 50), TestRecords::day(QStringLiteral("Eve Fox"), 45000, 51), TestRecords::day(QStringLiteral("Eve Fox"), 45000, 52)};
    if (change == QLatin1String("never loaded")) {
        identity = FileIdentity();
    } else if (change == QLatin1String("rewritten")) {
        QFile f(file);
        // ReadWrite doesn't truncate, so the same file keeps its 408 bytes. The time set below is
        // one second later.
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.write(TestRecords::bytes(theirs));
        f.close();
        setModificationTime(file, 1'600'000'001);
    } else if (change == QLatin1String("added to")) {
        theirs = OldRecords;
        theirs.push_back(TestRecords::day(QStringLiteral("Eve Fox"), 45000, 50));
        folder.write(QStringLiteral("dbunit.dat"), TestRecords::bytes(theirs));
    } else if (change == QLatin1String("cut short")) {
        theirs = OldRecords;
        // 398 bytes: two whole records and most of a third, fewer than memory holds.
        folder.write(QStringLiteral("dbunit.dat"), TestRecords::bytes(theirs).left(3 * 136 - 10));
    } else if (change == QLatin1String("replaced")) {
        const QString other = folder.file(QStringLiteral("theirs.dat"));
        RecordFile::save(other, theirs);
        setModificationTime(other, 1'600'000'000);
        // The rename puts another file under the old name. Size and modification time are the same
        // as before, so these two can't give it away.
        QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(file).constData()) == 0);
    } else if (change == QLatin1String("removed")) {
        QFile::remove(file);
    }
    const QByteArray before = folder.read(QStringLiteral("dbunit.dat"));
    const FileIdentity expected = identity;

    // The result must be false and not an exception: falling back to a whole save is an ordinary
    // course.
    QVERIFY(!RecordFile::append(file, TestRecords::day(QStringLiteral("Ann Lee"), 45000, 64), identity));
    QCOMPARE(folder.read(QStringLiteral("dbunit.dat")), before);
    // Append must not create a file that has been removed, since it would hold only the new
    // record.
    QCOMPARE(QFileInfo::exists(file), change != QLatin1String("removed"));
    // The refusal leaves the identity alone. An unknown one is let through here because it never
    // equals anything, itself included.
    QVERIFY(identity == expected || !expected.isKnown());
}

// The extra bytes go behind 30 whole records. With 10 of them the append starts from a file that
// already ends in a cut-short record.
void TestRecordAppend::fullDiskLeavesTheFileAsBefore_data()
{
    QTest::addColumn<int>("torn");
    QTest::newRow("whole records") << 0;
    QTest::newRow("a cut-short record behind them") << 10;
}

void TestRecordAppend::fullDiskLeavesTheFileAsBefore()
{
    QFETCH(int, torn);
    TempProgramFolder folder;
    const QString mountPoint = folder.path() + QStringLiteral("small");
    QDir().mkdir(mountPoint);
    const QByteArray target = QFile::encodeName(mountPoint);
    // A file system of 64 KiB that the test can really fill. Mounting needs rights that an
    // ordinary user lacks, so the test is skipped there.
    if (::mount("tmpfs", target.constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP("cannot mount a small tmpfs here (needs root and mount rights)");
    // MNT_DETACH takes the mount away even if a file on it is still open, as it may be when a
    // check fails halfway.
    auto unmount = qScopeGuard([&] { ::umount2(target.constData(), MNT_DETACH); });

    // 30 records fill 4,080 bytes of one 4 KiB page: the next one needs a page the disk hasn't.
    const QString file = mountPoint + QStringLiteral("/dbunit.dat");
    // 4096 - 4080 leaves 16 bytes in the page, so part of the next record could still be written
    // before the disk runs out.
    const TDayData old(30, TestRecords::day(QStringLiteral("Ann Lee"), 45000, 70));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(TestRecords::bytes(old) + QByteArray(torn, 't'));
    }
    TDayData data;
    FileIdentity identity;
    RecordFile::loadIfChanged(file, data, identity);
    {
        QFile filler(mountPoint + QStringLiteral("/filler"));
        // Unbuffered, so that each write reports what really reached the disk. With a buffer the
        // loop could see success after the space was gone.
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'f');
        while (filler.write(page) == page.size()) {
        }
    }

    try {
        RecordFile::append(file, TestRecords::day(QStringLiteral("Ann Lee"), 45000, 71), identity);
        // Reached only if append returns at all. A plain false would be wrong here too, because
        // the file is the loaded one.
        QFAIL("no error");
    } catch (const FileError& e) {
        QCOMPARE(e.text(), QStringLiteral("Disk full"));
    }
    // After a failed write the identity is forgotten, so the next append is refused and the next
    // load reads the file.
    QVERIFY(!identity.isKnown());
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Just the 30 whole records, also in the row that began with 10 extra bytes: the failed append
    // leaves neither part of its own record nor the old leftover.
    QCOMPARE(f.readAll(), TestRecords::bytes(old));
    f.close();
    TDayData reloaded;
    // The identity is unknown by now, so this is a real read and not an "unchanged" answer.
    QCOMPARE(RecordFile::loadIfChanged(file, reloaded, identity), RecordFile::LoadResult::Loaded);
    QCOMPARE(TestRecords::bytes(reloaded), TestRecords::bytes(old));
}

QTEST_GUILESS_MAIN(TestRecordAppend)
#include "tst_recordappend.moc"
