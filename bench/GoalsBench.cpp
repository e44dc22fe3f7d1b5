// The smoothed trend and the household frame on large files. The trend of a person with
// 100,000 of a 1,000,000-record dbunit.dat (the whole history, "Everything") against a warm
// plain read of that file, and the trend frame's click on "Everything" painted; then a shared
// computer's household (20 people, 40 years, about 1,000,000 records) shown in the household
// frame, painted, against a warm read of its dbunit.dat.
//   bench_goals    prints each time and the ratios
#include "BenchData.h"
#include "RatioReporter.h"
#include "statistics/HouseholdFrame.h"
#include "statistics/TrendChartView.h"
#include "statistics/TrendFrame.h"
#include "statistics/TrendLine.h"
#include "statistics/WeightTrend.h"
#include "store/Stores.h"
#include "store/UserNameMatcher.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>

#include <cstdio>

namespace {

const QString Measured = BenchData::userName(4);

BenchData::Folder* g_folder = nullptr;
BenchData::Folder* g_house = nullptr;

void warmRead(benchmark::State& state, BenchData::Folder* folder)
{
    const QByteArray file = QFile::encodeName(folder->file(QStringLiteral("dbunit.dat")));
    std::vector<char> buffer;
    BenchData::plainReadInto(file, buffer);
    for (auto _ : state)
        BenchData::plainReadInto(file, buffer);
}

void BM_WarmRead(benchmark::State& state)
{
    warmRead(state, g_folder);
}

// The smoothed trend of a person's whole history with its rate, and what it says about the goal,
// from the weights the frame holds.
void BM_TrendLine(benchmark::State& state)
{
    DayRecordStore& days = g_folder->stores().days;
    days.refresh();
    const UserNameMatcher matcher(Measured);
    const WeightTrend lines = WeightTrend::fromRecords(
        [&](const WeightTrend::RecordVisitor& visit) { days.forEachRecordOf(matcher, visit); }, days.countOf(matcher));
    for (auto _ : state) {
        const TrendLine::Smoothed trend = TrendLine::smooth(lines.weight);
        const TrendLine::Outlook outlook = TrendLine::outlook(trend, 70, -INFINITY);
        benchmark::DoNotOptimize(outlook.day);
    }
}

// Everything the trend frame computes when it reads a person: the lines, the 7-day mean and the
// smoothed trend with its rate, and what they say about the goal.
void BM_TrendEverything(benchmark::State& state)
{
    DayRecordStore& days = g_folder->stores().days;
    days.refresh();
    const UserNameMatcher matcher(Measured);
    for (auto _ : state) {
        const WeightTrend trend = WeightTrend::fromRecords(
            [&](const WeightTrend::RecordVisitor& visit) { days.forEachRecordOf(matcher, visit); }, days.countOf(matcher));
        const TrendLine::Outlook outlook = TrendLine::outlook({trend.smoothed, trend.ratePerWeek}, 70, -INFINITY);
        benchmark::DoNotOptimize(outlook.day);
    }
}

// "Everything" picked in the period box, as a click does, and the frame painted.
void BM_TrendClickEverything(benchmark::State& state)
{
    Stores& stores = g_folder->stores();
    stores.currentUser.setName(Measured);
    TrendFrame frame(stores.users, stores.days, stores.currentUser, stores.goals);
    frame.reloadOnShow();
    QImage image(frame.size(), QImage::Format_ARGB32_Premultiplied);
    const int everything = frame.periodBox()->findText(QStringLiteral("Everything"));
    for (auto _ : state) {
        state.PauseTiming();
        frame.periodBox()->setCurrentIndex(0);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        frame.periodBox()->setCurrentIndex(everything);
        QCoreApplication::processEvents();
        frame.render(&image);
    }
}

void BM_HouseholdWarmRead(benchmark::State& state)
{
    warmRead(state, g_house);
}

// The household frame shown: its rows made from the stores and painted.
void BM_HouseholdShow(benchmark::State& state)
{
    Stores& stores = g_house->stores();
    HouseholdFrame frame(stores.users, stores.days, stores.goals);
    QImage image(frame.size(), QImage::Format_ARGB32_Premultiplied);
    frame.reloadOnShow();
    for (auto _ : state) {
        frame.reloadOnShow();
        QCoreApplication::processEvents();
        frame.render(&image);
    }
}

BENCHMARK(BM_WarmRead)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_TrendLine)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_TrendEverything)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_TrendClickEverything)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_HouseholdWarmRead)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_HouseholdShow)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("writing %zu records...\n", BenchData::kDayRecords);
    BenchData::Folder folder;
    g_folder = &folder;
    const BenchData::Household household = BenchData::household(20, 40, 3.65);
    std::printf("household: %zu records, %d people\n", household.days.size(), int(household.users.size()));
    BenchData::Folder house(household.users, household.days);
    g_house = &house;

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nRatios to a warm read of the same dbunit.dat:\n");
    RatioReporter::printRatioHeading();
    reporter.printRatio("trend of 100,000 records", "BM_TrendLine", "BM_WarmRead", "<= 0.1");
    reporter.printRatio("the frame's whole reading", "BM_TrendEverything", "BM_WarmRead");
    reporter.printRatio("click on Everything, painted", "BM_TrendClickEverything", "BM_WarmRead", "16 ms");
    reporter.printRatio("household shown, painted", "BM_HouseholdShow", "BM_HouseholdWarmRead", "16 ms");
    std::printf("  click on Everything: %.2f ms, household shown: %.2f ms (wall)\n",
                reporter.real("BM_TrendClickEverything"), reporter.real("BM_HouseholdShow"));
    return 0;
}
