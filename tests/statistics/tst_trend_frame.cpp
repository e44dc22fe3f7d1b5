// The trend frame through its real widgets, on data files written into a fresh program folder:
// what each period puts on the chart, the empty period's text, the user box and the thinning.
#include "LayoutCheck.h"
#include "RecordingDialogs.h"
#include "RecordingMessages.h"
#include "TempProgramFolder.h"
#include "TestRecords.h"
#include "statistics/GoalDialog.h"
#include "store/Stores.h"
#include "statistics/TrendChartView.h"
#include "statistics/TrendFrame.h"
#include "store/Clock.h"
#include "store/DayNumber.h"
#include "store/Records.h"
#include "store/Settings.h"
#include "ui/HoverButton.h"
#include "ui/WorkAhead.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QDateTimeAxis>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QStackedWidget>
#include <QToolTip>
#include <QValueAxis>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

QByteArray dayRecord(const QString& user, const QDate& date, double weight, double idealWeight)
{
    TDayRecord r = TestRecords::day(user, date, weight, 180, 0);
    r.IWeight = idealWeight;
    return TestRecords::bytes(r);
}

QByteArray usersFile(const QStringList& displayNames)
{
    QByteArray bytes;
    for (const QString& name : displayNames) {
        bytes += TestRecords::bytes(TestRecords::profile(name.section(' ', 0, 0), name.section(' ', 1), 0,
                                                         QDate(1970, 1, 1)));
    }
    return bytes;
}

// Anna loses 0.1 kg a day for 60 days up to Today, from 80 kg; her ideal weight is 65.
QByteArray losingAnna(double perDay = -0.1)
{
    QByteArray days;
    for (int i = 60; i >= 0; --i)
        days += dayRecord(QStringLiteral("Anna Smith"), QDate(2025, 6, 30).addDays(-i), 80 + perDay * (60 - i), 65);
    return days;
}

const QString Anna = QStringLiteral("Anna Smith");
const QString Bob = QStringLiteral("Bob Stone");
const QDate Today(2025, 6, 30);

// A fresh program folder with the given profiles and day records, today being Today and Anna the
// current user, and the trend frame shown on it.
struct ShownTrend {
    explicit ShownTrend(const QByteArray& days, const QByteArray& goals = {}, const QStringList& people = {Anna})
    {
        folder.write("users.dat", usersFile(people));
        folder.write("dbunit.dat", days);
        if (!goals.isEmpty())
            folder.write("goals.ini", goals);
        Clock::setToday(Today);
        Stores& stores = folder.stores();
        stores.currentUser.setName(Anna);
        frame = std::make_unique<TrendFrame>(stores.users, stores.days, stores.currentUser, stores.goals);
        frame->show();
        exposed = QTest::qWaitForWindowExposed(frame.get());
        frame->reloadOnShow();
    }
    TempProgramFolder folder;
    std::unique_ptr<TrendFrame> frame;
    bool exposed = false;
};

// "weight ideal average" point counts, and whether the empty text shows.
QString drawn(const TrendFrame& frame)
{
    const TrendChartView* view = frame.chartView();
    return QStringLiteral("%1 %2 %3%4")
        .arg(view->weightSeries()->count())
        .arg(view->idealWeightSeries()->count())
        .arg(view->averageSeries()->count())
        .arg(view->emptyText()->isVisible() ? QStringLiteral(" empty") : QString());
}

} // namespace

class tst_trend_frame : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Clock::setToday(QDate()); }

    void periods_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("expected");
        // Anna: two records on 30 June, one on 20 June, 15 April, one with no weight on
        // 1 February, and 1 January of the year before; Bob's record is never drawn.
        QTest::newRow("Last 30 days") << "Last 30 days" << "3 3 2";
        QTest::newRow("Last 90 days") << "Last 90 days" << "4 4 3";
        QTest::newRow("Last year") << "Last year" << "4 5 3";
        QTest::newRow("Everything") << "Everything" << "5 6 4";
    }
    void periods()
    {
        QFETCH(QString, period);
        QFETCH(QString, expected);
        TempProgramFolder folder;
        folder.write("users.dat", usersFile({Anna, Bob}));
        folder.write("dbunit.dat", dayRecord(Anna, QDate(2025, 6, 30), 71, 65) + dayRecord(Bob, QDate(2025, 6, 29), 99, 70) +
                                       dayRecord("ANNA SMITH", QDate(2025, 6, 20), 72, 65) +
                                       dayRecord(Anna, QDate(2025, 4, 15), 74, 65) +
                                       dayRecord(Anna, QDate(2025, 2, 1), qQNaN(), 65) +
                                       dayRecord(Anna, QDate(2024, 1, 1), 80, 65) +
                                       dayRecord(Anna, QDate(2025, 6, 30), 70.5, 65));
        Clock::setToday(Today);
        folder.stores().currentUser.setName(Anna);

        Stores& stores = folder.stores();
        TrendFrame frame(stores.users, stores.days, stores.currentUser, stores.goals);
        frame.reloadOnShow();
        QCOMPARE(frame.userBox()->currentText(), Anna);
        frame.periodBox()->setCurrentText(period);
        QCOMPARE(frame.periodBox()->currentText(), period);
        QCOMPARE(drawn(frame), expected);
    }

    void emptyPeriodSaysSo()
    {
        ShownTrend shown(dayRecord(Anna, QDate(2024, 1, 1), 80, 65), {}, {Anna, Bob});
        QVERIFY(shown.exposed);
        TrendFrame& frame = *shown.frame;
        QCOMPARE(drawn(frame), "0 0 0 empty");
        QCOMPARE(frame.chartView()->emptyText()->text(), QStringLiteral("No records in this period"));
        // Centred in the plot.
        const QRectF plot = frame.chartView()->chart()->plotArea();
        const QRectF text = frame.chartView()->emptyText()->sceneBoundingRect();
        QVERIFY(qAbs(text.center().x() - plot.center().x()) < 1);
        QVERIFY(qAbs(text.center().y() - plot.center().y()) < 1);

        frame.periodBox()->setCurrentText("Everything");
        QCOMPARE(drawn(frame), "1 1 1");

        // Another user chosen in the box: their records, read afresh, and they become current.
        shown.folder.write("dbunit.dat", dayRecord(Bob, QDate(2025, 6, 1), 90, 70) + dayRecord(Bob, QDate(2025, 6, 2), 91, 70));
        frame.userBox()->setFocus();
        frame.userBox()->lineEdit()->selectAll();
        QTest::keyClicks(frame.userBox()->lineEdit(), "bob stone");
        QCOMPARE(shown.folder.stores().currentUser.name(), QStringLiteral("bob stone"));
        QCOMPARE(drawn(frame), "2 2 2");
    }

    void longHistoryIsThinnedToThePlot()
    {
        TempProgramFolder folder;
        folder.write("users.dat", usersFile({Anna}));
        QByteArray days;
        for (int i = 0; i < 5000; ++i)
            days += dayRecord(Anna, Today.addDays(-i / 2), 70 + (i % 11) * 0.3, 65);
        folder.write("dbunit.dat", days);
        Clock::setToday(Today);
        folder.stores().currentUser.setName(Anna);

        Stores& stores = folder.stores();
        TrendFrame frame(stores.users, stores.days, stores.currentUser, stores.goals);
        frame.reloadOnShow();
        frame.periodBox()->setCurrentText("Everything");
        QCOMPARE(frame.trend().weight.size(), 5000);
        const TrendChartView* view = frame.chartView();
        QVERIFY(view->weightSeries()->count() <= 2 * view->width() + 2);
        QVERIFY(view->weightSeries()->count() > view->width() / 2);
        // The axis runs over the whole history, and on to where a projection to the goal ends.
        QCOMPARE(view->dateAxis()->min().date(), Today.addDays(-2499));
        const QLineSeries* projection = view->projectionSeries();
        QCOMPARE(view->dateAxis()->max().date(),
                 projection->count() ? QDateTime::fromMSecsSinceEpoch(qint64(projection->at(1).x())).date() : Today);
    }

    // A steady ideal weight: every record's point while the points are marked, else the line's
    // two ends, which draw the same straight line.
    void steadyLineDrawnFromItsEnds_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("idealPoints");
        QTest::newRow("marked") << 5 << 5;
        QTest::newRow("too many to mark") << 400 << 2;
    }
    void steadyLineDrawnFromItsEnds()
    {
        QFETCH(int, records);
        QByteArray days;
        for (int i = records - 1; i >= 0; --i)
            days += dayRecord(Anna, Today.addDays(-i), 70 + (i % 3), 65);
        ShownTrend shown(days);
        QVERIFY(shown.exposed);
        TrendFrame& frame = *shown.frame;
        frame.periodBox()->setCurrentText("Everything");
        const QLineSeries* ideal = frame.chartView()->idealWeightSeries();
        QTEST(int(ideal->count()), "idealPoints");
        QCOMPARE(QDateTime::fromMSecsSinceEpoch(qint64(ideal->at(0).x())).date(), Today.addDays(1 - records));
        QCOMPARE(QDateTime::fromMSecsSinceEpoch(qint64(ideal->at(ideal->count() - 1).x())).date(), Today);
    }

    // The trend is made again whenever the records change, whoever changed them, and made ahead
    // for the current user while the frame is hidden.
    void trendFollowsTheRecords()
    {
        TempProgramFolder folder;
        folder.write("users.dat", usersFile({Anna, Bob}));
        folder.write("dbunit.dat", losingAnna() + dayRecord(Bob, Today, 90, 70));
        Clock::setToday(Today);
        Stores& stores = folder.stores();
        stores.currentUser.setName(Anna);
        TrendFrame frame(stores.users, stores.days, stores.currentUser, stores.goals);
        frame.reloadOnShow();
        QCOMPARE(drawn(frame), "61 61 61");

        // Hidden: the current user's trend is ready before the frame shows again.
        stores.days.add(Anna, 180, 70, 65, 0, 0, 0, 0, DayNumber::fromDate(Today));
        QTRY_COMPARE(frame.trend().weight.size(), 62);
        stores.currentUser.setName(Bob);
        QTRY_COMPARE(frame.trend().weight.size(), 1);
        // Made ahead for the person a double click elsewhere would open, then for the current
        // user again.
        frame.prepareTrendOf(Anna);
        QTRY_COMPARE(frame.trend().weight.size(), 62);
        frame.prepareTrendLater();
        QTRY_COMPARE(frame.trend().weight.size(), 1);
        frame.reloadOnShow();
        QCOMPARE(drawn(frame), "1 1 1");

        // Shown: another program's record shows on the next visit.
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        folder.write("dbunit.dat", losingAnna() + dayRecord(Bob, Today.addDays(-1), 91, 70) + dayRecord(Bob, Today, 90, 70));
        frame.reloadOnShow();
        QCOMPARE(drawn(frame), "2 2 2");
        // Nothing changed: the same chart.
        frame.reloadOnShow();
        QCOMPARE(drawn(frame), "2 2 2");
    }

    // While hidden among the window's pages, the current user's chart is drawn ahead with the
    // trend: showing the frame then draws nothing anew.
    void chartDrawnAheadWhileHidden()
    {
        TempProgramFolder folder;
        folder.write("users.dat", usersFile({Anna, Bob}));
        folder.write("dbunit.dat", losingAnna());
        Clock::setToday(Today);
        Stores& stores = folder.stores();
        stores.users.refresh(); // as the program reads its files at start
        stores.currentUser.setName(Anna);
        QStackedWidget pages;
        pages.addWidget(new QWidget);
        auto* frame = new TrendFrame(stores.users, stores.days, stores.currentUser, stores.goals);
        pages.addWidget(frame);
        pages.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pages));
        paintAhead(frame);

        stores.days.add(Anna, 180, 70, 65, 0, 0, 0, 0, DayNumber::fromDate(Today));
        // Her line, straight so far, ends on the new weight.
        const QLineSeries* weight = frame->chartView()->weightSeries();
        QTRY_COMPARE(weight->count() > 0 ? weight->at(weight->count() - 1).y() : 0.0, 70.0);
        const QString annas = drawn(*frame);
        QCOMPARE(frame->userBox()->currentText(), Anna);
        QSignalSpy redrawn(frame->chartView()->weightSeries(), &QLineSeries::pointsReplaced);
        pages.setCurrentWidget(frame);
        frame->reloadOnShow();
        QCoreApplication::processEvents();
        QCOMPARE(redrawn.count(), 0);
        QCOMPARE(drawn(*frame), annas);

        // Not for a person a household row stands on: the chart stays the current user's.
        pages.setCurrentIndex(0);
        frame->prepareTrendOf(Bob);
        QTRY_COMPARE(frame->trend().weight.size(), 0);
        QCOMPARE(drawn(*frame), annas);
    }

    void goalProjectionAndCaption_data()
    {
        QTest::addColumn<QByteArray>("goals");
        QTest::addColumn<double>("perDay");
        QTest::addColumn<double>("goal");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("projected"); // 0 not, 1 toward the goal, 2 onto it
        // The trend stands at 74.898 kg and falls by 0.6975 kg a week: 30 days to 72 kg.
        QTest::newRow("a goal below, losing")
            << QByteArray("[Anna Smith]\nGoalWeight=72\n") << -0.1 << 72.0
            << QString::fromUtf8("At \u22120.7 kg/week: 72.0 kg around 30 Jul 2025") << 2;
        // 100 days: beyond the 45 days the axis goes on.
        QTest::newRow("the ideal weight when none is set")
            << QByteArray() << -0.1 << 65.0 << QString::fromUtf8("At \u22120.7 kg/week: 65.0 kg around 8 Oct 2025") << 1;
        QTest::newRow("a goal above, losing") << QByteArray("[anna smith]\nGoalWeight=85\n") << -0.1 << 85.0
                                              << QString::fromUtf8("At \u22120.7 kg/week: moving away from the goal") << 0;
        // The trend passed 78 kg on its 29th day.
        QTest::newRow("reached from above") << QByteArray("[Anna Smith]\nGoalWeight=78\n") << -0.1 << 78.0
                                            << QString("Goal 78.0 kg reached on 30 May 2025") << 0;
        // Set when the trend stood below: only rising to it would count.
        QTest::newRow("set after the crossing") << QByteArray("[Anna Smith]\nGoalWeight=78\nGoalSet=2025-06-10\n") << -0.1 << 78.0
                                                << QString::fromUtf8("At \u22120.7 kg/week: moving away from the goal") << 0;
        QTest::newRow("a goal above, gaining") << QByteArray("[Anna Smith]\nGoalWeight=90\n") << 0.1 << 90.0
                                               << QString("At +0.7 kg/week: 90.0 kg around 19 Aug 2025") << 1;
    }
    void goalProjectionAndCaption()
    {
        QFETCH(QByteArray, goals);
        QFETCH(double, perDay);
        QFETCH(double, goal);
        QFETCH(QString, caption);
        QFETCH(int, projected);
        ShownTrend shown(losingAnna(perDay), goals);
        QVERIFY(shown.exposed);
        TrendFrame& frame = *shown.frame;
        const TrendChartView* view = frame.chartView();
        QCOMPARE(view->caption()->text(), caption);
        // The trend runs over all 61 days, drawn through as few points as keep its look.
        const QLineSeries* smoothed = view->smoothedSeries();
        QVERIFY(smoothed->count() >= 2);
        QCOMPARE(QDateTime::fromMSecsSinceEpoch(qint64(smoothed->at(0).x())).date(), Today.addDays(-60));
        QCOMPARE(QDateTime::fromMSecsSinceEpoch(qint64(smoothed->at(smoothed->count() - 1).x())).date(), Today);
        QCOMPARE(view->goalSeries()->count(), 2);
        QCOMPARE(view->goalSeries()->at(0).y(), goal);
        QCOMPARE(view->goalText()->text(), QLocale().toString(goal, 'f', 1));
        QVERIFY(view->valueAxis()->min() <= goal && goal <= view->valueAxis()->max());
        // The projection leaves the trend's last point and ends on the goal line, which the
        // axis reaches when it is near.
        QCOMPARE(view->projectionSeries()->count(), projected ? 2 : 0);
        if (projected) {
            const QPointF from = view->projectionSeries()->at(0);
            const QPointF to = view->projectionSeries()->at(1);
            QCOMPARE(from, smoothed->at(smoothed->count() - 1));
            QCOMPARE(qint64(to.x()), view->dateAxis()->max().toMSecsSinceEpoch());
            if (projected == 2)
                QCOMPARE(to.y(), goal);
            else
                QVERIFY(qAbs(to.y() - from.y()) < qAbs(goal - from.y()) && (to.y() - from.y()) * (goal - from.y()) > 0);
        } else {
            QCOMPARE(view->dateAxis()->max().date(), Today);
        }
        // The caption sits under the plot and its axis texts, inside the chart.
        const QRectF text = view->caption()->sceneBoundingRect();
        QVERIFY(text.top() > view->chart()->plotArea().bottom() + 10);
        QVERIFY(text.bottom() <= view->height());
    }

    void goalDialogStoresTheGoal()
    {
        TempProgramFolder folder;
        folder.write("users.dat", usersFile({Anna}));
        folder.write("dbunit.dat", losingAnna());
        Clock::setToday(Today);
        folder.stores().currentUser.setName(Anna);
        Stores& stores = folder.stores();
        TrendFrame frame(stores.users, stores.days, stores.currentUser, stores.goals);
        frame.reloadOnShow();

        RecordingDialogs dialogs;
        RecordingMessages messages;
        QStringList weights{"5", "70,5"};
        dialogs.answer = [&](QDialog* shown) {
            auto* dialog = qobject_cast<GoalDialog*>(shown);
            // The ideal weight is offered while the box is empty.
            [&] { QCOMPARE(dialog->weightEdit->placeholderText(), QStringLiteral("65.0 (ideal)")); }();
            dialog->weightEdit->setText(weights.takeFirst());
            dialog->dateEdit->setText("2025-09-01");
            dialog->remindEdit->setText("3");
            QTest::keyClick(dialog->remindEdit, Qt::Key_Return);
            return dialog->result();
        };
        // A weight no body has is refused and nothing is stored.
        frame.goalButton()->click();
        QCOMPARE(messages.texts(), QStringList{"Enter a goal weight from 10 to 300 kg, or none for the ideal weight."});
        QVERIFY(folder.read("goals.ini").isEmpty());

        frame.goalButton()->click();
        const PersonGoal goal = stores.goals.goalOf(Anna);
        QCOMPARE(goal.weight, 70.5);
        QCOMPARE(goal.date, QDate(2025, 9, 1));
        QCOMPARE(goal.set, Today);
        QCOMPARE(goal.remindAfterDays, 3);
        QCOMPARE(frame.chartView()->goalSeries()->at(0).y(), 70.5);

        // Escape leaves the goal as it was.
        dialogs.answer = [&](QDialog* shown) {
            auto* dialog = qobject_cast<GoalDialog*>(shown);
            dialog->weightEdit->setText("99");
            QTest::keyClick(dialog->weightEdit, Qt::Key_Escape);
            return dialog->result();
        };
        frame.goalButton()->click();
        QCOMPARE(stores.goals.goalOf(Anna).weight, 70.5);
        QCOMPARE(dialogs.shown.size(), 3);
    }

    void goalDialogLayout()
    {
        GoalDialog dialog("Anna Smith", {}, 65, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QList<QWidget*> controls = LayoutCheck::controls(&dialog);
        const QStringList faults = LayoutCheck::cutOff(controls) + LayoutCheck::overlaps(controls, &dialog)
                                 + LayoutCheck::tabFollowsReading(controls, &dialog);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void autostartFromTheGoalDialog()
    {
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        TempProgramFolder folder;
        folder.write("users.dat", usersFile({Anna}));
        folder.stores().currentUser.setName(Anna);
        Stores& stores = folder.stores();
        TrendFrame frame(stores.users, stores.days, stores.currentUser, stores.goals);
        frame.reloadOnShow();
        RecordingDialogs dialogs;
        bool wasChecked = true;
        dialogs.answer = [&](QDialog* shown) {
            auto* dialog = qobject_cast<GoalDialog*>(shown);
            wasChecked = dialog->autostartBox->isChecked();
            dialog->autostartBox->setChecked(!wasChecked);
            dialog->okButton->click();
            return dialog->result();
        };
        frame.goalButton()->click();
        QVERIFY(!wasChecked);
        QVERIFY(QFile::exists(config.path() + "/autostart/zelvora.desktop"));
        frame.goalButton()->click();
        QVERIFY(wasChecked);
        QVERIFY(!QFile::exists(config.path() + "/autostart/zelvora.desktop"));
        qunsetenv("XDG_CONFIG_HOME");
    }

    void everyPointHasItsTooltip()
    {
        ShownTrend shown(dayRecord(Anna, Today.addDays(-20), 80, 65) + dayRecord(Anna, Today.addDays(-10), 76, 65));
        QVERIFY(shown.exposed);
        TrendFrame& frame = *shown.frame;
        TrendChartView* view = frame.chartView();
        QLineSeries* weight = view->weightSeries();
        // The weight's own point, not the white average drawn over it.
        const QPoint at = view->mapFromScene(view->chart()->mapToScene(view->chart()->mapToPosition(weight->at(1), weight)));
        QCOMPARE(view->pointTextAt(at + QPoint(2, 1)).section('\n', 0, 0), QStringLiteral("Weight: 76.0 Kg"));
        QVERIFY(view->pointTextAt(at + QPoint(0, 40)).isEmpty());
        QTest::mouseMove(view->viewport(), at);
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY(QToolTip::text().startsWith(QStringLiteral("Weight: 76.0 Kg")));
    }

    void absurdWeightStaysOffTheAxis()
    {
        TempProgramFolder folder;
        folder.write("users.dat", usersFile({Anna}));
        folder.write("dbunit.dat", dayRecord(Anna, Today.addDays(-2), 80, 65) + dayRecord(Anna, Today.addDays(-1), 1e308, 65) +
                                       dayRecord(Anna, Today, qInf(), 65));
        Clock::setToday(Today);
        folder.stores().currentUser.setName(Anna);
        Stores& stores = folder.stores();
        TrendFrame frame(stores.users, stores.days, stores.currentUser, stores.goals);
        frame.reloadOnShow();
        const QValueAxis* axis = frame.chartView()->valueAxis();
        QVERIFY(axis->min() >= 60 && axis->min() <= 65);
        QVERIFY(axis->max() >= 80 && axis->max() <= 90);
        // The smoothed trend passes the damaged day by.
        QCOMPARE(frame.trend().smoothed.size(), 1);
    }
};

QTEST_MAIN(tst_trend_frame)
#include "tst_trend_frame.moc"
