// The starter food library generated at build time from assets/foodlib/food-library.tsv.
#include "store/AnsiText.h"
#include "store/FoodLibrary.h"

#include "TempProgramFolder.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

class TestStarterFoodLibrary : public QObject {
    Q_OBJECT
private slots:
    void loadsWholeAndSensible();
};

void TestStarterFoodLibrary::loadsWholeAndSensible()
{
    TempProgramFolder folder;
    const QString path = QStringLiteral(ZELVORA_STARTER_FOOD_LIB);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    FoodLibrary library(path);
    library.refresh();

    const QStringList titles = library.titles();
    QVERIFY(titles.size() >= 90);
    // Every record shows in the list: no title is stored twice, even in other letter case.
    QCOMPARE(QFileInfo(path).size(), titles.size() * qint64(sizeof(TTitleRecord)));
    const QRegularExpression portion(QStringLiteral("\\(\\d+ (g|ml)\\)$"));
    for (const QString& title : titles) {
        QVERIFY2(portion.match(title).hasMatch(), qPrintable(title));
        QVERIFY(title.size() <= 60);
        QVERIFY(AnsiText::isEncodable(title));
        const qint64 calories = library.calories(title);
        QVERIFY2(calories > 0 && calories <= 1000 * 1000, qPrintable(title));
    }
    QCOMPARE(library.calories(QStringLiteral("Apple, medium (182 g)")), qint64(95000));
}

QTEST_GUILESS_MAIN(TestStarterFoodLibrary)
#include "tst_StarterFoodLibrary.moc"
