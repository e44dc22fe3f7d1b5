// Renders the statistics frame's month chart for months of 16, 31, 70 and 185 records and a day
// of many records, to look at how a busy month reads: shot_busy_months <folder>. Run with
// QT_SCALE_FACTOR=2 for a screen of device-pixel ratio 2.
#include "statistics/StatisticsFrame.h"
#include "statistics/TreeComboBox.h"
#include "store/DayNumber.h"
#include "store/ProgramFolder.h"
#include "store/Records.h"
#include "store/Stores.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstring>

namespace {

// `count` records in the given month, spread over its days as a household enters them: one a
// day while there are fewer records than days, then two or more on a day.
void addMonth(QByteArray& days, int year, int month, int count, int spreadDays)
{
    for (int k = 0; k < count; ++k) {
        TDayRecord r;
        std::memset(&r, 0, sizeof r);
        storeString(r.UserName, QStringLiteral("Maria Kowalski"));
        r.Height = 178;
        r.Weight = std::round((84.0 - k * 0.03 + std::sin(k * 0.9) * 0.6) * 10) / 10;
        r.IWeight = 72.4;
        r.Fat = 100.0 * (r.Weight - 72.4 * 0.86) / r.Weight;
        r.Density = 8.9 * r.Fat + (100 - r.Fat) * 11;
        r.RecordDate = DayNumber::fromDate(QDate(year, month, 1 + k * spreadDays / count));
        days.append(reinterpret_cast<const char*>(&r), sizeof r);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) + '/' : QStringLiteral("./");
    QTemporaryDir folder;
    ProgramFolder::setPath(folder.path() + '/');
    {
        TUserRecord u;
        std::memset(&u, 0, sizeof u);
        storeString(u.FirstName, QStringLiteral("Maria"));
        storeString(u.LastName, QStringLiteral("Kowalski"));
        u.BirthDate = DayNumber::fromDate(QDate(1986, 4, 12));
        QFile uf(ProgramFolder::path() + "users.dat");
        uf.open(QIODevice::WriteOnly);
        uf.write(reinterpret_cast<const char*>(&u), sizeof u);
        QByteArray days;
        addMonth(days, 2025, 1, 16, 31);
        addMonth(days, 2025, 3, 31, 31);
        addMonth(days, 2025, 5, 70, 31);
        addMonth(days, 2025, 8, 185, 31);
        addMonth(days, 2025, 10, 40, 1);
        QFile df(ProgramFolder::path() + "dbunit.dat");
        df.open(QIODevice::WriteOnly);
        df.write(days);
    }
    Stores stores(ProgramFolder::path());
    stores.currentUser.setName(QStringLiteral("Maria Kowalski"));

    StatisticsFrame frame(stores.users, stores.days, stores.currentUser);
    frame.move(40, 40);
    frame.show();
    frame.reloadOnShow();
    if (!QTest::qWaitForWindowExposed(&frame))
        return 1;
    auto shoot = [&](const QStringList& path, const QString& name) {
        frame.dateBox()->selectPath(path);
        QTest::qWait(200);
        frame.grab().save(out + name);
    };
    shoot({"2025", "January"}, "month-16.png");
    shoot({"2025", "March"}, "month-31.png");
    shoot({"2025", "May"}, "month-70.png");
    shoot({"2025", "August"}, "month-185.png");
    shoot({"2025", "October", "1"}, "day-40.png");
    ProgramFolder::setPath(QString());
    return 0;
}
