// The records view against the load it starts with: from choosing a user with 100,000 records in
// a 1,000,000-record file to the first rows painted, measured beside LoadDayRecords in one run.
// Prints the ratios at the end.
#include "BenchData.h"
#include "RatioReporter.h"

#include "measurements/DayRecordsModel.h"
#include "measurements/RecordsFrame.h"
#include "store/Stores.h"
#include "ui/Messages.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QSignalBlocker>
#include <QTreeView>

#include <cstdio>
#include <string>

namespace {

BenchData::Folder* g_folder = nullptr;
RecordsFrame* g_view = nullptr;

class AnswerYes : public MessageBackend {
public:
    void information(const QString&) override {}
    bool confirm(const QString&) override { return true; }
    void error(const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
};

Stores& stores()
{
    return g_folder->stores();
}

void paintNow()
{
    g_view->recordsView->viewport()->repaint();
}

void chooseUser(int n)
{
    // The user's choice in the box, then the handler the change runs.
    {
        const QSignalBlocker blocker(g_view->userBox);
        g_view->userBox->setEditText(BenchData::userName(n));
    }
    g_view->userChanged();
}

void Load(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TDayData().swap(stores().days.records()); // the replaced array's release is not the load's cost
        BenchData::markChanged(g_folder->file(QStringLiteral("dbunit.dat")));
        state.ResumeTiming();
        stores().days.load();
        benchmark::DoNotOptimize(stores().days.records().data());
    }
}

void ChooseUserToFirstPaint(benchmark::State& state)
{
    int n = 0;
    for (auto _ : state) {
        chooseUser(3 + (n++ % 2)); // a real change of user every time, the file unchanged
        paintNow();
    }
    state.counters["rows"] = double(g_view->records()->rowCount());
}

void ScrollToEnd(benchmark::State& state)
{
    chooseUser(3);
    paintNow();
    bool end = false;
    for (auto _ : state) {
        if ((end = !end))
            g_view->recordsView->scrollToBottom();
        else
            g_view->recordsView->scrollToTop();
        paintNow();
    }
}

// The parts of a choice besides the load, to see where its time goes.
void WriteSetting(benchmark::State& state)
{
    for (auto _ : state)
        stores().settings.writeCurrentUser(BenchData::userName(3));
}

void ListIntoView(benchmark::State& state)
{
    stores().days.load();
    int n = 0;
    for (auto _ : state) {
        const DayRecordsModel::Batch batch(*g_view->records());
        stores().days.listUser(BenchData::userName(3 + (n++ % 2)), *g_view->records());
    }
}

void ClearRecords(benchmark::State& state)
{
    // Clearing works on the records in memory and rewrites the file from them, so each round
    // starts again from a copy in memory; the file on disk need not be restored.
    chooseUser(3);
    const TDayData original = stores().days.records();
    for (auto _ : state) {
        state.PauseTiming();
        stores().days.records() = original;
        chooseUser(3);
        paintNow();
        state.ResumeTiming();
        g_view->clearAllRecords();
        paintNow();
    }
    stores().days.records() = original;
    stores().days.save();
}

void Save(benchmark::State& state)
{
    stores().days.load();
    // The same records through a store of another file.
    DayRecordStore saved(g_folder->file(QStringLiteral("saved.dat")), stores().users);
    saved.records().swap(stores().days.records());
    for (auto _ : state)
        saved.save();
    saved.records().swap(stores().days.records());
}


} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    std::printf("Generating %zu day records for %d users...\n", BenchData::kDayRecords, BenchData::kUsers);
    BenchData::Folder folder;
    g_folder = &folder;
    AnswerYes answers;
    Messages::setBackend(&answers);

    Stores& s = folder.stores();
    RecordsFrame view(s.users, s.days, s.settings, s.currentUser);
    g_view = &view;
    view.show();
    view.reloadOnShow();
    QApplication::processEvents();

    // Several iterations each, so one slow read on a busy machine does not decide the ratio.
    benchmark::RegisterBenchmark("LoadDayRecords", Load)->Unit(benchmark::kMillisecond)->MinTime(4.0);
    benchmark::RegisterBenchmark("ChooseUserToFirstPaint", ChooseUserToFirstPaint)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(4.0);
    benchmark::RegisterBenchmark("WriteCurrentUser", WriteSetting)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ListUserRecordsIntoView", ListIntoView)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ScrollToEnd", ScrollToEnd)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SaveDayRecords", Save)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ClearRecords", ClearRecords)->Unit(benchmark::kMillisecond);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    Messages::setBackend(nullptr);

    auto ratio = [&](const char* a, const char* b) { return reporter.ratio(a, b); };
    std::printf("\nRatios (bar in brackets):\n");
    std::printf("  choose user to first paint / LoadDayRecords  %.2f  [<= 2.0]\n",
                ratio("ChooseUserToFirstPaint", "LoadDayRecords"));
    std::printf("    of which the setting write / load           %.2f\n", ratio("WriteCurrentUser", "LoadDayRecords"));
    std::printf("    of which listing 100,000 rows / load        %.2f\n",
                ratio("ListUserRecordsIntoView", "LoadDayRecords"));
    std::printf("  scroll 100,000 rows end to end / LoadDayRecords  %.4f\n", ratio("ScrollToEnd", "LoadDayRecords"));
    std::printf("  clear 100,000 records / SaveDayRecords       %.2f\n", ratio("ClearRecords", "SaveDayRecords"));
    return 0;
}
