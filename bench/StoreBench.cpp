// The store against the plain file operations it wraps, measured side by side in one run;
// prints the ratios at the end.
#include "BenchData.h"
#include "RatioReporter.h"

#include "store/ReportListSink.h"
#include "store/Stores.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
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

// Keeps the rows as a table model would: the numbers of each row, formatted when shown.
class ModelLikeSink : public ReportListSink {
public:
    void clearRows() override { rows.clear(); }
    void reserveRows(qsizetype count) override { rows.reserve(std::size_t(count)); }
    void appendRow(const ReportRow& row) override { rows.push_back(row); }
    std::vector<ReportRow> rows;
};

void PlainRead(benchmark::State& state)
{
    const QByteArray file = path("dbunit.dat");
    for (auto _ : state) {
        BenchData::plainRead(file);
    }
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

void List(benchmark::State& state)
{
    stores().days.load();
    const QString name = BenchData::userName(3);
    std::size_t rows = 0;
    for (auto _ : state) {
        ModelLikeSink sink;
        stores().days.listUser(name, sink);
        rows = sink.rows.size();
        benchmark::DoNotOptimize(sink.rows.data());
    }
    state.counters["rows"] = double(rows);
}

// Each round writes a new file, as a save through a temporary file does: truncating the same
// file would make each round wait for the write-back of the one before.
void PlainWrite(benchmark::State& state)
{
    const char* bytes = reinterpret_cast<const char*>(stores().days.records().data());
    const std::size_t size = stores().days.records().size() * sizeof(TDayRecord);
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

void Save(benchmark::State& state)
{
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
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    std::printf("Generating %zu day records for %d users...\n", BenchData::kDayRecords, BenchData::kUsers);
    BenchData::Folder folder;
    g_folder = &folder;
    const double fileBytes = double(QFile(folder.file(QStringLiteral("dbunit.dat"))).size());

    // Resident memory of the loaded array against the file's size.
    TDayData().swap(folder.stores().days.records());
    BenchData::markChanged(folder.file(QStringLiteral("dbunit.dat")));
    const std::size_t before = BenchData::residentBytes();
    folder.stores().days.load();
    const std::size_t after = BenchData::residentBytes();
    const double memoryRatio = double(after - before) / fileBytes;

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
    std::printf("  %-40s %7.3f           <= 1.1\n", "resident DayData / file size", memoryRatio);
    return 0;
}
