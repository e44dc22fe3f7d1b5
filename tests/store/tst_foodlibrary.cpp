// The food library store.
#include "store/Stores.h"

#include "ListDoubles.h"
#include "TempProgramFolder.h"

#include <QtTest>

#include <limits>

class TestFoodLibrary : public QObject {
    Q_OBJECT
private slots:
    void titleCalories_data();
    void titleCalories();
    void deleteTitleRemovesEveryCase();
    void loadTitles();
};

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
    Stores& stores = folder.stores();
    stores.food.add(QStringLiteral("Apple"), 0, 52);
    stores.food.add(QStringLiteral("APPLE"), 1, 99);
    stores.food.add(QStringLiteral("Pear"), 1, 52);
    stores.food.add(QStringLiteral("Odd"), 1, -1);
    stores.food.add(QStringLiteral("Feast"), 0, std::numeric_limits<qint32>::max());
    stores.food.add(QStringLiteral("Debt"), 0, std::numeric_limits<qint32>::min());
    stores.food.add(QString(61, QLatin1Char('t')), 1, 7);
    QCOMPARE(stores.food.calories(title), calories);
    QCOMPARE(stores.food.find(title) >= 0, !title.startsWith(QLatin1String("Plum")) && title.size() <= 60);
}

void TestFoodLibrary::deleteTitleRemovesEveryCase()
{
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    stores.food.add(QStringLiteral("Apple"), 0, 1);
    stores.food.add(QStringLiteral("Bread"), 0, 2);
    stores.food.add(QStringLiteral("apple"), 0, 3);
    stores.food.remove(QStringLiteral("APPLE"));
    QCOMPARE(stores.food.titles().size(), std::size_t(1));
    QCOMPARE(stores.food.find(QStringLiteral("bread")), 0);
    stores.food.remove(QStringLiteral("Cake"));
    QCOMPARE(stores.food.titles().size(), std::size_t(1));
}

void TestFoodLibrary::loadTitles()
{
    TempProgramFolder folder;
    Stores& stores = folder.stores();
    stores.food.add(QStringLiteral("Apple"), 0, 52);
    stores.food.add(QStringLiteral("APPLE"), 1, 10);
    stores.food.add(QStringLiteral("Bread"), 0, 250);
    stores.food.save();
    QCOMPARE(folder.read(QStringLiteral("FoodLib/food.lib")).size(), 3 * 68);

    StringListDouble list;
    FoodLibrary missing(folder.file(QStringLiteral("FoodLib/missing.lib")));
    missing.load(list);
    QVERIFY(missing.titles().empty());
    FoodLibrary library(stores.food.path());
    library.load(list);
    QCOMPARE(list.items, (QStringList{QStringLiteral("Apple"), QStringLiteral("Bread")}));
    QCOMPARE(library.titles().size(), std::size_t(3));
    QCOMPARE(library.titles()[1].CalorieUnit, std::uint8_t(1));
    QCOMPARE(library.titles()[2].Calories, 250);
}

QTEST_GUILESS_MAIN(TestFoodLibrary)
#include "tst_foodlibrary.moc"
