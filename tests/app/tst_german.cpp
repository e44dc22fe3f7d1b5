// The window in German, with the catalogue the program carries: the catalogue is found for a German
// locale and for no English one, German texts are longer yet nothing is cut off, and what the
// program compares or stores stays as it is.
#include "app/MainWindow.h"
#include "app/NavigationBar.h"
#include "app/Translations.h"
#include "food/FoodTitleDialog.h"
#include "measurements/DailyInputFrame.h"
#include "statistics/MonthNames.h"
#include "store/FoodLibrary.h"
#include "ui/ImageButton.h"
#include "ui/SkinPicture.h"

#include "LayoutCheck.h"
#include "RecordingMessages.h"
#include "TempProgramFolder.h"
#include "TestRecords.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

namespace {

// The labelled bars inside a frame (the chart frames' selection bars), which LayoutCheck::controls
// leaves out: each bar's labels, boxes and buttons whole and clear of each other.
QStringList innerBarFaults(QWidget* frame)
{
    QStringList faults;
    for (QWidget* bar : frame->findChildren<QWidget*>()) {
        if (!bar->isVisibleTo(frame) || bar->parentWidget() == nullptr || qobject_cast<QGroupBox*>(bar)
            || bar == frame)
            continue;
        QList<QWidget*> parts;
        bool labelled = false;
        for (QWidget* w : bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!w->isVisibleTo(frame))
                continue;
            labelled = labelled || qobject_cast<QLabel*>(w);
            if (qobject_cast<QLabel*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w))
                parts << w;
        }
        if (labelled && parts.size() > 1)
            faults += LayoutCheck::cutOff(parts) + LayoutCheck::overlaps(parts, bar);
    }
    return faults;
}

} // namespace

class TestGerman : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // English is the texts as written: no catalogue, and Qt's own stay English too.
        QVERIFY(!Translations::install(QLocale(QLocale::English, QLocale::UnitedStates)));
        QVERIFY(!Translations::install(QLocale::c()));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        QVERIFY(Translations::install(QLocale(QLocale::German, QLocale::Austria)));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
        TestRecords::writeProfiles(folder.file(QStringLiteral("users.dat")),
                                   {TestRecords::profile(QStringLiteral("Anna"), QStringLiteral("Berg"), 1)});
    }

    // Each frame's controls have room for their German texts and stay clear of each other.
    void framesFit_data()
    {
        QTest::addColumn<int>("page");
        for (int page = 0; page <= int(MainWindow::Page::About); ++page)
            QTest::newRow(QByteArray::number(page)) << page;
    }
    void framesFit()
    {
        QFETCH(int, page);
        MainWindow w(folder.stores(), false);
        w.show();
        w.showPage(MainWindow::Page(page));
        QWidget* frame = w.frame(MainWindow::Page(page));
        QVERIFY(frame && frame->isVisible());
        const QList<QWidget*> controls = LayoutCheck::controls(frame);
        const QStringList faults =
            LayoutCheck::cutOff(controls) + LayoutCheck::overlaps(controls, frame) + innerBarFaults(frame);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The navigation bar's headers and entries, and the buttons under the content area.
    void windowFits()
    {
        MainWindow w(folder.stores(), false);
        w.show();
        QStringList faults;
        auto* bar = w.findChild<NavigationBar*>();
        QVERIFY(bar);
        for (int page = 0; page < bar->pageCount(); ++page) {
            bar->header(page)->click();
            faults += LayoutCheck::cutOff({bar->header(page)});
            for (NavigationList* list : bar->findChildren<NavigationList*>()) {
                if (!list->isVisibleTo(bar))
                    continue;
                for (int i = 0; i < list->count(); ++i) {
                    if (!list->rect().contains(list->entryRect(i)))
                        faults << QStringLiteral("the entry %1 runs out of its list").arg(list->entryText(i));
                }
            }
        }
        for (const char* name : {"helpButton", "aboutButton"})
            faults += LayoutCheck::cutOff({w.findChild<QWidget*>(QString::fromLatin1(name))});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The input form reads in German; the units a person types in stay the same.
    void inputFormInGerman()
    {
        MainWindow w(folder.stores(), false);
        w.show();
        w.showPage(MainWindow::Page::Input);
        auto* frame = qobject_cast<DailyInputFrame*>(w.frame(MainWindow::Page::Input));
        QVERIFY(frame);
        QCOMPARE(LayoutCheck::textsAsRead(LayoutCheck::controls(frame), frame).join(QLatin1Char(' ')),
                 QString::fromUtf8("Eingabe Benutzer Tag Größe cm Gewicht kg Kalorien kcal Leeren OK"));
    }

    // The food dialog compares its unit box's text: the units are never translated.
    void foodDialogKeepsItsUnits()
    {
        FoodLibrary library(folder.file(QStringLiteral("food.lib")));
        FoodTitleDialog dialog(library);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QString::fromUtf8("Lebensmittel hinzufügen/ändern"));
        QCOMPARE(DailyInputFrame::items(dialog.unitBox), (QStringList{"KCAL", "CAL"}));
        const QList<QWidget*> controls = LayoutCheck::controls(&dialog);
        const QStringList faults = LayoutCheck::cutOff(controls) + LayoutCheck::overlaps(controls, &dialog);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

        RecordingMessages messages;
        dialog.titleEdit->setText(QStringLiteral("Apfel"));
        dialog.caloriesEdit->setText(QStringLiteral("52"));
        dialog.unitBox->setCurrentIndex(1);
        dialog.storeTitle();
        QVERIFY2(messages.boxes.isEmpty(), qPrintable(messages.texts().join('|')));
        QVERIFY(library.contains(QStringLiteral("Apfel")));
    }

    // The pictures with words on them come in German, at both sizes; the others as they are.
    void picturesInGerman()
    {
        QCOMPARE(SkinPicture::inLanguage(QStringLiteral(":/skin/btn-help.png")), QStringLiteral(":/skin/de/btn-help.png"));
        QCOMPARE(SkinPicture::fileFor(SkinPicture::inLanguage(QStringLiteral(":/skin/header-users-down.png")), 2),
                 QStringLiteral(":/skin/de/header-users-down@2x.png"));
        QCOMPARE(SkinPicture::inLanguage(QStringLiteral(":/skin/btn-close.png")), QStringLiteral(":/skin/btn-close.png"));
        QCOMPARE(SkinPicture::pixmap(QStringLiteral(":/skin/background.png"), 1).toImage(),
                 QPixmap(QStringLiteral(":/skin/de/background.png")).toImage());
    }

    // The date tree finds the month by the name it shows.
    void monthNamesRoundTrip()
    {
        QCOMPARE(MonthName(7), QStringLiteral("Juli"));
        QCOMPARE(MonthName(3), QString::fromUtf8("März"));
        for (int month = 1; month <= 12; ++month)
            QCOMPARE(MonthIndex(MonthName(month)), month);
    }

private:
    TempProgramFolder folder;
};

QTEST_MAIN(TestGerman)
#include "tst_german.moc"
