// The statistics frame on a large records file: the date tree and a year's chart against the
// load of the same file, which every one of the frame's actions does anyway.
//   bench_statistics            prints each time and the ratios to LoadDayRecords
#include "BenchData.h"
#include "RatioReporter.h"
#include "statistics/DateTree.h"
#include "statistics/TGraphics.h"
#include "statistics/TreeComboBox.h"
#include "statistics/WeightCharts.h"
#include "store/ProgramFolder.h"
#include "store/Records.h"
#include "store/Settings.h"
#include "store/UsersManage.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Each of the ten users of the shared bench data has 100,000 of its 1,000,000 records, a third
// of them stored in upper case.
const QString Measured = BenchData::userName(4);

QString recordsFile()
{
    return ProgramFolder::file(QStringLiteral("dbunit.dat"));
}

void BM_LoadDayRecords(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TDayData().swap(DayData); // the replaced array's release is not the load's cost
        state.ResumeTiming();
        LoadDayRecords(recordsFile());
        benchmark::DoNotOptimize(DayData.data());
    }
}

void BM_DateTreeBuild(benchmark::State& state)
{
    LoadDayRecords(recordsFile());
    for (auto _ : state) {
        DateTree tree = DateTree::build(DayData, Measured);
        benchmark::DoNotOptimize(tree.years.data());
    }
}

// The frame's FillDateTree: the tree and the date box's nodes.
void BM_FrameFillDateTree(benchmark::State& state)
{
    CurrentUserName = Measured;
    LoadDayRecords(recordsFile());
    TGraphics frame;
    for (auto _ : state)
        frame.FillDateTree();
}

void BM_ChartYear(benchmark::State& state)
{
    LoadDayRecords(recordsFile());
    ChartModel chart;
    for (auto _ : state)
        WeightCharts::chartYear(chart, DayData, Measured, 2016);
}

// Picking a year node as the user does: the handler reloads the file and charts the year.
void BM_FramePickYear(benchmark::State& state)
{
    CurrentUserName = Measured;
    TGraphics frame;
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
    Users.clear(); // the user box is set by hand: no profile list needed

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
