// The statistics frame on a large records file: the date tree and a year's chart against the
// load of the same file, which every one of the frame's actions does anyway.
//   bench_statistics            prints each time and the ratios to LoadDayRecords
#include "BenchData.h"
#include "RatioReporter.h"
#include "statistics/DateTree.h"
#include "statistics/StatisticsFrame.h"
#include "statistics/TreeComboBox.h"
#include "statistics/WeightCharts.h"
#include "store/Records.h"
#include "store/Stores.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Each of the ten users of the shared bench data has 100,000 of its 1,000,000 records, a third
// of them stored in upper case.
const QString Measured = BenchData::userName(4);

Stores* g_stores = nullptr;

void BM_LoadDayRecords(benchmark::State& state)
{
    for (auto _ : state) {
        g_stores->days.load();
        benchmark::DoNotOptimize(g_stores->days.records().data());
    }
}

void BM_DateTreeBuild(benchmark::State& state)
{
    g_stores->days.load();
    for (auto _ : state) {
        DateTree tree = DateTree::build(g_stores->days.records(), Measured);
        benchmark::DoNotOptimize(tree.years.data());
    }
}

// The frame's fillDateTree: the tree and the date box's nodes.
void BM_FrameFillDateTree(benchmark::State& state)
{
    g_stores->currentUser.setName(Measured);
    g_stores->days.load();
    StatisticsFrame frame(g_stores->users, g_stores->days, g_stores->currentUser);
    for (auto _ : state)
        frame.fillDateTree();
}

void BM_ChartYear(benchmark::State& state)
{
    g_stores->days.load();
    ChartModel chart;
    for (auto _ : state)
        WeightCharts::chartYear(chart, g_stores->days.records(), Measured, 2016);
}

// Picking a year node as the user does: the handler reloads the file and charts the year.
void BM_FramePickYear(benchmark::State& state)
{
    g_stores->currentUser.setName(Measured);
    StatisticsFrame frame(g_stores->users, g_stores->days, g_stores->currentUser);
    frame.reloadOnShow();
    frame.userBox()->setEditText(Measured);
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
    g_stores = &folder.stores();
    g_stores->users.records().clear(); // the user box is set by hand: no profile list needed

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nRatios to LoadDayRecords of the same %zu-record file (limit 2.0), real and CPU time:\n",
                BenchData::kDayRecords);
    for (const std::string& name : reporter.names()) {
        if (name != "BM_LoadDayRecords")
            std::printf("  %-24s %6.2f  %6.2f\n", name.c_str(), reporter.ratio(name, "BM_LoadDayRecords"),
                        reporter.cpuRatio(name, "BM_LoadDayRecords"));
    }
    return 0;
}
