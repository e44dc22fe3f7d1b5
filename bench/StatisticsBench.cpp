// The statistics frame on a large records file: the date tree and a year's chart against a
// changed load of the same file (a store of its own reading it into fresh memory), which is
// what the frame would pay if it read the file for each action.
//   bench_statistics            prints each time and the ratios to LoadDayRecords
#include "BenchData.h"
#include "RatioReporter.h"
#include "statistics/DateTree.h"
#include "statistics/StatisticsFrame.h"
#include "statistics/TreeComboBox.h"
#include "statistics/WeightCharts.h"
#include "store/Records.h"
#include "store/Stores.h"
#include "store/UserNameMatcher.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// Each of the ten users of the shared bench data has 100,000 of its 1,000,000 records, a third
// of them stored in upper case.
const QString Measured = BenchData::userName(4);

BenchData::Folder* g_folder = nullptr;
Stores* g_stores = nullptr;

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

BENCHMARK(BM_LoadDayRecords)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_DateTreeBuild)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_FrameFillDateTree)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_ChartYear)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_FramePickYear)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("writing %zu records...\n", BenchData::kDayRecords);
    BenchData::Folder folder;
    g_folder = &folder;
    g_stores = &folder.stores();

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nRatios to LoadDayRecords of the same %zu-record file (limit 2.0), real and CPU time:\n",
                BenchData::kDayRecords);
    for (const std::string& name : reporter.names()) {
        if (name != "BM_LoadDayRecords")
            std::printf("  %-24s %7.3f  %7.3f\n", name.c_str(), reporter.ratio(name, "BM_LoadDayRecords"),
                        reporter.cpuRatio(name, "BM_LoadDayRecords"));
    }
    return 0;
}
