// The INI file, the settings read and writes, and how a history splits into its values.
#include "store/AnsiText.h"
#include "store/FileError.h"
#include "store/IniFile.h"
#include "store/Stores.h"

#include "HangGuard.h"
#include "TempProgramFolder.h"

#include <QtTest>

#include <ctime>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// Drives zelvora.ini through IniFile and Settings: what a read accepts, which bytes a write leaves
// alone, when waiting values reach the disk and how a refusal is reported. A user name set with
// writeCurrentUser() waits in memory for a flush or for writeInputHistory(), which saves at once
// and takes it along. Texts given to addInputHistory() go to a journal beside the file first, stay
// there once committed, and are merged by a later flush. Direct writes fail with a FileError,
// background ones with the writeFailed() signal. Every test body makes its own TempProgramFolder,
// so no state passes between them.
class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void historyFields_data();
    void historyFields();
    void readSettings_data();
    void readSettings();
    void writeKeepsOtherLinesByteForByte_data();
    void writeKeepsOtherLinesByteForByte();
    void writeHistoriesRoundTrip();
    void longHistoryReadsWhole_data();
    void longHistoryReadsWhole();
    void readSectionValuesAndLimits();
    void longSectionReadsInLinearTime();
    void refusedWriteSaysWhy_data();
    void refusedWriteSaysWhy();
    void historiesKeepTheFilesValues_data();
    void historiesKeepTheFilesValues();
    void lineBreakingTextIsRefused_data();
    void lineBreakingTextIsRefused();
    void writesWaitForFlush();
    void historiesThroughTheJournal();
    void uncommittedTextsAreTakenBack();
    void historyFailuresArriveAsSignals();
    void refusedSettingsFile_data();
    void refusedSettingsFile();
    void fullDiskKeepsOldFile();
};

void TestSettings::historyFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields");
    // The splitting rule behind these rows: a comma ends a field, empty fields are dropped, and
    // nothing else is touched. So ",a,,b," gives "a" and "b", while "a , b" keeps its blanks and a
    // repeated value stays twice.
    QTest::newRow("three") << "172,172.5,171" << QStringList{"172", "172.5", "171"};
    QTest::newRow("separators around and doubled") << ",a,,b," << QStringList{"a", "b"};
    QTest::newRow("one comma") << "," << QStringList{};
    QTest::newRow("commas only") << ",,," << QStringList{};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("equal fields kept") << "172,172" << QStringList{"172", "172"};
    QTest::newRow("one character") << "x" << QStringList{"x"};
    QTest::newRow("blanks kept") << "a , b" << QStringList{"a ", " b"};
    QTest::newRow("255 characters") << QString(255, 'z') << QStringList{QString(255, 'z')};
    // Positions are not 8-bit: a long history splits whole.
    QString longText;
    QStringList longFields;
    // 200 fields of five characters, 100.5 to 299.5, with 199 commas make 1199 characters, well
    // past what an 8-bit position could reach.
    for (int i = 0; i < 200; ++i) {
        longFields << QString::number(100 + i) + QStringLiteral(".5");
    }
    longText = longFields.join(',');
    QTest::newRow("long history") << longText << longFields;
}

// Commas in a row count as one and no value is empty: what the file holds is what a box offers.
void TestSettings::historyFields()
{
    QFETCH(QString, text);
    QFETCH(QStringList, fields);
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    // Written after the stores are fetched: read() has to look at the file when it is called, not
    // keep what was there earlier.
    folder.write(QStringLiteral("zelvora.ini"), "[InputValues]\r\nWeight=" + text.toLatin1() + "\r\n");
    QCOMPARE(stores.settings.read(stores.currentUser).weights, fields);
}

void TestSettings::readSettings_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QStringList>("heights");
    QTest::addColumn<QStringList>("weights");
    QTest::newRow("small letters") << QByteArray("[options]\r\ncurrentuser=Ann Lee\r\n") << "Ann Lee"
                                   << QStringList{} << QStringList{};
    QTest::newRow("empty user") << QByteArray("[Options]\nCurrentUser=\n") << "" << QStringList{} << QStringList{};
    QTest::newRow("histories") << QByteArray("[InputValues]\r\nWeight=80,81.5,80.2\r\nHeight=172,,173,\r\n") << ""
                               << QStringList{"172", "173"} << QStringList{"80", "81.5", "80.2"};
    QTest::newRow("70-character user cut to 60") << ("[Options]\nCurrentUser=" + QByteArray(70, 'u')) << QString(60, 'u')
                                                 << QStringList{} << QStringList{};
    // Section name, key and value are each trimmed, lines without a section or an equals sign are
    // passed over, and the CurrentUser under [Other] must not replace the one under [ Options ].
    QTest::newRow("spaces and odd lines")
        << QByteArray("junk\n\n  [ Options ]  \n; comment\nno equals\n  CurrentUser  =  Bob Roe  \n[Other]\nCurrentUser=X\n")
        << "Bob Roe" << QStringList{} << QStringList{};
    // Keys match without regard to case, so the second line is a duplicate of the first, and the
    // first one counts.
    QTest::newRow("first of a doubled key") << QByteArray("[Options]\nCurrentUser=A B\ncurrentUSER=C D\n") << "A B"
                                            << QStringList{} << QStringList{};
    QTest::newRow("windows-1252") << QByteArray("[Options]\nCurrentUser=J\xf6rg \x80\n") << QStringLiteral("J\u00f6rg \u20ac")
                                  << QStringList{} << QStringList{};
    // The explicit size is needed because the text starts with a NUL, where a constructor without
    // a size would stop. The 33 bytes are the 32 characters and the literal's closing NUL. An
    // unclosed "[Options" still opens the section.
    QTest::newRow("binary junk") << QByteArray("\0\xff[\x01\n=\n[Options\nCurrentUser=Z Y\n", 33) << "Z Y"
                                 << QStringList{} << QStringList{};
}

void TestSettings::readSettings()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, user);
    QFETCH(QStringList, heights);
    QFETCH(QStringList, weights);
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    folder.write(QStringLiteral("zelvora.ini"), file);
    // One call delivers both parts: the histories come back as the result, while the user name is
    // put into the object passed in.
    const InputHistories h = stores.settings.read(stores.currentUser);
    QCOMPARE(stores.currentUser.name(), user);
    QCOMPARE(h.heights, heights);
    QCOMPARE(h.weights, weights);
    QVERIFY(h.calories.isEmpty());
}

void TestSettings::writeKeepsOtherLinesByteForByte_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("no file") << QByteArray() << QByteArray("[Options]\r\nCurrentUser=Ann Lee\r\n");
    // Just the text after the equals sign is exchanged, with the blanks that trailed the old
    // value. Indentation, key spelling, LF line ends and the missing end of the last line all
    // stay.
    QTest::newRow("in place, key spelling kept")
        << QByteArray("; keep\n[OPTIONS]\n  currentuser = Old  \nOther=1\n\n[X]\nk=v")
        << QByteArray("; keep\n[OPTIONS]\n  currentuser = Ann Lee\nOther=1\n\n[X]\nk=v");
    // A key standing alone gets its equals sign directly after the name, so the blank behind
    // CURRENTUSER goes.
    QTest::newRow("key without value")
        << QByteArray("[Options]\r\n CURRENTUSER \r\nOther=1\r\n")
        << QByteArray("[Options]\r\n CURRENTUSER=Ann Lee\r\nOther=1\r\n");
    // The new key goes behind the section's last line with text, ahead of the blank line, so that
    // the gap before [X] is kept.
    QTest::newRow("key added to section")
        << QByteArray("[Options]\r\nOther=1\r\n\r\n[X]\r\n")
        << QByteArray("[Options]\r\nOther=1\r\nCurrentUser=Ann Lee\r\n\r\n[X]\r\n");
    // The unfinished last line is ended first, or the new header would run on from "k=v". Added
    // lines end in CRLF even where the file uses LF.
    QTest::newRow("section added, no final line end")
        << QByteArray("[X]\nk=v")
        << QByteArray("[X]\nk=v\r\n\r\n[Options]\r\nCurrentUser=Ann Lee\r\n");
}

void TestSettings::writeKeepsOtherLinesByteForByte()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    // An empty "before" stands for no file at all, so in that row the write has to create it.
    if (!before.isEmpty())
        folder.write(QStringLiteral("zelvora.ini"), before);
    stores.settings.writeCurrentUser(QStringLiteral("Ann Lee"));
    stores.settings.flush();
    QCOMPARE(folder.read(QStringLiteral("zelvora.ini")), after);
}

void TestSettings::writeHistoriesRoundTrip()
{
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    stores.settings.writeCurrentUser(QStringLiteral("Ann Lee"));
    // Saves at once and takes the waiting user name with it, so no flush() is needed before the
    // file is compared. A history without values still gets its line, "Weight=".
    stores.settings.writeInputHistory({"172", "174"}, {}, {"2500"});
    QCOMPARE(folder.read(QStringLiteral("zelvora.ini")),
             QByteArray("[Options]\r\nCurrentUser=Ann Lee\r\n\r\n[InputValues]\r\nHeight=172,174\r\nWeight=\r\n"
                        "Calories=2500\r\n"));
    // Values the file already holds are not added again: 172 and 174 are there, so only 175 is new
    // for the heights.
    stores.settings.writeInputHistory({"172", "174", "175"}, {"80"}, {"2500"});
    const InputHistories h = stores.settings.read(stores.currentUser);
    QCOMPARE(stores.currentUser.name(), QStringLiteral("Ann Lee"));
    QCOMPARE(h.heights, (QStringList{"172", "174", "175"}));
    QCOMPARE(h.weights, QStringList{"80"});
    QCOMPARE(h.calories, QStringList{"2500"});

    // The same histories again: the file is left as it is, not saved anew.
    struct stat before {};
    QCOMPARE(::stat(QFile::encodeName(folder.file(QStringLiteral("zelvora.ini"))).constData(), &before), 0);
    stores.settings.writeInputHistory({"175"}, {"80"}, {});
    struct stat after {};
    QCOMPARE(::stat(QFile::encodeName(folder.file(QStringLiteral("zelvora.ini"))).constData(), &after), 0);
    // A save that puts a new file in place of the old one would change the inode number. Here 175
    // and 80 are already stored and no calories are given, so there is nothing to save.
    QCOMPARE(after.st_ino, before.st_ino);

    stores.settings.writeCurrentUser(QString());
    stores.settings.flush();
    stores.settings.read(stores.currentUser);
    // The name compared here was filled in by the earlier read(); the later one leaves it alone
    // when it finds no value.
    QCOMPARE(stores.currentUser.name(), QStringLiteral("Ann Lee")); // an empty value counts as absent
}

void TestSettings::readSectionValuesAndLimits()
{
    TempProgramFolder folder;
    folder.write(QStringLiteral("t.ini"), "[S]\nq=\"quoted\"\nlong=" + QByteArray(3000, 'v') + "\nnoval\n");
    const IniFile ini(folder.file(QStringLiteral("t.ini")));
    // The section is asked for as "s" but stored as "[S]". One pair of quotes around a value is
    // removed, 3000 characters come back uncut, and a line without an equals sign is listed as a
    // key with an empty value.
    const auto keys = ini.readSection(QStringLiteral("s"));
    QCOMPARE(keys.size(), 3);
    QCOMPARE(keys[0].second, QStringLiteral("quoted"));
    QCOMPARE(keys[1].second, QString(3000, 'v'));
    QCOMPARE(keys[2], (QPair<QString, QString>(QStringLiteral("noval"), QString())));
    QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("missing"), QStringLiteral("fb")), QStringLiteral("fb"));
    // A missing file reads as an empty one; it is not an error.
    QVERIFY(IniFile(folder.file(QStringLiteral("none.ini"))).readSection(QStringLiteral("S")).isEmpty());
}

void TestSettings::refusedWriteSaysWhy_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << "NoFolder/zelvora.ini" << "Invalid filename";
    QTest::newRow("a file as folder") << "users.dat/zelvora.ini" << "Invalid filename";
}

void TestSettings::refusedWriteSaysWhy()
{
    QFETCH(QString, relative);
    QFETCH(QString, reason);
    TempProgramFolder folder;
    folder.write(QStringLiteral("users.dat"), QByteArray(80, 'u'));
    const QString path = folder.file(relative);
    Settings settings(path);
    // The three ways to the disk have to fail alike: a direct IniFile write, a waiting value that
    // is flushed, and a history that saves at once. The second leaves its value waiting, so the
    // third tries to write that name as well and still reports the same reason.
    const std::function<void()> writes[] = {
        [&] { IniFile(path).writeString(QStringLiteral("Options"), QStringLiteral("CurrentUser"), QStringLiteral("x")); },
        [&] { settings.writeCurrentUser(QStringLiteral("Ann Lee")); settings.flush(); },
        [&] { settings.writeInputHistory({"170"}, {}, {}); },
    };
    for (const auto& write : writes) {
        try {
            write();
            QFAIL("no error");
        } catch (const FileError& e) {
            QCOMPARE(e.text(), QStringLiteral("Unable to write to %1: %2").arg(path, reason));
        }
    }
    // The refusal must not leave a new file behind, nor touch users.dat, which one row uses as if
    // it were a folder.
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(folder.read(QStringLiteral("users.dat")), QByteArray(80, 'u'));
}

// The texts of an "Ok" are in the journal when it returns, synced by the writer thread, and
// reach zelvora.ini with the next flush; a start after a crash finds them there, a line cut
// short included.
void TestSettings::historiesThroughTheJournal()
{
    TempProgramFolder folder;
    const QString journal = folder.file(QStringLiteral("zelvora.ini-journal"));
    folder.write(QStringLiteral("zelvora.ini"), "[InputValues]\r\nWeight=79\r\n");
    // Listing the folder opens a descriptor of its own, but it does so in both counts, so they can
    // still be compared.
    const auto openDescriptors = [] { return QDir(QStringLiteral("/proc/self/fd")).count(); };
    {
        Settings settings(folder.file(QStringLiteral("zelvora.ini")));
        // This name waits in memory only and never enters the journal. It is lost with this
        // Settings object, which is why the file expected after the restart has no [Options]
        // section.
        settings.writeCurrentUser(QStringLiteral("Ann Lee"));
        // Created after the user name is set, so that its signal is not counted: the two expected
        // ones come from the two commits.
        QSignalSpy pending(&settings, &Settings::pending);
        const uint descriptors = openDescriptors();
        settings.addInputHistory({"170"}, {"80"}, {}).commit();
        settings.addInputHistory({}, {"81.5"}, {"2000"}).commit();
        QCOMPARE(pending.size(), 2);
        // The journal's descriptors go with their syncs.
        settings.waitForWrites();
        QCOMPARE(openDescriptors(), descriptors);
        // One "Key=value" line per text, ended by LF and appended in the order heights, weights,
        // calories; an empty list adds no line. The INI file itself is still untouched.
        QCOMPARE(folder.read(QStringLiteral("zelvora.ini-journal")),
                 QByteArray("Height=170\nWeight=80\nWeight=81.5\nCalories=2000\n"));
        QCOMPARE(folder.read(QStringLiteral("zelvora.ini")), QByteArray("[InputValues]\r\nWeight=79\r\n"));
        // Cut off here by a power failure, in the middle of one more line.
        folder.write(QStringLiteral("zelvora.ini-journal"), folder.read(QStringLiteral("zelvora.ini-journal")) + "Weig");
    }

    Stores& stores = folder.stores();
    QSignalSpy pending(&stores.settings, &Settings::pending);
    // The read merges the journal into the result: 79 from the file comes first, then 80 and 81.5.
    // "Weig" has no equals sign and yields nothing. The recovered texts are not in the INI file
    // yet, so pending() is emitted once and the settings count as not empty.
    const InputHistories h = stores.settings.read(stores.currentUser);
    QCOMPARE(h.heights, QStringList{"170"});
    QCOMPARE(h.weights, (QStringList{"79", "80", "81.5"}));
    QCOMPARE(h.calories, QStringList{"2000"});
    QCOMPARE(pending.size(), 1);
    QVERIFY(!stores.settings.isEmpty());
    // The cut line ends before the next one starts.
    stores.settings.addInputHistory({}, {"82"}, {}).commit();
    // Without the line end put in first, the two would join to "WeigWeight=82", and the new value
    // would be lost to the next start.
    QVERIFY(folder.read(QStringLiteral("zelvora.ini-journal")).endsWith("Weig\nWeight=82\n"));

    stores.settings.flushInBackground();
    stores.settings.waitForWrites();
    QCOMPARE(folder.read(QStringLiteral("zelvora.ini")),
             QByteArray("[InputValues]\r\nWeight=79,80,81.5,82\r\nHeight=170\r\nCalories=2000\r\n"));
    QVERIFY(QFileInfo::exists(journal));
    // A background flush empties the journal but leaves the file in place, unlike the plain
    // flush() below, which removes it.
    QCOMPARE(QFileInfo(journal).size(), 0);
    QVERIFY(stores.settings.isEmpty());

    // The flush at exit leaves no journal behind.
    stores.settings.addInputHistory({}, {"83"}, {}).commit();
    stores.settings.flush();
    QVERIFY(!QFileInfo::exists(journal));
    QVERIFY(folder.read(QStringLiteral("zelvora.ini")).contains("Weight=79,80,81.5,82,83\r\n"));
}

// A record that could not be stored takes its texts back: none reaches a history.
void TestSettings::uncommittedTextsAreTakenBack()
{
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    stores.settings.addInputHistory({"170"}, {}, {}).commit();
    {
        // The object needs a name: it withdraws its texts when it is destroyed without a commit(),
        // and an unnamed one would be gone before the next line could see "Height=171" in the
        // journal.
        const Settings::HistoryAddition failed = stores.settings.addInputHistory({"171"}, {"80"}, {});
        QVERIFY(folder.read(QStringLiteral("zelvora.ini-journal")).contains("Height=171"));
    }
    // The withdrawal cuts off just its own lines; the height committed before it stays.
    QCOMPARE(folder.read(QStringLiteral("zelvora.ini-journal")), QByteArray("Height=170\n"));
    stores.settings.flush();
    QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("zelvora.ini-journal"))));
    { const Settings::HistoryAddition failed = stores.settings.addInputHistory({"172"}, {}, {}); }
    // Here the withdrawn text was the only one, so the journal goes away altogether and does not
    // stay behind empty.
    QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("zelvora.ini-journal"))));
    const InputHistories h = stores.settings.read(stores.currentUser);
    QCOMPARE(h.heights, QStringList{"170"});
    QVERIFY(h.weights.isEmpty());
}

// A journal that can't be written leaves the texts waiting for the flush, which says why it
// fails, if it does: once, as writeFailed(), every value then waiting again but not asking for
// another flush at once (it would fail at every pause in typing). A text the file can't hold is
// refused after the handler has returned.
void TestSettings::historyFailuresArriveAsSignals()
{
    TempProgramFolder folder;
    {
        Stores& stores = folder.stores();
        // A folder in the journal's place makes it impossible to open for writing, for root too.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("zelvora.ini-journal")));
        QSignalSpy failed(&stores.settings, &Settings::writeFailed);
        stores.settings.addInputHistory({"170"}, {}, {}).commit();
        stores.settings.addInputHistory({}, {QStringLiteral("80\n")}, {}).commit();
        // commit() itself reports nothing. The refusal of "80\n" is posted as an event, so the spy
        // sees it only after the events have been delivered, which the test does by hand for want
        // of a running event loop.
        QCOMPARE(failed.size(), 0);
        QCoreApplication::sendPostedEvents(&stores.settings);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed[0][0].toString(), QStringLiteral("Unable to write to %1").arg(folder.file(QStringLiteral("zelvora.ini"))));
        stores.settings.flush();
        // The height was never in a journal but still waited in memory and is saved now. The
        // refused weight is gone, and its line stays empty.
        QCOMPARE(folder.read(QStringLiteral("zelvora.ini")), QByteArray("[InputValues]\r\nHeight=170\r\nWeight=\r\nCalories=\r\n"));
        QVERIFY(QFileInfo(folder.file(QStringLiteral("zelvora.ini-journal"))).isDir());
    }

    const QString path = folder.file(QStringLiteral("NoFolder/zelvora.ini"));
    Settings settings(path);
    QSignalSpy failed(&settings, &Settings::writeFailed);
    QSignalSpy pending(&settings, &Settings::pending);
    settings.writeCurrentUser(QStringLiteral("Ann Lee"));
    settings.addInputHistory({"170"}, {}, {}).commit();
    QCOMPARE(pending.size(), 2);
    settings.flushInBackground();
    // Empty at once, before the outcome is known: the values have been handed to the background
    // write. If it fails they come back, as the checks after the wait show.
    QVERIFY(settings.isEmpty());
    settings.waitForWrites();
    QCoreApplication::sendPostedEvents(&settings);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed[0][0].toString(), QStringLiteral("Unable to write to %1: Invalid filename").arg(path));
    QVERIFY(!settings.isEmpty());
    // Still the two from the name and the commit: values that come back after a failure don't ask
    // for another flush.
    QCOMPARE(pending.size(), 2);
    QVERIFY(!QFileInfo::exists(path));
    // A newer value than the one that failed is kept.
    settings.writeCurrentUser(QStringLiteral("Bob Roe"));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("NoFolder")));
    settings.flush();
    QFile ini(path);
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // "Ann Lee" came back after the failure but gives way to the name set since, while the height
    // that failed with it is written now.
    QCOMPARE(ini.readAll(), QByteArray("[Options]\r\nCurrentUser=Bob Roe\r\n\r\n[InputValues]\r\nHeight=170\r\nWeight=\r\n"
                                       "Calories=\r\n"));
}

void TestSettings::historiesKeepTheFilesValues_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QString>("written");
    // The merge keeps the file's values in their order and appends the given ones it lacks. Stored
    // 175,170 with 170, 175, 180 given becomes 175,170,180.
    QTest::newRow("another program's value stays") << QByteArray("170,171") << QStringList{"170", "172"} << "170,171,172";
    QTest::newRow("the file's order first") << QByteArray("175,170") << QStringList{"170", "175", "180"} << "175,170,180";
    QTest::newRow("nothing stored") << QByteArray() << QStringList{"172", "170"} << "172,170";
    QTest::newRow("nothing given") << QByteArray("170") << QStringList{} << "170";
    QTest::newRow("compared as the boxes compare") << QByteArray("1.5e3") << QStringList{"1.5E3", "175.0"} << "1.5e3,175.0";
    QTest::newRow("the box's list and a new one") << QByteArray("170,171") << QStringList{"170", "171", "172"}
                                                  << "170,171,172";
    // The given list begins with all that the file holds, yet what follows must still be compared:
    // 1.5E3 equals the stored 1.5e3 apart from case and is dropped, so only 180 is appended.
    QTest::newRow("the box's list and one the file holds in other letters")
        << QByteArray("1.5e3,170") << QStringList{"1.5e3", "170", "1.5E3", "180"} << "1.5e3,170,180";
}

// Two programs that each store a record: the one that writes last keeps what the other added.
void TestSettings::historiesKeepTheFilesValues()
{
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, given);
    QFETCH(QString, written);
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    // Ends with the section header so that the Weight line of each row falls into it; the comment
    // line is there to show that foreign lines survive.
    const QByteArray other("[Options]\r\nCurrentUser=Bob Roe\r\n; theirs\r\n[InputValues]\r\n");
    folder.write(QStringLiteral("zelvora.ini"), other + "Weight=" + stored + "\r\n");
    QSignalSpy changed(&stores.settings, &Settings::changed);

    stores.settings.writeCurrentUser(QStringLiteral("Ann Lee")); // the last writer's user wins
    const InputHistories h = stores.settings.writeInputHistory({"170"}, given, {});
    QCOMPARE(h.weights.join(','), written);
    QCOMPARE(h.heights, QStringList{"170"});
    QCOMPARE(folder.read(QStringLiteral("zelvora.ini")),
             "[Options]\r\nCurrentUser=Ann Lee\r\n; theirs\r\n[InputValues]\r\nWeight=" + written.toLatin1()
                 + "\r\nHeight=170\r\nCalories=\r\n");
    // The user name and all three histories went out in a single save, so there is one signal and
    // nothing left waiting.
    QCOMPARE(changed.size(), 1);
    QVERIFY(stores.settings.isEmpty());
}

void TestSettings::longHistoryReadsWhole_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("exactly 2047") << 2047;
    QTest::newRow("2048") << 2048;
    QTest::newRow("60,000") << 60000;
}

// Every value ever stored comes back at the next start, the last one included.
void TestSettings::longHistoryReadsWhole()
{
    QFETCH(int, length);
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    QStringList heights;
    // Starts at -1 because n values have only n - 1 commas, while the loop adds one for each
    // value.
    qsizetype joined = -1; // the length of the joined text, commas included
    while (joined + 7 < length) {
        heights << QString::number(100 + heights.size()) + QStringLiteral(".25"); // each once, as a box holds them
        joined += heights.back().size() + 1;
    }
    // Fills up to the exact length. For 2047, 292 values of six characters and their commas come
    // to 2043; one more comma leaves 2047 - 2043 - 1 = 3, so the last value is "999".
    heights << QString(length - joined - 1, QLatin1Char('9'));
    QCOMPARE(heights.join(',').size(), length);
    stores.settings.writeInputHistory(heights, {"80"}, {});
    QCOMPARE(stores.settings.read(stores.currentUser).heights, heights);
}

void TestSettings::longSectionReadsInLinearTime()
{
    // 60,000 keys, each listed twice in another case: comparing every key with every other
    // would take minutes.
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    QByteArray text("[InputValues]\n");
    for (int i = 0; i < 30000; ++i)
        text += "Key" + QByteArray::number(i) + '=' + QByteArray::number(i) + '\n';
    for (int i = 0; i < 30000; ++i)
        text += "KEY" + QByteArray::number(i) + "=other\n";
    text += "Height=170,171\n";
    folder.write(QStringLiteral("zelvora.ini"), text);
    // Processor time, so a busy machine doesn't count: linear takes a fraction of a second.
    const std::clock_t start = std::clock();
    const auto keys = IniFile(folder.file(QStringLiteral("zelvora.ini"))).readSection(QStringLiteral("InputValues"));
    const InputHistories h = stores.settings.read(stores.currentUser);
    const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    QVERIFY2(seconds < 3, qPrintable(QString::number(seconds)));
    QCOMPARE(keys.size(), 60001);
    // Entry 30123 is the line "KEY123=other". The listing keeps every line with its own spelling,
    // but the value is that of the first key with this name in any case, "Key123=123".
    QCOMPARE(keys[30123], (QPair<QString, QString>(QStringLiteral("KEY123"), QStringLiteral("123"))));
    QCOMPARE(h.heights, (QStringList{"170", "171"}));
}

void TestSettings::lineBreakingTextIsRefused_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("refused");
    // Such a value, written as it is, would add a section and a height of 999 to the file. Form
    // feed and record separator are refused along with CR, LF and NUL, but not every control
    // character is: a tab passes.
    QTest::newRow("pasted section") << "Ann Lee\r\n[InputValues]\r\nHeight=999" << true;
    QTest::newRow("LF") << "Ann\nLee" << true;
    QTest::newRow("CR") << "Ann\rLee" << true;
    QTest::newRow("form feed") << "Ann\fLee" << true;
    QTest::newRow("record separator") << QStringLiteral("Ann\x1eLee") << true;
    QTest::newRow("NUL") << QString(QStringLiteral("Ann")).append(QChar(0)).append(QStringLiteral("Lee")) << true;
    QTest::newRow("tab") << "Ann\tLee" << false;
}

// The writer itself never lets a value break a line, whichever way it is called; the file
// stays as it was.
void TestSettings::lineBreakingTextIsRefused()
{
    QFETCH(QString, value);
    QFETCH(bool, refused);
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    const QByteArray before("[Options]\r\nCurrentUser=Bob Roe\r\n[InputValues]\r\nHeight=170\r\n");
    folder.write(QStringLiteral("zelvora.ini"), before);
    // No reason follows the path here, unlike the errors that come from the file system.
    const QString error = QStringLiteral("Unable to write to ") + folder.file(QStringLiteral("zelvora.ini"));
    // The same text is tried as a user name, a history value, a key and a section name, since each
    // of these ends up within one line of the file.
    const std::function<void()> writes[] = {
        [&] { stores.settings.writeCurrentUser(value); stores.settings.flush(); },
        [&] { stores.settings.writeInputHistory({value}, {}, {}); },
        [&] { IniFile(folder.file(QStringLiteral("zelvora.ini"))).writeString(QStringLiteral("Options"), value, QStringLiteral("x")); },
        [&] { IniFile(folder.file(QStringLiteral("zelvora.ini"))).writeString(value, QStringLiteral("Key"), QStringLiteral("x")); },
    };
    for (const auto& write : writes) {
        folder.write(QStringLiteral("zelvora.ini"), before);
        try {
            write();
            // Reached only if the write went through, which is right just for the tab. The file
            // holds Windows-1252, so the value is encoded before it is looked for.
            QVERIFY(!refused);
            QVERIFY(folder.read(QStringLiteral("zelvora.ini")).contains(AnsiText::encode(value)));
        } catch (const FileError& e) {
            QVERIFY(refused);
            QCOMPARE(e.text(), error);
            QCOMPARE(folder.read(QStringLiteral("zelvora.ini")), before);
        }
    }
    // A refused name must not stay waiting as one does after a failed flush: it could never be
    // written, and each later save would take it along and fail too.
    QVERIFY(stores.settings.isEmpty());
}

// The user box's writes wait in memory and reach the file together; the histories, which come
// with a stored record, take everything waiting with them.
void TestSettings::writesWaitForFlush()
{
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    Settings& pending = stores.settings;
    QSignalSpy scheduled(&pending, &Settings::pending);
    QSignalSpy changed(&pending, &Settings::changed);

    // Four changes ask for a flush four times, but each replaces the one before it, so a single
    // save with the last name is enough.
    for (const char* typed : {"A", "An", "Ann", "Ann Lee"})
        stores.settings.writeCurrentUser(QString::fromLatin1(typed));
    QCOMPARE(scheduled.size(), 4);
    QCOMPARE(changed.size(), 0);
    QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("zelvora.ini"))));
    pending.flush();
    QCOMPARE(folder.read(QStringLiteral("zelvora.ini")), QByteArray("[Options]\r\nCurrentUser=Ann Lee\r\n"));
    QVERIFY(pending.isEmpty());
    QCOMPARE(changed.size(), 1);
    pending.flush(); // nothing waiting: nothing written, nothing changed
    QCOMPARE(changed.size(), 1);

    stores.settings.writeCurrentUser(QStringLiteral("Bob Roe"));
    stores.settings.writeInputHistory({"172"}, {"80"}, {"2500"});
    QVERIFY(pending.isEmpty());
    QCOMPARE(folder.read(QStringLiteral("zelvora.ini")),
             QByteArray("[Options]\r\nCurrentUser=Bob Roe\r\n\r\n[InputValues]\r\nHeight=172\r\nWeight=80\r\n"
                        "Calories=2500\r\n"));

    // The fifth request comes from the name "Bob Roe"; writeInputHistory() adds none, as it saves
    // at once.
    QCOMPARE(scheduled.size(), 5);
    QCOMPARE(changed.size(), 2);

    // A failed flush keeps its values: the next one, once the file can be written, writes them.
    QVERIFY(QFile::remove(folder.file(QStringLiteral("zelvora.ini"))));
    // A folder under the file's name makes the flush fail even for root. That rmdir() succeeds
    // later also shows that the failed flush left nothing inside it.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("zelvora.ini")));
    stores.settings.writeCurrentUser(QStringLiteral("Cy Doe"));
    QVERIFY_THROWS_EXCEPTION(FileError, pending.flush());
    QVERIFY(!pending.isEmpty());
    QCOMPARE(changed.size(), 2);
    QVERIFY(QDir(folder.path()).rmdir(QStringLiteral("zelvora.ini")));
    pending.flush();
    QVERIFY(pending.isEmpty());
    QCOMPARE(folder.read(QStringLiteral("zelvora.ini")), QByteArray("[Options]\r\nCurrentUser=Cy Doe\r\n"));
}

void TestSettings::refusedSettingsFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason"); // empty: read and written as usual
    QTest::addColumn<bool>("readable");  // whether the read itself reports the reason
    QTest::newRow("pipe") << "fifo" << "it is not a plain file" << true;
    QTest::newRow("pipe with a writer waiting") << "fifo writer" << "it is not a plain file" << true;
    QTest::newRow("link to /dev/zero") << "zero" << "it is not a plain file" << true;
    QTest::newRow("folder") << "folder" << "it is not a plain file" << true;
    QTest::newRow("over 4 MiB") << "large" << "it is larger than 4 MiB" << true;
    QTest::newRow("exactly 4 MiB") << "limit" << "" << true;
    // Reads as none at start, like a missing file, but is never written over.
    QTest::newRow("no read permission") << "write-only" << "File access denied" << false;
}

// A settings file that can't be one is not read at all: start-up gets a clear message and goes
// on with nothing remembered, and every write refuses with the read's error, leaving it alone.
void TestSettings::refusedSettingsFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QFETCH(bool, readable);
    // Root is not held back by file permissions, so the file would be read normally and this row
    // could not show a refusal.
    if (kind == QLatin1String("write-only") && ::geteuid() == 0)
        QSKIP("root reads a file without read permission");
    // Opening a pipe with nobody at the other end blocks, and /dev/zero has no end, so a mistake
    // in these rows would show as a hang, not as a failed check.
    const HangGuard guard;
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    const QString path = folder.file(QStringLiteral("zelvora.ini"));
    const QByteArray native = QFile::encodeName(path);
    // The closing ';' turns the padding added for the size rows into one long comment, so the two
    // settings above it stay readable.
    const QByteArray head("[Options]\nCurrentUser=Ann Lee\n[InputValues]\nHeight=170\n;");
    QProcess writer; // a program waiting to write into the pipe: it must not be woken
    if (kind.startsWith(QLatin1String("fifo"))) {
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        if (kind == QLatin1String("fifo writer")) {
            // With -c, the argument after the script becomes $0, so the shell writes into the pipe
            // at that path. Its open blocks until somebody opens the pipe for reading.
            writer.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo woken > \"$0\""), path});
            QVERIFY(writer.waitForStarted());
            QThread::msleep(300); // till it waits in the pipe's open
        }
    } else if (kind == QLatin1String("zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("zelvora.ini")));
    } else if (kind == QLatin1String("write-only")) {
        folder.write(QStringLiteral("zelvora.ini"), head);
        QVERIFY(::chmod(native.constData(), 0200) == 0);
    } else {
        // The comparison adds 0 or 1 to the padding: "limit" is exactly MaxFileSize bytes long,
        // "large" one byte more.
        folder.write(QStringLiteral("zelvora.ini"),
                     head + QByteArray(IniFile::MaxFileSize - head.size() + (kind == QLatin1String("large")), 'x'));
    }
    // Runs on every way out, failed checks included, so that the shell does not stay blocked in
    // the pipe. It is declared after the folder and therefore acts before the folder is destroyed.
    auto stopWriter = qScopeGuard([&] {
        if (writer.state() != QProcess::NotRunning) {
            writer.kill();
            writer.waitForFinished();
        }
    });

    // Only the row with exactly 4 MiB gets here: the file is read and written as usual, and the
    // rest is for refused files.
    if (reason.isEmpty()) {
        QCOMPARE(stores.settings.read(stores.currentUser).heights, QStringList{"170"});
        QCOMPARE(stores.currentUser.name(), QStringLiteral("Ann Lee"));
        QCOMPARE(stores.settings.writeInputHistory({"171"}, {}, {}).heights, (QStringList{"170", "171"}));
        return;
    }
    const QString error = QStringLiteral("Unable to read %1: %2").arg(path, reason);
    if (readable) {
        try {
            stores.settings.read(stores.currentUser);
            QFAIL("no error");
        } catch (const FileError& e) {
            QCOMPARE(e.text(), error);
        }
    } else {
        // Without read permission the read reports no error and finds nothing, just as if the file
        // were missing. Only the writes below bring the reason to light.
        QVERIFY(stores.settings.read(stores.currentUser).heights.isEmpty());
    }
    QVERIFY(stores.currentUser.name().isEmpty());

    QSignalSpy changed(&stores.settings, &Settings::changed);
    const std::function<void()> writes[] = {
        [&] { IniFile(path).writeString(QStringLiteral("Options"), QStringLiteral("CurrentUser"), QStringLiteral("x")); },
        [&] { stores.settings.writeInputHistory({"171"}, {}, {}); },
        [&] { stores.settings.writeCurrentUser(QStringLiteral("Bob Roe")); stores.settings.flush(); },
    };
    for (const auto& write : writes) {
        try {
            write();
            QFAIL("no error");
        } catch (const FileError& e) {
            // Writes fail with "Unable to read" as well: they have to merge into the present
            // content, and without it they would wipe out what the file holds.
            QCOMPARE(e.text(), error);
        }
    }
    QCOMPARE(changed.size(), 0);

    QFileInfo info(path);
    QVERIFY(kind != QLatin1String("zero") || info.isSymLink());
    QVERIFY(kind != QLatin1String("large") || info.size() == IniFile::MaxFileSize + 1);
    QVERIFY(kind != QLatin1String("folder") || info.isDir());
    struct stat st {};
    // lstat() looks at the entry itself without opening it, so this check cannot wake the waiting
    // writer.
    QVERIFY(!kind.startsWith(QLatin1String("fifo")) || (::lstat(native.constData(), &st) == 0 && S_ISFIFO(st.st_mode)));
    if (kind == QLatin1String("write-only")) {
        // Reading the bytes back needs the permission that was taken away for the test.
        QVERIFY(::chmod(native.constData(), 0600) == 0);
        QCOMPARE(folder.read(QStringLiteral("zelvora.ini")), head);
    }
    // Nothing may be left over from the refused writes, neither a temporary file nor a journal.
    // QDir::System is needed for the pipe to be listed at all.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("FoodLib"), QStringLiteral("zelvora.ini")}));
    // Still waiting: the pipe was never opened.
    QVERIFY(kind != QLatin1String("fifo writer") || !writer.waitForFinished(300));
}

void TestSettings::fullDiskKeepsOldFile()
{
    TempProgramFolder folder;
    const QString mountPoint = folder.path() + QStringLiteral("small");
    QDir().mkdir(mountPoint);
    const QByteArray target = QFile::encodeName(mountPoint);
    if (::mount("tmpfs", target.constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP("cannot mount a small tmpfs here (needs root and mount rights)");
    // Declared before the stores, so it runs after they are destroyed. MNT_DETACH takes the mount
    // out of the tree even if something on it is still open.
    auto unmount = qScopeGuard([&] { ::umount2(target.constData(), MNT_DETACH); });
    Stores stores(mountPoint + QLatin1Char('/'));

    stores.settings.writeCurrentUser(QStringLiteral("Ann Lee"));
    stores.settings.writeInputHistory({"170", "171"}, {"80"}, {"2500"});
    QFile ini(mountPoint + QStringLiteral("/zelvora.ini"));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray old = ini.readAll();
    ini.close();

    // Fill every last block.
    QFile filler(mountPoint + QStringLiteral("/filler"));
    // Unbuffered, so that write() itself reports the full disk; with a buffer the loop would go on
    // past that point.
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'f');
    while (filler.write(block) > 0) {
    }
    filler.close();

    stores.settings.writeCurrentUser(QStringLiteral("Bob Roe"));
    try {
        stores.settings.flush();
        QFAIL("no error");
    } catch (const FileError& e) {
        QCOMPARE(e.text(), QStringLiteral("Unable to write to %1: Disk full").arg(ini.fileName()));
    }
    // The old bytes must all be there: a save that emptied the file first would have lost them
    // when the space ran out. The listing below shows that no half-written copy remains either.
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QCOMPARE(ini.readAll(), old);
    QCOMPARE(QDir(mountPoint).entryList(QDir::Files), (QStringList{QStringLiteral("filler"), QStringLiteral("zelvora.ini")}));
}

// This main makes a QCoreApplication without a GUI, which the posted events of the failure signals
// rely on.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
