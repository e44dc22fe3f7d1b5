// The statistics frame through its real widgets: the date tree, the three kinds of chart and the
// user box, on data files written into a fresh program folder.
#include "statistics/StatisticsFrame.h"
#include "statistics/TreeComboBox.h"
#include "store/DayNumber.h"
#include "store/Records.h"
#include "store/Stores.h"
#include "TempProgramFolder.h"
#include "TestRecords.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsLineItem>
#include <QToolTip>
#include <QLegend>
#include <QLineEdit>
#include <QAbstractItemModel>
#include <QScrollBar>
#include <QTreeView>
#include <QValueAxis>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// A day record as "user;yyyy-MM-dd;weight;iweight;fat;density".
QByteArray dayFile(const QStringList& records)
{
    QByteArray bytes;
    for (const QString& line : records) {
        const QStringList f = line.split(QLatin1Char(';'));
        TDayRecord r = TestRecords::day(f.at(0), QDate::fromString(f.at(1), Qt::ISODate), f.at(2).toDouble(), 180, 0);
        r.IWeight = f.at(3).toDouble();
        r.Fat = f.at(4).toDouble();
        r.Density = f.at(5).toDouble();
        bytes += TestRecords::bytes(r);
    }
    return bytes;
}

QByteArray usersFile(const QStringList& displayNames)
{
    QByteArray bytes;
    for (const QString& name : displayNames) {
        bytes += TestRecords::bytes(TestRecords::profile(name.section(QLatin1Char(' '), 0, 0),
                                                         name.section(QLatin1Char(' '), 1), 0, QDate(1970, 1, 1)));
    }
    return bytes;
}

// "2002(January(5 6) Jule(1)) 2003(...)"
QString describe(const QAbstractItemModel& model, const QModelIndex& parent)
{
    QStringList parts;
    for (int i = 0; i < model.rowCount(parent); ++i) {
        const QModelIndex child = model.index(i, 0, parent);
        // The model's way up must match its way down.
        const QString text = child.parent() == parent ? child.data().toString() : QStringLiteral("<wrong parent>");
        parts << (model.rowCount(child) > 0 ? text + '(' + describe(model, child) + ')' : text);
    }
    return parts.join(' ');
}

QString tree(const StatisticsFrame& frame)
{
    return describe(*frame.dateBox()->nodes(), QModelIndex());
}

// Each series as its points, "value" or "value=label", blank-separated.
QStringList describe(const ChartModel& chart)
{
    QStringList out;
    for (int s = 0; s < ChartModel::SeriesCount; ++s) {
        QStringList points;
        for (int i = 0; i < chart.pointCount(s); ++i) {
            const QString label = chart.label(s, i);
            points << QString::number(chart.value(s, i)) + (label.isEmpty() ? QString() : '=' + label);
        }
        out << points.join(' ');
    }
    return out;
}

// What the chart view draws: the values of its bar sets, and the texts on the chart.
QStringList drawnBars(QChartView* view)
{
    QStringList out;
    auto* bars = qobject_cast<QBarSeries*>(view->chart()->series().value(0));
    for (QBarSet* set : bars->barSets()) {
        QStringList values;
        for (int i = 0; i < set->count(); ++i)
            values << QString::number(set->at(i));
        out << set->label() + ':' + values.join(' ');
    }
    return out;
}

QStringList drawnTexts(QChartView* view)
{
    QStringList out;
    for (QGraphicsItem* item : view->scene()->items()) {
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item))
            out << text->text();
    }
    return out;
}

const QString Anna = QStringLiteral("Anna Smith");

QRectF plotArea(QChartView* view)
{
    return view->chart()->mapRectToScene(view->chart()->plotArea());
}

// The texts under the plot but the foot: the captions of the drawn groups, left to right.
QList<QGraphicsSimpleTextItem*> drawnCaptions(QChartView* view, const QStringList& foot)
{
    QList<QGraphicsSimpleTextItem*> out;
    for (QGraphicsItem* item : view->scene()->items()) {
        auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item);
        if (text && text->isVisible() && text->sceneBoundingRect().top() >= plotArea(view).bottom()
            && text->text() != foot.join('\n'))
            out << text;
    }
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->sceneBoundingRect().x() < b->sceneBoundingRect().x(); });
    return out;
}

// The bars Qt Charts draws: the rectangles filled with a bar set's brush, but the legend's.
QList<QGraphicsRectItem*> drawnBarRects(QChartView* view)
{
    QList<QBrush> brushes;
    if (auto* bars = qobject_cast<QBarSeries*>(view->chart()->series().value(0))) {
        for (QBarSet* set : bars->barSets())
            brushes << set->brush();
    }
    QList<QGraphicsRectItem*> out;
    for (QGraphicsItem* item : view->scene()->items()) {
        auto* rect = dynamic_cast<QGraphicsRectItem*>(item);
        if (rect && rect->isVisible() && brushes.contains(rect->brush()) && !view->chart()->legend()->isAncestorOf(rect))
            out << rect;
    }
    return out;
}

// `count` records of Anna in March 2025, spread over its days in date order as a household enters
// them: one a day up to 31 records, several a day beyond. Each weighs 70 kg and a little more,
// no two alike on a day.
QStringList marchRecords(int count)
{
    QStringList out;
    for (int k = 0; k < count; ++k)
        out << QString("Anna Smith;2025-03-%1;%2;%3;20;1050")
                   .arg(1 + k * 31 / count, 2, 10, QChar('0'))
                   .arg(70 + (k * 37 % 23) / 10.0)
                   .arg(60 + k % 5 / 10.0);
    return out;
}

// Anna's records in a shown frame with her chosen, for the date box's drop-down.
struct AnnasFrame {
    explicit AnnasFrame(const QStringList& records)
    {
        folder.write("users.dat", usersFile({Anna}));
        folder.write("dbunit.dat", dayFile(records));
        Stores& stores = folder.stores();
        stores.currentUser.setName(Anna);
        frame = std::make_unique<StatisticsFrame>(stores.users, stores.days, stores.currentUser);
        frame->show();
        frame->reloadOnShow();
    }
    TempProgramFolder folder;
    std::unique_ptr<StatisticsFrame> frame;
};

} // namespace

class tst_StatisticsFrame : public QObject {
    Q_OBJECT
private slots:
    void dateTree_data()
    {
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no records") << QStringList() << "";
        QTest::newRow("two years, each with its January")
            << QStringList{"Anna Smith;2002-01-05;70;60;20;1050", "Anna Smith;2003-01-07;71;60;20;1050"}
            << "2002(January(5)) 2003(January(7))";
        QTest::newRow("first-seen order, one node per date")
            << QStringList{"Anna Smith;2003-12-24;70;60;20;1050", "Anna Smith;2003-07-01;70;60;20;1050",
                           "Anna Smith;2003-12-24;70;60;20;1050", "Anna Smith;2003-12-02;70;60;20;1050",
                           "Anna Smith;2002-07-09;70;60;20;1050"}
            << "2003(Desember(24 2) Jule(1)) 2002(Jule(9))";
        QTest::newRow("only the current user's records, in any letter case")
            << QStringList{"Bob Stone;2001-03-01;90;70;25;1040", "ANNA SMITH;2001-04-02;70;60;20;1050",
                           "anna smith;2001-04-03;70;60;20;1050", "Anna Smit;2001-05-01;70;60;20;1050"}
            << "2001(April(2 3))";
    }
    void dateTree()
    {
        QFETCH(QStringList, records);
        QFETCH(QString, expected);
        TempProgramFolder folder;
        Stores& stores = folder.stores();
        folder.write("users.dat", usersFile({Anna, "Bob Stone"}));
        folder.write("dbunit.dat", dayFile(records));
        stores.currentUser.setName(Anna);

        StatisticsFrame frame(stores.users, stores.days, stores.currentUser);
        frame.reloadOnShow();
        QCOMPARE(tree(frame), expected);
        QCOMPARE(frame.userBox()->currentText(), Anna);
    }

    void chart_data()
    {
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QString>("currentUser");
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QStringList>("series");
        QTest::addColumn<QString>("foot");

        const QStringList twoYears{"Anna Smith;2002-01-05;70;60;20.5;1050", "Anna Smith;2003-01-07;80;61;22;1060"};
        QTest::newRow("a day under the second year charts that year's record")
            << twoYears << Anna << QStringList{"2003", "January", "7"}
            << QStringList{"80", "61", "22=22%", "60=1k 60 [kg/m^3]"} << "date:2003-01-07";

        QTest::newRow("two records on one day: two labelled bars in each series")
            << QStringList{"Anna Smith;2002-03-04;70;60;19.99;999.5", "Bob Stone;2002-03-04;99;70;30;1030",
                           "Anna Smith;2002-03-04;71.5;61;21.2;1058.7"}
            << Anna << QStringList{"2002", "March", "4"}
            << QStringList{"70 71.5", "60 61", "19.99=19% 21.2=21%", "-0.5=1k 0 [kg/m^3] 58.7=1k 58 [kg/m^3]"}
            << "date:2002-03-04";

        QTest::newRow("a month charts real and ideal weight only")
            << QStringList{"Anna Smith;2002-07-01;70;60;20;1050", "Anna Smith;2002-08-01;75;60;20;1050",
                           "Anna Smith;2002-07-31;72;61;20;1050"}
            << Anna << QStringList{"2002", "Jule"}
            << QStringList{"70 72", "60 61", "", ""} << "Jule, 2002";

        QTest::newRow("a year averages its records")
            << QStringList{"Anna Smith;2002-01-05;70;60;19.99;1058", "Anna Smith;2002-12-31;80;62;19.99;1059",
                           "Anna Smith;2003-01-01;200;60;20;1050"}
            << Anna << QStringList{"2002"}
            << QStringList{"75", "61", "19.99=19%", "58.5=1k 58 [kg/m^3]"} << "Average values for year 2002";

        QTest::newRow("records in another letter case are charted")
            << QStringList{"ANNA SMITH;2004-02-02;70;60;20;1050", "anna smith;2004-02-02;80;60;20;1050"}
            << Anna << QStringList{"2004"}
            << QStringList{"75", "60", "20=20%", "50=1k 50 [kg/m^3]"} << "Average values for year 2004";

        // The current user is no longer a profile: the user box is emptied, the tree still
        // holds that user's dates, and a year then has nothing to average.
        QTest::newRow("a year without a matching record is empty")
            << QStringList{"Old Friend;2005-05-05;70;60;20;1050"} << "Old Friend" << QStringList{"2005"}
            << QStringList{"", "", "", ""} << "Average values for year 2005";
    }
    void chart()
    {
        QFETCH(QStringList, records);
        QFETCH(QString, currentUser);
        QFETCH(QStringList, path);
        QFETCH(QStringList, series);
        QFETCH(QString, foot);
        TempProgramFolder folder;
        Stores& stores = folder.stores();
        folder.write("users.dat", usersFile({Anna, "Bob Stone"}));
        folder.write("dbunit.dat", dayFile(records));
        stores.currentUser.setName(currentUser);

        StatisticsFrame frame(stores.users, stores.days, stores.currentUser);
        frame.reloadOnShow();
        QSignalSpy picked(frame.dateBox(), &TreeComboBox::selectionChange);
        QVERIFY2(frame.dateBox()->selectPath(path), qPrintable(tree(frame)));
        QCOMPARE(picked.count(), 1);
        QCOMPARE(frame.dateBox()->currentText(), path.last());

        QCOMPARE(describe(frame.chartModel()), series);
        if (foot.startsWith("date:"))
            foot = QLocale::system().toString(QDate::fromString(foot.mid(5), Qt::ISODate), QLocale::LongFormat);
        QCOMPARE(frame.chartModel().foot(), QStringList{foot});
        QCOMPARE(stores.currentUser.name(), currentUser); // the program's setting of the user box is no change

        // The view draws the model: a bar set per series with points, a mark per point, the foot.
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        auto* view = frame.findChild<QChartView*>("chartView");
        QStringList expectedBars;
        const ChartModel& model = frame.chartModel();
        for (int s = 0; s < ChartModel::SeriesCount; ++s) {
            QStringList values;
            for (int i = 0; i < model.pointCount(s); ++i)
                values << QString::number(model.value(s, i));
            if (!values.isEmpty())
                expectedBars << model.series(s).title + ':' + values.join(' ');
        }
        if (expectedBars.isEmpty()) // an empty chart still names the four series
            expectedBars = QStringList{"Real Weight:", "Zelvora:", "Fat:", "Density:"};
        QCOMPARE(drawnBars(view), expectedBars);
        const QStringList texts = drawnTexts(view);
        for (int s = 0; s < ChartModel::SeriesCount; ++s) {
            for (int i = 0; i < model.pointCount(s); ++i)
                QVERIFY2(texts.contains(model.markText(s, i)), qPrintable(model.markText(s, i)));
        }
        QVERIFY(texts.contains(foot));
    }

    // Whatever the records hold, the chart draws inside its plot and reads clearly: bars with
    // their depth and marks within, no mark over another or another's arrow, each mark's text
    // within its box, bottom captions whole and apart, no more positions than the plot has room
    // for, no "nan" and no endless numbers. Run at device-pixel ratio 1 and 2.
    void chartStaysInsideItsPlot_data()
    {
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QStringList>("path");
        QStringList busyMonth;
        for (int day = 2; day <= 31; ++day)
            busyMonth << QString("Anna Smith;2025-03-%1;%2;72.4;20;1050").arg(day, 2, 10, QChar('0')).arg(80 + day % 4 * 0.7);
        QStringList everyOtherDay;
        for (int day = 1; day <= 31; day += 2)
            everyOtherDay << QString("Anna Smith;2025-03-%1;%2;72.4;20;1050").arg(day, 2, 10, QChar('0')).arg(84 - day * 0.03);
        QStringList busyDay;
        for (int k = 0; k < 40; ++k)
            busyDay << QString("Anna Smith;2025-03-02;%1;60;%2;1050").arg(70 + k % 7 * 0.4).arg(18 + k % 3);
        QTest::newRow("a month of 16 records") << everyOtherDay << QStringList{"2025", "March"};
        QTest::newRow("a month of 30 records") << busyMonth << QStringList{"2025", "March"};
        QTest::newRow("a month of 185 records") << marchRecords(185) << QStringList{"2025", "March"};
        QTest::newRow("a day of 40 records") << busyDay << QStringList{"2025", "March", "2"};
        QTest::newRow("two records on one day")
            << QStringList{"Anna Smith;2025-03-02;70;60;19.99;999.5", "Anna Smith;2025-03-02;71.5;61;21.2;1058.7"}
            << QStringList{"2025", "March", "2"};
        QTest::newRow("figures near the double range")
            << QStringList{"Anna Smith;2025-03-02;1.7e308;-1.7e308;1e300;1.7e308", "Anna Smith;2025-03-02;70;60;20;1050"}
            << QStringList{"2025", "March", "2"};
        QTest::newRow("a year with NaN figures")
            << QStringList{"Anna Smith;2025-03-02;nan;nan;nan;nan", "Anna Smith;2025-04-02;70;60;20;1050"}
            << QStringList{"2025"};
    }
    void chartStaysInsideItsPlot()
    {
        QFETCH(QStringList, records);
        QFETCH(QStringList, path);
        TempProgramFolder folder;
        Stores& stores = folder.stores();
        folder.write("users.dat", usersFile({Anna}));
        folder.write("dbunit.dat", dayFile(records));
        stores.currentUser.setName(Anna);
        StatisticsFrame frame(stores.users, stores.days, stores.currentUser);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.reloadOnShow();
        QVERIFY(frame.dateBox()->selectPath(path));
        auto* view = frame.findChild<QChartView*>("chartView");
        QCoreApplication::processEvents();
        // The scene is laid out in the view's pixels whatever the screen; rendering it at the
        // screen's ratio must not change what fits.
        QVERIFY(!view->grab().isNull());

        const QRectF plot = plotArea(view).adjusted(-1, -1, 1, 1);
        auto where = [](const QRectF& r) {
            return qPrintable(QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()));
        };
        QList<QRectF> markBoxes;
        QList<QLineF> arrows;
        for (QGraphicsItem* item : view->scene()->items()) {
            if (!item->isVisible())
                continue;
            const QRectF r = item->sceneBoundingRect();
            // Bars' lids and sides and the walls inside the plot, none of them cut.
            if (auto* polygon = dynamic_cast<QGraphicsPolygonItem*>(item)) {
                QVERIFY2(plot.contains(r), where(r));
                QVERIFY2(polygon->polygon().size() == 4, where(r));
            }
            // Marks: a box holding its text.
            if (dynamic_cast<QGraphicsRectItem*>(item) && !item->childItems().isEmpty()
                && dynamic_cast<QGraphicsSimpleTextItem*>(item->childItems().first())) {
                QVERIFY2(plot.contains(r), where(r));
                const QRectF text = item->childItems().first()->sceneBoundingRect();
                QVERIFY2(r.adjusted(-0.5, -0.5, 0.5, 0.5).contains(text), where(text));
                markBoxes << static_cast<QGraphicsRectItem*>(item)->rect();
            }
            if (auto* line = dynamic_cast<QGraphicsLineItem*>(item))
                arrows << line->line();
            if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item)) {
                QVERIFY2(!text->text().contains("nan") && text->text().size() < 30, qPrintable(text->text()));
                QVERIFY2(!text->text().contains(QChar(0x200B)), qPrintable(text->text()));
            }
        }
        QVERIFY(!markBoxes.isEmpty());
        for (int i = 0; i < markBoxes.size(); ++i) {
            for (int j = i + 1; j < markBoxes.size(); ++j) {
                const QRectF inner = markBoxes.at(j).adjusted(0.5, 0.5, -0.5, -0.5);
                QVERIFY2(!markBoxes.at(i).intersects(inner), where(markBoxes.at(i)));
            }
            // An arrow meets a box only as the box's own, ending at its bottom edge.
            const QRectF& box = markBoxes.at(i);
            for (const QLineF& arrow : std::as_const(arrows)) {
                const QRectF line = QRectF(arrow.p1(), arrow.p2()).normalized().adjusted(-0.1, 0, 0.1, 0);
                const bool own = qAbs(arrow.p2().y() - box.bottom()) < 0.01 && arrow.p1().x() > box.left()
                                 && arrow.p1().x() < box.right();
                QVERIFY2(own || !box.adjusted(0.5, 0.5, -0.5, -0.5).intersects(line), where(box));
            }
        }

        // Every bar inside the plot, and no more of them than the plot has room for (2 pixels
        // a bar at the least).
        const QList<QGraphicsRectItem*> bars = drawnBarRects(view);
        QVERIFY(!bars.isEmpty() || frame.chartModel().positionCount() == 0);
        for (QGraphicsRectItem* bar : bars)
            QVERIFY2(plot.contains(bar->sceneBoundingRect()), where(bar->sceneBoundingRect()));
        auto* series = qobject_cast<QBarSeries*>(view->chart()->series().value(0));
        for (QBarSet* set : series->barSets()) {
            QVERIFY2(set->count() * series->count() * 2 <= plot.width() * 0.8, qPrintable(set->label()));
            QVERIFY(set->count() >= std::min<int>(frame.chartModel().positionCount(), plot.width() * 0.8 / 4 / 4));
        }

        // Shown captions don't touch each other, and a busy month still names most of its days.
        const QList<QGraphicsSimpleTextItem*> captions = drawnCaptions(view, frame.chartModel().foot());
        QSet<QString> days;
        for (const ChartModel::Group& group : frame.chartModel().groups())
            days.insert(group.caption);
        QVERIFY(captions.size() >= std::min<qsizetype>(days.size(), 1 + plot.width() / 40));
        for (int i = 1; i < captions.size(); ++i)
            QVERIFY(captions.at(i - 1)->sceneBoundingRect().right() < captions.at(i)->sceneBoundingRect().left());
        for (QGraphicsSimpleTextItem* caption : captions)
            QVERIFY2(view->chart()->sceneBoundingRect().contains(caption->sceneBoundingRect()), qPrintable(caption->text()));
    }

    // Each chart's bars stand on the scale its axis shows, and their lids on the bars, whatever
    // chart came before: days, years and months in turn, their axes with other ranges and ticks.
    void barsStandOnTheAxisScale()
    {
        AnnasFrame anna({"Anna Smith;2024-03-02;80;72;20;1080", "Anna Smith;2024-03-02;81;72;-45;1090",
                         "Anna Smith;2025-03-04;69;54;44;1007", "Anna Smith;2025-03-09;69;53.4;44;1007",
                         "Anna Smith;2025-06-01;140;56;40;1009"});
        QVERIFY(QTest::qWaitForWindowExposed(anna.frame.get()));
        auto* view = anna.frame->findChild<QChartView*>("chartView");
        auto* axis = qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Vertical).value(0));
        QVERIFY(axis);
        const QList<QStringList> picks{{"2024", "March", "2"}, {"2025", "March"}, {"2024", "March", "2"}, {"2025"},
                                       {"2024"}, {"2025", "June"}, {"2025", "March", "4"}, {"2025"}};
        for (const QStringList& path : picks) {
            QVERIFY(anna.frame->dateBox()->selectPath(path));
            QCoreApplication::processEvents();
            const QString where = path.join('/');
            const QRectF plot = plotArea(view);
            auto* series = qobject_cast<QBarSeries*>(view->chart()->series().value(0));
            QList<QRectF> bars;
            for (QGraphicsRectItem* bar : drawnBarRects(view))
                bars << bar->mapRectToScene(bar->rect());
            QCOMPARE(bars.size(), series->barSets().size() * series->barSets().first()->count());
            // Every value's height on the axis's scale is the end of a bar.
            for (QBarSet* set : series->barSets()) {
                for (int i = 0; i < set->count(); ++i) {
                    const qreal y = plot.bottom() - (set->at(i) - axis->min()) / (axis->max() - axis->min()) * plot.height();
                    QVERIFY2(std::any_of(bars.begin(), bars.end(),
                                         [y](const QRectF& bar) { return qAbs(bar.top() - y) < 0.5 || qAbs(bar.bottom() - y) < 0.5; }),
                             qPrintable(where + ' ' + set->label() + ' ' + QString::number(set->at(i))));
                }
            }
            // Every lid's front edge is a bar's top.
            int lids = 0;
            for (QGraphicsItem* item : view->scene()->items()) {
                auto* polygon = dynamic_cast<QGraphicsPolygonItem*>(item);
                if (!polygon || polygon->polygon().size() != 4 || polygon->polygon().at(0).y() != polygon->polygon().at(1).y()
                    || polygon->polygon().at(2).y() >= polygon->polygon().at(0).y())
                    continue;
                const QPointF front = polygon->mapToScene(polygon->polygon().at(0));
                if (front.y() >= plot.bottom() - 1)
                    continue; // the floor
                ++lids;
                QVERIFY2(std::any_of(bars.begin(), bars.end(),
                                     [front](const QRectF& bar) {
                                         return qAbs(bar.left() - front.x()) < 0.5 && qAbs(bar.top() - front.y()) < 0.5;
                                     }),
                         qPrintable(where));
            }
            QCOMPARE(lids, bars.size());
        }
    }

    // A month draws whatever it holds: each record while the plot has room, else each day's
    // lowest and highest real weight (with the same record's ideal weight); every day keeps its
    // bars and every value is in a bar's tooltip. The year's averages count every record.
    void monthAtAnySize_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("thinned");
        QTest::newRow("1 record") << 1 << false;
        QTest::newRow("31 records, one a day") << 31 << false;
        QTest::newRow("70 records, two or three a day") << 70 << false;
        QTest::newRow("185 records, six a day") << 185 << true;
    }
    void monthAtAnySize()
    {
        QFETCH(int, count);
        QFETCH(bool, thinned);
        const QStringList records = marchRecords(count);
        TempProgramFolder folder;
        Stores& stores = folder.stores();
        folder.write("users.dat", usersFile({Anna}));
        folder.write("dbunit.dat", dayFile(records));
        stores.currentUser.setName(Anna);
        StatisticsFrame frame(stores.users, stores.days, stores.currentUser);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.reloadOnShow();
        QVERIFY(frame.dateBox()->selectPath({"2025", "March"}));
        QCoreApplication::processEvents();
        auto* view = frame.findChild<QChartView*>("chartView");

        // What should be drawn, straight from the records: per day, every record or the lowest
        // and the highest weight of the day.
        QMap<int, QList<QPair<double, double>>> byDay;
        QStringList weights, idealWeights, allWeights;
        double weightSum = 0, idealSum = 0;
        for (const QString& r : records) {
            const QStringList f = r.split(';');
            byDay[f.at(1).right(2).toInt()] << qMakePair(f.at(2).toDouble(), f.at(3).toDouble());
            allWeights << QLocale::system().toString(f.at(2).toDouble(), 'f', 1);
            weightSum += f.at(2).toDouble();
            idealSum += f.at(3).toDouble();
        }
        QStringList categories;
        for (auto day = byDay.cbegin(); day != byDay.cend(); ++day) {
            categories << QString::number(day.key());
            QList<QPair<double, double>> kept = day.value();
            if (thinned) {
                auto low = std::min_element(kept.cbegin(), kept.cend());
                auto high = std::max_element(kept.cbegin(), kept.cend());
                kept = low < high ? QList{*low, *high} : QList{*high, *low};
            }
            for (const auto& [weight, ideal] : kept) {
                weights << QString::number(weight);
                idealWeights << QString::number(ideal);
            }
        }
        QCOMPARE(drawnBars(view), QStringList({"Real Weight:" + weights.join(' '), "Zelvora:" + idealWeights.join(' ')}));

        // Each day a group, under its own caption wherever there is room for one.
        QStringList groups;
        for (const ChartModel::Group& group : frame.chartModel().groups())
            groups << group.caption;
        QCOMPARE(groups, categories);
        const QList<QGraphicsSimpleTextItem*> captions = drawnCaptions(view, frame.chartModel().foot());
        QVERIFY(!captions.isEmpty() && captions.first()->text() == categories.first());
        for (QGraphicsSimpleTextItem* caption : captions)
            QVERIFY2(categories.contains(caption->text()), qPrintable(caption->text()));

        // The tooltips of the real weight's bars give every record's weight, in order.
        auto* series = qobject_cast<QBarSeries*>(view->chart()->series().value(0));
        QBarSet* weightBars = series->barSets().value(0);
        QStringList tipped;
        QString lastTip;
        for (int i = 0; i < weightBars->count(); ++i) {
            emit series->hovered(true, i, weightBars);
            const QString tip = QToolTip::text();
            QVERIFY2(tip.startsWith("Real Weight: "), qPrintable(tip));
            // The two bars kept from one span share its tooltip.
            if (tip != lastTip)
                tipped << tip.mid(13).replace(",\n", ", ").split(", ");
            lastTip = tip;
        }
        QCOMPARE(tipped, allWeights);

        // The year's averages count every record, drawn or thinned out.
        QVERIFY(frame.dateBox()->selectPath({"2025"}));
        QCOMPARE(frame.chartModel().value(ChartModel::RealWeight, 0), weightSum / count);
        QCOMPARE(drawnBars(view).mid(0, 2), QStringList({"Real Weight:" + QString::number(weightSum / count),
                                                          "Zelvora:" + QString::number(idealSum / count)}));
    }

    // The chart reads the records file again on each pick: a record added since the frame was
    // shown counts, without a new tree.
    void pickReloadsTheRecords()
    {
        TempProgramFolder folder;
        Stores& stores = folder.stores();
        folder.write("users.dat", usersFile({Anna}));
        folder.write("dbunit.dat", dayFile({"Anna Smith;2002-01-05;70;60;20;1050"}));
        stores.currentUser.setName(Anna);
        StatisticsFrame frame(stores.users, stores.days, stores.currentUser);
        frame.reloadOnShow();
        folder.write("dbunit.dat", dayFile({"Anna Smith;2002-01-05;70;60;20;1050", "Anna Smith;2002-02-05;80;60;20;1050"}));
        QVERIFY(frame.dateBox()->selectPath({"2002"}));
        QCOMPARE(frame.chartModel().value(ChartModel::RealWeight, 0), 75.0);
        QCOMPARE(tree(frame), "2002(January(5))");
    }

    // Shown again after another frame chose someone else, the chart never shows one person's bars
    // under another's name; for the same person it shows what the file holds now.
    void shownAgainDrawsForTheCurrentUser()
    {
        TempProgramFolder folder;
        Stores& stores = folder.stores();
        folder.write("users.dat", usersFile({Anna, "Zoe Berg"}));
        folder.write("dbunit.dat", dayFile({"Anna Smith;2002-12-05;70;60;20;1050", "Zoe Berg;2002-12-06;50;55;20;1050"}));
        stores.currentUser.setName(Anna);
        StatisticsFrame frame(stores.users, stores.days, stores.currentUser);
        frame.reloadOnShow();
        QVERIFY(frame.dateBox()->selectPath({"2002", "Desember"}));
        QCOMPARE(frame.chartModel().value(ChartModel::RealWeight, 0), 70.0);

        // Anna weighs in again elsewhere: shown again, her month has both records.
        stores.days.add(Anna, 170, 72, 60, 20, 1050, 0, 2000, DayNumber::fromDate(QDate(2002, 12, 7)));
        frame.reloadOnShow();
        QCOMPARE(frame.chartModel().pointCount(ChartModel::RealWeight), 2);
        QCOMPARE(frame.chartModel().value(ChartModel::RealWeight, 1), 72.0);

        // The trend frame chose Zoe: the box says Zoe, and Anna's bars are gone.
        stores.currentUser.setName("Zoe Berg");
        frame.reloadOnShow();
        QCOMPARE(frame.userBox()->currentText(), "Zoe Berg");
        QCOMPARE(describe(frame.chartModel()), describe(ChartModel()));
        QCOMPARE(frame.dateBox()->currentText(), "");
        QCOMPARE(tree(frame), "2002(Desember(6))");
        // Nor does the drawn chart keep Anna's days under its plot.
        QVERIFY(drawnCaptions(frame.findChild<QChartView*>(), {}).isEmpty());
        QVERIFY(drawnBarRects(frame.findChild<QChartView*>()).isEmpty());
    }

    void typingInTheUserBox()
    {
        TempProgramFolder folder;
        Stores& stores = folder.stores();
        folder.write("users.dat", usersFile({Anna, "Bob Stone"}));
        folder.write("dbunit.dat", dayFile({"Bob Stone;2001-03-01;90;70;25;1040", "Anna Smith;2002-01-05;70;60;20;1050"}));
        stores.currentUser.setName("Bob Stone");
        StatisticsFrame frame(stores.users, stores.days, stores.currentUser);
        frame.reloadOnShow();
        QCOMPARE(tree(frame), "2001(March(1))");
        QVERIFY(frame.dateBox()->selectPath({"2001"}));
        const QStringList bobsYear = describe(frame.chartModel());

        QLineEdit* edit = frame.userBox()->lineEdit();
        // Emptying the box is a change like any other.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(stores.currentUser.name(), "");
        QCOMPARE(tree(frame), "");

        // Every keystroke sets the current user and rebuilds the tree; a partial name has no dates.
        QTest::keyClicks(edit, "Anna");
        QCOMPARE(stores.currentUser.name(), "Anna");
        QCOMPARE(tree(frame), "");
        QCOMPARE(frame.dateBox()->currentText(), "");
        QTest::keyClicks(edit, " smith");
        QCOMPARE(stores.currentUser.name(), "Anna smith");
        QCOMPARE(tree(frame), "2002(January(5))");
        QVERIFY(!frame.dateBox()->selectedNode().isValid());
        QCOMPARE(describe(frame.chartModel()), describe(ChartModel())); // Bob's bars are not Anna's

        // The current user name holds 60 characters at most.
        QTest::keyClicks(edit, QString(70, 'x'));
        QCOMPARE(stores.currentUser.name().size(), 60);
        QVERIFY(stores.currentUser.name().startsWith("Anna smithxxx"));
    }

    // The date box looks like the user box beside it, and the first Tab stop is the user box,
    // where the focus shows (the chart takes no keys).
    void boxesShareOneFaceAndTabStartsAtTheUserBox()
    {
        TempProgramFolder folder;
        Stores& stores = folder.stores();
        folder.write("users.dat", usersFile({Anna}));
        stores.currentUser.setName(Anna);
        StatisticsFrame frame(stores.users, stores.days, stores.currentUser);
        frame.show();
        frame.reloadOnShow();
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QCOMPARE(frame.dateBox()->font(), frame.userBox()->font());
        QCOMPARE(frame.dateBox()->lineEdit()->font(), frame.userBox()->lineEdit()->font());
        QVERIFY(frame.dateBox()->font().bold());
        QCOMPARE(frame.dateBox()->font().pixelSize(), 11);

        QCOMPARE(QApplication::focusWidget(), frame.userBox());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), frame.dateBox());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), frame.userBox());
    }

    // The drop-down shows the whole tree expanded and picks the current node with Enter.
    void dropDownPicksWithTheKeyboard()
    {
        AnnasFrame anna({"Anna Smith;2002-01-05;70;60;20;1050", "Anna Smith;2002-02-06;72;60;20;1050"});
        StatisticsFrame& frame = *anna.frame;
        TreeComboBox* box = frame.dateBox();
        box->showPopup();
        auto* view = box->findChild<QTreeView*>();
        QVERIFY(view);
        QVERIFY(view->isVisible());
        QVERIFY(view->isExpanded(box->nodes()->index(0, 0)));
        QVERIFY(view->isExpanded(box->nodes()->index(1, 0, box->nodes()->index(0, 0))));
        // A day is a leaf: the view keeps no expanded (persistent) index for it, which for a
        // lifetime of days would be most of the drop-down's memory.
        const QModelIndex day = box->nodes()->index(0, 0, box->nodes()->index(0, 0, box->nodes()->index(0, 0)));
        QVERIFY(day.isValid());
        QVERIFY(!view->isExpanded(day));

        // The tree drops down on the frame's navy, not in the white of the frames' combo lists.
        const QImage face = view->grab().toImage();
        QCOMPARE(face.pixelColor(face.width() / 2, face.height() - 3), QColor(0, 0, 128));

        view->setCurrentIndex(box->nodes()->index(1, 0, box->nodes()->index(0, 0))); // February
        QTest::keyClick(view, Qt::Key_Return);
        QVERIFY(!view->isVisible());
        QCOMPARE(box->currentText(), "February");
        QCOMPARE(describe(frame.chartModel()), (QStringList{"72", "60", "", ""}));
        QCOMPARE(frame.chartModel().foot(), QStringList{"February, 2002"});
    }

    // The tree drops down whole however it was left: a node collapsed by hand, or the tree
    // rebuilt (and expanded while the program waited) with a new year in it.
    void dropDownIsAlwaysExpanded()
    {
        AnnasFrame anna({"Anna Smith;2002-01-05;70;60;20;1050", "Anna Smith;2003-02-06;72;60;20;1050"});
        StatisticsFrame& frame = *anna.frame;
        TreeComboBox* box = frame.dateBox();
        auto* view = box->findChild<QTreeView*>();
        QAbstractItemModel* nodes = box->nodes();
        box->showPopup();
        view->collapse(nodes->index(0, 0));
        box->hidePopup();
        box->showPopup();
        QVERIFY(view->isExpanded(nodes->index(0, 0)));
        box->hidePopup();

        anna.folder.write("dbunit.dat", dayFile({"Anna Smith;2002-01-05;70;60;20;1050", "Anna Smith;2003-02-06;72;60;20;1050",
                                                 "Anna Smith;2004-03-07;73;60;20;1050"}));
        frame.reloadOnShow();
        QCoreApplication::processEvents();
        box->showPopup();
        QCOMPARE(nodes->rowCount(), 3);
        for (int year = 0; year < 3; ++year) {
            QVERIFY(view->isExpanded(nodes->index(year, 0)));
            QVERIFY(view->isExpanded(nodes->index(0, 0, nodes->index(year, 0))));
        }
        box->hidePopup();
    }

    // A hidden frame's box lets go of the expanded tree's rows (a row kept per day of a lifetime);
    // shown again, the tree is expanded while the program waits and drops down whole.
    void hiddenBoxLetsGoOfItsRows()
    {
        AnnasFrame anna({"Anna Smith;2002-01-05;70;60;20;1050", "Anna Smith;2003-02-06;72;60;20;1050"});
        TreeComboBox* box = anna.frame->dateBox();
        QAbstractItemModel* nodes = box->nodes();
        QTRY_VERIFY(box->findChild<QTreeView*>()->isExpanded(nodes->index(1, 0)));

        anna.frame->hide();
        auto* view = box->findChild<QTreeView*>();
        QVERIFY(!view->isExpanded(nodes->index(0, 0)));
        QCOMPARE(view->model(), nodes);
        QTest::qWait(300); // work made ahead while hidden would lay the rows out again
        QVERIFY(!view->isExpanded(nodes->index(0, 0)));

        anna.frame->show();
        QTRY_VERIFY(view->isExpanded(nodes->index(1, 0)));
        QVERIFY(view->isExpanded(nodes->index(0, 0, nodes->index(1, 0))));
        QVERIFY(box->selectPath({"2003", "February"}));
        QCOMPARE(describe(anna.frame->chartModel()), (QStringList{"72", "60", "", ""}));
    }

    // A tree longer than the drop-down scrolls with a thin bar in the skin's colours: a navy
    // groove and an accent handle, not the light bar of the frames' white lists.
    void dropDownScrollBarOnNavy()
    {
        QStringList days;
        for (int day = 1; day <= 20; ++day)
            days << QStringLiteral("Anna Smith;2002-01-%1;70;60;20;1050").arg(day, 2, 10, QLatin1Char('0'));
        AnnasFrame anna(days);
        TreeComboBox* box = anna.frame->dateBox();
        box->showPopup();
        auto* view = box->findChild<QTreeView*>();
        QVERIFY(view);
        view->scrollToTop();
        QScrollBar* bar = view->verticalScrollBar();
        QTRY_VERIFY(bar->isVisible());
        QVERIFY2(bar->width() <= 10, qPrintable(QString::number(bar->width())));
        const QImage face = bar->grab().toImage();
        const int x = face.width() / 2;
        QCOMPARE(face.pixelColor(x, face.height() - 3), QColor(0, 0, 128));
        QCOMPARE(face.pixelColor(x, 8), QColor(0x7E, 0x89, 0xD1));
        box->hidePopup();
    }
};

QTEST_MAIN(tst_StatisticsFrame)
#include "tst_StatisticsFrame.moc"
