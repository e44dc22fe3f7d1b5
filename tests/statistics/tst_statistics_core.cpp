// The statistics frame's pieces that need no widgets: month names and the record day arithmetic.
#include "statistics/MonthNames.h"
#include "statistics/RecordDay.h"
#include "store/DelphiDate.h"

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

    // The fast day decoding must agree with the calendar over the whole range of the format.
    void recordDayAgreesWithCalendar()
    {
        auto check = [](std::int64_t day) {
            const QDate expected = DelphiDate::toDate(static_cast<double>(day));
            const RecordDay::Civil civil = RecordDay::toCivil(day);
            if (civil.year != expected.year() || civil.month != expected.month() || civil.day != expected.day()
                || RecordDay::fromCivil(civil.year, civil.month, civil.day) != day) {
                qWarning() << "day" << day << "expected" << expected;
                return false;
            }
            return true;
        };
        for (std::int64_t day = -693593; day <= 2958465; day += (day > -1000 && day < 80000) ? 1 : 97) {
            if (!check(day))
                QFAIL("day decoding differs from the calendar");
        }
        QVERIFY(check(2958465));
        QVERIFY(std::isnan(RecordDay::dayOf(2958466.0)));
        QVERIFY(std::isnan(RecordDay::dayOf(NAN)));
        QCOMPARE(RecordDay::dayOf(-1.25), -1.0); // 29 December 1899, 06:00
    }
};

QTEST_GUILESS_MAIN(tst_statistics_core)
#include "tst_statistics_core.moc"
