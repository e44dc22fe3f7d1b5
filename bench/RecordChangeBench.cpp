// Correcting and deleting one record of a large dbunit.dat against the floor of any whole-file
// atomic save of that size: the file's bytes written to a temporary file beside it, fdatasync'ed
// and renamed over it. The format has no way to change a record but a rewrite, so the ratio shows
// what the change costs beyond the rewrite itself (the re-check of the file, finding the record,
// the index).
//
//   build/bench/bench_record_changes [FOLDER] [--rounds N]
//
// FOLDER holds users.dat and dbunit.dat (household-data's); without it 1,000,000 records are
// generated. The disk's sync time swings with whatever else the machine writes, so each kind is
// timed in turn with the floor within one round, and the ratios are of the medians over rounds.

#include "BenchData.h"

#include "store/DayRecordStore.h"
#include "store/UserNameMatcher.h"
#include "store/UserStore.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

double millisecondsOf(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The floor: the same bytes to a temporary file beside the target, synced, renamed over it.
void plainAtomicSave(const QString& target, const std::vector<char>& bytes)
{
    const QByteArray path = QFile::encodeName(target);
    const QByteArray temporary = path + ".floor";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            std::abort();
        done += std::size_t(n);
    }
    ::fdatasync(fd);
    ::close(fd);
    if (::rename(temporary.constData(), path.constData()) != 0)
        std::abort();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int rounds = 7;
    QString source;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, atoi(argv[++i]));
        else
            source = QString::fromLocal8Bit(argv[i]);
    }
    std::unique_ptr<BenchData::Folder> folder;
    if (!source.isEmpty()) {
        std::printf("Copying the records of %s...\n", qPrintable(source));
        folder = std::make_unique<BenchData::Folder>(source);
    } else {
        std::printf("Generating %zu day records for %d users...\n", BenchData::kDayRecords, BenchData::kUsers);
        folder = std::make_unique<BenchData::Folder>();
    }
    DayRecordStore& days = folder->stores().days;
    UserStore& users = folder->stores().users;
    days.refresh();
    users.refresh();
    const QString dayFile = folder->file(QStringLiteral("dbunit.dat"));
    std::printf("%zu records, %.1f MB\n", folder->dayRecordCount(), double(QFile(dayFile).size()) / 1e6);

    // The floor writes a file of its own of the same size, beside dbunit.dat.
    const QString floorFile = folder->file(QStringLiteral("floor.dat"));
    std::vector<char> bytes(std::size_t(QFile(dayFile).size()));
    {
        QFile f(dayFile);
        f.open(QIODevice::ReadOnly);
        f.read(bytes.data(), qint64(bytes.size()));
    }

    // A record in the middle of the first person's records.
    const UserNameMatcher person = users.recordsMatcher(0);
    std::vector<double> floorTimes, editTimes, deleteTimes;
    plainAtomicSave(floorFile, bytes); // warm up
    for (int r = 0; r < rounds; ++r) {
        const std::size_t n = days.countOf(person) / 2;
        floorTimes.push_back(millisecondsOf([&] { plainAtomicSave(floorFile, bytes); }));
        const DayRecordStore::Picked edited = *days.pick(person, n);
        const TDayRecord& was = edited.record;
        editTimes.push_back(millisecondsOf([&] {
            if (!days.replaceRecord(edited, was.Height, was.Weight + 0.5, was.IWeight, was.Fat, was.Density,
                                    was.Calories, was.RecordDate))
                std::abort();
        }));
        floorTimes.push_back(millisecondsOf([&] { plainAtomicSave(floorFile, bytes); }));
        const DayRecordStore::Picked removed = *days.pick(person, n + 1);
        deleteTimes.push_back(millisecondsOf([&] {
            if (days.removeRecords({removed}) != 1)
                std::abort();
        }));
    }
    QFile::remove(floorFile);

    const double floor = median(floorTimes);
    std::printf("\n  Timed in turn, %d rounds (medians)\n", rounds);
    std::printf("  %-44s %8.1f ms\n", "floor: write + fdatasync + rename", floor);
    std::printf("  %-44s %8.1f ms\n", "edit one record (replaceRecord)", median(editTimes));
    std::printf("  %-44s %8.1f ms\n", "delete one record (removeRecords)", median(deleteTimes));
    std::printf("\n  %-44s %8s   %s\n", "ratio", "wall", "bar");
    std::printf("  %-44s %8.2f   <= 1.5\n", "edit one record / floor", median(editTimes) / floor);
    std::printf("  %-44s %8.2f   <= 1.5\n", "delete one record / floor", median(deleteTimes) / floor);
    return 0;
}
