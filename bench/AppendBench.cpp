// Storing one day record and answering a click from the index, against the plain file
// operations they stand for, measured side by side in one run on the shared 1,000,000-record
// file; prints the ratios at the end.
//
// `bench_append --ok-only [rounds]` times only "Ok" in turn with the plain append, on a file of
// 10,000 records made in a moment: the append's cost hardly depends on the file's size.
#include "BenchData.h"
#include "RatioReporter.h"

#include "store/DayRecordIndex.h"
#include "store/DayRecordStore.h"
#include "store/DayNumber.h"
#include "store/FileIdentity.h"
#include "store/RecordFile.h"
#include "store/Settings.h"
#include "store/UserNameMatcher.h"
#include "store/UserStore.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

QString g_file;
DayRecordStore* g_days = nullptr;
const UserNameMatcher g_user(BenchData::userName(4));

TDayRecord newRecord()
{
    TDayRecord r;
    std::memset(&r, 0, sizeof r);
    storeString(r.UserName, BenchData::userName(4));
    r.Weight = 70;
    r.RecordDate = DayNumber::fromDate(QDate(2026, 1, 1));
    return r;
}

// The file's records as it was written, for the index built apart from the store.
TDayData g_records;

void PlainRead(benchmark::State& state)
{
    const QByteArray file = QFile::encodeName(g_file);
    for (auto _ : state) {
        BenchData::plainRead(file);
    }
}

void PlainReadResident(benchmark::State& state)
{
    const QByteArray file = QFile::encodeName(g_file);
    std::vector<char> buffer;
    BenchData::plainReadInto(file, buffer);
    for (auto _ : state) {
        BenchData::plainReadInto(file, buffer);
    }
}

// The least a durable store of one record can cost: its bytes at the end of the file and a sync.
void PlainAppendSync(benchmark::State& state)
{
    const QByteArray file = QFile::encodeName(g_file);
    const TDayRecord record = newRecord();
    for (auto _ : state) {
        const int fd = ::open(file.constData(), O_WRONLY | O_APPEND);
        if (::write(fd, &record, sizeof record) != sizeof record)
            state.SkipWithError("write failed");
        ::fdatasync(fd);
        ::close(fd);
    }
}

void RecordAppend(benchmark::State& state)
{
    g_days->refresh();
    FileIdentity identity = FileIdentity::ofPath(g_file);
    const TDayRecord record = newRecord();
    for (auto _ : state) {
        if (!RecordFile::append(g_file, record, identity))
            state.SkipWithError("fell back to a whole save");
    }
}

// "Ok": the check that finds the file unchanged, the record added to memory, the file, the
// user's profile and the index.
void StoreEntry(benchmark::State& state)
{
    g_days->refresh();
    const QString user = BenchData::userName(4);
    for (auto _ : state)
        g_days->add(user, 170, 70, 65, 20, 1050, 0, 1500000, DayNumber::fromDate(QDate(2026, 1, 1)));
}

// "Ok" whole, as the input frame makes it: the record stored, on the disk when it returns, and
// the texts new to the input histories written with it, their sync on its way.
Settings* g_settings = nullptr;
int g_newValue = 0;

QStringList g_heights, g_weights, g_calories;

void storeWithHistories(bool newWeight)
{
    const QStringList added = newWeight ? QStringList{QString::number(1000 + ++g_newValue)} : QStringList{};
    Settings::HistoryAddition history = g_settings->addInputHistory({}, added, {});
    g_days->add(BenchData::userName(4), 170, 70, 65, 20, 1050, 0, 1500, DayNumber::fromDate(QDate(2026, 1, 1)));
    history.commit();
}

void plainAppendSync()
{
    static const TDayRecord record = newRecord();
    const int fd = ::open(QFile::encodeName(g_file).constData(), O_WRONLY | O_APPEND);
    if (::write(fd, &record, sizeof record) != sizeof record)
        std::abort();
    ::fdatasync(fd);
    ::close(fd);
}

// The least a durable replace of zelvora.ini can cost, its bytes as they are now: a new file
// written and synced, renamed over the old one, and the folder synced.
void plainReplaceSync(const QByteArray& bytes)
{
    const QFileInfo ini(g_file);
    const QByteArray folder = QFile::encodeName(ini.absolutePath());
    const QByteArray target = folder + "/floor.ini";
    const QByteArray temporary = target + ".new";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (::write(fd, bytes.constData(), std::size_t(bytes.size())) != bytes.size())
        std::abort();
    ::fdatasync(fd);
    ::close(fd);
    ::rename(temporary.constData(), target.constData());
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dir);
    ::close(dir);
}

// The disk's sync time swings with whatever else the machine writes: each kind is timed in
// turn with the plain append within one round, and the ratios are of the medians over rounds.
void printInterleavedRatios(int rounds)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> plain, fresh, freshSynced, same, written, floor;
    auto timed = [](const auto& work) {
        const auto start = Clock::now();
        work();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    g_days->refresh();
    g_settings->writeInputHistory(g_heights, g_weights, g_calories);
    const QString iniPath = g_settings->path();
    for (int i = 0; i < rounds; ++i) {
        plain.push_back(timed(plainAppendSync));
        g_days->refresh(); // the plain append changed the file behind the store's back
        fresh.push_back(timed([] { storeWithHistories(true); }));
        g_settings->waitForWrites();
        // The same with the wait for the journal's sync, which the window doesn't make.
        freshSynced.push_back(timed([] {
            storeWithHistories(true);
            g_settings->waitForWrites();
        }));
        same.push_back(timed([] { storeWithHistories(false); }));
        // Later, while the program waits: the texts written into zelvora.ini, the journal emptied.
        written.push_back(timed([] {
            g_settings->flushInBackground();
            g_settings->waitForWrites();
        }));
        QFile ini(iniPath);
        ini.open(QIODevice::ReadOnly);
        const QByteArray bytes = ini.readAll();
        floor.push_back(timed([&] { plainReplaceSync(bytes); }));
        g_days->refresh();
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double base = median(plain);
    std::printf("\n  \"Ok\" timed in turn with a plain append + fdatasync, %d rounds (medians)\n", rounds);
    std::printf("  %-44s %7.3f ms\n", "plain append + fdatasync", base);
    std::printf("  %-44s %7.3f           <= 2\n", "record on the disk + new histories / plain", median(fresh) / base);
    std::printf("  %-44s %7.3f\n", "the same until the histories' sync / plain", median(freshSynced) / base);
    std::printf("  %-44s %7.3f           <= 2\n", "record + same histories / plain", median(same) / base);
    // Replacing zelvora.ini durably is a sync of a new file, a rename and a sync of the folder.
    std::printf("  %-44s %7.3f\n", "plain durable replace of zelvora.ini / plain", median(floor) / base);
    // Off the click: on the writer thread once the program waits.
    std::printf("  %-44s %7.3f\n", "histories into zelvora.ini (idle) / that", median(written) / median(floor));
}

// A weight not entered before: the histories change.
void EntryNewHistories(benchmark::State& state)
{
    g_days->refresh();
    for (auto _ : state) {
        storeWithHistories(true);
        state.PauseTiming();
        g_settings->flush();
        state.ResumeTiming();
    }
}

// The same figures again: the histories hold them already.
void EntrySameHistories(benchmark::State& state)
{
    g_days->refresh();
    for (auto _ : state)
        storeWithHistories(false);
}

void LoadUnchanged(benchmark::State& state)
{
    g_days->refresh();
    for (auto _ : state)
        g_days->refresh();
}

// Another program touched the file: read whole, into the memory already there, and indexed.
void LoadChanged(benchmark::State& state)
{
    g_days->refresh();
    for (auto _ : state) {
        state.PauseTiming();
        BenchData::markChanged(g_file);
        state.ResumeTiming();
        g_days->refresh();
    }
}

void IndexBuild(benchmark::State& state)
{
    DayRecordIndex built;
    for (auto _ : state)
        built.build(g_records);
}

// The records of one user, copied out of the store as the records view takes them.
void UserRows(benchmark::State& state)
{
    g_days->refresh();
    std::size_t rows = 0;
    for (auto _ : state) {
        const TDayData found = g_days->records(g_user);
        rows = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["rows"] = double(rows);
}

void UserDays(benchmark::State& state)
{
    g_days->refresh();
    for (auto _ : state)
        benchmark::DoNotOptimize(g_days->days(g_user));
}

void YearRecords(benchmark::State& state)
{
    g_days->refresh();
    const double first = double(DayNumber::fromCivil(2016, 1, 1));
    const double end = double(DayNumber::fromCivil(2017, 1, 1));
    for (auto _ : state)
        benchmark::DoNotOptimize(g_days->recordsInDays(g_user, first, end));
}

void MonthRecords(benchmark::State& state)
{
    g_days->refresh();
    const double first = double(DayNumber::fromCivil(2016, 5, 1));
    const double end = double(DayNumber::fromCivil(2016, 6, 1));
    for (auto _ : state)
        benchmark::DoNotOptimize(g_days->recordsInDays(g_user, first, end));
}

} // namespace

void makeHistories()
{
    for (int i = 0; i < 300; ++i)
        g_weights.append(QString::number(50 + i * 0.1, 'f', 1));
    for (int i = 0; i < 40; ++i)
        g_heights.append(QString::number(150 + i));
    for (int i = 0; i < 60; ++i)
        g_calories.append(QString::number(1500 + i * 25));
}

int okOnly(int rounds)
{
    BenchData::Folder folder(10'000);
    g_file = folder.file(QStringLiteral("dbunit.dat"));
    makeHistories();
    g_days = &folder.stores().days;
    g_settings = &folder.stores().settings;
    printInterleavedRatios(rounds);
    return 0;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "--ok-only") == 0)
        return okOnly(argc >= 3 ? std::max(1, std::atoi(argv[2])) : 401);
    benchmark::Initialize(&argc, argv);

    std::printf("Generating %zu day records for %d users...\n", BenchData::kDayRecords, BenchData::kUsers);
    BenchData::Folder folder;
    g_file = folder.file(QStringLiteral("dbunit.dat"));
    const double fileBytes = double(QFile(g_file).size());
    RecordFile::load(g_file, g_records);
    makeHistories();

    folder.forgetDayRecords(); // as the program starts: nothing read yet
    g_days = &folder.stores().days;
    g_settings = &folder.stores().settings;

    // Memory of the records and their index against the file: the peak of a first load and a
    // second load of the changed file into the same memory, both indexed as they are read.
    const std::size_t base = BenchData::residentBytes();
    BenchData::resetPeakResident();
    g_days->refresh();
    BenchData::markChanged(g_file);
    g_days->refresh();
    const double peakRatio = double(BenchData::peakResidentBytes() - base) / fileBytes;
    // The store's index is its own: one built the same way over the same records has its size.
    DayRecordIndex index;
    index.build(g_records);
    const double indexShare = double(index.memoryBytes()) / fileBytes;

    for (auto* b : {benchmark::RegisterBenchmark("PlainRead", PlainRead),
                    benchmark::RegisterBenchmark("PlainReadResident", PlainReadResident),
                    benchmark::RegisterBenchmark("PlainAppendSync", PlainAppendSync),
                    benchmark::RegisterBenchmark("RecordAppend", RecordAppend),
                    benchmark::RegisterBenchmark("StoreEntry", StoreEntry),
                    benchmark::RegisterBenchmark("EntryNewHistories", EntryNewHistories),
                    benchmark::RegisterBenchmark("EntrySameHistories", EntrySameHistories),
                    benchmark::RegisterBenchmark("LoadUnchanged", LoadUnchanged),
                    benchmark::RegisterBenchmark("LoadChanged", LoadChanged),
                    benchmark::RegisterBenchmark("IndexBuild", IndexBuild),
                    benchmark::RegisterBenchmark("UserRows", UserRows),
                    benchmark::RegisterBenchmark("UserDays", UserDays),
                    benchmark::RegisterBenchmark("YearRecords", YearRecords),
                    benchmark::RegisterBenchmark("MonthRecords", MonthRecords)})
        b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    RatioReporter::printRatioHeading();
    reporter.printRatio("store one entry / plain append + sync", "StoreEntry", "PlainAppendSync", "<= 2");
    reporter.printRatio("append / plain append + sync", "RecordAppend", "PlainAppendSync");
    reporter.printRatio("\"Ok\", new histories / append + sync", "EntryNewHistories", "PlainAppendSync", "<= 2");
    reporter.printRatio("\"Ok\", same histories / append + sync", "EntrySameHistories", "PlainAppendSync", "<= 2");
    reporter.printRatio("load of an unchanged file / plain read", "LoadUnchanged", "PlainRead", "<= 0.25");
    reporter.printRatio("load of a changed file + index / read", "LoadChanged", "PlainRead", "<= 1.3");
    reporter.printRatio("  the same / read into resident memory", "LoadChanged", "PlainReadResident");
    reporter.printRatio("read into resident memory / plain read", "PlainReadResident", "PlainRead");
    reporter.printRatio("index build / plain read", "IndexBuild", "PlainRead");
    reporter.printRatio("one user's rows / plain read", "UserRows", "PlainRead", "<= 0.25");
    reporter.printRatio("one user's days / plain read", "UserDays", "PlainRead", "<= 0.25");
    reporter.printRatio("a year's records / plain read", "YearRecords", "PlainRead", "<= 0.25");
    reporter.printRatio("a month's records / plain read", "MonthRecords", "PlainRead", "<= 0.25");
    std::printf("  %-40s %7.3f           <= 1.15\n", "peak resident, two loads + index / file", peakRatio);
    std::printf("  %-40s %7.3f\n", "index / file", indexShare);
    printInterleavedRatios(41);
    return 0;
}
