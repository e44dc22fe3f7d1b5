// The statistics frame on a large records file: the date tree and a year's chart against a
// changed load of the same file (a store of its own reading it into fresh memory), which is
// what the frame would pay if it read the file for each action. Then a household's records
// (BenchData::household): its busiest person's busiest month and day picked and painted, as a
// click does, against a warm read of its dbunit.dat.
//   bench_statistics [--household=100k|1m]   prints each time and the ratios; the household a
//                                            family's (100k, the default) or a shared computer's
#include "BenchData.h"
#include "RatioReporter.h"
#include "statistics/DateTree.h"
#include "statistics/MonthNames.h"
#include "statistics/StatisticsFrame.h"
#include "statistics/TreeComboBox.h"
#include "statistics/WeightCharts.h"
#include "store/Records.h"
#include "store/Stores.h"
#include "store/UserNameMatcher.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Each of the ten users of the shared bench data has 100,000 of its 1,000,000 records, a third
// of them stored in upper case.
const QString Measured = BenchData::userName(4);

BenchData::Folder* g_folder = nullptr;
Stores* g_stores = nullptr;
BenchData::Folder* g_house = nullptr;
BenchData::Household* g_household = nullptr;

void BM_LoadDayRecords(benchmark::State& state)
{
    const QString file = g_folder->file(QStringLiteral("dbunit.dat"));
    std::unique_ptr<DayRecordStore> days;
    for (auto _ : state) {
        state.PauseTiming();
        days.reset(); // the last round's release is not the load's cost
        BenchData::markChanged(file);
        days = std::make_unique<DayRecordStore>(file, g_stores->users);
        state.ResumeTiming();
        days->refresh();
        benchmark::DoNotOptimize(days->count());
    }
}

void BM_DateTreeBuild(benchmark::State& state)
{
    g_stores->days.refresh();
    const UserNameMatcher user(Measured);
    for (auto _ : state) {
        DateTree tree = DateTree::fromDays(g_stores->days.days(user));
        benchmark::DoNotOptimize(tree.years.data());
    }
}

// The frame's fillDateTree: the tree and the date box's nodes.
void BM_FrameFillDateTree(benchmark::State& state)
{
    g_stores->currentUser.setName(Measured);
    g_stores->days.refresh();
    StatisticsFrame frame(g_stores->users, g_stores->days, g_stores->currentUser);
    frame.userBox()->setEditText(Measured);
    for (auto _ : state)
        frame.fillDateTree();
}

void BM_ChartYear(benchmark::State& state)
{
    g_stores->days.refresh();
    const UserNameMatcher user(Measured);
    const auto [first, end] = WeightCharts::yearDays(2016);
    ChartModel chart;
    for (auto _ : state)
        WeightCharts::chartYear(chart, g_stores->days.recordsInDays(user, first, end), Measured, 2016);
}

// Picking a year node as the user does: the handler asks the store for the year's records and
// charts them.
void BM_FramePickYear(benchmark::State& state)
{
    g_stores->currentUser.setName(Measured);
    StatisticsFrame frame(g_stores->users, g_stores->days, g_stores->currentUser);
    frame.reloadOnShow();
    frame.userBox()->setEditText(Measured);
    frame.fillDateTree();
    for (auto _ : state)
        frame.dateBox()->selectPath({QStringLiteral("2016")});
}

// The whole dbunit.dat read into memory already resident, the file in the page cache.
void BM_HouseholdWarmRead(benchmark::State& state)
{
    const QByteArray file = QFile::encodeName(g_house->file(QStringLiteral("dbunit.dat")));
    std::vector<char> buffer;
    BenchData::plainReadInto(file, buffer);
    for (auto _ : state)
        BenchData::plainReadInto(file, buffer);
}

// The month chart's model alone: the store's records of the month, charted.
void BM_HouseholdChartMonth(benchmark::State& state)
{
    Stores& stores = g_house->stores();
    const QString user = g_household->busiestUser;
    const QDate month = g_household->busiestMonth;
    const auto [first, end] = WeightCharts::monthDays(month.year(), month.month());
    ChartModel chart;
    for (auto _ : state)
        WeightCharts::chartMonth(chart, stores.days.recordsInDays(UserNameMatcher(user), first, end), user, month.year(),
                                 month.month());
}

// A pick in the date tree as a click makes it, handled and painted: the frame charts the node,
// lays the chart out and is painted whole.
void pickAndPaint(benchmark::State& state, const QStringList& path)
{
    Stores& stores = g_house->stores();
    stores.currentUser.setName(g_household->busiestUser);
    StatisticsFrame frame(stores.users, stores.days, stores.currentUser);
    // Not shown: render() below paints it, once a pick.
    frame.reloadOnShow();
    QImage image(frame.size(), QImage::Format_ARGB32_Premultiplied);
    if (!frame.dateBox()->selectPath(path)) {
        state.SkipWithError("no such date node");
        return;
    }
    QCoreApplication::processEvents();
    for (auto _ : state) {
        frame.dateBox()->selectPath(path);
        QCoreApplication::processEvents(); // the chart's layout, as the event loop runs it
        frame.render(&image);
    }
}

void BM_HouseholdPickMonth(benchmark::State& state)
{
    const QDate month = g_household->busiestMonth;
    pickAndPaint(state, {QString::number(month.year()), MonthNames[month.month() - 1]});
}

void BM_HouseholdPickDay(benchmark::State& state)
{
    const QDate day = g_household->busiestDay;
    pickAndPaint(state, {QString::number(day.year()), MonthNames[day.month() - 1], QString::number(day.day())});
}

BENCHMARK(BM_LoadDayRecords)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_DateTreeBuild)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_FrameFillDateTree)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_ChartYear)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_FramePickYear)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_HouseholdWarmRead)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_HouseholdChartMonth)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_HouseholdPickMonth)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_HouseholdPickDay)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool large = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--household=1m") == 0 || std::strcmp(argv[i], "--household=100k") == 0) {
            large = std::strcmp(argv[i], "--household=1m") == 0;
            std::copy(argv + i + 1, argv + argc + 1, argv + i);
            --argc;
            --i;
        }
    }
    std::printf("writing %zu records...\n", BenchData::kDayRecords);
    BenchData::Folder folder;
    g_folder = &folder;
    g_stores = &folder.stores();
    BenchData::Household household = large ? BenchData::household(20, 40, 3.65) : BenchData::household(6, 40, 1.25);
    std::printf("household: %zu records, %d people; busiest month %s of %s: %d records, busiest day %s: %d\n",
                household.days.size(), int(household.users.size()), qPrintable(household.busiestMonth.toString("yyyy-MM")),
                qPrintable(household.busiestUser), household.busiestMonthCount,
                qPrintable(household.busiestDay.toString(Qt::ISODate)), household.busiestDayCount);
    BenchData::Folder house(household.users, household.days);
    g_house = &house;
    g_household = &household;

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nRatios to LoadDayRecords of the same %zu-record file (limit 2.0), real and CPU time:\n",
                BenchData::kDayRecords);
    for (const std::string& name : reporter.names()) {
        if (name != "BM_LoadDayRecords" && name.rfind("BM_Household", 0) != 0)
            std::printf("  %-24s %7.3f  %7.3f\n", name.c_str(), reporter.ratio(name, "BM_LoadDayRecords"),
                        reporter.cpuRatio(name, "BM_LoadDayRecords"));
    }

    std::printf("\nThe household's %zu records (%.1f MiB), ratios to a warm read of its dbunit.dat:\n",
                household.days.size(), double(household.days.size() * sizeof(TDayRecord)) / 1048576.0);
    RatioReporter::printRatioHeading();
    reporter.printRatio("month chart's model", "BM_HouseholdChartMonth", "BM_HouseholdWarmRead");
    reporter.printRatio("pick a month, painted", "BM_HouseholdPickMonth", "BM_HouseholdWarmRead", "<= 0.25 or 16 ms");
    reporter.printRatio("pick a day, painted", "BM_HouseholdPickDay", "BM_HouseholdWarmRead", "<= 0.25 or 16 ms");
    std::printf("  pick a month: %.2f ms, a day: %.2f ms, the warm read: %.2f ms (wall)\n",
                reporter.real("BM_HouseholdPickMonth"), reporter.real("BM_HouseholdPickDay"),
                reporter.real("BM_HouseholdWarmRead"));
    return 0;
}
