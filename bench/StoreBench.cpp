// The store against the plain file operations it wraps, measured side by side in one run;
// prints the ratios at the end.
#include "BenchData.h"
#include "RatioReporter.h"

#include "store/RecordFile.h"
#include "store/Stores.h"
#include "store/UserNameMatcher.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <functional>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

BenchData::Folder* g_folder = nullptr;

Stores& stores()
{
    return g_folder->stores();
}

QByteArray path(const char* name)
{
    return QFile::encodeName(g_folder->file(QString::fromLatin1(name)));
}

// The records of every user, as the file holds them, for the writes.
TDayData g_records;

void PlainRead(benchmark::State& state)
{
    const QByteArray file = path("dbunit.dat");
    for (auto _ : state) {
        BenchData::plainRead(file);
    }
}

// A changed file read by a store of its own, into fresh memory as the plain read has it.
void Load(benchmark::State& state)
{
    const QString file = g_folder->file(QStringLiteral("dbunit.dat"));
    std::unique_ptr<DayRecordStore> days;
    for (auto _ : state) {
        state.PauseTiming();
        days.reset(); // the last round's release is not the load's cost
        BenchData::markChanged(file);
        days = std::make_unique<DayRecordStore>(file, stores().users);
        state.ResumeTiming();
        days->refresh();
        benchmark::DoNotOptimize(days->count());
    }
}

// One user's records, copied out of the store as the records view takes them.
void List(benchmark::State& state)
{
    stores().days.refresh();
    const UserNameMatcher user(BenchData::userName(3));
    std::size_t rows = 0;
    for (auto _ : state) {
        const TDayData found = stores().days.records(user);
        rows = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["rows"] = double(rows);
}

// Each round writes a new file, as a save through a temporary file does: truncating the same
// file would make each round wait for the write-back of the one before.
void PlainWrite(benchmark::State& state)
{
    const char* bytes = reinterpret_cast<const char*>(g_records.data());
    const std::size_t size = g_records.size() * sizeof(TDayRecord);
    int round = 0;
    QByteArray file;
    for (auto _ : state) {
        state.PauseTiming();
        if (!file.isEmpty())
            ::unlink(file.constData());
        file = path(("plain-" + std::to_string(round++) + ".dat").c_str());
        state.ResumeTiming();
        const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::write(fd, bytes + done, size - done);
            if (n <= 0)
                break;
            done += std::size_t(n);
        }
        if (state.range(0))
            ::fsync(fd);
        ::close(fd);
    }
    ::unlink(file.constData());
}

// The store's whole rewrite (a clear's writing): the records that keep their name, through a
// temporary file, synced, renamed into place.
void Save(benchmark::State& state)
{
    const QString file = g_folder->file(QStringLiteral("saved.dat"));
    const std::function<bool(const TDayRecord&)> named = [](const TDayRecord& r) { return r.UserName.length != 0; };
    for (auto _ : state)
        RecordFile::save<TDayRecord>(file, g_records, named);
}


} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    std::printf("Generating %zu day records for %d users...\n", BenchData::kDayRecords, BenchData::kUsers);
    BenchData::Folder folder;
    g_folder = &folder;
    const QString file = folder.file(QStringLiteral("dbunit.dat"));
    const double fileBytes = double(QFile(file).size());
    RecordFile::load(file, g_records);

    // Resident memory of a store that read the file, records and index, against the file's size.
    const std::size_t before = BenchData::residentBytes();
    double memoryRatio = 0;
    {
        DayRecordStore days(file, folder.stores().users);
        days.refresh();
        memoryRatio = double(BenchData::residentBytes() - before) / fileBytes;
    }

    // Repeated, and the medians compared, so one disturbed run on a shared machine doesn't decide.
    for (auto* b : {benchmark::RegisterBenchmark("PlainRead", PlainRead),
                    benchmark::RegisterBenchmark("LoadDayRecords", Load),
                    benchmark::RegisterBenchmark("ListUserRecords", List),
                    benchmark::RegisterBenchmark("PlainWrite", PlainWrite)->Arg(0)->Arg(1),
                    benchmark::RegisterBenchmark("SaveDayRecords", Save)})
        b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    RatioReporter::printRatioHeading();
    reporter.printRatio("LoadDayRecords / plain read", "LoadDayRecords", "PlainRead", "<= 1.3");
    reporter.printRatio("ListUserRecords (100,000 rows) / load", "ListUserRecords", "LoadDayRecords", "<= 1.0");
    reporter.printRatio("SaveDayRecords / plain write", "SaveDayRecords", "PlainWrite/0", "<= 1.5");
    reporter.printRatio("SaveDayRecords / plain write + fsync", "SaveDayRecords", "PlainWrite/1");
    std::printf("  %-40s %7.3f           <= 1.1\n", "resident store / file size", memoryRatio);
    return 0;
}
