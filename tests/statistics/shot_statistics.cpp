// Renders the statistics frame with a year of a user's records and saves the year, month and
// day charts and the dropped-down date tree as pictures: shot_statistics <folder>.
// Run under a real (virtual) display to capture the drop-down too.
#include "statistics/StatisticsFrame.h"
#include "statistics/TreeComboBox.h"
#include "store/DayNumber.h"
#include "store/ProgramFolder.h"
#include "store/Records.h"
#include "store/Stores.h"

#include "TestRecords.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstring>

namespace {

TDayRecord record(const QString& user, const QDate& date, double weight)
{
    TDayRecord r = TestRecords::day(user, date, weight, 178, 0);
    r.IWeight = 72.4;
    r.Fat = 100.0 * (weight - 72.4 * 0.86) / weight;
    r.Density = 1.0 / (r.Fat / 100.0 / 0.9 + (1 - r.Fat / 100.0) / 1.1) * 1000.0 / 1.0;
    return r;
}

void writeData(const QString& folder)
{
    const QByteArray users =
        TestRecords::bytes(TestRecords::profile(QStringLiteral("Maria"), QStringLiteral("Kowalski"), 1, QDate(1986, 4, 12)));
    QFile uf(folder + "users.dat");
    uf.open(QIODevice::WriteOnly);
    uf.write(users);

    // A year of weighing every third day, slowly down from 84 kg with the usual wobble, daily in
    // March from the 3rd (a busy month: 30 records), and the year before's last weeks.
    QByteArray days;
    auto add = [&](const QDate& date, double w) {
        days += TestRecords::bytes(record(QStringLiteral("Maria Kowalski"), date, w));
    };
    for (QDate d(2024, 11, 4); d < QDate(2025, 1, 1); d = d.addDays(4))
        add(d, 85.2 + std::sin(d.day()) * 0.4);
    int n = 0;
    for (QDate d(2025, 1, 2); d.year() == 2025; d = d.addDays(d.month() == 3 && d.day() > 1 ? 1 : 3), ++n) {
        add(d, 84.0 - n * 0.045 + std::sin(n * 0.9) * 0.6);
        if (d == QDate(2025, 3, 15))
            add(d, 84.0 - n * 0.045 + 0.8); // weighed again in the evening
    }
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
    frame.grab().save(out + "statistics-empty.png");
    shoot({"2025"}, "statistics-year.png");
    shoot({"2025", "March"}, "statistics-month.png");
    shoot({"2025", "March", "15"}, "statistics-day.png");

    frame.dateBox()->showPopup();
    QTest::qWait(300);
    const QRect area = frame.geometry().adjusted(0, 0, 0, 170);
    frame.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(out + "statistics-tree.png");
    frame.dateBox()->hidePopup();
    ProgramFolder::setPath(QString());
    return 0;
}
