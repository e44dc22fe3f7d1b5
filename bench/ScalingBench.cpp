// How the day-record store scales: for files of 1k to 1M records (5M with --big), loading a
// changed and an unchanged file, choosing a user, a year and a month, and an "Ok", each as a
// ratio against the plain file operation it stands for, measured side by side in the same
// process: a plain read of the whole file, an append of one record with fsync. Each size runs
// in a child process of its own, so its peak memory is its own.
#include "BenchData.h"

#include "statistics/ChartModel.h"
#include "statistics/DateTree.h"
#include "statistics/WeightCharts.h"
#include "store/DayRecordStore.h"
#include "store/DelphiDate.h"
#include "store/ReportListSink.h"
#include "store/UserNameMatcher.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double seconds(const std::function<void()>& fn, int repeats)
{
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        fn();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

class CountingSink : public ReportListSink {
public:
    void clearRows() override { rows = 0; }
    void appendRow(const ReportRow&) override { ++rows; }
    std::size_t rows = 0;
};

void touch(const QString& file, std::int64_t seconds)
{
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0);
}

// The plain operations the store's are measured against.
std::size_t plainRead(const QString& file, std::vector<char>& buffer)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    struct stat st {};
    ::fstat(fd, &st);
    buffer.resize(std::size_t(st.st_size));
    std::size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t n = ::read(fd, buffer.data() + done, buffer.size() - done);
        if (n <= 0)
            break;
        done += std::size_t(n);
    }
    ::close(fd);
    return done;
}

void appendWithSync(const QString& file, const TDayRecord& record)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    (void)!::write(fd, &record, sizeof record);
    ::fsync(fd);
    ::close(fd);
}

int runSize(std::size_t records, int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchData::Folder folder(records);
    Stores& stores = folder.stores();
    DayRecordStore& days = stores.days;
    const QString file = folder.file(QStringLiteral("dbunit.dat"));
    const QString user = BenchData::userName(4);
    const UserNameMatcher matcher(user);
    const std::int64_t fileBytes = std::int64_t(records * sizeof(TDayRecord));

    // Memory as a fresh start of the program has it: the file read by the store alone.
    std::int64_t stamp = 1'600'000'000;
    days.records() = TDayData();
    touch(file, stamp);
    days.load();
    std::vector<char> buffer;
    const int reps = records >= 1'000'000 ? 3 : 7;

    const double read = seconds([&] { plainRead(file, buffer); }, reps);
    const double changed = seconds([&] {
        touch(file, ++stamp);
        days.load();
    }, reps);
    const double unchanged = seconds([&] { days.load(); }, reps);

    CountingSink sink;
    const double chooseUser = seconds([&] { days.listUser(user, sink); }, reps);
    const double chooseTree = seconds([&] { DateTree::build(days.records(), user, &days.index()); }, reps);
    ChartModel chart;
    const double chooseYear = seconds([&] { WeightCharts::chartYear(chart, days.records(), user, 2016, &days.index()); }, reps);
    const double chooseMonth = seconds([&] { WeightCharts::chartMonth(chart, days.records(), user, 2016, 3, &days.index()); }, reps);
    // The same clicks answered by a pass over every record, as before the index.
    const double scanUser = seconds([&] {
        std::size_t n = 0;
        for (const TDayRecord& r : days.records())
            n += matcher.matches(r.UserName);
        sink.rows = n;
    }, reps);

    const QString plainFile = folder.file(QStringLiteral("plain.dat"));
    QFile::copy(file, plainFile);
    TDayRecord record = days.records().back();
    const double plainAppend = seconds([&] { appendWithSync(plainFile, record); }, reps);
    const double ok = seconds([&] {
        days.add(user, 170, 70, 65, 20, 1050, 0, 1500000, DelphiDate::fromDate(QDate(2026, 12, 17)));
    }, reps);

    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    const double peakBytes = double(usage.ru_maxrss) * 1024;

    std::printf("%9zu | %8.3f | %8.3f %6.2fx | %8.4f %7.4fx | %8.4f %7.4fx | %8.4f %7.4fx | %8.4f %7.4fx | %8.4f %7.4fx | "
                "%8.3f %7.2fx | %8.3f %5.2fx | %7.1f %5.2fx\n",
                records, read * 1e3, changed * 1e3, changed / read, unchanged * 1e3, unchanged / read,
                chooseUser * 1e3, chooseUser / read, chooseTree * 1e3, chooseTree / read, chooseYear * 1e3,
                chooseYear / read, chooseMonth * 1e3, chooseMonth / read, scanUser * 1e3, scanUser / read,
                ok * 1e3, ok / plainAppend, peakBytes / 1e6, peakBytes / double(fileBytes));
    std::printf("%9s   index %.1f MB (%.3fx file), plain append+fsync %.3f ms, rows %zu\n", "", days.index().memoryBytes() / 1e6,
                double(days.index().memoryBytes()) / double(fileBytes), plainAppend * 1e3, sink.rows);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::size_t> sizes{1'000, 10'000, 100'000, 1'000'000};
    if (argc > 1 && std::strcmp(argv[1], "--big") == 0)
        sizes.push_back(5'000'000);
    std::printf("Times in ms; ratios: loads and clicks against a plain read of the whole file, \"Ok\" against\n"
                "an append of one record with fsync, peak memory (whole process) against the file's size.\n\n");
    std::printf("%9s | %8s | %16s | %17s | %17s | %17s | %17s | %17s | %17s | %14s | %13s\n", "records", "read",
                "load changed", "load unchanged", "choose user", "date tree", "choose year", "choose month",
                "user by scan", "Ok", "peak MB");
    std::fflush(stdout);
    for (const std::size_t records : sizes) {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(runSize(records, argc, argv));
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    return 0;
}
