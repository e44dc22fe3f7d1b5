// The records view against the load it starts with: from choosing a user with 100,000 records in
// a 1,000,000-record file to the first rows painted, measured beside LoadDayRecords in one run.
// Prints the ratios at the end.
#include "BenchData.h"
#include "RatioReporter.h"

#include "measurements/DayRecordsModel.h"
#include "measurements/RecordsFrame.h"
#include "store/RecordFile.h"
#include "store/Stores.h"
#include "store/UserNameMatcher.h"
#include "ui/Messages.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QSignalBlocker>
#include <QTableView>

#include <cstdio>
#include <functional>
#include <memory>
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

QString dayFile()
{
    return g_folder->file(QStringLiteral("dbunit.dat"));
}

// A changed file read by a store of its own, into fresh memory.
void Load(benchmark::State& state)
{
    std::unique_ptr<DayRecordStore> days;
    for (auto _ : state) {
        state.PauseTiming();
        days.reset(); // the last round's release is not the load's cost
        BenchData::markChanged(dayFile());
        days = std::make_unique<DayRecordStore>(dayFile(), stores().users);
        state.ResumeTiming();
        days->refresh();
        benchmark::DoNotOptimize(days->count());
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
    stores().days.refresh();
    const UserNameMatcher users[] = {UserNameMatcher(BenchData::userName(3)), UserNameMatcher(BenchData::userName(4))};
    int n = 0;
    for (auto _ : state)
        g_view->records()->setRecords(stores().days.records(users[n++ % 2]));
}

// "Clear All Records" for a user with 100,000 records, then the rows painted: state.range(0) 0
// times the click alone (the file is written on a worker thread meanwhile), 1 the click and the
// writing to its end. Each round starts from the original file, put back outside the timing.
void ClearRecords(benchmark::State& state)
{
    const bool toTheEnd = state.range(0) != 0;
    TDayData original;
    RecordFile::load(dayFile(), original);
    for (auto _ : state) {
        state.PauseTiming();
        stores().days.finishClearing();
        QApplication::processEvents(); // the frame's own taking up of the last round's clear
        RecordFile::save(dayFile(), original);
        stores().days.refresh();
        chooseUser(3);
        paintNow();
        state.ResumeTiming();
        g_view->clearAllRecords();
        paintNow();
        if (toTheEnd)
            stores().days.finishClearing();
    }
    stores().days.finishClearing();
    QApplication::processEvents();
    RecordFile::save(dayFile(), original);
    stores().days.refresh();
}

// The whole rewrite a clear makes: the records that keep their name, through a temporary
// file, synced and renamed into place.
void Save(benchmark::State& state)
{
    TDayData records;
    RecordFile::load(dayFile(), records);
    const QString file = g_folder->file(QStringLiteral("saved.dat"));
    const std::function<bool(const TDayRecord&)> named = [](const TDayRecord& r) { return r.UserName.length != 0; };
    for (auto _ : state)
        RecordFile::save<TDayRecord>(file, records, named);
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
    benchmark::RegisterBenchmark("ClearRecords", ClearRecords)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(4);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    Messages::setBackend(nullptr);

    auto ratio = [&](const char* a, const char* b) { return reporter.ratio(a, b); };
    std::printf("\nRatios (bar in brackets):\n");
    std::printf("  choose user to first paint / LoadDayRecords  %.2f  [<= 2.0]\n",
                ratio("ChooseUserToFirstPaint", "LoadDayRecords"));
    std::printf("    of which the setting write / load           %.4f\n", ratio("WriteCurrentUser", "LoadDayRecords"));
    std::printf("    of which listing 100,000 rows / load        %.3f\n",
                ratio("ListUserRecordsIntoView", "LoadDayRecords"));
    std::printf("  scroll 100,000 rows end to end / LoadDayRecords  %.4f\n", ratio("ScrollToEnd", "LoadDayRecords"));
    std::printf("  clear 100,000 records, the click / SaveDayRecords        %.3f\n", ratio("ClearRecords/0", "SaveDayRecords"));
    std::printf("  clear 100,000 records, click + writing / SaveDayRecords  %.2f\n", ratio("ClearRecords/1", "SaveDayRecords"));
    return 0;
}
