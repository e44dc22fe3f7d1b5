// Snapshots of the data files: a change snapshot keeps only what the change replaces, by a link,
// and stays as it was; the daily one copies every file, as "Ok" appends in place; a restore puts
// back only what its snapshot stands for and is undone by the snapshot it takes first; no half
// snapshot is ever listed, and no cause can name a folder outside backups/.
#include "TempProgramFolder.h"
#include "TestRecords.h"

#include "store/Backups.h"
#include "store/Clock.h"
#include "store/FileError.h"
#include "store/FolderLock.h"
#include "store/UserNameMatcher.h"

#include <QtTest>

#include <QSignalSpy>

#include <csignal>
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

const QDate Day1(2024, 1, 2);
const QDate Day2(2024, 3, 5);
const QDate Day3(2025, 6, 30);

} // namespace

class TestBackups : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> m_folder;
    QDateTime m_now;

    Stores& stores() { return m_folder->stores(); }
    Backups& backups() { return stores().backups; }
    FolderLock lock() const { return FolderLock(m_folder->file(QStringLiteral("users.dat"))); }
    // The clock one minute on, so each snapshot has a time of its own.
    void tick(int minutes = 1)
    {
        m_now = m_now.addSecs(60 * minutes);
        Clock::setNow(m_now);
    }
    QStringList names() const
    {
        QStringList out;
        for (const Backups::Snapshot& s : m_folder->stores().backups.snapshots())
            out.append(s.name);
        return out;
    }
    QByteArray snapshotFile(const Backups::Snapshot& s, const QString& name) const
    {
        QFile f(s.path + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        m_now = QDateTime(QDate(2026, 12, 17), QTime(14, 3, 7));
        Clock::setNow(m_now);
        using namespace TestRecords;
        writeProfiles(m_folder->file("users.dat"), {profile("Ann", "Lee"), profile("Bob", "Ray"), profile("ANN", "LEE")});
        writeDays(m_folder->file("dbunit.dat"),
                  {day("Ann Lee", Day2), day("Bob Ray", Day1), day("ann lee", Day3), day("Bob Ray", Day2)});
        writeTitles(m_folder->file("FoodLib/food.lib"), {title("Apple", 0, 52)});
        m_folder->write("zelvora.ini", "[Options]\r\nCurrentUser=Ann Lee\r\n");
        stores().users.refresh();
        stores().days.refresh();
    }

    void cleanup()
    {
        m_folder.reset();
        Clock::setNow(QDateTime());
    }

    // A clear keeps dbunit.dat alone first; its restore puts that file back and leaves the
    // others as they are now, the stores read it, and the restore's own snapshot takes it back.
    void clearRestoreAndUndo()
    {
        const QByteArray days = m_folder->read("dbunit.dat"), food = m_folder->read("FoodLib/food.lib");
        QCOMPARE(stores().days.clearUser(QStringLiteral("Ann Lee")), 2);
        stores().days.finishClearing();
        QVERIFY(m_folder->read("dbunit.dat").size() == 2 * qsizetype(sizeof(TDayRecord)));

        QList<Backups::Snapshot> list = backups().snapshots();
        QCOMPARE(list.size(), 1);
        const Backups::Snapshot cleared = list.first();
        QCOMPARE(cleared.name, QStringLiteral("2026-12-17 14-03 before Clear All Records of Ann Lee"));
        QCOMPARE(cleared.kind, Backups::Kind::Change);
        QCOMPARE(cleared.cause, QStringLiteral("Clear All Records of Ann Lee"));
        QCOMPARE(cleared.files, QStringList{QStringLiteral("dbunit.dat")});
        QCOMPARE(QDir(cleared.path).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList({QStringLiteral("contents.ini"), QStringLiteral("dbunit.dat"), QStringLiteral("snapshot.ini")}));
        QVERIFY(cleared.contents.known);
        QVERIFY(cleared.contents.hasRecords);
        QCOMPARE(cleared.contents.people, 2); // without users.dat, the records' names: "ann lee" is Ann Lee
        QCOMPARE(cleared.contents.records, 4);
        QCOMPARE(cleared.contents.first, Day1);
        QCOMPARE(cleared.contents.last, Day3);
        // Read once, then from the note beside it.
        QVERIFY(QFileInfo::exists(cleared.path + "contents.ini"));
        QCOMPARE(backups().snapshots().first().contents.records, 4);

        const QByteArray laterIni("[Options]\r\nCurrentUser=Bob Ray\r\n");
        m_folder->write("zelvora.ini", laterIni);
        stores().users.addProfile(QStringLiteral("Cleo"), QStringLiteral("Park"), 1, 36526);
        const QByteArray laterUsers = m_folder->read("users.dat");
        tick();
        QSignalSpy daysChanged(&stores().days, &DayRecordStore::changed);
        stores().restore(cleared);
        QCOMPARE(m_folder->read("dbunit.dat"), days);
        QCOMPARE(m_folder->read("users.dat"), laterUsers);
        QCOMPARE(m_folder->read("FoodLib/food.lib"), food);
        QCOMPARE(m_folder->read("zelvora.ini"), laterIni);
        QCOMPARE(daysChanged.count(), 1);
        QCOMPARE(stores().days.records(UserNameMatcher(QStringLiteral("Ann Lee"))).size(), std::size_t(2));
        QCOMPARE(stores().users.count(), 4);

        list = backups().snapshots();
        QCOMPARE(list.size(), 2);
        const Backups::Snapshot undo = list.first();
        QCOMPARE(undo.name, QStringLiteral("2026-12-17 14-04 before Restore of ") + cleared.name);
        QCOMPARE(undo.files, QStringList{QStringLiteral("dbunit.dat")});
        QCOMPARE(undo.contents.records, 2);
        QCOMPARE(snapshotFile(undo, "zelvora.ini"), QByteArray("<missing>"));
        // Linked, and parted from the live names by the restore's renames.
        QVERIFY(statOf(undo.path + "dbunit.dat").st_ino != statOf(m_folder->file("dbunit.dat")).st_ino);

        tick();
        stores().restore(undo);
        QCOMPARE(stores().days.records(UserNameMatcher(QStringLiteral("Ann Lee"))).size(), std::size_t(0));
        QCOMPARE(m_folder->read("users.dat"), laterUsers);
        QCOMPARE(backups().snapshots().size(), 3);
    }

    // A user chosen a moment before a restore, its setting not yet written, is still the one
    // chosen after it: the restore doesn't read the older file back over the choice.
    void restoreKeepsAChoiceNotYetWritten()
    {
        stores().days.clearUser(QStringLiteral("Ann Lee"));
        stores().days.finishClearing();
        stores().currentUser.setName(QStringLiteral("Bob Ray"));
        stores().settings.writeCurrentUser(QStringLiteral("Bob Ray"));
        tick();
        stores().restore(backups().snapshots().first());
        QCOMPARE(stores().currentUser.name(), QStringLiteral("Bob Ray"));
        QVERIFY(m_folder->read("zelvora.ini").contains("CurrentUser=Bob Ray"));
    }

    // The file a change replaces is kept by a second name for the old file, which the rename
    // leaves alone; the others are not in the snapshot at all.
    void rewrittenFileIsLinkedAndKeptAsItWas()
    {
        const QByteArray before = m_folder->read("dbunit.dat");
        Backups::Snapshot s;
        {
            const FolderLock held = lock();
            s = backups().snapshotBeforeChange(held, QStringLiteral("a test"), {QStringLiteral("dbunit.dat")});
        }
        const struct stat live = statOf(m_folder->file("dbunit.dat"));
        QCOMPARE(statOf(s.path + "dbunit.dat").st_ino, live.st_ino);
        QCOMPARE(live.st_nlink, nlink_t(2));
        for (const char* other : {"users.dat", "zelvora.ini", "FoodLib/food.lib"})
            QVERIFY2(!QFileInfo::exists(s.path + other), other);

        stores().days.clearUser(QStringLiteral("Bob Ray"));
        stores().days.finishClearing();
        QCOMPARE(snapshotFile(s, "dbunit.dat"), before);
        QVERIFY(m_folder->read("dbunit.dat") != before);
        QCOMPARE(statOf(m_folder->file("dbunit.dat")).st_nlink, nlink_t(1));
        // Appends go to the new file only.
        stores().days.add(QStringLiteral("Bob Ray"), 180, 80, 75, 20, 1050, 0, 2000, 45000);
        QCOMPARE(snapshotFile(s, "dbunit.dat"), before);
    }

    // The daily snapshot copies every file: "Ok" appends to dbunit.dat in place. One a day; its
    // restore puts every file back.
    void dailySnapshotIsACopyTakenOnceADay()
    {
        const QByteArray before = m_folder->read("dbunit.dat");
        const std::optional<Backups::Snapshot> daily = backups().takeDailySnapshotIfDue();
        QVERIFY(daily);
        QCOMPARE(daily->name, QStringLiteral("2026-12-17 14-03 daily"));
        QCOMPARE(daily->kind, Backups::Kind::Daily);
        QCOMPARE(daily->files, Backups::dataFiles());
        for (const QString& file : Backups::dataFiles()) {
            QVERIFY(statOf(daily->path + file).st_ino != statOf(m_folder->file(file)).st_ino);
            QCOMPARE(snapshotFile(*daily, file), m_folder->read(file));
        }
        const Backups::Contents contents = backups().snapshots().first().contents;
        QVERIFY(contents.hasPeople && contents.hasRecords);
        QCOMPARE(contents.people, 2);
        QCOMPARE(contents.records, 4);
        stores().days.add(QStringLiteral("Bob Ray"), 180, 80, 75, 20, 1050, 0, 2000, 45000);
        QVERIFY(m_folder->read("dbunit.dat").size() > before.size());
        QCOMPARE(snapshotFile(*daily, "dbunit.dat"), before);

        const QByteArray users = m_folder->read("users.dat"), food = m_folder->read("FoodLib/food.lib"),
                         ini = m_folder->read("zelvora.ini");
        stores().users.addProfile(QStringLiteral("Cleo"), QStringLiteral("Park"), 1, 36526);
        m_folder->write("FoodLib/food.lib", QByteArray());
        m_folder->write("zelvora.ini", "[Options]\r\nCurrentUser=Cleo Park\r\n");
        tick();
        stores().restore(*daily);
        QCOMPARE(m_folder->read("dbunit.dat"), before);
        QCOMPARE(m_folder->read("users.dat"), users);
        QCOMPARE(m_folder->read("FoodLib/food.lib"), food);
        QCOMPARE(m_folder->read("zelvora.ini"), ini);
        QCOMPARE(stores().users.count(), 3);
        QCOMPARE(stores().currentUser.name(), QStringLiteral("Ann Lee"));
        QCOMPARE(backups().snapshots().first().files, Backups::dataFiles());

        tick(9 * 60);
        QVERIFY(!backups().takeDailySnapshotIfDue()); // 23:03, the same day
        tick(60);
        QVERIFY(backups().takeDailySnapshotIfDue());
        QCOMPARE(backups().snapshots().size(), 3); // and the restore's
    }

    // A link left to a live file (its rewrite failed, or the program was killed before the
    // rename) is parted at the next start, so an append can't reach the snapshot.
    void linkLeftToALiveFileIsPartedAtStart()
    {
        const QByteArray before = m_folder->read("dbunit.dat");
        Backups::Snapshot s;
        {
            const FolderLock held = lock();
            s = backups().snapshotBeforeChange(held, QStringLiteral("a test"), {QStringLiteral("dbunit.dat")});
        }
        backups().takeDailySnapshotIfDue();
        QVERIFY(statOf(s.path + "dbunit.dat").st_ino != statOf(m_folder->file("dbunit.dat")).st_ino);
        QCOMPARE(statOf(m_folder->file("dbunit.dat")).st_nlink, nlink_t(1));
        stores().days.add(QStringLiteral("Bob Ray"), 180, 80, 75, 20, 1050, 0, 2000, 45000);
        QCOMPARE(snapshotFile(s, "dbunit.dat"), before);
    }

    // "Ok" on a dbunit.dat that still has a snapshot's name parts them before it appends.
    void okPartsALinkBeforeItAppends()
    {
        const QByteArray before = m_folder->read("dbunit.dat");
        Backups::Snapshot s;
        {
            const FolderLock held = lock();
            s = backups().snapshotBeforeChange(held, QStringLiteral("a test"), {QStringLiteral("dbunit.dat")});
        }
        stores().days.add(QStringLiteral("Bob Ray"), 180, 80, 75, 20, 1050, 0, 2000, 45000);
        QCOMPARE(snapshotFile(s, "dbunit.dat"), before);
        QCOMPARE(m_folder->read("dbunit.dat").size(), before.size() + qsizetype(sizeof(TDayRecord)));
        QCOMPARE(statOf(m_folder->file("dbunit.dat")).st_nlink, nlink_t(1));
    }

    // A snapshot whose change was not made goes; one whose change replaced its file stays,
    // parted from the files it still shares.
    void discardTakesBackOnlyAChangeNotMade()
    {
        Backups::Snapshot s;
        const QStringList both{QStringLiteral("users.dat"), QStringLiteral("dbunit.dat")};
        {
            const FolderLock held = lock();
            s = backups().snapshotBeforeChange(held, QStringLiteral("Import of a.csv"), both);
        }
        backups().discard(s);
        QCOMPARE(names(), QStringList());
        QCOMPARE(statOf(m_folder->file("dbunit.dat")).st_nlink, nlink_t(1));

        const QByteArray days = m_folder->read("dbunit.dat");
        {
            const FolderLock held = lock();
            s = backups().snapshotBeforeChange(held, QStringLiteral("Import of a.csv"), both);
        }
        stores().days.clearUser(QStringLiteral("Bob Ray")); // replaces dbunit.dat, not users.dat
        stores().days.finishClearing();
        backups().discard(s);
        QCOMPARE(names().size(), 2);
        QCOMPARE(snapshotFile(s, "dbunit.dat"), days);
        QCOMPARE(statOf(m_folder->file("users.dat")).st_nlink, nlink_t(1));
    }

    // Only a change that takes something out keeps a snapshot.
    void storesKeepASnapshotOnlyWhenTheyRemove()
    {
        stores().users.addProfile(QStringLiteral("Cleo"), QStringLiteral("Park"), 1, 36526);
        stores().users.removeProfile(QStringLiteral("Nobody Here"));
        QCOMPARE(stores().days.clearUser(QStringLiteral("Cleo Park")), 0);
        stores().days.finishClearing();
        QCOMPARE(names(), QStringList());

        stores().users.removeProfile(QStringLiteral("bob ray"));
        tick();
        stores().users.replaceProfile(QStringLiteral("Cleo Park"), QStringLiteral("Cleo"), QStringLiteral("Parks"), 1, 36526);
        QCOMPARE(names(), QStringList({QStringLiteral("2026-12-17 14-04 before Edit of Cleo Park"),
                                       QStringLiteral("2026-12-17 14-03 before Delete of bob ray")}));
        // Of users.dat alone: the people, and no word of records.
        const Backups::Snapshot deleted = backups().snapshots().last();
        QCOMPARE(deleted.files, QStringList{QStringLiteral("users.dat")});
        QCOMPARE(deleted.contents.people, 3);
        QVERIFY(deleted.contents.hasPeople && !deleted.contents.hasRecords);
    }

    // No snapshot, no change: the records and the file stay, and the error says why.
    void changeIsRefusedWhenNoSnapshotCanBeWritten()
    {
        m_folder->write("backups", "a file in the way");
        const QByteArray users = m_folder->read("users.dat"), days = m_folder->read("dbunit.dat");
        QSignalSpy daysChanged(&stores().days, &DayRecordStore::changed);
        try {
            stores().days.clearUser(QStringLiteral("Ann Lee"));
            QFAIL("the clear went ahead");
        } catch (const FileError& error) {
            QVERIFY2(error.text().contains(QStringLiteral("backup before Clear All Records of Ann Lee could not be written")),
                     qPrintable(error.text()));
        }
        stores().days.finishClearing();
        QCOMPARE(daysChanged.count(), 0);
        QCOMPARE(stores().days.records(UserNameMatcher(QStringLiteral("Ann Lee"))).size(), std::size_t(2));
        QCOMPARE(m_folder->read("dbunit.dat"), days);

        QVERIFY_THROWS_EXCEPTION(FileError, stores().users.removeProfile(QStringLiteral("Bob Ray")));
        QCOMPARE(stores().users.count(), 3);
        QCOMPARE(m_folder->read("users.dat"), users);
        QVERIFY_THROWS_EXCEPTION(FileError, backups().takeDailySnapshotIfDue());
    }

    // The last ten change snapshots and the last seven daily ones stay; a restore of the oldest
    // is not pushed out by its own snapshot.
    void retention()
    {
        for (int i = 0; i < 12; ++i) {
            const FolderLock held = lock();
            backups().snapshotBeforeChange(held, QStringLiteral("change %1").arg(i), {QStringLiteral("dbunit.dat")});
            tick();
        }
        for (int i = 0; i < 9; ++i) {
            QVERIFY(backups().takeDailySnapshotIfDue());
            tick(24 * 60);
        }
        QList<Backups::Snapshot> list = backups().snapshots();
        QStringList changes, dailies;
        for (const Backups::Snapshot& s : list)
            (s.kind == Backups::Kind::Daily ? dailies : changes).append(s.cause.isEmpty() ? s.taken.toString("MM-dd") : s.cause);
        QCOMPARE(changes.size(), Backups::KeptChanges);
        QCOMPARE(changes.first(), QStringLiteral("change 11"));
        QCOMPARE(changes.last(), QStringLiteral("change 2"));
        QCOMPARE(dailies.size(), Backups::KeptDaily);
        QCOMPARE(dailies.first(), QStringLiteral("12-25"));
        QCOMPARE(dailies.last(), QStringLiteral("12-19"));

        // Someone's own folder in backups/ is no snapshot: never listed, never removed.
        QVERIFY(QDir(backups().folder()).mkdir(QStringLiteral("kept by hand")));
        Backups::Snapshot oldest;
        for (const Backups::Snapshot& s : list) {
            if (s.cause == QLatin1String("change 2"))
                oldest = s;
        }
        m_folder->write("dbunit.dat", QByteArray());
        stores().restore(oldest);
        QCOMPARE(stores().days.count(), std::size_t(4));
        QVERIFY(QFileInfo::exists(oldest.path));
        QVERIFY(QFileInfo::exists(backups().folder() + "kept by hand"));
    }

    // A person's name can hold anything; the folder stays a child of backups/ with a plain name.
    void hostileCauses_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::newRow("parent folders") << QStringLiteral("../../../etc/passwd");
        QTest::newRow("only dots") << QStringLiteral("..");
        QTest::newRow("leading dot") << QStringLiteral(".hidden");
        QTest::newRow("slash and backslash") << QStringLiteral("a/b\\c");
        QTest::newRow("escape and newline") << QStringLiteral("\x1b[2J\nx\ry\t");
        QTest::newRow("NUL") << (QString(QChar(0)) + QStringLiteral("Ann"));
        QTest::newRow("FAT refuses") << QStringLiteral("a:b*c?d\"e<f>g|h");
        QTest::newRow("direction override") << QStringLiteral("Ann \u202Etxt.exe");
        QTest::newRow("trailing dots and blanks") << QStringLiteral("Ann . . ");
        QTest::newRow("long accented") << QString(300, QChar(0xe9));
        QTest::newRow("long emoji") << QString::fromUtf8("\xF0\x9F\x98\x80").repeated(120);
    }

    void hostileCauses()
    {
        QFETCH(QString, cause);
        Backups::Snapshot s;
        {
            const FolderLock held = lock();
            s = backups().snapshotBeforeChange(held, QStringLiteral("Clear All Records of ") + cause, {});
        }
        const QFileInfo info(s.path);
        QCOMPARE(QDir::cleanPath(info.absolutePath() + "/.."), QDir::cleanPath(backups().folder()));
        QVERIFY(info.isDir());
        QVERIFY(s.name.startsWith(QStringLiteral("2026-12-17 14-03 before Clear All Records of")));
        QVERIFY(QFile::encodeName(s.name).size() <= 255);
        QVERIFY(QString::fromUtf8(QFile::encodeName(s.name)) == s.name); // no half surrogate
        for (const QChar c : s.name)
            QVERIFY2(c.unicode() >= 0x20 && !QStringLiteral("/\\:*?\"<>|\u202E").contains(c), qPrintable(s.name));
        QVERIFY(!s.name.endsWith(QLatin1Char('.')) && !s.name.endsWith(QLatin1Char(' ')));
        const QList<Backups::Snapshot> list = backups().snapshots();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().name, s.name);
        QCOMPARE(list.first().cause, Backups::safeText(QStringLiteral("Clear All Records of ") + cause));
    }

    // Two snapshots of one minute and cause both stay.
    void sameMinuteGetsANumber()
    {
        const FolderLock held = lock();
        backups().snapshotBeforeChange(held, QStringLiteral("x"), {});
        backups().snapshotBeforeChange(held, QStringLiteral("x"), {});
        QCOMPARE(names(), QStringList({QStringLiteral("2026-12-17 14-03 before x (2)"),
                                       QStringLiteral("2026-12-17 14-03 before x")}));
    }

    // A program killed at any moment of a snapshot or a removal leaves nothing half listed, and
    // the next start clears what it left.
    void killedMidSnapshotLeavesNothingListed()
    {
        const QByteArray days = m_folder->read("dbunit.dat");
        for (int round = 0; round < 6; ++round) {
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                Backups own(m_folder->path());
                for (int i = 0;; ++i) {
                    const FolderLock held(m_folder->file(QStringLiteral("users.dat")));
                    try {
                        own.snapshotBeforeChange(held, QStringLiteral("loop %1").arg(i),
                                                 i % 2 ? QStringList{QStringLiteral("dbunit.dat")} : QStringList{});
                    } catch (...) {
                        ::_exit(1);
                    }
                }
            }
            ::usleep(useconds_t(20000 + 7000 * round));
            ::kill(child, SIGKILL);
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            QVERIFY(WIFSIGNALED(status));
            for (const Backups::Snapshot& s : backups().snapshots()) {
                for (const QString& file : s.files)
                    QCOMPARE(snapshotFile(s, file), m_folder->read(file));
            }
        }
        backups().takeDailySnapshotIfDue();
        QStringList left = QDir(backups().folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QVERIFY2(!left.join('|').contains(QStringLiteral(".partial-")), qPrintable(left.join('|')));
        // One killed between its rename and its pruning may stand beside the ten.
        const QList<Backups::Snapshot> kept = backups().snapshots();
        QVERIFY(std::count_if(kept.cbegin(), kept.cend(), [](const Backups::Snapshot& s) {
                    return s.kind == Backups::Kind::Change;
                }) <= Backups::KeptChanges + 1);
    }

    // A snapshot taken before there was a file brings back no file: the store reads it empty.
    void restoreEmptiesWhatTheSnapshotLacked()
    {
        QFile::remove(m_folder->file("dbunit.dat"));
        Backups::Snapshot s;
        {
            const FolderLock held = lock();
            s = backups().snapshotBeforeChange(held, QStringLiteral("nothing yet"), {QStringLiteral("dbunit.dat")});
        }
        QVERIFY(!QFileInfo::exists(s.path + "dbunit.dat"));
        QCOMPARE(backups().snapshots().first().contents.records, 0);
        QVERIFY(backups().snapshots().first().contents.hasRecords);
        stores().days.add(QStringLiteral("Bob Ray"), 180, 80, 75, 20, 1050, 0, 2000, 45000);
        tick();
        stores().restore(s);
        QCOMPARE(m_folder->read("dbunit.dat"), QByteArray());
        QCOMPARE(stores().days.count(), std::size_t(0));
    }

    // --backup's copy: every data file, into a folder made for it, replaced whole; never into
    // the data folder itself.
    void copyForABackupTool()
    {
        QTemporaryDir target;
        const QString into = target.path() + "/nightly/zelvora";
        QCOMPARE(Backups::writeCopy(m_folder->path(), into), 4);
        for (const QString& file : Backups::dataFiles()) {
            QFile copy(into + '/' + file);
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QCOMPARE(copy.readAll(), m_folder->read(file));
        }
        QFile::remove(m_folder->file("zelvora.ini"));
        QCOMPARE(Backups::writeCopy(m_folder->path(), into), 3);
        QVERIFY(!QFileInfo::exists(into + "/zelvora.ini"));

        const QByteArray users = m_folder->read("users.dat");
        QVERIFY_THROWS_EXCEPTION(FileError, Backups::writeCopy(m_folder->path(), m_folder->path() + "FoodLib/.."));
        QCOMPARE(m_folder->read("users.dat"), users);
    }
};

QTEST_GUILESS_MAIN(TestBackups)
#include "tst_backups.moc"
