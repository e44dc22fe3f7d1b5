// How the day-record store scales: for files of 1k to 1M records (5M with --big), loading a
// changed and an unchanged file, choosing a user, building the date tree, picking a year and a
// month, and an "Ok", each as a ratio against the plain file operation it stands for, measured
// side by side: every round times the baselines and then the store's operations, and a ratio is
// taken per round, so a slow moment of the machine weighs on both. The baselines: a plain read
// of the whole file into memory already resident (the least any load can cost), a plain read
// into freshly mapped memory (what a program reading the file into a new array pays), and an
// append of one record with fdatasync. Peak memory is measured on a copy of the folder through a
// load, every click, an "Ok" and a clear, before anything else runs. Each size runs in a child
// process of its own.
#include "BenchData.h"

#include "statistics/ChartModel.h"
#include "statistics/DateTree.h"
#include "statistics/WeightCharts.h"
#include "store/DayRecordStore.h"
#include "store/DayNumber.h"
#include "store/RecordFile.h"
#include "store/Stores.h"
#include "store/UserNameMatcher.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Keeps a result the compiler could otherwise drop.
template <typename T>
void keep(const T& result)
{
    asm volatile("" : : "r"(result.data()) : "memory");
}

double seconds(const std::function<void()>& fn)
{
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void appendWithSync(const QString& file, const TDayRecord& record)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    (void)!::write(fd, &record, sizeof record);
    ::fdatasync(fd); // as the store syncs an appended record
    ::close(fd);
}

void addEntry(DayRecordStore& days, const QString& user)
{
    days.add(user, 170, 70, 65, 20, 1050, 0, 1500000, DayNumber::fromDate(QDate(2026, 12, 17)));
}

// Ratios of one measure over the rounds.
struct Spread {
    std::vector<double> ratios;
    void add(double value, double baseline) { ratios.push_back(value / baseline); }
    std::string text() const
    {
        std::vector<double> r = ratios;
        std::sort(r.begin(), r.end());
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%s/%s/%s", number(r.front()).c_str(), number(r[r.size() / 2]).c_str(),
                      number(r.back()).c_str());
        return buffer;
    }
    static std::string number(double v)
    {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, v < 0.01 ? "%.4f" : v < 10 ? "%.2f" : "%.0f", v);
        return buffer;
    }
};

// Peak memory of a fresh store through a load, every click, an "Ok" and a clear, on a copy of
// the folder so the timed file stays as it is.
// A plain write of `bytes` bytes to a fresh file, synced: the least a rewrite of the file costs.
void writeWithSync(const QString& file, std::size_t bytes)
{
    std::vector<char> data(bytes, 'x');
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    (void)!::write(fd, data.data(), data.size());
    ::fsync(fd);
    ::close(fd);
}

struct OneShot {
    std::size_t peak = 0;   // peak resident bytes through a load, every click, an "Ok" and a clear
    std::size_t before = 0; // resident bytes before the load
    double clear = 0;       // the clear against a plain write of what it writes, synced
};

OneShot measureMemory(const BenchData::Folder& folder, const QString& user)
{
    OneShot shot;
    std::size_t& peak = shot.peak;
    std::size_t& before = shot.before;
    QTemporaryDir copy;
    for (const QString& name : {QStringLiteral("users.dat"), QStringLiteral("dbunit.dat")})
        QFile::copy(folder.file(name), copy.path() + QLatin1Char('/') + name);
    Stores stores(copy.path() + QLatin1Char('/'));
    stores.users.refresh();
    before = BenchData::residentBytes();
    BenchData::resetPeakResident();
    DayRecordStore& days = stores.days;
    days.refresh();
    const UserNameMatcher matcher(user);
    keep(days.records(matcher));
    ChartModel chart;
    keep(DateTree::fromDays(days.days(matcher)).years);
    const auto [yearFirst, yearEnd] = WeightCharts::yearDays(2016);
    WeightCharts::chartYear(chart, days.recordsInDays(matcher, yearFirst, yearEnd), user, 2016);
    const auto [monthFirst, monthEnd] = WeightCharts::monthDays(2016, 3);
    WeightCharts::chartMonth(chart, days.recordsInDays(matcher, monthFirst, monthEnd), user, 2016, 3);
    addEntry(days, user);
    // The whole clear, the click and the writing on its worker thread to the end.
    const double clear = seconds([&] {
        days.clearUser(user);
        days.finishClearing();
    });
    days.refresh();
    peak = BenchData::peakResidentBytes();
    const QString plain = copy.path() + QStringLiteral("/plain.dat");
    shot.clear = clear / seconds([&] { writeWithSync(plain, days.count() * sizeof(TDayRecord)); });
    return shot;
}

int runSize(std::size_t records, BenchData::Dates dates, int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchData::Folder folder(records, dates);
    folder.forgetDayRecords(); // as a fresh start of the program has it: nothing read yet
    Stores& stores = folder.stores();
    DayRecordStore& days = stores.days;
    const QString file = folder.file(QStringLiteral("dbunit.dat"));
    const QByteArray nativeFile = QFile::encodeName(file);
    const QString user = BenchData::userName(4);
    const double fileBytes = double(records * sizeof(TDayRecord));

    const OneShot shot = measureMemory(folder, user);

    BenchData::markChanged(file);
    days.refresh();
    const QString plainFile = folder.file(QStringLiteral("plain.dat"));
    QFile::copy(file, plainFile);
    // The file's records, for the index built apart from the store.
    TDayData fileRecords;
    RecordFile::load(file, fileRecords);
    const TDayRecord plainRecord = fileRecords.back();
    const UserNameMatcher matcher(user);
    const auto [yearFirst, yearEnd] = WeightCharts::yearDays(2016);
    const auto [monthFirst, monthEnd] = WeightCharts::monthDays(2016, 3);

    Spread fresh, changed, unchanged, build, chooseUser, tree, year, month, ok;
    std::vector<char> buffer;
    BenchData::plainReadInto(nativeFile, buffer);
    ChartModel chart;
    DayRecordIndex index;
    double readSum = 0;
    const int rounds = records >= 5'000'000 ? 3 : records >= 1'000'000 ? 7 : 15;
    for (int round = 0; round < rounds; ++round) {
        const double read = seconds([&] { BenchData::plainReadInto(nativeFile, buffer); });
        readSum += read;
        fresh.add(seconds([&] { BenchData::plainRead(nativeFile); }), read);
        changed.add(seconds([&] {
            BenchData::markChanged(file);
            days.refresh();
        }), read);
        unchanged.add(seconds([&] { days.refresh(); }), read);
        build.add(seconds([&] { index.build(fileRecords); }), read);
        chooseUser.add(seconds([&] { keep(days.records(matcher)); }), read);
        tree.add(seconds([&] { keep(DateTree::fromDays(days.days(matcher)).years); }), read);
        year.add(seconds([&] { WeightCharts::chartYear(chart, days.recordsInDays(matcher, yearFirst, yearEnd), user, 2016); }), read);
        month.add(seconds([&] {
            WeightCharts::chartMonth(chart, days.recordsInDays(matcher, monthFirst, monthEnd), user, 2016, 3);
        }), read);
        const double append = seconds([&] { appendWithSync(plainFile, plainRecord); });
        ok.add(seconds([&] { addEntry(days, user); }), append);
    }

    std::printf("%8zu%s | %7.2f | %-16s | %-17s | %-20s | %-17s | %-17s | %-17s | %-17s | %-20s | %-14s | %5.2f | %5.3f %5.3f\n",
                records, dates == BenchData::Dates::Scattered ? "*" : " ", readSum / rounds * 1e3, fresh.text().c_str(), changed.text().c_str(), unchanged.text().c_str(), build.text().c_str(),
                chooseUser.text().c_str(), tree.text().c_str(), year.text().c_str(), month.text().c_str(),
                ok.text().c_str(), shot.clear, double(shot.peak) / fileBytes,
                double(shot.peak - std::min(shot.peak, shot.before)) / fileBytes);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    using BenchData::Dates;
    std::vector<std::pair<std::size_t, Dates>> sizes{{1'000, Dates::DayByDay},
                                                     {10'000, Dates::DayByDay},
                                                     {100'000, Dates::DayByDay},
                                                     {1'000'000, Dates::DayByDay},
                                                     {1'000'000, Dates::Scattered}};
    if (argc > 1 && std::strcmp(argv[1], "--big") == 0)
        sizes.emplace_back(5'000'000, Dates::DayByDay);
    std::printf("Ratios min/median/max over the rounds. Loads, the index build and clicks against a plain\n"
                "read of the whole file into memory already resident (its mean time in ms under \"read\");\n"
                "\"fresh read\" is a plain read into freshly mapped memory against the same, \"Ok\" an append\n"
                "of one record with fdatasync, \"clear\" (once) a plain write of the bytes it writes, synced.\n"
                "Peak: the process's peak resident memory through a load, every\n"
                "click, an \"Ok\" and a clear, against the file's size; then the same above what the\n"
                "process held before the load. Each user's records are in date order, as entered day by\n"
                "day, but in the row marked *, where every user's dates run through the years 25 times.\n\n");
    std::printf("%9s | %7s | %-16s | %-17s | %-20s | %-17s | %-17s | %-17s | %-17s | %-20s | %-14s | %5s | %s\n", "records",
                "read", "fresh read", "load changed", "load unchanged", "index build", "choose user", "date tree",
                "choose year", "choose month", "Ok", "clear", "peak, above");
    std::fflush(stdout);
    for (const auto& [records, dates] : sizes) {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(runSize(records, dates, argc, argv));
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    return 0;
}
