// Where the data and the resources are for a laid-out, a read-only and an installed program, and
// the data folder made ready at start.
#include "store/ProgramFolder.h"

#include "TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// Stand in for the real check of whether a folder can be written. The answer then comes from the
// test row and not from the permissions of the temporary folder or from running as root.
bool writable(const QString&) { return true; }
bool readOnly(const QString&) { return false; }

// Makes the parent folders as well. It returns nothing because QVERIFY leaves a function with a
// plain return; a failure here is recorded for the test but ends only this helper.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // The marker keeps a missing file apart from an empty one, which the check for an emptied
    // library depends on.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// Checks how ProgramFolder picks the data and resource folders, first through locate and
// userDataFolder, which get all they need as arguments, then through the folders set for the whole
// process. Tests of the second kind call setPath first and must mind the order: setPath moves both
// folders, setResourcePath only the resources. An empty path goes back to the running program's
// own folders.
class TestProgramFolder : public QObject {
    Q_OBJECT
private slots:
    void locate_data();
    void locate();
    void userDataFolder_data();
    void userDataFolder();
    void makeDataFolderSaysWhyNot();
    void setPathPointsBothFoldersAndResourcesCanDiffer();
    void prepareCopiesTheStarterLibraryOnce();
    void prepareInAProgramFolderThatHoldsBoth();
};

// Resources beside the executable win, and data goes there too if the folder can be written.
// Otherwise a share folder next to the bin folder marks an installed program, whose data is kept
// per user even where the prefix is writable. With neither, as in a build folder, both are the
// executable's folder.
void TestProgramFolder::locate_data()
{
    QTest::addColumn<QString>("layout");   // files under the temporary root
    QTest::addColumn<QString>("executable"); // the executable's folder under the root
    QTest::addColumn<bool>("canWrite");
    QTest::addColumn<QString>("data");      // "user" for the user's data folder
    QTest::addColumn<QString>("resources");

    QTest::newRow("laid out, writable") << "dist/help/zelvora.html" << "dist" << true << "dist/" << "dist/";
    QTest::newRow("build folder without help") << "build/src/x" << "build/src" << true << "build/src/" << "build/src/";
    QTest::newRow("portable copy on read-only media") << "cd/help/zelvora.html" << "cd" << false << "user" << "cd/";
    QTest::newRow("installed") << "usr/bin/x usr/share/zelvora/help/zelvora.html" << "usr/bin" << false
                               << "user" << "usr/share/zelvora/";
    // Installed into a prefix the user can write (the home folder, or as root): still per user.
    QTest::newRow("installed, writable prefix") << "p/bin/x p/share/zelvora/FoodLib/food.lib" << "p/bin" << true
                                                << "user" << "p/share/zelvora/";
    QTest::newRow("laid out in a bin folder beside share/zelvora") << "o/bin/help/zelvora.html o/share/zelvora/x"
                                                                   << "o/bin" << true << "o/bin/" << "o/bin/";
}

void TestProgramFolder::locate()
{
    QFETCH(QString, layout);
    QFETCH(QString, executable);
    QFETCH(bool, canWrite);
    QFETCH(QString, data);
    QFETCH(QString, resources);
    QTemporaryDir root;
    // The layout column names its files separated by spaces, so none of them may contain one.
    for (const QString& name : layout.split(QLatin1Char(' ')))
        writeFile(root.filePath(name), "x");
    const QString user = root.filePath(QStringLiteral("home/.local/share/zelvora"));

    const ProgramFolder::Folders folders =
        ProgramFolder::locate(root.filePath(executable), user, canWrite ? writable : readOnly);

    // The user folder is passed in without a slash at the end and must come back with one.
    QCOMPARE(folders.data, data == QLatin1String("user") ? user + QLatin1Char('/') : root.filePath(data));
    QCOMPARE(folders.resources, root.filePath(resources));
}

// The first usable base wins: XDG_DATA_HOME, then HOME, then the account's home folder, and the
// root if all are empty. A relative path is passed over like an empty one. Slashes are never
// doubled: "/srv/ann/data/" and "/" both join with a single one.
void TestProgramFolder::userDataFolder_data()
{
    QTest::addColumn<QString>("xdgDataHome");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("account"); // the home folder of the user's account
    QTest::addColumn<QString>("data");

    QTest::newRow("default") << "" << "/home/ann" << "/home/ann" << "/home/ann/.local/share/zelvora/";
    QTest::newRow("XDG_DATA_HOME") << "/srv/ann/data/" << "/home/ann" << "/home/ann" << "/srv/ann/data/zelvora/";
    // Relative paths in the XDG variables are invalid and ignored.
    QTest::newRow("relative XDG_DATA_HOME") << "data" << "/home/ann" << "/x" << "/home/ann/.local/share/zelvora/";
    QTest::newRow("HOME unset") << "" << "" << "/home/ann" << "/home/ann/.local/share/zelvora/";
    QTest::newRow("relative HOME") << "" << "ann" << "/home/ann" << "/home/ann/.local/share/zelvora/";
    QTest::newRow("HOME is the root") << "" << "/" << "/x" << "/.local/share/zelvora/";
    QTest::newRow("no home at all") << "" << "" << "" << "/.local/share/zelvora/";
}

void TestProgramFolder::userDataFolder()
{
    QFETCH(QString, xdgDataHome);
    QFETCH(QString, home);
    QFETCH(QString, account);
    QFETCH(QString, data);
    QCOMPARE(ProgramFolder::userDataFolder(xdgDataHome, home, account), data);
}

void TestProgramFolder::makeDataFolderSaysWhyNot()
{
    TempProgramFolder folder;
    ProgramFolder::setPath(folder.file(QStringLiteral("a/b/zelvora")));
    // An empty text means success; anything else is the reason to show. Missing parents are made
    // along the way.
    QCOMPARE(ProgramFolder::makeDataFolder(), QString());
    QVERIFY(QFileInfo(folder.file(QStringLiteral("a/b/zelvora"))).isDir());
    QCOMPARE(ProgramFolder::makeDataFolder(), QString()); // already there

    folder.write(QStringLiteral("file"), "x");
    ProgramFolder::setPath(folder.file(QStringLiteral("file/zelvora")));
    // The message names the part of the path that is in the way, not the folder asked for, so this
    // path and the next one give the same text.
    QCOMPARE(ProgramFolder::makeDataFolder(), folder.file(QStringLiteral("file")) + QStringLiteral(" is not a folder"));
    ProgramFolder::setPath(folder.file(QStringLiteral("file")));
    QCOMPARE(ProgramFolder::makeDataFolder(), folder.file(QStringLiteral("file")) + QStringLiteral(" is not a folder"));

    if (::geteuid() != 0) { // root writes anywhere
        QVERIFY(QDir().mkpath(folder.file(QStringLiteral("locked"))));
        // Read and enter, but no write: a folder can't be made inside it.
        QFile::setPermissions(folder.file(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner);
        ProgramFolder::setPath(folder.file(QStringLiteral("locked/zelvora")));
        QCOMPARE(ProgramFolder::makeDataFolder(), QStringLiteral("Permission denied"));
        ProgramFolder::setPath(folder.file(QStringLiteral("locked")));
        // A folder that already exists is refused as well if it can't be written.
        QCOMPARE(ProgramFolder::makeDataFolder(), QStringLiteral("Permission denied"));
        QFile::setPermissions(folder.file(QStringLiteral("locked")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

void TestProgramFolder::setPathPointsBothFoldersAndResourcesCanDiffer()
{
    // Neither path here ends in a slash; one is added, so that names can be joined straight on.
    ProgramFolder::setPath(QStringLiteral("/tmp/data"));
    QCOMPARE(ProgramFolder::file(QStringLiteral("users.dat")), QStringLiteral("/tmp/data/users.dat"));
    QCOMPARE(ProgramFolder::resource(QStringLiteral("help/zelvora.html")), QStringLiteral("/tmp/data/help/zelvora.html"));

    // Moves the resources alone. The data folder must still be the one set above.
    ProgramFolder::setResourcePath(QStringLiteral("/usr/share/zelvora"));
    QCOMPARE(ProgramFolder::path(), QStringLiteral("/tmp/data/"));
    QCOMPARE(ProgramFolder::resourcePath(), QStringLiteral("/usr/share/zelvora/"));

    ProgramFolder::setPath(QString()); // back to the running program's folders
    QVERIFY(ProgramFolder::path() != QStringLiteral("/tmp/data/"));
    QVERIFY(ProgramFolder::resourcePath() != QStringLiteral("/usr/share/zelvora/"));
}

void TestProgramFolder::prepareCopiesTheStarterLibraryOnce()
{
    QTemporaryDir root;
    const QString data = root.filePath(QStringLiteral("home/.local/share/zelvora/"));
    const QString starter = root.filePath(QStringLiteral("share/zelvora/FoodLib/food.lib"));
    writeFile(starter, "starter library");
    // Installed files are read-only; the person's copy must not be.
    QFile::setPermissions(starter, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // This has to come before setResourcePath, since it would point the resources at the data
    // folder again.
    ProgramFolder::setPath(data);
    ProgramFolder::setResourcePath(root.filePath(QStringLiteral("share/zelvora")));

    QVERIFY(ProgramFolder::prepareDataFolder());
    QCOMPARE(readFile(data + QStringLiteral("FoodLib/food.lib")), QByteArray("starter library"));
    // A plain copy would take over the read-only permissions set above, and the person could never
    // save a title.
    QVERIFY(QFile::permissions(data + QStringLiteral("FoodLib/food.lib")) & QFile::WriteOwner);

    // The person's own library, even an emptied one, is never replaced.
    writeFile(data + QStringLiteral("FoodLib/food.lib"), QByteArray());
    QVERIFY(ProgramFolder::prepareDataFolder());
    QCOMPARE(readFile(data + QStringLiteral("FoodLib/food.lib")), QByteArray());

    // Without a starter library the folders are made all the same.
    QVERIFY(QFile::remove(starter));
    // Takes the whole data folder away, so the next call has to make it and FoodLib afresh.
    QVERIFY(QDir(data).removeRecursively());
    QVERIFY(ProgramFolder::prepareDataFolder());
    QVERIFY(QFileInfo(data + QStringLiteral("FoodLib")).isDir());
    QVERIFY(!QFile::exists(data + QStringLiteral("FoodLib/food.lib")));
    // The folders are static, so without this the next test would begin with paths into a deleted
    // temporary folder.
    ProgramFolder::setPath(QString());
}

void TestProgramFolder::prepareInAProgramFolderThatHoldsBoth()
{
    TempProgramFolder folder;
    folder.write(QStringLiteral("FoodLib/food.lib"), "mine");
    // The library is already in place, so preparing must neither replace nor empty it.
    QVERIFY(ProgramFolder::prepareDataFolder());
    QCOMPARE(folder.read(QStringLiteral("FoodLib/food.lib")), QByteArray("mine"));

    // A data folder that cannot be made: a file stands where it would be.
    folder.write(QStringLiteral("blocked"), "x");
    ProgramFolder::setPath(folder.file(QStringLiteral("blocked/zelvora")));
    // Here the answer is only yes or no; makeDataFolder is the call that gives the reason.
    QVERIFY(!ProgramFolder::prepareDataFolder());
}

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
