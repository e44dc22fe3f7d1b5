// Renders the import preview of another tracker's file for the documentation:
// shot_import <picture.png>. Run under a real (virtual) display or offscreen.
#include "measurements/ImportPreviewDialog.h"
#include "measurements/RecordsImport.h"
#include "store/ProgramFolder.h"
#include "store/Stores.h"

#include "TestRecords.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>

// Builds a small household in a temporary folder, parses a CSV made in memory, and grabs the
// dialog that previews its import. The stores are refreshed once both data files are written,
// since the planner reads users and days from them. The dialog gets a first plan made with an
// empty mapping, and the planner itself for further ones. The exit status is 0 once the picture is
// saved, otherwise 1.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("import-preview.png");
    QTemporaryDir folder;
    // The closing slash is needed: file names are joined straight onto path() below.
    ProgramFolder::setPath(folder.path() + '/');
    TestRecords::writeProfiles(ProgramFolder::path() + "users.dat",
                               {TestRecords::profile(QStringLiteral("Maria"), QStringLiteral("Kowalski"), 1, QDate(1986, 4, 12)),
                                TestRecords::profile(QStringLiteral("Tom"), QStringLiteral("Kowalski"), 0, QDate(1984, 9, 2))});
    TestRecords::writeDays(ProgramFolder::path() + "dbunit.dat",
                           {TestRecords::day(QStringLiteral("Maria Kowalski"), QDate(2025, 3, 1), 71.5, 168, 1900)});
    Stores stores(ProgramFolder::path());
    stores.users.refresh();
    stores.days.refresh();

    QByteArray csv = "user,date,weight,height\n";
    // Padding keeps two-digit days: d = 3 gives 2025-03-03 and 71.3, d = 10 gives 71.0. Day 1
    // meets the stored record of 71.5.
    for (int d = 1; d <= 14; ++d)
        csv += "Maria Kowalski,2025-03-" + QByteArray::number(d).rightJustified(2, '0') + ",71." + QByteArray::number(d % 10) + ",168\n";
    for (int d = 1; d <= 10; ++d)
        csv += "Tom K.,2025-03-" + QByteArray::number(d).rightJustified(2, '0') + ",84." + QByteArray::number(d % 10) + ",181\n";
    // One row for a name without a profile, then a letter l inside a number, a 30 February, and a
    // weight ten times too large.
    csv += "Grandma,2025-03-02,62,158\nMaria Kowalski,2025-03-15,7l.2,168\nMaria Kowalski,2025-02-30,71,168\n"
           "Tom K.,2025-03-11,840,181\n";
    const RecordsImport::Parsed parsed = RecordsImport::parse(csv);
    RecordsImport::Mapping mapping;
    // Holds parsed and stores by reference, so both must outlive the dialog that keeps calling it.
    const auto planner = [&](const RecordsImport::Mapping& chosen, QWidget*) {
        return RecordsImport::plan(parsed, stores.users, stores.days, chosen);
    };
    ImportPreviewDialog preview(QStringLiteral("scale-export.csv"), planner(mapping, nullptr), mapping,
                                stores.users.displayNames(), planner);
    preview.personBoxes.first()->setCurrentText(QStringLiteral("Tom Kowalski"));
    preview.show();
    if (!QTest::qWaitForWindowExposed(&preview))
        return 1;
    QTest::qWait(100);
    const bool saved = preview.grab().save(out);
    ProgramFolder::setPath(QString());
    return saved ? 0 : 1;
}
