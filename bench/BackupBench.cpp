// The snapshot a change takes before it rewrites users.dat (a profile edited or deleted) or
// dbunit.dat (a clear), against a copy of dbunit.dat, measured side by side in one run at
// 1,000,000 records (or on household-data's folder, given as the argument); prints the ratios at
// the end. A change snapshot holds only the file the change replaces, by a hard link, so it
// should cost a small part of the copy, whatever the files' sizes.
#include "BenchData.h"
#include "RatioReporter.h"

#include "store/Backups.h"
#include "store/FolderLock.h"
#include "store/RecordFile.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

BenchData::Folder* g_folder = nullptr;

QString file(const char* name)
{
    return g_folder->file(QString::fromLatin1(name));
}

// dbunit.dat into a new file, the fastest way the kernel offers between two files on one file
// system (no reflink on ext4): what a snapshot would cost if it copied.
void copyFile(const QByteArray& from, const QByteArray& to, bool sync)
{
    const int in = ::open(from.constData(), O_RDONLY);
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    while (::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0) > 0) {
    }
    if (sync)
        ::fsync(out);
    ::close(in);
    ::close(out);
}

void copyBench(benchmark::State& state, bool sync)
{
    const QByteArray from = QFile::encodeName(file("dbunit.dat"));
    const QByteArray to = QFile::encodeName(file("dbunit.copy"));
    for (auto _ : state) {
        copyFile(from, to, sync);
        state.PauseTiming();
        ::unlink(to.constData());
        state.ResumeTiming();
    }
}

void CopyDayRecords(benchmark::State& state)
{
    copyBench(state, false);
}

void CopyDayRecordsSynced(benchmark::State& state)
{
    copyBench(state, true);
}

// As "Clear All Records" takes it: under the folder lock, dbunit.dat linked (and nothing else),
// the folder renamed into place and the oldest snapshot pruned. The
// rewrite that follows a real one (outside the timing) replaces dbunit.dat, synced as FileSave
// syncs it, so each pruned snapshot frees a whole file, as in use.
void SnapshotBeforeChange(benchmark::State& state)
{
    Backups& backups = g_folder->stores().backups;
    const QByteArray live = QFile::encodeName(file("dbunit.dat"));
    const QByteArray next = QFile::encodeName(file("dbunit.next"));
    for (auto _ : state) {
        {
            const FolderLock held(file("users.dat"));
            backups.snapshotBeforeChange(held, QStringLiteral("Clear All Records of User4 Bench"),
                                         {QStringLiteral("dbunit.dat")});
        }
        state.PauseTiming();
        copyFile(live, next, true);
        ::rename(next.constData(), live.constData());
        ::sync();
        state.ResumeTiming();
    }
}

// As editing or deleting a profile takes it: users.dat alone, by a link; dbunit.dat, which the
// change doesn't touch, is no part of it. The rewrite of users.dat follows outside the timing.
void SnapshotBeforeProfileChange(benchmark::State& state)
{
    Backups& backups = g_folder->stores().backups;
    const QByteArray live = QFile::encodeName(file("users.dat"));
    const QByteArray next = QFile::encodeName(file("users.next"));
    for (auto _ : state) {
        {
            const FolderLock held(file("users.dat"));
            backups.snapshotBeforeChange(held, QStringLiteral("Edit of User4 Bench"), {QStringLiteral("users.dat")});
        }
        state.PauseTiming();
        copyFile(live, next, true);
        ::rename(next.constData(), live.constData());
        state.ResumeTiming();
    }
}

// "Restore..." opening: every snapshot with what it holds, each read once before.
void ListSnapshots(benchmark::State& state)
{
    Backups& backups = g_folder->stores().backups;
    backups.snapshots();
    for (auto _ : state)
        benchmark::DoNotOptimize(backups.snapshots());
}

// What one snapshot holds, read the first time: its dbunit.dat read whole.
void ReadContents(benchmark::State& state)
{
    const QString folder = g_folder->file(QString());
    for (auto _ : state)
        benchmark::DoNotOptimize(Backups::readContents(folder));
}

void writeOtherFiles()
{
    QDir().mkpath(file("FoodLib"));
    TTitles titles(120);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        std::memset(&titles[i], 0, sizeof titles[i]);
        storeString(titles[i].Title, QStringLiteral("Food %1").arg(i));
        titles[i].Calories = int(i * 7);
    }
    RecordFile::save(file("FoodLib/food.lib"), titles);
    QFile ini(file("zelvora.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write("[Options]\r\nCurrentUser=User4 Bench\r\n[InputValues]\r\nHeight=170,171,172\r\n"
              "Weight=70.1,70.2,69.8\r\nCalories=1800,2000,2200\r\n");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::unique_ptr<BenchData::Folder> folder;
    if (argc > 1) {
        std::printf("Copying the data files of %s...\n", argv[1]);
        folder = std::make_unique<BenchData::Folder>(QString::fromLocal8Bit(argv[1]));
    } else {
        std::printf("Generating %zu day records for %d users...\n", BenchData::kDayRecords, BenchData::kUsers);
        folder = std::make_unique<BenchData::Folder>();
    }
    g_folder = folder.get();
    writeOtherFiles();
    std::printf("%zu day records, dbunit.dat %lld bytes\n", folder->dayRecordCount(),
                static_cast<long long>(QFile(file("dbunit.dat")).size()));

    for (auto* b : {benchmark::RegisterBenchmark("CopyDayRecords", CopyDayRecords),
                    benchmark::RegisterBenchmark("CopyDayRecordsSynced", CopyDayRecordsSynced),
                    benchmark::RegisterBenchmark("SnapshotBeforeChange", SnapshotBeforeChange),
                    benchmark::RegisterBenchmark("SnapshotBeforeProfileChange", SnapshotBeforeProfileChange),
                    benchmark::RegisterBenchmark("ListSnapshots", ListSnapshots),
                    benchmark::RegisterBenchmark("ReadContents", ReadContents)})
        b->Unit(benchmark::kMillisecond)->Iterations(12)->Repetitions(3)->ReportAggregatesOnly(true);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    RatioReporter::printRatioHeading();
    reporter.printRatio("snapshot before a clear / copy", "SnapshotBeforeChange", "CopyDayRecords", "<= 0.05");
    reporter.printRatio("  the same / synced copy", "SnapshotBeforeChange", "CopyDayRecordsSynced");
    reporter.printRatio("snapshot before a profile edit / copy", "SnapshotBeforeProfileChange", "CopyDayRecords",
                        "<= 0.05");
    reporter.printRatio("listing, contents known / copy", "ListSnapshots", "CopyDayRecords");
    reporter.printRatio("one snapshot's contents read / copy", "ReadContents", "CopyDayRecords");
    return 0;
}
