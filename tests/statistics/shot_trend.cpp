// Renders the trend frame with a year and a half of a user's weighings and a goal and saves a
// picture of each period, then the household frame of her family: shot_trend <folder>. Run
// under a real (virtual) display.
#include "statistics/HouseholdFrame.h"
#include "statistics/TrendFrame.h"
#include "store/Clock.h"
#include "store/DayNumber.h"
#include "store/ProgramFolder.h"
#include "store/Stores.h"
#include "store/Records.h"
#include "store/Settings.h"

#include "TestRecords.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstring>

namespace {

void writeData(const QString& folder)
{
    QFile uf(folder + "users.dat");
    uf.open(QIODevice::WriteOnly);
    uf.write(TestRecords::bytes(
        TestRecords::profile(QStringLiteral("Maria"), QStringLiteral("Kowalski"), 1, QDate(1986, 4, 12))));
    for (const char* name : {"Jan Kowalski", "Ola Kowalska", "Piotr Kowalski", "Zofia Nowak"}) {
        const QString n = QString::fromLatin1(name);
        uf.write(TestRecords::bytes(TestRecords::profile(n.section(' ', 0, 0), n.section(' ', 1), 0, QDate(1980, 1, 1))));
    }

    // Weighed most mornings, some days skipped, slowly down from 86 kg with a holiday bump in
    // December and the usual day-to-day wobble.
    QByteArray days;
    int n = 0;
    for (QDate d(2024, 7, 1); d <= QDate(2025, 12, 20); d = d.addDays(1 + (n % 5 == 0 ? 2 : 0)), ++n) {
        const double holiday = d.month() == 12 ? 1.2 * std::sin((d.day() - 1) / 31.0 * 3.14159) : 0.0;
        TDayRecord r = TestRecords::day(QStringLiteral("Maria Kowalski"), d,
                                        86.0 - n * 0.02 + holiday + std::sin(n * 1.7) * 1.1 + std::sin(n * 0.31) * 0.5,
                                        168, 0);
        r.IWeight = 62.6;
        days += TestRecords::bytes(r);
    }
    // The family: Jan gains toward his goal, Ola holds steady, Piotr stopped weighing two weeks
    // ago, Zofia went below her goal and stays there.
    struct Person {
        const char* name;
        double from, perDay, ideal;
        int lastAgo;
    };
    for (const Person& p : {Person{"Jan Kowalski", 68, 0.03, 72.4, 0}, Person{"Ola Kowalska", 58, 0, 55.1, 1},
                            Person{"Piotr Kowalski", 91, -0.05, 75.3, 14}, Person{"Zofia Nowak", 70, -0.04, 57.0, 2}}) {
        for (int i = 0; i < 120; ++i) {
            TDayRecord r = TestRecords::day(QString::fromLatin1(p.name), QDate(2025, 12, 31).addDays(-p.lastAgo - 119 + i),
                                            p.from + p.perDay * i + std::sin(i * 1.3) * 0.4, 175, 0);
            r.IWeight = p.ideal;
            days += TestRecords::bytes(r);
        }
    }
    QFile gf(folder + "goals.ini");
    gf.open(QIODevice::WriteOnly);
    gf.write("[Maria Kowalski]\nGoalWeight=76\nGoalSet=2025-06-01\n"
             "[Jan Kowalski]\nGoalWeight=75\nGoalSet=2025-09-01\n"
             "[Zofia Nowak]\nGoalWeight=67\nGoalSet=2025-09-01\n");
    QFile df(folder + "dbunit.dat");
    df.open(QIODevice::WriteOnly);
    df.write(days);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) + '/' : QStringLiteral("./");
    QTemporaryDir folder;
    ProgramFolder::setPath(folder.path() + '/');
    writeData(ProgramFolder::path());
    Stores stores(ProgramFolder::path());
    stores.currentUser.setName(QStringLiteral("Maria Kowalski"));
    Clock::setToday(QDate(2025, 12, 31));

    TrendFrame frame(stores.users, stores.days, stores.currentUser, stores.goals);
    frame.move(40, 40);
    frame.show();
    frame.reloadOnShow();
    if (!QTest::qWaitForWindowExposed(&frame))
        return 1;

    const QStringList periods{"Last 30 days", "Last 90 days", "Last year", "Everything"};
    const QStringList names{"trend-30.png", "trend-90.png", "trend-year.png", "trend-all.png"};
    for (int i = 0; i < periods.size(); ++i) {
        frame.periodBox()->setCurrentText(periods[i]);
        QTest::qWait(200);
        frame.grab().save(out + names[i]);
    }
    Clock::setToday(QDate(2026, 6, 1));
    frame.reloadOnShow();
    frame.periodBox()->setCurrentText("Last 30 days");
    QTest::qWait(200);
    frame.grab().save(out + "trend-empty.png");

    Clock::setToday(QDate(2025, 12, 31));
    HouseholdFrame household(stores.users, stores.days, stores.goals);
    household.move(40, 40);
    household.show();
    household.reloadOnShow();
    if (!QTest::qWaitForWindowExposed(&household))
        return 1;
    QTest::qWait(200);
    household.grab().save(out + "household.png");
    ProgramFolder::setPath(QString());
    return 0;
}
