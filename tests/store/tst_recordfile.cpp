// Reading and writing record files: what loads, the error texts, and that a failed or killed
// save leaves the previous file whole. Permission cases run a helper mode of this binary under
// the "nobody" user id (root may write read-only files).
#include "store/FileError.h"
#include "store/FileSave.h"
#include "store/IniFile.h"
#include "store/ProgramFolder.h"
#include "store/RecordFile.h"
#include "store/Stores.h"

#include "HangGuard.h"
#include "TempProgramFolder.h"
#include "TestRecords.h"

#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The helper modes, run in a child process: print "ok" or the error's text.
int runHelper(const QString& mode, const QString& path)
{
    // Whatever a mode does, its outcome leaves only through standard output, and a FileError still
    // ends in exit code 0. The parent can so tell an expected error from a helper that did not
    // run.
    try {
        if (mode == QLatin1String("load")) {
            TDayData data;
            RecordFile::load(path, data);
        } else if (mode == QLatin1String("load-read-only")) {
            TDayData data;
            RecordFile::load(path, data, RecordFile::Access::ReadOnly);
            // Prefixes the count when it isn't one, so the output is no longer the bare "ok" the
            // parent compares with. The permission cases use a file of 136 bytes, which is one
            // record.
            if (data.size() != 1)
                std::printf("%zu records: ", data.size());
        } else if (mode == QLatin1String("save")) {
            RecordFile::save(path, TDayData{TestRecords::day(QStringLiteral("New"), 0, 1)});
        } else if (mode == QLatin1String("ini")) {
            IniFile(path).writeString(QStringLiteral("Options"), QStringLiteral("CurrentUser"), QStringLiteral("x"));
        } else if (mode == QLatin1String("failing-save")) {
            // Writes a first run of records, then fails in the middle of the save.
            TDayData data(1000, TestRecords::day(QStringLiteral("New"), 0, 2));
            // The length 0 makes the callback below reject record 10. That ends the first run
            // after records 0 to 9, well before the 500th call.
            data[10].UserName.length = 0;
            int seen = 0;
            RecordFile::save<TDayRecord>(path, data, [&seen](const TDayRecord& r) {
                // Counts calls, not kept records: the rejected record 10 counts too. The FileError
                // goes through the save and is caught below, which prints "stopped".
                if (++seen == 500)
                    throw FileError(QStringLiteral("stopped"));
                return r.UserName.length != 0;
            });
        } else if (mode == QLatin1String("killed-save")) {
            // Writes a first run of records, then dies in the middle of the save.
            TDayData data(1000, TestRecords::day(QStringLiteral("New"), 0, 2));
            // As in "failing-save", the rejected record 10 closes a first run of ten records
            // before the process dies.
            data[10].UserName.length = 0;
            int seen = 0;
            RecordFile::save<TDayRecord>(path, data, [&seen](const TDayRecord& r) {
                // SIGKILL can't be caught, so no destructor or cleanup code runs after it, unlike
                // the exception of "failing-save". The parent sees a crash exit and gets no "ok".
                if (++seen == 500)
                    ::kill(::getpid(), SIGKILL);
                return r.UserName.length != 0;
            });
        }
        // No newline, because the parent compares the whole output with the expected text.
        std::printf("ok");
    } catch (const FileError& e) {
        std::printf("%s", e.what());
    }
    return 0;
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first, to fill the rows
// its namesake fetches. Cases that need root, mount rights or an outside tool skip themselves when
// these are lacking.
class TestRecordFile : public QObject {
    Q_OBJECT
private slots:
    void loadsWholeRecords_data();
    void loadsWholeRecords();
    void missingFileLoadsNothing();
    void saveSkipsDeletedDayRecords();
    void saveErrors_data();
    void saveErrors();
    void permissionsUnderOtherUser_data();
    void permissionsUnderOtherUser();
    void failedSaveInReadOnlyFolderKeepsTheFile();
    void immutableFile();
    void fileLargerThanMemoryIsRefused_data();
    void fileLargerThanMemoryIsRefused();
    void fullDiskKeepsOldFile();
    void killedSaveKeepsOldFile();
    void nonPlainFileIsNeitherOpenedNorReplaced_data();
    void nonPlainFileIsNeitherOpenedNorReplaced();
    void leftoversOfKilledSavesAreRemoved();
    void leftoverOfARealKilledSave();

private:
    // Runs this binary's helper mode as "nobody"; false when the id can't be dropped.
    bool runAsNobody(const QString& mode, const QString& path, QString& output);
};

// A day record takes 136 bytes, and a tail shorter than that is ignored without an error.
void TestRecordFile::loadsWholeRecords_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("records");
    QTest::newRow("empty") << 0 << 0;
    // 273 is 2 * 136 + 1, so two records load and the last byte is dropped.
    QTest::newRow("273 bytes") << 273 << 2;
    QTest::newRow("135 bytes") << 135 << 0;
    QTest::newRow("exactly 3") << 3 * 136 << 3;
}

void TestRecordFile::loadsWholeRecords()
{
    QFETCH(int, bytes);
    QFETCH(int, records);
    TempProgramFolder folder;
    QByteArray content(bytes, '\0');
    // Steps of 7 give neighbouring records different bytes: record 0 starts with 0, record 1 with
    // 136 * 7 = 952, which is 184 in one byte. A record read from a wrong offset would show in the
    // comparison.
    for (int i = 0; i < bytes; ++i)
        content[i] = char(i * 7);
    folder.write(QStringLiteral("dbunit.dat"), content);
    // Starts with five records so that a load which appended, or left old ones in place, would
    // give a wrong count. The empty file must clear them as well and still return true.
    TDayData loaded(5, TestRecords::day(QStringLiteral("Old"), 0, 1));
    QVERIFY(RecordFile::load(folder.file(QStringLiteral("dbunit.dat")), loaded));
    QCOMPARE(int(loaded.size()), records);
    QCOMPARE(TestRecords::bytes(loaded), content.left(records * 136));
}

// Distinguishes a file that is gone from one that is there but empty: the first leaves the
// profiles in memory alone, the second replaces them with none.
void TestRecordFile::missingFileLoadsNothing()
{
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    stores.users.addProfile(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, 0);
    // The removal has to succeed, which also shows that addProfile had written the file.
    QVERIFY(QFile::remove(stores.users.path()));
    stores.users.refresh();
    QCOMPARE(stores.users.displayNames(), QStringList{QStringLiteral("Ann Lee")});

    // ...while an empty file empties them.
    folder.write(QStringLiteral("users.dat"), QByteArray());
    stores.users.refresh();
    QCOMPARE(stores.users.count(), 0);
    QVERIFY(stores.users.displayNames().isEmpty());
}

void TestRecordFile::saveSkipsDeletedDayRecords()
{
    TempProgramFolder folder;
    TDayData records{TestRecords::day(QStringLiteral("Ann Lee"), 0, 1), TestRecords::day(QStringLiteral("Bob Roe"), 0, 2), TestRecords::day(QStringLiteral("Ann Lee"), 0, 3), TestRecords::day(QStringLiteral("Cy Doe"), 0, 4)};
    // A name length of 0 is the mark of a deleted record here; the rest of the record stays filled
    // in, so only the callback's answer keeps it out of the file.
    records[0].UserName.length = 0;
    records[2].UserName.length = 0;
    // The survivors in their old order, weights 2 and 4. The file must hold exactly these bytes,
    // with no gap where records 0 and 2 were.
    const TDayData expected{records[1], records[3]};
    RecordFile::save<TDayRecord>(folder.file(QStringLiteral("dbunit.dat")), records,
                                 [](const TDayRecord& r) { return r.UserName.length != 0; });
    QCOMPARE(folder.read(QStringLiteral("dbunit.dat")), TestRecords::bytes(expected));
}

// Each row is a path below the program folder that can't be saved to, with the text the error must
// carry.
void TestRecordFile::saveErrors_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("error");
    QTest::newRow("food library without FoodLib") << "NoLib/food.lib" << "Invalid filename";
    QTest::newRow("a file as folder") << "users.dat/x.dat" << "Invalid filename";
    QTest::newRow("a folder as file") << "FoodLib" << "File access denied";
    // 300 characters exceed the 255 bytes that common Linux file systems allow for one name.
    QTest::newRow("name too long") << QString(300, QLatin1Char('n')) << "Invalid filename";
}

void TestRecordFile::saveErrors()
{
    QFETCH(QString, relative);
    QFETCH(QString, error);
    TempProgramFolder folder;
    folder.write(QStringLiteral("users.dat"), QByteArray(80, 'u'));
    // Makes sure the folder is absent beforehand, so that finding it after the failed save could
    // only mean the save had created it.
    QDir(folder.path()).rmdir(QStringLiteral("NoLib"));
    FoodLibrary library(folder.file(relative));
    try {
        // Storing a title is what makes the library write its file, so the error has to come out
        // of this call.
        library.storeTitle(QStringLiteral("Apple"), 0, 52);
        QFAIL("no error");
    } catch (const FileError& e) {
        QCOMPARE(e.text(), error);
    }
    QVERIFY(!QDir(folder.path() + QStringLiteral("NoLib")).exists()); // never creates a folder
    QCOMPARE(folder.read(QStringLiteral("users.dat")), QByteArray(80, 'u'));
}

// Starts this same binary through setpriv, which changes the user and then runs the helper in its
// place. On true, output holds what the helper printed, be it "ok" or an error text; on false it
// is left untouched and callers skip the test.
bool TestRecordFile::runAsNobody(const QString& mode, const QString& path, QString& output)
{
    QProcess p;
    // The group id and the supplementary groups go as well as the user id, since a group left over
    // from root could still grant access to the file. Changing them needs root; without it setpriv
    // exits with an error.
    p.start(QStringLiteral("setpriv"),
            {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
             QCoreApplication::applicationFilePath(), QStringLiteral("--helper"), mode, path});
    // A FileError inside the helper doesn't come here, as the helper then still returns 0. The
    // wait is at most 60 seconds.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    output = QString::fromLocal8Bit(p.readAllStandardOutput());
    return true;
}

// The rows pair a helper mode with a state of file and folder. The default load needs write access
// too, so a read-only file refuses it, while the load with ReadOnly access accepts the same file.
void TestRecordFile::permissionsUnderOtherUser_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("output");
    QTest::newRow("load read-only file") << "load" << "read-only file" << "File access denied";
    QTest::newRow("load unreadable file") << "load" << "no access" << "File access denied";
    QTest::newRow("load read-only file to read only") << "load-read-only" << "read-only file" << "ok";
    QTest::newRow("load unreadable file to read only") << "load-read-only" << "no access" << "File access denied";
    QTest::newRow("save over read-only file") << "save" << "read-only file" << "File access denied";
    QTest::newRow("save into read-only folder") << "save" << "read-only folder" << "File access denied";
    QTest::newRow("save writable file") << "save" << "writable file" << "ok";
    QTest::newRow("save writable file in read-only folder") << "save" << "writable file, read-only folder" << "ok";
    // The %1 stands for the file's full path, which is known only once the test has made its
    // folder.
    QTest::newRow("settings over read-only file") << "ini" << "read-only file" << "Unable to write to %1: File access denied";
    // Its other lines can't be kept: left as it is.
    QTest::newRow("settings over write-only file") << "ini" << "write-only file" << "Unable to read %1: File access denied";
    QTest::newRow("settings over writable file in read-only folder")
        << "ini" << "writable file, read-only folder" << "ok";
}

void TestRecordFile::permissionsUnderOtherUser()
{
    QFETCH(QString, mode);
    QFETCH(QString, situation);
    QFETCH(QString, output);
    TempProgramFolder folder;
    const QString file = folder.file(QStringLiteral("dbunit.dat"));
    const QByteArray old(136, 'o');
    folder.write(QStringLiteral("dbunit.dat"), old);
    QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7777));
    if (situation == QLatin1String("read-only file"))
        ::chmod(QFile::encodeName(file).constData(), 0444);
    else if (situation == QLatin1String("no access"))
        ::chmod(QFile::encodeName(file).constData(), 0);
    else if (situation == QLatin1String("write-only file"))
        ::chmod(QFile::encodeName(file).constData(), 0222);
    else if (situation.startsWith(QLatin1String("writable file")))
        ::chmod(QFile::encodeName(file).constData(), 0666);
    // Mode 0555 lets the other user enter and list the folder but not create or rename anything in
    // it. Both folder situations end this way; in plain "read-only folder" no branch above
    // matched, so the file keeps the mode it was created with.
    if (situation.endsWith(QLatin1String("read-only folder")))
        ::chmod(QFile::encodeName(folder.path()).constData(), 0555);

    QString actual;
    // The result is only stored here, because the folder must get its write permission back before
    // a skip or a failed comparison leaves the function.
    const bool ran = runAsNobody(mode, file, actual);
    ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
    if (!ran)
        QSKIP("cannot run the helper under another user id (setpriv needs root)");
    // Works on a copy, as replace changes the string in place and output is still tested below.
    QCOMPARE(actual, QString(output).replace(QStringLiteral("%1"), file));
    // A load must not alter the file, nor may a refused write. A successful settings write keeps
    // the 136 bytes as an unfinished line, ends it, and adds a blank line and the new section
    // behind it; a successful record save replaces them all.
    if (output != QLatin1String("ok") || mode.startsWith(QLatin1String("load")))
        QCOMPARE(folder.read(QStringLiteral("dbunit.dat")), old);
    else if (mode == QLatin1String("ini"))
        QCOMPARE(folder.read(QStringLiteral("dbunit.dat")), old + "\r\n\r\n[Options]\r\nCurrentUser=x\r\n");
    else
        QCOMPARE(folder.read(QStringLiteral("dbunit.dat")), TestRecords::bytes(TDayData{TestRecords::day(QStringLiteral("New"), 0, 1)}));
    // Written in place where the folder is read-only, through a temporary file elsewhere: never
    // anything left beside it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("dbunit.dat")});
}

void TestRecordFile::failedSaveInReadOnlyFolderKeepsTheFile()
{
    // Overwritten in place, a save that fails halfway can't keep the old content, but the file
    // itself stays, holding whole records.
    TempProgramFolder folder;
    const QString file = folder.file(QStringLiteral("dbunit.dat"));
    folder.write(QStringLiteral("dbunit.dat"), QByteArray(136, 'o'));
    ::chmod(QFile::encodeName(file).constData(), 0666);
    ::chmod(QFile::encodeName(folder.path()).constData(), 0555);
    QString actual;
    // The file is writable but its folder isn't, so no temporary file can be made beside it and
    // the helper has to write into the file itself.
    const bool ran = runAsNobody(QStringLiteral("failing-save"), file, actual);
    ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
    if (!ran)
        QSKIP("cannot run the helper under another user id (setpriv needs root)");
    // The text comes from the helper's own exception, which proves that the save got as far as the
    // 500th call and wasn't refused when opening the file.
    QCOMPARE(actual, QStringLiteral("stopped"));
    QVERIFY(QFileInfo::exists(file));
    // Any multiple of 136 will do, zero included: how much was written before the stop is left
    // open, but no record may be cut in two.
    QCOMPARE(folder.read(QStringLiteral("dbunit.dat")).size() % 136, 0);
}

void TestRecordFile::immutableFile()
{
    // The same refusal for root itself: an immutable file can't be opened for writing.
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    const QString file = stores.users.path();
    // 80 bytes are one user record, as the read-only load below confirms with a count of 1.
    folder.write(QStringLiteral("users.dat"), QByteArray(80, 'i'));
    if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), file}) != 0)
        QSKIP("chattr +i is not possible here (not root, or the file system has no such flag)");
    // Declared after folder and therefore run before folder is destroyed; an immutable file can't
    // be deleted, so the flag has to be gone by then.
    auto unlock = qScopeGuard([&] { QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), file}); });
    // A refresh fails although it only wants to read, because it opens the file for writing as
    // well; the ReadOnly load next to it succeeds.
    QVERIFY_THROWS_EXCEPTION(FileError, stores.users.refresh());
    TUsers read;
    QVERIFY(RecordFile::load(file, read, RecordFile::Access::ReadOnly)); // as the export reads
    QCOMPARE(read.size(), std::size_t(1));
    try {
        stores.users.addProfile(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, 0);
        QFAIL("no error");
    } catch (const FileError& e) {
        QCOMPARE(e.text(), QStringLiteral("File access denied"));
    }
    QCOMPARE(folder.read(QStringLiteral("users.dat")), QByteArray(80, 'i'));
}

// The limit is 7 * 136 = 952 bytes and is itself still allowed: 952 bytes load as seven records,
// 953 are refused although the extra byte would be no record.
void TestRecordFile::fileLargerThanMemoryIsRefused_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("error");
    QTest::newRow("smaller") << 6 * 136 << "";
    QTest::newRow("exactly the memory") << 7 * 136 << "";
    QTest::newRow("one byte more") << 7 * 136 + 1 << "I/O error 12";
    QTest::newRow("larger") << 100 * 136 << "I/O error 12";
}

// Memory made as small as a few records: a larger file is refused before anything is allocated,
// and the records in memory stay.
void TestRecordFile::fileLargerThanMemoryIsRefused()
{
    QFETCH(int, bytes);
    QFETCH(QString, error);
    TempProgramFolder folder;
    RecordFile::setMemoryLimit(7 * 136);
    // The limit is set for the whole process, not for one load, so it must be put back on every
    // way out or later tests would run under it.
    auto restore = qScopeGuard([] { RecordFile::setMemoryLimit(0); });
    folder.write(QStringLiteral("dbunit.dat"), QByteArray(bytes, 'd'));
    // The count of two differs from the six or seven records the accepted files give, so it tells
    // a refused load from one that replaced the records.
    TDayData records(2, TestRecords::day(QStringLiteral("Old"), 0, 1));
    try {
        RecordFile::load(folder.file(QStringLiteral("dbunit.dat")), records);
        // Reached only when the load didn't throw, which is right just for the rows without an
        // error text.
        QVERIFY(error.isEmpty());
        QCOMPARE(records.size(), std::size_t(bytes / 136));
    } catch (const FileError& e) {
        QCOMPARE(e.text(), error);
        QCOMPARE(records.size(), std::size_t(2));
    }
}

// Mounts a tiny file system of its own, so that the disk really runs full. The new file would fit
// alone, but the old one must stay until the new one is complete.
void TestRecordFile::fullDiskKeepsOldFile()
{
    TempProgramFolder folder;
    const QString mountPoint = folder.path() + QStringLiteral("small");
    QDir().mkdir(mountPoint);
    const QByteArray target = QFile::encodeName(mountPoint);
    // 64k is 65,536 bytes. Old and new file together need 27,200 + 54,400 = 81,600, so the second
    // save runs out of room.
    if (::mount("tmpfs", target.constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP("cannot mount a small tmpfs here (needs root and mount rights)");
    // Runs before folder is destroyed, so the folder isn't cleaned up with a file system still
    // mounted in it. MNT_DETACH takes the mount out of the tree even if something in it is still
    // in use.
    auto unmount = qScopeGuard([&] { ::umount2(target.constData(), MNT_DETACH); });

    const QString file = mountPoint + QStringLiteral("/dbunit.dat");
    const TDayData before(200, TestRecords::day(QStringLiteral("Ann Lee"), 0, 70)); // 27,200 bytes
    RecordFile::save(file, before);
    const QByteArray old = TestRecords::bytes(before);

    const TDayData after(400, TestRecords::day(QStringLiteral("Ann Lee"), 0, 71)); // 54,400 bytes: no room beside the old file
    try {
        RecordFile::save(file, after);
        QFAIL("no error");
    } catch (const FileError& e) {
        QCOMPARE(e.text(), QStringLiteral("Disk full"));
    }
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), old);
    // The half-written temporary file must be gone too, or it would go on filling the disk.
    QCOMPARE(QDir(mountPoint).entryList(QDir::Files), QStringList{QStringLiteral("dbunit.dat")});
}

void TestRecordFile::killedSaveKeepsOldFile()
{
    TempProgramFolder folder;
    const QString file = folder.file(QStringLiteral("dbunit.dat"));
    const QByteArray old(3 * 136, 'o');
    folder.write(QStringLiteral("dbunit.dat"), old);

    QProcess p;
    // Runs the helper directly, under the user of the test: no permission is at stake here, only
    // the sudden death.
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--helper"), QStringLiteral("killed-save"), file});
    QVERIFY(p.waitForFinished(60000));
    // Qt reports a process ended by a signal as CrashExit. This shows that the helper died inside
    // the save and didn't finish it.
    QCOMPARE(p.exitStatus(), QProcess::CrashExit);
    QCOMPARE(folder.read(QStringLiteral("dbunit.dat")), old);
}

void TestRecordFile::nonPlainFileIsNeitherOpenedNorReplaced_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("pipe") << "fifo";
    // Opening it for writing would succeed, and a save would rename over it.
    QTest::newRow("pipe with a reader") << "fifo reader";
    // Opening it for reading would wake the writer.
    QTest::newRow("pipe with a writer waiting") << "fifo writer";
    QTest::newRow("link to a pipe") << "link";
    QTest::newRow("device") << "device";
    QTest::newRow("folder") << "folder"; // nothing to load, and no save into it
}

// No load, append or save of a record file blocks on, reads, writes or replaces what is not a
// plain file; FileSave refuses it for every other file too. A hang ends the test.
void TestRecordFile::nonPlainFileIsNeitherOpenedNorReplaced()
{
    QFETCH(QString, kind);
    TempProgramFolder folder;
    const QString file = folder.file(QStringLiteral("dbunit.dat"));
    const QByteArray native = QFile::encodeName(file);
    // The pipe sits under another name only in the "link" case, so fifo != file serves as the test
    // for that case further down.
    const QString fifo = kind == QLatin1String("link") ? folder.file(QStringLiteral("real.fifo")) : file;
    if (kind == QLatin1String("device")) {
        if (::mknod(native.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) // a /dev/null of our own
            QSKIP("cannot make a device node here (needs root)");
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("dbunit.dat")));
    } else {
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(fifo, file));
    }
    struct stat before {};
    // lstat describes the path itself without following a link, so replacing the link by a plain
    // file would be noticed as well.
    QCOMPARE(::lstat(native.constData(), &before), 0);

    int reader = -1;
    auto closeReader = qScopeGuard([&] { if (reader >= 0) ::close(reader); });
    // With O_NONBLOCK the open returns at once although nobody writes; without it the test would
    // block here. While this descriptor is open, a writer's open would succeed too.
    if (kind == QLatin1String("fifo reader"))
        QVERIFY((reader = ::open(native.constData(), O_RDONLY | O_NONBLOCK)) >= 0);
    QProcess writer;
    // The shell may wait in its open forever, so it has to be killed and reaped before writer is
    // destroyed.
    auto stopWriter = qScopeGuard([&] {
        if (writer.state() != QProcess::NotRunning) {
            writer.kill();
            writer.waitForFinished();
        }
    });
    if (kind == QLatin1String("fifo writer")) {
        // The path is handed over as $0, inside quotes, so the shell doesn't interpret characters
        // in it. The shell blocks in the redirection until someone opens the pipe for reading; its
        // end would betray such an open.
        writer.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo woken > \"$0\""), file});
        QVERIFY(writer.waitForStarted());
        QThread::msleep(300); // till it waits in the pipe's open
    }

    const bool isFolder = kind == QLatin1String("folder");
    const QString notReadable = QStringLiteral("Unable to read %1: it is not a plain file").arg(file);
    const QString notWritable = QStringLiteral("Unable to write to %1: it is not a plain file").arg(file);
    // Returns an empty string when the expected error came, else a description of what happened,
    // so a failed comparison shows both texts. QCOMPARE can't be used inside, as it leaves with a
    // plain return and this lambda returns a value.
    const auto expectError = [](const std::function<void()>& operation, const QString& expected) {
        try {
            operation();
            return QStringLiteral("no error, expected: ") + expected;
        } catch (const FileError& e) {
            return e.text() == expected ? QString() : e.text() + QStringLiteral(", expected: ") + expected;
        }
    };
    const HangGuard guard;
    TDayData data{TestRecords::day(QStringLiteral("Old"), 0, 1)};
    FileIdentity identity = FileIdentity::ofPath(file);
    if (isFolder) {
        QVERIFY(!RecordFile::load(file, data));
        QVERIFY(!RecordFile::load(file, data, RecordFile::Access::ReadOnly));
        QCOMPARE(RecordFile::loadIfChanged(file, data, identity), RecordFile::LoadResult::Missing);
        QCOMPARE(data.size(), std::size_t(1));
        // Taken afresh so that the append below meets the path's present identity and can't be
        // turned down merely for an outdated one.
        identity = FileIdentity::ofPath(file);
    } else {
        // ReadOnly access must refuse as well: reading alone could block on a pipe or wake its
        // writer. After all four refusals the record in memory and the identity must be as before.
        for (const auto access : {RecordFile::Access::ReadWrite, RecordFile::Access::ReadOnly}) {
            QCOMPARE(expectError([&] { RecordFile::load(file, data, access); }, notReadable), QString());
            QCOMPARE(expectError([&] { RecordFile::loadIfChanged(file, data, identity, {}, access); }, notReadable),
                     QString());
        }
        QCOMPARE(data.size(), std::size_t(1));
        QVERIFY(identity == FileIdentity::ofPath(file));
    }
    // An append reports the refusal by returning false, where load and save throw.
    QVERIFY(!RecordFile::append(file, TestRecords::day(QStringLiteral("New"), 0, 2), identity));
    // For a folder the two layers differ in wording: RecordFile::save says access denied, while
    // FileSave, opened directly below, calls it not a plain file.
    QCOMPARE(expectError([&] { RecordFile::save(file, data); },
                         isFolder ? QStringLiteral("File access denied") : notWritable),
             QString());
    QCOMPARE(expectError([&] { FileSave(file).open(); }, notWritable), QString());

    struct stat after {};
    QCOMPARE(::lstat(native.constData(), &after), 0);
    // A file renamed over the path would have another inode number; st_mode covers both the type
    // and the permissions.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    if (fifo != file)
        QVERIFY(::lstat(QFile::encodeName(fifo).constData(), &after) == 0 && S_ISFIFO(after.st_mode));
    if (reader >= 0) {
        char byte;
        // The read doesn't block: it gives 0 when no writer has the pipe open, or -1 when one has
        // but sent nothing. A result of 1 would be a byte that a save had written.
        QVERIFY(::read(reader, &byte, 1) <= 0); // nothing was written into it
    }
    if (kind == QLatin1String("fifo writer"))
        QVERIFY(!writer.waitForFinished(300)); // still waiting: never opened
    // The listing needs QDir::System, since pipes and devices are otherwise left out. A temporary
    // file left by one of the attempts would appear as an extra entry.
    QStringList expected{QStringLiteral("FoodLib"), QStringLiteral("dbunit.dat")};
    if (fifo != file)
        expected << QStringLiteral("real.fifo");
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
             expected);
}

void TestRecordFile::leftoversOfKilledSavesAreRemoved()
{
    TempProgramFolder folder;
    // A leftover is a data file's name, a dot and six letters of mixed case. "zzzzzZ" counts,
    // being neither all of one case nor a capital followed by small letters.
    const QStringList leftovers{"users.dat.AbCdEf", "dbunit.dat.zzzzzZ", "zelvora.ini.QWErTY", "FoodLib/food.lib.abcXYZ"};
    // The names differ from a leftover in one respect at a time. Place matters too:
    // food.lib.abcXYZ outside FoodLib and users.dat.AbCdEf inside it have the right shape but lie
    // in the wrong folder, so they stay.
    const QStringList kept{
        "users.dat", "dbunit.dat", "zelvora.ini", "FoodLib/food.lib", // the data files
        "users.dat.AbCdE", "users.dat.AbCdEfG", "users.dat.AbC1Ef", "users.dat.AbC-Ef", // not six letters
        "users.datXAbCdEf", "Xusers.dat.AbCdEf", "users.dat..AbCdE", "Users.dat.AbCdEf", // other names
        "dbunit.dat.bak", "zelvora.ini~", "food.lib.abcXYZ", "FoodLib/users.dat.AbCdEf", "other.dat.AbCdEf",
        "dbunit.dat.backup", "dbunit.dat.BACKUP", "users.dat.Backup"}; // words: someone's copies
    for (const QString& name : leftovers + kept)
        folder.write(name, QByteArray("x"));
    // Only plain files go: a folder or a link of that name is nobody's temporary file.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("dbunit.dat.Folder")));
    QVERIFY(QFile::link(folder.file(QStringLiteral("users.dat")), folder.file(QStringLiteral("users.dat.Linked"))));

    FileSave::removeLeftovers(folder.path());

    for (const QString& name : leftovers)
        QVERIFY2(!QFileInfo::exists(folder.file(name)), qPrintable(name));
    for (const QString& name : kept)
        QVERIFY2(QFileInfo::exists(folder.file(name)), qPrintable(name));
    QVERIFY(QFileInfo(folder.file(QStringLiteral("dbunit.dat.Folder"))).isDir());
    QVERIFY(QFileInfo(folder.file(QStringLiteral("users.dat.Linked"))).isSymLink());

    // A data file that is a link: its saves leave their temporary files beside its target.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("days.dat"));
    QVERIFY(QFile::remove(folder.file(QStringLiteral("dbunit.dat"))));
    // The link dangles until the loop below creates its target days.dat.
    QVERIFY(QFile::link(target, folder.file(QStringLiteral("dbunit.dat"))));
    for (const QString& name : {QStringLiteral("days.dat"), QStringLiteral("days.dat.KlMnOp"), QStringLiteral("days.dat.olden")}) {
        QFile f(elsewhere.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    FileSave::removeLeftovers(folder.path());
    // The names are matched against the target, days.dat, not against the link's own name. KlMnOp
    // goes; "olden" stays, having only five letters.
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files, QDir::Name), (QStringList{"days.dat", "days.dat.olden"}));
}

// A save killed just before its rename, where the temporary file has its name: the name is the
// one removeLeftovers looks for. strace stops the helper at the rename.
void TestRecordFile::leftoverOfARealKilledSave()
{
    TempProgramFolder folder;
    const QString file = folder.file(QStringLiteral("dbunit.dat"));
    const QByteArray old(136, 'o');
    folder.write(QStringLiteral("dbunit.dat"), old);
    QProcess p;
    // All three calls are watched, because which of them a rename ends up as depends on the C
    // library and the platform.
    const QString renames = QStringLiteral("rename,renameat,renameat2");
    p.start(QStringLiteral("strace"), {QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                       QStringLiteral("-e"), QStringLiteral("trace=") + renames,
                                       QStringLiteral("-e"), QStringLiteral("inject=%1:signal=KILL").arg(renames),
                                       QCoreApplication::applicationFilePath(), QStringLiteral("--helper"),
                                       QStringLiteral("save"), file});
    if (!p.waitForStarted())
        QSKIP("strace is not installed");
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(folder.read(QStringLiteral("dbunit.dat")), old);
    QStringList left = QDir(folder.path()).entryList(QDir::Files);
    left.removeOne(QStringLiteral("dbunit.dat"));
    if (left.isEmpty())
        QSKIP("strace could not stop the save (no ptrace here)");
    // One killed save leaves one temporary file, under its final name pattern and beside the
    // untouched data file.
    QCOMPARE(left.size(), 1);
    const QString name = left.first();
    QVERIFY2(QRegularExpression(QStringLiteral("^dbunit\\.dat\\.[A-Za-z]{6}$")).match(name).hasMatch(), qPrintable(name));
    // Letters that read as a word stay, however they came about.
    const QString letters = name.right(6);
    // Word-like means all small, all capitals, or one capital followed by small letters: "Qwerty"
    // is a word, "QwErty" isn't. If the six letters are drawn evenly from 52, this hits 3 names in
    // 64, so the checks below must accept either outcome.
    const bool word = letters == letters.toLower() || letters == letters.toUpper()
                   || (letters.at(0).isUpper() && letters.mid(1) == letters.mid(1).toLower());
    QCOMPARE(FileSave::isLeftoverName(name, QStringLiteral("dbunit.dat")), !word);
    FileSave::removeLeftovers(folder.path());
    // The name check and the actual removal have to agree: a word-like name is still there
    // afterwards, any other is gone.
    QCOMPARE(QFileInfo::exists(folder.file(name)), word);
    QCOMPARE(folder.read(QStringLiteral("dbunit.dat")), old);
}

int main(int argc, char** argv)
{
    // Must come before Qt Test sees the arguments, which would take them for its own options. The
    // four are the program, "--helper", the mode and the path.
    if (argc == 4 && std::strcmp(argv[1], "--helper") == 0)
        return runHelper(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    // The tests ask for applicationFilePath to start this binary again, and that needs an
    // application object.
    QCoreApplication app(argc, argv);
    TestRecordFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recordfile.moc"
