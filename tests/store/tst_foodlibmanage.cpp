// The food library store.
#include "store/FoodLibManage.h"

#include "ListDoubles.h"
#include "TempProgramFolder.h"

#include <QtTest>

#include <limits>

// Checks the free functions that keep food titles in the shared array Titles, from adding and
// looking up to deleting, saving and loading. Each test starts with a TempProgramFolder, then
// fills Titles through AddTitle. The sizes and indexes expected later hold only if Titles is empty
// at that point.
class TestFoodLibManage : public QObject {
    Q_OBJECT
private slots:
    void titleCalories_data();
    void titleCalories();
    void deleteTitleRemovesEveryCase();
    void loadTitles();
};

// Unit 0 counts in thousands, so 52 gives 52000, while unit 1 gives the number as it is. The
// products are widened to qint64 before multiplying, since 2147483647 * 1000 doesn't fit in 32
// bits.
void TestFoodLibManage::titleCalories_data()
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

void TestFoodLibManage::titleCalories()
{
    QFETCH(QString, title);
    QFETCH(qint64, calories);
    TempProgramFolder folder;
    AddTitle(QStringLiteral("Apple"), 0, 52);
    AddTitle(QStringLiteral("APPLE"), 1, 99);
    AddTitle(QStringLiteral("Pear"), 1, 52);
    AddTitle(QStringLiteral("Odd"), 1, -1);
    AddTitle(QStringLiteral("Feast"), 0, std::numeric_limits<qint32>::max());
    AddTitle(QStringLiteral("Debt"), 0, std::numeric_limits<qint32>::min());
    AddTitle(QString(61, QLatin1Char('t')), 1, 7);
    QCOMPARE(TitleCalories(title), calories);
    // A stored -1 looks just like a missing title in TitleCalories, so FindTitle has to tell the
    // "Odd" row from the "Plum" row.
    QCOMPARE(FindTitle(title) >= 0, !title.startsWith(QLatin1String("Plum")) && title.size() <= 60);
}

void TestFoodLibManage::deleteTitleRemovesEveryCase()
{
    TempProgramFolder folder;
    AddTitle(QStringLiteral("Apple"), 0, 1);
    AddTitle(QStringLiteral("Bread"), 0, 2);
    AddTitle(QStringLiteral("apple"), 0, 3);
    DeleteTitle(QStringLiteral("APPLE"));
    QCOMPARE(Titles.size(), std::size_t(1));
    // Both spellings around "Bread" are gone, so it has moved from index 1 to 0.
    QCOMPARE(FindTitle(QStringLiteral("bread")), 0);
    DeleteTitle(QStringLiteral("Cake"));
    QCOMPARE(Titles.size(), std::size_t(1));
}

void TestFoodLibManage::loadTitles()
{
    TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("FoodLib/food.lib"));
    AddTitle(QStringLiteral("Apple"), 0, 52);
    AddTitle(QStringLiteral("APPLE"), 1, 10);
    AddTitle(QStringLiteral("Bread"), 0, 250);
    SaveTitles(path);
    // Three records of 68 bytes, 204 in all: both spellings are saved.
    QCOMPARE(folder.read(QStringLiteral("FoodLib/food.lib")).size(), 3 * 68);

    StringListDouble list;
    Titles.clear();
    LoadTitles(folder.file(QStringLiteral("FoodLib/missing.lib")), list);
    QVERIFY(Titles.empty());
    LoadTitles(path, list);
    // The list shows the first spelling only, yet Titles below still holds all three records.
    QCOMPARE(list.items, (QStringList{QStringLiteral("Apple"), QStringLiteral("Bread")}));
    QCOMPARE(Titles.size(), std::size_t(3));
    QCOMPARE(Titles[1].CalorieUnit, std::uint8_t(1));
    QCOMPARE(Titles[2].Calories, 250);
}

QTEST_GUILESS_MAIN(TestFoodLibManage)
#include "tst_foodlibmanage.moc"
