// Renders the restore dialog over a household's snapshots and saves it: shot_restore <folder>
// writes <folder>/restore.png. Runs headless (QT_QPA_PLATFORM=offscreen).
#include "measurements/RestoreDialog.h"
#include "store/Clock.h"
#include "store/FolderLock.h"
#include "store/Stores.h"

#include "TempProgramFolder.h"
#include "TestRecords.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

// Sets up three profiles, with day records for two of them, then moves the program's clock through
// two mornings and an evening before opening the dialog. Each morning asks for a daily snapshot;
// the evening changes a profile and clears a person's days, so the current data differ from what
// the mornings held. A wrong argument count exits with 2, a window or picture that fails with 1.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Counted after QApplication is built, which takes its own options such as -platform out of
    // argc.
    if (argc != 2) {
        std::fprintf(stderr, "usage: shot_restore FOLDER\n");
        return 2;
    }
    using namespace TestRecords;
    TempProgramFolder folder;
    writeProfiles(folder.file("users.dat"),
                  {profile("Maria", "Kowalski"), profile("Jan", "Kowalski"), profile("Ola", "Kowalski")});
    TDayData days;
    // 1460 days for two people make 2920 records, with weights cycling from 70 to 74.
    for (int i = 0; i < 1460; ++i) {
        for (const char* name : {"Maria Kowalski", "Jan Kowalski"})
            days.push_back(day(QString::fromLatin1(name), QDate(2022, 1, 3).addDays(i), 70 + i % 5));
    }
    writeDays(folder.file("dbunit.dat"), days);
    folder.write("zelvora.ini", "[Options]\r\nCurrentUser=Maria Kowalski\r\n");
    Stores& stores = folder.stores();
    stores.users.refresh();

    Clock::setNow(QDateTime(QDate(2025, 12, 30), QTime(8, 12)));
    stores.backups.takeDailySnapshotIfDue();
    // A new date, not just a later hour, so that the daily snapshot can fall due again.
    Clock::setNow(QDateTime(QDate(2025, 12, 31), QTime(7, 58)));
    stores.backups.takeDailySnapshotIfDue();
    Clock::setNow(QDateTime(QDate(2025, 12, 31), QTime(18, 40)));
    stores.users.replaceProfile(QStringLiteral("Ola Kowalski"), QStringLiteral("Aleksandra"),
                                QStringLiteral("Kowalski"), 1, 40000);
    Clock::setNow(QDateTime(QDate(2025, 12, 31), QTime(18, 42)));
    stores.days.clearUser(QStringLiteral("Jan Kowalski"));
    stores.days.finishClearing();

    RestoreDialog dialog(stores);
    dialog.snapshotsView->setCurrentItem(dialog.snapshotsView->topLevelItem(0));
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        return 1;
    // Runs the event loop a little longer, so pending layout and painting are done before the
    // grab.
    QTest::qWait(50);
    // The folder must exist already, as saving a picture creates no directories.
    const QString out = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/restore.png");
    if (!dialog.grab().save(out)) {
        std::fprintf(stderr, "shot_restore: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
