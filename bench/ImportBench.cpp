// Importing a million-row CSV (--import-csv, "Import Records...") against Python's csv module
// reading the same file, and against a plain C++ line split (the floor: reading the bytes and
// finding the line ends and separators, nothing understood). The import is the whole of it: the
// file read and understood row by row, the plan against the stored records, dbunit.dat written
// into a data folder without day records (synced to the disk), and the record counts in
// users.dat. Also the memory the import holds at its peak against the dbunit.dat it writes.
//
//   bench_import [FOLDER]
//
// FOLDER holds a users.dat and dbunit.dat such as household-data writes (a large shared
// computer: --people 20 --years 40 --per-day 3.65, about 1,000,000 records); its records are
// exported with the program's own export to make the CSV. Without it, BenchData's records are.
#include "BenchData.h"
#include "RatioReporter.h"

#include "measurements/RecordsCsv.h"
#include "measurements/RecordsImport.h"
#include "store/ProgramFolder.h"
#include "store/Stores.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

QString g_csv;      // the exported records
QString g_users;    // the profiles they belong to
qint64 g_rows = 0;

// An empty data folder with the profiles, made the program folder.
class EmptyFolder {
public:
    EmptyFolder()
    {
        QFile::copy(g_users, m_dir.path() + QStringLiteral("/users.dat"));
        ProgramFolder::setPath(m_dir.path() + QLatin1Char('/'));
        m_stores = std::make_unique<Stores>(m_dir.path() + QLatin1Char('/'));
        m_stores->users.refresh();
        m_stores->days.refresh();
    }
    ~EmptyFolder()
    {
        m_stores.reset();
        ProgramFolder::setPath(QString());
    }
    Stores& stores() { return *m_stores; }
    QString dayFile() const { return m_dir.path() + QStringLiteral("/dbunit.dat"); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Stores> m_stores;
};

std::size_t importInto(EmptyFolder& folder)
{
    QFile file(g_csv);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot open %s", qPrintable(g_csv));
    Stores& stores = folder.stores();
    RecordsImport::ImportPlan plan = RecordsImport::read(file, stores.users, stores.days, {});
    if (!plan.ok() || !plan.refused.empty())
        qFatal("the import refused rows: %s", plan.refused.empty() ? qPrintable(plan.error)
                                                                 : qPrintable(plan.refused.front().why));
    const std::size_t rows = plan.records.size();
    if (!RecordsImport::apply(plan, stores.users, stores.days))
        qFatal("the import was cancelled");
    return rows;
}

void Import(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<EmptyFolder>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(importInto(*folder));
        state.PauseTiming();
        folder.reset(); // the memory given back is not the import's cost
        state.ResumeTiming();
    }
}

// Read and planned, nothing written: the share of the import that is reading.
void ReadAndPlan(benchmark::State& state)
{
    EmptyFolder folder;
    for (auto _ : state) {
        QFile file(g_csv);
        file.open(QIODevice::ReadOnly);
        RecordsImport::ImportPlan plan =
            RecordsImport::read(file, folder.stores().users, folder.stores().days, {});
        benchmark::DoNotOptimize(plan.records.data());
        state.PauseTiming();
        plan = {};
        state.ResumeTiming();
    }
}

// Python's csv module reading every row of the file (interpreter start included: some 20 ms).
void PythonCsv(benchmark::State& state)
{
    const QString script = QStringLiteral(
        "import csv, sys\n"
        "n = 0\n"
        "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
        "    for row in csv.reader(f):\n"
        "        n += 1\n"
        "print(n)\n");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QProcess python;
        python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, g_csv});
        if (!python.waitForFinished(-1) || python.exitCode() != 0)
            qFatal("python3 failed");
        const auto end = std::chrono::steady_clock::now();
        if (python.readAllStandardOutput().trimmed().toLongLong() != g_rows + 1)
            qFatal("python3 read another number of rows");
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

// The floor: the bytes read in pieces, line ends and commas found, nothing understood.
void PlainLineSplit(benchmark::State& state)
{
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        const int fd = ::open(QFile::encodeName(g_csv).constData(), O_RDONLY | O_CLOEXEC);
        std::size_t lines = 0, fields = 0;
        for (;;) {
            const ssize_t n = ::read(fd, buffer.data(), buffer.size());
            if (n <= 0)
                break;
            const char* p = buffer.data();
            const char* end = p + n;
            while (p < end) {
                const char c = *p++;
                lines += c == '\n';
                fields += c == ',';
            }
        }
        ::close(fd);
        benchmark::DoNotOptimize(lines + fields);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir work;
    g_csv = work.path() + QStringLiteral("/records.csv");
    g_users = work.path() + QStringLiteral("/users.dat");
    {
        std::unique_ptr<BenchData::Folder> source;
        if (argc > 1) {
            std::printf("Exporting the records of %s...\n", argv[1]);
            source = std::make_unique<BenchData::Folder>(QString::fromLocal8Bit(argv[1]));
        } else {
            std::printf("Generating %zu day records for %d users...\n", BenchData::kDayRecords, BenchData::kUsers);
            source = std::make_unique<BenchData::Folder>();
        }
        const RecordsCsv::Result result = RecordsCsv::write(g_csv, source->stores().days);
        if (!result.ok())
            qFatal("export failed: %s", qPrintable(result.error));
        g_rows = result.records;
        QFile::copy(source->file(QStringLiteral("users.dat")), g_users);
    }
    std::printf("%lld rows, %.1f MB of CSV\n", static_cast<long long>(g_rows), double(QFile(g_csv).size()) / 1e6);

    // The memory an import holds at its peak, above an empty folder's stores.
    double memoryRatio = 0;
    {
        EmptyFolder folder;
        const std::size_t base = BenchData::residentBytes();
        BenchData::resetPeakResident();
        importInto(folder);
        memoryRatio = double(BenchData::peakResidentBytes() - base) / double(QFile(folder.dayFile()).size());
    }

    for (auto* b : {benchmark::RegisterBenchmark("Import", Import),
                    benchmark::RegisterBenchmark("ReadAndPlan", ReadAndPlan),
                    benchmark::RegisterBenchmark("PythonCsv", PythonCsv)->UseManualTime(),
                    benchmark::RegisterBenchmark("PlainLineSplit", PlainLineSplit)})
        b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Python runs in a process of its own: only the wall times compare.
    RatioReporter::printRatioHeading();
    reporter.printRatio("import / Python's csv reading it", "Import", "PythonCsv", "<= 2 (wall)");
    reporter.printRatio("read and plan / Python's csv", "ReadAndPlan", "PythonCsv");
    reporter.printRatio("import / plain line split", "Import", "PlainLineSplit");
    std::printf("  %-40s %7.3f           <= 1.2\n", "peak resident of an import / dbunit.dat", memoryRatio);
    return 0;
}
