// Storing one day record and answering a click from the index, against the plain file
// operations they stand for, measured side by side in one run on the shared 1,000,000-record
// file; prints the ratios at the end.
#include "BenchData.h"
#include "RatioReporter.h"

#include "store/DayRecordIndex.h"
#include "store/DayRecordStore.h"
#include "store/DelphiDate.h"
#include "store/FileIdentity.h"
#include "store/RecordFile.h"
#include "store/ReportListSink.h"
#include "store/UserNameMatcher.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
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
    r.RecordDate = DelphiDate::fromDate(QDate(2026, 1, 1));
    return r;
}

const TDayData& records()
{
    return g_days->records();
}

const DayRecordIndex& index()
{
    return g_days->index();
}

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
    g_days->load();
    FileIdentity identity = FileIdentity::ofPath(g_file);
    const TDayRecord record = newRecord();
    for (auto _ : state) {
        if (!RecordFile::append(g_file, record, identity))
            state.SkipWithError("fell back to a whole save");
    }
}

// "Ok": the load that finds the file unchanged, the record added to memory, the file, the
// user's profile and the index.
void StoreEntry(benchmark::State& state)
{
    g_days->load();
    const QString user = BenchData::userName(4);
    for (auto _ : state)
        g_days->add(user, 170, 70, 65, 20, 1050, 0, 1500000, DelphiDate::fromDate(QDate(2026, 1, 1)));
}

void LoadUnchanged(benchmark::State& state)
{
    g_days->load();
    for (auto _ : state)
        g_days->load();
}

// Another program touched the file: read whole, into the memory already there, and indexed.
void LoadChanged(benchmark::State& state)
{
    g_days->load();
    for (auto _ : state) {
        state.PauseTiming();
        BenchData::markChanged(g_file);
        state.ResumeTiming();
        g_days->load();
    }
}

void IndexBuild(benchmark::State& state)
{
    g_days->load();
    DayRecordIndex built;
    for (auto _ : state)
        built.build(records());
}

// The rows of the records view for one user, taken from the index.
void UserRows(benchmark::State& state)
{
    g_days->load();
    std::vector<ReportRow> rows;
    for (auto _ : state) {
        rows.clear();
        const auto positions = index().positions(g_user);
        rows.reserve(positions.size());
        for (const std::uint32_t p : positions) {
            const TDayRecord& r = records()[p];
            rows.push_back(ReportRow{r.RecordDate, r.Weight, r.IWeight, r.Calories, r.Height});
        }
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["rows"] = double(rows.size());
}

void UserDays(benchmark::State& state)
{
    g_days->load();
    for (auto _ : state)
        benchmark::DoNotOptimize(index().days(records(), g_user));
}

void YearRecords(benchmark::State& state)
{
    g_days->load();
    const double first = double(DelphiDate::fromCivil(2016, 1, 1));
    const double end = double(DelphiDate::fromCivil(2017, 1, 1));
    for (auto _ : state)
        benchmark::DoNotOptimize(index().positionsInDays(records(), g_user, first, end));
}

void MonthRecords(benchmark::State& state)
{
    g_days->load();
    const double first = double(DelphiDate::fromCivil(2016, 5, 1));
    const double end = double(DelphiDate::fromCivil(2016, 6, 1));
    for (auto _ : state)
        benchmark::DoNotOptimize(index().positionsInDays(records(), g_user, first, end));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    std::printf("Generating %zu day records for %d users...\n", BenchData::kDayRecords, BenchData::kUsers);
    BenchData::Folder folder;
    g_file = folder.file(QStringLiteral("dbunit.dat"));
    g_days = &folder.stores().days;
    g_days->records() = TDayData(); // as the program starts: nothing read yet
    const double fileBytes = double(QFile(g_file).size());

    // Memory of the records and their index against the file: the peak of a first load and a
    // second load of the changed file into the same memory, both indexed as they are read.
    const std::size_t base = BenchData::residentBytes();
    BenchData::resetPeakResident();
    BenchData::markChanged(g_file); // the folder's own save left it known to the store
    g_days->load();
    BenchData::markChanged(g_file);
    g_days->load();
    const double peakRatio = double(BenchData::peakResidentBytes() - base) / fileBytes;
    const double indexShare = double(index().memoryBytes()) / fileBytes;

    for (auto* b : {benchmark::RegisterBenchmark("PlainRead", PlainRead),
                    benchmark::RegisterBenchmark("PlainReadResident", PlainReadResident),
                    benchmark::RegisterBenchmark("PlainAppendSync", PlainAppendSync),
                    benchmark::RegisterBenchmark("RecordAppend", RecordAppend),
                    benchmark::RegisterBenchmark("StoreEntry", StoreEntry),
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
    return 0;
}
