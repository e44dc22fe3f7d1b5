// The statistics clicks on a household's records, each handled and painted as the program does
// it (the frame among the window's pages, the event loop run until all is painted), against a
// warm read of the same dbunit.dat: the trend's period chosen, the trend shown again, the date box's tree dropped down,
// the graphics and the household frames shown again. The person measured is the one with the
// most records.
//   bench_trend [--household=100k|1m] [--data=DIR]   DIR: users.dat and dbunit.dat to use instead
//                                                    (such as household-data writes)
//   bench_trend --repeat=NAME:N [--data=DIR]        the click NAME (TrendEverything...) N times,
//                                                    nothing else: for callgrind (only the timed
//                                                    parts with --collect-atstart=no) and perf
//   bench_trend --shots=DIR [--data=DIR]            pictures of the charts after a row of clicks
//                                                    (years, months, days, the trend's periods)
//                                                    in DIR, to compare two builds pixel by pixel
#include "BenchData.h"
#include "RatioReporter.h"
#include "statistics/HouseholdFrame.h"
#include "statistics/StatisticsFrame.h"
#include "statistics/TreeComboBox.h"
#include "statistics/TrendFrame.h"
#include "store/Stores.h"
#include "store/UserNameMatcher.h"
#include "ui/WorkAhead.h"

#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QEventLoop>
#include <QStackedWidget>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

namespace {

BenchData::Folder* g_house = nullptr;
QString g_person;

// A loop as benchmark::State runs it, without the timing: a click run a given number of times.
class Repeat {
public:
    explicit Repeat(int times)
        : m_times(times)
    {
    }
    struct Round {
        int n;
        bool operator!=(const Round& other) const { return n != other.n; }
        Round& operator++()
        {
            ++n;
            return *this;
        }
        int operator*() const { return n; }
    };
    // Under callgrind --collect-atstart=no only the timed parts are counted.
    Round begin() const
    {
        CALLGRIND_TOGGLE_COLLECT;
        return {0};
    }
    Round end() const { return {m_times}; }
    void PauseTiming() { CALLGRIND_TOGGLE_COLLECT; }
    void ResumeTiming() { CALLGRIND_TOGGLE_COLLECT; }

private:
    int m_times;
};

void BM_WarmRead(benchmark::State& state)
{
    const QByteArray file = QFile::encodeName(g_house->file(QStringLiteral("dbunit.dat")));
    std::vector<char> buffer;
    BenchData::plainReadInto(file, buffer);
    for ([[maybe_unused]] auto _ : state)
        BenchData::plainReadInto(file, buffer);
}

// What a click costs once its handler ran: the events it posted (the chart's layout) and the
// painting of what changed, as the window's backing store does it.
void paintChanges()
{
    QCoreApplication::processEvents();
    // What the first round of events left for later (a layout, its repainting) is the click's too.
    QCoreApplication::processEvents();
}

// The program waiting between clicks, long enough for the work it does ahead then.
void waitBetweenClicks()
{
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
}

// A frame among the pages of a window as the main window holds them: a navigation shows it in
// place of another page, reloads it, and it is painted whole.
template <typename Frame>
class Page {
public:
    template <typename... Stores>
    explicit Page(Stores&... stores)
        : m_frame(new Frame(stores...))
    {
        m_pages.addWidget(&m_other);
        m_pages.addWidget(m_frame);
        m_pages.setCurrentWidget(m_frame);
        m_pages.show();
        m_frame->reloadOnShow();
        paintChanges();
        waitBetweenClicks();
    }
    Frame& operator*() { return *m_frame; }
    Frame* operator->() { return m_frame; }

    // The navigation click; leaving is not timed.
    template <typename Loop>
    void navigate(Loop& state)
    {
        for ([[maybe_unused]] auto _ : state) {
            m_pages.setCurrentWidget(m_frame);
            m_frame->reloadOnShow();
            paintChanges();
            state.PauseTiming();
            m_pages.setCurrentWidget(&m_other);
            paintChanges();
            state.ResumeTiming();
        }
    }

private:
    QStackedWidget m_pages;
    QWidget m_other;
    Frame* m_frame;
};

Stores& stores()
{
    Stores& stores = g_house->stores();
    stores.currentUser.setName(g_person);
    return stores;
}

// The period box's choice, from `from` to `to`; the way back is not timed.
template <typename Loop>
void choosePeriod(Loop& state, int from, int to)
{
    Stores& s = stores();
    Page<TrendFrame> trend(s.users, s.days, s.currentUser, s.goals);
    trend->periodBox()->setCurrentIndex(from);
    paintChanges();
    for ([[maybe_unused]] auto _ : state) {
        trend->periodBox()->setCurrentIndex(to);
        paintChanges();
        state.PauseTiming();
        trend->periodBox()->setCurrentIndex(from);
        paintChanges();
        state.ResumeTiming();
    }
}

template <typename Loop>
void TrendEverything(Loop& state)
{
    choosePeriod(state, 2, 3);
}

template <typename Loop>
void TrendLastYear(Loop& state)
{
    choosePeriod(state, 3, 2);
}

// The trend frame shown again: the records read afresh, the trend remade and painted.
template <typename Loop>
void TrendAgain(Loop& state)
{
    Stores& s = stores();
    Page<TrendFrame> trend(s.users, s.days, s.currentUser, s.goals);
    trend.navigate(state);
}

// The date box pressed: its tree dropped down, expanded, and painted.
template <typename Loop>
void DateBoxDropDown(Loop& state)
{
    Stores& s = stores();
    Page<StatisticsFrame> graphics(s.users, s.days, s.currentUser);
    TreeComboBox* box = graphics->dateBox();
    for ([[maybe_unused]] auto _ : state) {
        box->showPopup();
        paintChanges();
        state.PauseTiming();
        box->hidePopup();
        paintChanges();
        state.ResumeTiming();
    }
}

// The date box's first press in a graphics frame just made and shown, the user just chosen.
template <typename Loop>
void DateBoxFirstDropDown(Loop& state)
{
    Stores& s = stores();
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        auto graphics = std::make_unique<Page<StatisticsFrame>>(s.users, s.days, s.currentUser);
        (*graphics)->userBox()->setCurrentText(g_person);
        paintChanges();
        waitBetweenClicks();
        state.ResumeTiming();
        (*graphics)->dateBox()->showPopup();
        paintChanges();
        state.PauseTiming();
        graphics.reset();
        state.ResumeTiming();
    }
}

// The graphics frame shown again with a year's chart: the date tree filled anew and the chart
// painted.
template <typename Loop>
void GraphicsAgain(Loop& state)
{
    Stores& s = stores();
    Page<StatisticsFrame> graphics(s.users, s.days, s.currentUser);
    graphics->dateBox()->selectPath({graphics->dateBox()->nodes()->index(0, 0).data().toString()});
    paintChanges();
    graphics.navigate(state);
}

// A month picked in the date tree after its year, as a person goes down the tree: the year's
// four bars give way to a bar chart of each of the month's records. The first month of the
// first year, the row the tree shows under it.
template <typename Loop>
void GraphicsMonth(Loop& state)
{
    Stores& s = stores();
    Page<StatisticsFrame> graphics(s.users, s.days, s.currentUser);
    const QAbstractItemModel* tree = graphics->dateBox()->nodes();
    const QModelIndex year = tree->index(0, 0);
    const QStringList yearPath{year.data().toString()};
    const QStringList monthPath{yearPath.first(), tree->index(0, 0, year).data().toString()};
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        graphics->dateBox()->selectPath(yearPath);
        paintChanges();
        state.ResumeTiming();
        graphics->dateBox()->selectPath(monthPath);
        paintChanges();
    }
}

// The trend frame's first showing, as the main window makes it: the frame made and painted
// once while hidden, its trend made ahead while the program waits, then the navigation.
template <typename Loop>
void TrendFirst(Loop& state)
{
    Stores& s = stores();
    std::unique_ptr<QStackedWidget> pages;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        pages = std::make_unique<QStackedWidget>();
        pages->addWidget(new QWidget);
        auto* frame = new TrendFrame(s.users, s.days, s.currentUser, s.goals);
        pages->addWidget(frame);
        pages->show();
        paintChanges();
        paintAhead(frame);
        // As leaving another page asks it.
        frame->prepareTrendLater();
        waitBetweenClicks();
        state.ResumeTiming();
        pages->setCurrentWidget(frame);
        frame->reloadOnShow();
        paintChanges();
        state.PauseTiming();
        pages.reset();
        state.ResumeTiming();
    }
}

template <typename Loop>
void HouseholdAgain(Loop& state)
{
    Stores& s = stores();
    Page<HouseholdFrame> household(s.users, s.days, s.goals);
    household.navigate(state);
}

BENCHMARK(BM_WarmRead)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);

#define CLICK(name)                                                                                        \
    void BM_##name(benchmark::State& state) { name(state); }                                               \
    BENCHMARK(BM_##name)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);

CLICK(TrendEverything)
CLICK(TrendLastYear)
CLICK(TrendAgain)
CLICK(DateBoxDropDown)
// Each round waits for the frame's work ahead: a few rounds.
void BM_DateBoxFirstDropDown(benchmark::State& state) { DateBoxFirstDropDown(state); }
BENCHMARK(BM_DateBoxFirstDropDown)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
CLICK(GraphicsAgain)
CLICK(HouseholdAgain)
CLICK(GraphicsMonth)
// Each round waits for the frame's work ahead: a few rounds.
void BM_TrendFirst(benchmark::State& state) { TrendFirst(state); }
BENCHMARK(BM_TrendFirst)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

// Pictures of the charts after a row of clicks, to compare two builds pixel by pixel.
void shots(const QString& dir)
{
    Stores& s = stores();
    int n = 0;
    // The chart alone: the boxes under it blink their cursor.
    auto save = [&](QWidget* w, const QString& what) {
        paintChanges();
        w->grab(QRect(0, 0, w->width(), 250)).save(QStringLiteral("%1/%2-%3.png").arg(dir).arg(++n, 3, 10, QLatin1Char('0')).arg(what));
    };
    {
        Page<StatisticsFrame> graphics(s.users, s.days, s.currentUser);
        const QAbstractItemModel* tree = graphics->dateBox()->nodes();
        for (int y = 0; y < tree->rowCount(); y += std::max(1, tree->rowCount() / 8)) {
            const QModelIndex year = tree->index(y, 0);
            graphics->dateBox()->selectPath({year.data().toString()});
            save(&*graphics, QStringLiteral("year"));
            for (int m = 0; m < tree->rowCount(year); m += 3) {
                const QModelIndex month = tree->index(m, 0, year);
                graphics->dateBox()->selectPath({year.data().toString(), month.data().toString()});
                save(&*graphics, QStringLiteral("month"));
                const QModelIndex day = tree->index(0, 0, month);
                graphics->dateBox()->selectPath({year.data().toString(), month.data().toString(), day.data().toString()});
                save(&*graphics, QStringLiteral("day"));
            }
        }
    }
    Page<TrendFrame> trend(s.users, s.days, s.currentUser, s.goals);
    for (int p : {0, 1, 2, 3, 1}) {
        trend->periodBox()->setCurrentIndex(p);
        save(&*trend, QStringLiteral("trend"));
    }
}

const std::map<QString, void (*)(Repeat&)> Clicks = {
    {QStringLiteral("TrendEverything"), TrendEverything<Repeat>}, {QStringLiteral("TrendLastYear"), TrendLastYear<Repeat>},
    {QStringLiteral("TrendAgain"), TrendAgain<Repeat>},           {QStringLiteral("DateBoxDropDown"), DateBoxDropDown<Repeat>},
    {QStringLiteral("DateBoxFirstDropDown"), DateBoxFirstDropDown<Repeat>},
    {QStringLiteral("GraphicsAgain"), GraphicsAgain<Repeat>},     {QStringLiteral("HouseholdAgain"), HouseholdAgain<Repeat>},
    {QStringLiteral("GraphicsMonth"), GraphicsMonth<Repeat>},     {QStringLiteral("TrendFirst"), TrendFirst<Repeat>},
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool large = false;
    QString data;
    QString repeat;
    QString shotsDir;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--shots=", 8) == 0) {
            shotsDir = QString::fromLocal8Bit(argv[i] + 8);
            continue;
        }
        const bool household = std::strncmp(argv[i], "--household=", 12) == 0;
        const bool folder = std::strncmp(argv[i], "--data=", 7) == 0;
        const bool repeating = std::strncmp(argv[i], "--repeat=", 9) == 0;
        if (!household && !folder && !repeating)
            continue;
        if (repeating)
            repeat = QString::fromLocal8Bit(argv[i] + 9);
        else if (household)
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

    if (!shotsDir.isEmpty()) {
        shots(shotsDir);
        return 0;
    }
    if (!repeat.isEmpty()) {
        const auto click = Clicks.find(repeat.section(QLatin1Char(':'), 0, 0));
        if (click == Clicks.end()) {
            std::fprintf(stderr, "no such click: %s\n", qPrintable(repeat));
            return 2;
        }
        Repeat times(repeat.section(QLatin1Char(':'), 1).toInt());
        click->second(times);
        return 0;
    }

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
    reporter.printRatio("date box dropped down first", "BM_DateBoxFirstDropDown", "BM_WarmRead");
    reporter.printRatio("graphics again", "BM_GraphicsAgain", "BM_WarmRead");
    reporter.printRatio("household again", "BM_HouseholdAgain", "BM_WarmRead");
    reporter.printRatio("graphics: a month", "BM_GraphicsMonth", "BM_WarmRead");
    reporter.printRatio("trend shown first", "BM_TrendFirst", "BM_WarmRead");
    return 0;
}
