// The statistics frame's pieces that need no widgets beyond the charts: the month names.
#include "statistics/MonthNames.h"

#include <QtTest>

class tst_statistics_core : public QObject {
    Q_OBJECT
private slots:
    void monthIndex_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::newRow("January") << "January" << 1;
        QTest::newRow("Jule") << "Jule" << 7;
        QTest::newRow("Desember") << "Desember" << 12;
        QTest::newRow("the calendar's July is no entry") << "July" << 0;
        QTest::newRow("letter case counts") << "jule" << 0;
    }
    void monthIndex()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QCOMPARE(MonthIndex(name), index);
        if (index)
            QCOMPARE(MonthNames[index - 1], name);
    }
};

QTEST_GUILESS_MAIN(tst_statistics_core)
#include "tst_statistics_core.moc"
