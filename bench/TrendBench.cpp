// The statistics clicks on a household's records, each handled and painted as the program does
// it (the frame shown, the event loop run, then painted whole), against a warm read of the same
// dbunit.dat: the trend's period chosen, the trend shown again, the date box's tree dropped down,
// the graphics and the household frames shown again. The person measured is the one with the
// most records.
//   bench_trend [--household=100k|1m] [--data=DIR]   DIR: users.dat and dbunit.dat to use instead
//                                                    (such as household-data writes)
#include "BenchData.h"
#include "RatioReporter.h"
#include "statistics/HouseholdFrame.h"
#include "statistics/StatisticsFrame.h"
#include "statistics/TreeComboBox.h"
#include "statistics/TrendFrame.h"
#include "store/Stores.h"
#include "store/UserNameMatcher.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTreeView>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

BenchData::Folder* g_house = nullptr;
QString g_person;

void BM_WarmRead(benchmark::State& state)
{
    const QByteArray file = QFile::encodeName(g_house->file(QStringLiteral("dbunit.dat")));
    std::vector<char> buffer;
    BenchData::plainReadInto(file, buffer);
    for (auto _ : state)
        BenchData::plainReadInto(file, buffer);
}

// A frame shown in a window of its own, its first showing done.
template <typename Frame>
void show(Frame& frame)
{
    frame.show();
    frame.reloadOnShow();
    QCoreApplication::processEvents();
    frame.repaint();
}

// What a click costs once its handler ran: the events it posted (the chart's layout) and the
// frame's painting.
void paint(QWidget& frame)
{
    QCoreApplication::processEvents();
    frame.repaint();
}

TrendFrame* trendFrame()
{
    Stores& stores = g_house->stores();
    stores.currentUser.setName(g_person);
    auto* frame = new TrendFrame(stores.users, stores.days, stores.currentUser, stores.goals);
    show(*frame);
    return frame;
}

// The period box's choice, from `from` to `to`; the way back is not timed.
void choosePeriod(benchmark::State& state, int from, int to)
{
    std::unique_ptr<TrendFrame> frame(trendFrame());
    frame->periodBox()->setCurrentIndex(from);
    paint(*frame);
    for (auto _ : state) {
        frame->periodBox()->setCurrentIndex(to);
        paint(*frame);
        state.PauseTiming();
        frame->periodBox()->setCurrentIndex(from);
        paint(*frame);
        state.ResumeTiming();
    }
}

void BM_TrendEverything(benchmark::State& state)
{
    choosePeriod(state, 2, 3);
}

void BM_TrendLastYear(benchmark::State& state)
{
    choosePeriod(state, 3, 2);
}

// The trend frame shown again: the records read afresh, the trend remade and painted.
void BM_TrendAgain(benchmark::State& state)
{
    std::unique_ptr<TrendFrame> frame(trendFrame());
    for (auto _ : state) {
        frame->reloadOnShow();
        paint(*frame);
    }
}

std::unique_ptr<StatisticsFrame> statisticsFrame()
{
    Stores& stores = g_house->stores();
    stores.currentUser.setName(g_person);
    auto frame = std::make_unique<StatisticsFrame>(stores.users, stores.days, stores.currentUser);
    show(*frame);
    return frame;
}

// The date box pressed: its tree dropped down, expanded, and painted.
void BM_DateBoxDropDown(benchmark::State& state)
{
    std::unique_ptr<StatisticsFrame> frame = statisticsFrame();
    TreeComboBox* box = frame->dateBox();
    auto* tree = box->findChild<QTreeView*>();
    for (auto _ : state) {
        box->showPopup();
        QCoreApplication::processEvents();
        tree->window()->repaint();
        state.PauseTiming();
        box->hidePopup();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// The graphics frame shown again: the date tree filled anew and the chart painted.
void BM_GraphicsAgain(benchmark::State& state)
{
    std::unique_ptr<StatisticsFrame> frame = statisticsFrame();
    frame->dateBox()->selectPath({frame->dateBox()->nodes()->index(0, 0).data().toString()});
    paint(*frame);
    for (auto _ : state) {
        frame->reloadOnShow();
        paint(*frame);
    }
}

void BM_HouseholdAgain(benchmark::State& state)
{
    Stores& stores = g_house->stores();
    HouseholdFrame frame(stores.users, stores.days, stores.goals);
    show(frame);
    for (auto _ : state) {
        frame.reloadOnShow();
        paint(frame);
    }
}

BENCHMARK(BM_WarmRead)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_TrendEverything)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_TrendLastYear)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_TrendAgain)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_DateBoxDropDown)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_GraphicsAgain)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_HouseholdAgain)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool large = false;
    QString data;
    for (int i = 1; i < argc; ++i) {
        const bool household = std::strncmp(argv[i], "--household=", 12) == 0;
        const bool folder = std::strncmp(argv[i], "--data=", 7) == 0;
        if (!household && !folder)
            continue;
        if (household)
            large = std::strcmp(argv[i], "--household=1m") == 0;
        else
            data = QString::fromLocal8Bit(argv[i] + 7);
        std::copy(argv + i + 1, argv + argc + 1, argv + i);
        --argc;
        --i;
    }
    std::unique_ptr<BenchData::Folder> house;
    if (!data.isEmpty()) {
        house = std::make_unique<BenchData::Folder>(data);
    } else {
        const BenchData::Household household =
            large ? BenchData::household(20, 40, 3.65) : BenchData::household(6, 40, 1.25);
        house = std::make_unique<BenchData::Folder>(household.users, household.days);
    }
    g_house = house.get();
    Stores& stores = house->stores();
    std::size_t most = 0;
    for (int i = 0; i < stores.users.count(); ++i) {
        const std::size_t count = stores.days.countOf(stores.users.recordsMatcher(i));
        if (count >= most) {
            most = count;
            g_person = stores.users.displayNames().at(i);
        }
    }
    std::printf("%zu records; %s has the most, %zu\n", house->dayRecordCount(), qPrintable(g_person), most);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nEach click handled and painted, against a warm read of the %zu-record dbunit.dat:\n",
                house->dayRecordCount());
    RatioReporter::printRatioHeading();
    reporter.printRatio("trend: Everything", "BM_TrendEverything", "BM_WarmRead");
    reporter.printRatio("trend: Last year", "BM_TrendLastYear", "BM_WarmRead");
    reporter.printRatio("trend again", "BM_TrendAgain", "BM_WarmRead");
    reporter.printRatio("date box dropped down", "BM_DateBoxDropDown", "BM_WarmRead");
    reporter.printRatio("graphics again", "BM_GraphicsAgain", "BM_WarmRead");
    reporter.printRatio("household again", "BM_HouseholdAgain", "BM_WarmRead");
    return 0;
}
