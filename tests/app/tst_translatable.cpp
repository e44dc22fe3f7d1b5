// Every text a person sees goes through the translation: with a translator that marks each text
// it is asked for, every text of the window, its frames, charts and messages comes out marked.
#include "app/MainWindow.h"
#include "app/NavigationBar.h"
#include "food/DailyMenu.h"
#include "measurements/BodyMetrics.h"
#include "profiles/ProfileRules.h"
#include "statistics/MonthNames.h"
#include "store/FileError.h"

#include "TempProgramFolder.h"
#include "TestRecords.h"

#include <QAbstractAxis>
#include <QAbstractButton>
#include <QAbstractSeries>
#include <QAction>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTranslator>
#include <QTableView>
#include <QTreeView>

#include <cerrno>

namespace {

// Stands in for a language file: whatever the context, a text that is looked up comes back in
// brackets, "Jule" as "[[Jule]]", while a literal set directly stays bare.
class MarkingTranslator : public QTranslator {
public:
    QString translate(const char*, const char* source, const char*, int) const override
    {
        return QStringLiteral("[[") + QString::fromUtf8(source) + QStringLiteral("]]");
    }
    // No language file is loaded, so the base class would report an empty translator, for which
    // installTranslator() returns false and sends no language change event.
    bool isEmpty() const override { return false; }
};

// Only the start counts: values may follow the translated part, but a text that begins with an
// untranslated piece fails.
bool marked(const QString& text)
{
    return text.startsWith(QLatin1String("[["));
}

// Names and symbols that stay as they are in every language.
bool keptAsIs(const QString& text)
{
    // The whole text must match, letter case included, so a sentence that merely contains one of
    // these names is still checked.
    static const QStringList kept{QStringLiteral("Zelvora"), QStringLiteral("Korvelin"), QStringLiteral("+"),
                                  QStringLiteral("-"), QStringLiteral("KCAL"), QStringLiteral("CAL")};
    return text.trimmed().isEmpty() || kept.contains(text);
}

} // namespace

class TestTranslatable : public QObject {
    Q_OBJECT

private slots:
    // Installed before any window is built, because a text is looked up at the moment it is set on
    // its widget.
    void initTestCase() { QCoreApplication::installTranslator(&translator); }
    void cleanupTestCase() { QCoreApplication::removeTranslator(&translator); }

    void everyShownTextIsTranslated()
    {
        TempProgramFolder folder;
        TestRecords::writeProfiles(folder.file(QStringLiteral("users.dat")),
                                   {TestRecords::profile(QStringLiteral("Ann"), QStringLiteral("Lee"))});
        MainWindow w(folder.stores(), false);
        // Asks for each page before the widgets are collected, so that its frame exists by then.
        // The loop takes Household as the last value of the enum; a page added after it needs a
        // new bound here.
        for (int page = 0; page <= int(MainWindow::Page::Household); ++page)
            QVERIFY(w.frame(MainWindow::Page(page)));

        QStringList unmarked;
        int checked = 0;
        // Collects failures instead of stopping at the first, each with object name, kind and
        // text, so one run lists every missing translation. Exempt texts are not counted as
        // checked.
        auto check = [&](QWidget* widget, const char* what, const QString& text) {
            if (keptAsIs(text))
                return;
            ++checked;
            if (!marked(text))
                unmarked << QStringLiteral("%1 %2: %3").arg(widget->objectName(), QLatin1String(what), text);
        };
        // allWidgets() also returns hidden widgets and those without a parent, so nothing has to
        // be shown for its texts to be checked.
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->isWindow())
                check(widget, "window title", widget->windowTitle());
            if (widget->objectName() != QLatin1String("dataFolder")) // its tooltip is the folder itself
                check(widget, "tooltip", widget->toolTip());
            check(widget, "accessible name", widget->accessibleName());
            check(widget, "accessible description", widget->accessibleDescription());
            if (auto* label = qobject_cast<QLabel*>(widget))
                check(widget, "label", label->text());
            // The common base class covers push buttons, tool buttons, check boxes and radio
            // buttons alike.
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                check(widget, "caption", button->text());
            if (auto* group = qobject_cast<QGroupBox*>(widget))
                check(widget, "title", group->title());
            // A submenu is a QMenu of its own and turns up in the outer loop, so no recursion is
            // needed. Separators normally have no text and pass as blank.
            if (auto* menu = qobject_cast<QMenu*>(widget)) {
                for (QAction* action : menu->actions())
                    check(widget, "menu entry", action->text());
            }
            if (auto* box = qobject_cast<QComboBox*>(widget); box && !box->isEditable()) {
                for (int i = 0; i < box->count(); ++i)
                    check(widget, "list entry", box->itemText(i));
            }
            // A hidden header shows nobody its column names, and a view without a model has none
            // to ask for.
            if (auto* tree = qobject_cast<QTreeView*>(widget); tree && !tree->isHeaderHidden() && tree->model()) {
                for (int c = 0; c < tree->model()->columnCount(); ++c)
                    check(widget, "column", tree->model()->headerData(c, Qt::Horizontal).toString());
            }
            if (auto* table = qobject_cast<QTableView*>(widget);
                table && !table->horizontalHeader()->isHidden() && table->model()) {
                for (int c = 0; c < table->model()->columnCount(); ++c)
                    check(widget, "column", table->model()->headerData(c, Qt::Horizontal).toString());
            }
            if (auto* list = qobject_cast<NavigationList*>(widget)) {
                for (int i = 0; i < list->count(); ++i) {
                    check(widget, "entry", list->entryText(i));
                    check(widget, "entry description", list->entryDescription(i));
                }
            }
            // Titles, axes and series of a chart are not widgets, so allWidgets() does not list
            // them; they are reached through the view that shows the chart.
            if (auto* chartView = qobject_cast<QChartView*>(widget)) {
                QChart* chart = chartView->chart();
                check(widget, "chart title", chart->title());
                for (QAbstractAxis* axis : chart->axes())
                    check(widget, "axis title", axis->titleText());
                for (QAbstractSeries* series : chart->series()) {
                    check(widget, "series", series->name());
                    // The legend of a bar series shows the labels of its sets, so they are checked
                    // besides the series name.
                    if (auto* bars = qobject_cast<QBarSeries*>(series)) {
                        for (QBarSet* set : bars->barSets())
                            check(widget, "bars", set->label());
                    }
                }
            }
        }
        QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QLatin1Char('\n'))));
        // Guards against passing on nothing: had the loop found hardly any widgets, the list of
        // unmarked texts would be empty too.
        QVERIFY(checked > 100);
    }

    void messagesAreTranslated()
    {
        // An empty text is not marked, so these checks also prove that a message came back at all.
        QVERIFY(marked(ProfileRules::addRefusal(QString(), QStringLiteral("Lee"), {})));
        // The name stands inside the brackets: the question is translated as one sentence, not
        // glued together from pieces around the name.
        QCOMPARE(ProfileRules::deleteQuestion(QStringLiteral("Ann Lee")), QStringLiteral("[[Delete \"Ann Lee\" ?]]"));
        QVERIFY(marked(DailyMenu::totalText(250)));
        // A description taken straight from the system would arrive without brackets.
        QVERIFY(marked(FileError::fromErrno(ENOSPC).text()));
        TempProgramFolder folder;
        QVERIFY(marked(CheckDailyInput(folder.stores().users, QString(), {}, {}, {}, QDate(2024, 1, 1)).message));
    }

    // The date tree shows the translated month names and reads its selection back by them.
    void monthNamesFollowTheTranslation()
    {
        QCOMPARE(MonthName(7), QStringLiteral("[[Jule]]"));
        QCOMPARE(MonthIndex(QStringLiteral("[[Jule]]")), 7);
        // 0 means no month matched. The lookup compares with the names as shown, so the bare
        // source name is not found while the translator is installed.
        QCOMPARE(MonthIndex(QStringLiteral("Jule")), 0);
    }

private:
    // Qt keeps only a pointer to an installed translator, so it has to live as long as the test
    // object.
    MarkingTranslator translator;
};

QTEST_MAIN(TestTranslatable)
#include "tst_translatable.moc"
