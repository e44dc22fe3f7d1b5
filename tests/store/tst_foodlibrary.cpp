// The food library store.
#include "store/FileError.h"
#include "store/RecordFile.h"
#include "store/Stores.h"

#include "TempProgramFolder.h"
#include "TestRecords.h"

#include <QSignalSpy>
#include <QtTest>

#include <limits>

using TestRecords::title;

// Checks FoodLibrary, which answers questions about food titles from the records it last read and
// makes each change on the file. Most tests write food.lib straight from records, let a library
// read it with refresh, then compare its answers or the file's bytes. Changes are tried without a
// refresh just before them, because the library must read the file itself before it changes
// anything.
class TestFoodLibrary : public QObject {
    Q_OBJECT
private slots:
    void titleCalories_data();
    void titleCalories();
    void removeTitleRemovesEveryCase();
    void titlesListEachOnce();
    void everyChangeStartsFromTheFile();
    void failedReadRefusesEveryChange();
};

// A number with unit 0 is multiplied by 1000 and one with unit 1 is taken as it stands, so 52
// becomes 52000 for "Apple" and stays 52 for "Pear". The limits are widened to qint64 first:
// 2147483647 * 1000 would overflow 32 bits. The last two rows belong to one stored title of 61
// characters, which is found only by its first 60.
void TestFoodLibrary::titleCalories_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<qint64>("calories");
    QTest::newRow("kcal") << "Apple" << qint64(52000);
    QTest::newRow("first of two cases") << "APPLE" << qint64(52000);
    QTest::newRow("cal") << "Pear" << qint64(52);
    QTest::newRow("cal -1") << "Odd" << qint64(-1);
    QTest::newRow("missing") << "Plum" << qint64(-1);
    QTest::newRow("large kcal in 64 bits") << "Feast" << qint64(std::numeric_limits<qint32>::max()) * 1000;
    QTest::newRow("negative kcal") << "Debt" << qint64(std::numeric_limits<qint32>::min()) * 1000;
    QTest::newRow("61 characters finds nothing") << QString(61, QLatin1Char('t')) << qint64(-1);
    QTest::newRow("first 60 found") << QString(60, QLatin1Char('t')) << qint64(7);
}

void TestFoodLibrary::titleCalories()
{
    QFETCH(QString, title);
    QFETCH(qint64, calories);
    TempProgramFolder folder;
    // The fetched column named title hides the helper of the same name, hence the leading :: on
    // each call.
    TestRecords::writeTitles(folder.file(QStringLiteral("FoodLib/food.lib")),
                             {::title(QStringLiteral("Apple"), 0, 52), ::title(QStringLiteral("APPLE"), 1, 99),
                              ::title(QStringLiteral("Pear"), 1, 52), ::title(QStringLiteral("Odd"), 1, -1),
                              ::title(QStringLiteral("Feast"), 0, std::numeric_limits<qint32>::max()),
                              ::title(QStringLiteral("Debt"), 0, std::numeric_limits<qint32>::min()),
                              ::title(QString(61, QLatin1Char('t')), 1, 7)});
    FoodLibrary& food = folder.stores().food;
    food.refresh();
    QCOMPARE(food.calories(title), calories);
    // A calorie count of -1 can be a stored value or mean "not found", so contains must separate
    // "Odd", which is there, from "Plum", which isn't.
    QCOMPARE(food.contains(title), !title.startsWith(QLatin1String("Plum")) && title.size() <= 60);
}

void TestFoodLibrary::removeTitleRemovesEveryCase()
{
    TempProgramFolder folder;
    TestRecords::writeTitles(folder.file(QStringLiteral("FoodLib/food.lib")),
                             {title(QStringLiteral("Apple"), 0, 1), title(QStringLiteral("Bread"), 0, 2),
                              title(QStringLiteral("apple"), 0, 3)});
    FoodLibrary& food = folder.stores().food;
    QSignalSpy changed(&food, &FoodLibrary::changed);
    // No refresh comes before this call: the removal has to read the three records itself, and
    // then drops the first and the third.
    food.removeTitle(QStringLiteral("APPLE"));
    QCOMPARE(food.titles(), QStringList{QStringLiteral("Bread")});
    // One record of 68 bytes is left, so the file has changed too and not just the memory.
    QCOMPARE(folder.read(QStringLiteral("FoodLib/food.lib")).size(), 68);
    food.removeTitle(QStringLiteral("Cake"));
    QCOMPARE(food.titles(), QStringList{QStringLiteral("Bread")});
    // Only a lower bound: the test allows more signals than the two removals.
    QVERIFY(changed.count() >= 2);
}

void TestFoodLibrary::titlesListEachOnce()
{
    TempProgramFolder folder;
    TestRecords::writeTitles(folder.file(QStringLiteral("FoodLib/food.lib")),
                             {title(QStringLiteral("Apple"), 0, 52), title(QStringLiteral("APPLE"), 1, 10),
                              title(QStringLiteral("Bread"), 0, 250)});
    // A file that doesn't exist reads as an empty library, not as an error.
    FoodLibrary missing(folder.file(QStringLiteral("FoodLib/missing.lib")));
    missing.refresh();
    QVERIFY(missing.titles().isEmpty());

    FoodLibrary library(folder.file(QStringLiteral("FoodLib/food.lib")));
    library.refresh();
    QCOMPARE(library.titles(), (QStringList{QStringLiteral("Apple"), QStringLiteral("Bread")}));
    QCOMPARE(library.title(QStringLiteral("APPLE"))->CalorieUnit, std::uint8_t(0)); // the first record
    QCOMPARE(library.title(QStringLiteral("bread"))->Calories, 250);
}

// Another program's new title survives our change: the change is made to the file as it is now.
void TestFoodLibrary::everyChangeStartsFromTheFile()
{
    TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("FoodLib/food.lib"));
    TestRecords::writeTitles(path, {title(QStringLiteral("Apple"), 0, 52), title(QStringLiteral("Bread"), 0, 250)});
    FoodLibrary mine(path);
    mine.refresh();
    FoodLibrary other(path);
    other.storeTitle(QStringLiteral("Cake"), 0, 400);
    // The library called mine has not seen "Cake" yet. The removal must read it from the file and
    // keep it, which leaves "Bread" and "Cake".
    mine.removeTitle(QStringLiteral("Apple"));
    mine.storeTitle(QStringLiteral("bread"), 1, 90); // replaces every spelling
    FoodLibrary read(path);
    read.refresh();
    // Storing took "Bread" out and put "bread" at the end, so "Cake" now comes first. Unit 1 gives
    // the 90 below without the factor of 1000.
    QCOMPARE(read.titles(), (QStringList{QStringLiteral("Cake"), QStringLiteral("bread")}));
    QCOMPARE(read.calories(QStringLiteral("Bread")), 90);
    // Without a unit the title is only taken out.
    mine.storeTitle(QStringLiteral("Cake"), std::nullopt, 0);
    QCOMPARE(mine.titles(), QStringList{QStringLiteral("bread")});
}

void TestFoodLibrary::failedReadRefusesEveryChange()
{
    TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("FoodLib/food.lib"));
    TestRecords::writeTitles(path, {title(QStringLiteral("Apple"), 0, 52), title(QStringLiteral("Bread"), 0, 250)});
    const QByteArray stored = folder.read(QStringLiteral("FoodLib/food.lib"));
    FoodLibrary& food = folder.stores().food;
    // The file holds two records and the limit is the size of one, so every read fails. A change
    // made after a failed read would write a library without the titles it couldn't load.
    RecordFile::setMemoryLimit(sizeof(TTitleRecord));
    QVERIFY_THROWS_EXCEPTION(FileError, food.refresh());
    QVERIFY_THROWS_EXCEPTION(FileError, food.removeTitle(QStringLiteral("Apple")));
    QVERIFY_THROWS_EXCEPTION(FileError, food.storeTitle(QStringLiteral("Cake"), 0, 1));
    // The limit belongs to RecordFile as a whole, not to this library, so it is lifted again
    // before the test ends.
    RecordFile::setMemoryLimit(0);
    QCOMPARE(folder.read(QStringLiteral("FoodLib/food.lib")), stored);
}

QTEST_GUILESS_MAIN(TestFoodLibrary)
#include "tst_foodlibrary.moc"
