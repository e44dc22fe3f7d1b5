// What each of the day-record store's four speed mechanisms earns on its own operation, the
// operation without the mechanism against the operation with it, measured side by side: every
// round times both, in turn, and the ratio is taken per round, so a slow moment of the machine
// weighs on both.
//   (a) read-ahead: the first click that needs the records (a refresh, then the user's records
//       for the records view) after startReading() had the time to read, against the same click
//       on a store that has read nothing.
//   (b) background clear: "Clear All Records" as the click waits for it (clearUser, the writing
//       left to its worker thread), against the clear written to its end before the click
//       returns (clearUser and finishClearing).
//   (c) skipping the zeroing: a whole file read into fresh memory without zeroing it first,
//       against the same read into memory zeroed first (what a std::vector's resize does);
//       beside it the store's own load, RecordFile::loadIfChanged into a fresh array, against
//       the same read without zeroing.
//   (d) the name hash: DayRecordIndex::build, and a user's look-up in it, against the same
//       index built and looked up with a plain std::unordered_map<std::string, ...> keyed by the
//       folded name, written here.
// (c) and (d) fell short of the bar and are gone from the store: an allocator that skipped the
// zeroing during loads earned 1.5x a read into fresh memory, a table of raw name spellings in
// front of the index's map 1.4x to 1.9x an index build, at 100,000 and 1,000,000 records. Their
// lines stay, to show what such a mechanism would earn and that the store's load and index now
// cost what the plain forms cost.
//
//   bench_mechanisms [FOLDER...]
// measures the users.dat and dbunit.dat of each folder (such as household-data writes);
// without folders, generated files of 100,000 and 1,000,000 records. Each runs in a child
// process of its own.
#include "BenchData.h"

#include "store/DayRecordIndex.h"
#include "store/DayRecordStore.h"
#include "store/DayNumber.h"
#include "store/RecordFile.h"
#include "store/Stores.h"
#include "store/UserNameMatcher.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

double seconds(const std::function<void()>& fn)
{
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <typename T>
void keep(const T* data)
{
    asm volatile("" : : "r"(data) : "memory");
}

// Times of one operation without and with a mechanism, round by round.
struct Pair {
    std::vector<double> without, with;
    void add(double a, double b)
    {
        without.push_back(a);
        with.push_back(b);
    }
    static double median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    std::vector<double> ratios() const
    {
        std::vector<double> r;
        for (std::size_t i = 0; i < with.size(); ++i)
            r.push_back(without[i] / with[i]);
        std::sort(r.begin(), r.end());
        return r;
    }
    // `bar`: the line decides a mechanism, held to a median of 2.
    void print(const char* label, bool bar = true) const
    {
        const std::vector<double> r = ratios();
        const double mid = r[r.size() / 2];
        std::printf("  %-44s %9.3f %9.3f   %6.2f  %6.2f  %6.2f   %s\n", label, median(without) * 1e3, median(with) * 1e3,
                    r.front(), mid, r.back(), !bar ? "" : mid >= 2 ? ">= 2" : "< 2");
        std::fflush(stdout);
    }
};

int threadCount()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("Threads:"))
            return line.mid(8).trimmed().toInt();
    return -1;
}

// Waits until the threads started since `threads` were counted have ended: a read-ahead that
// has read and indexed the whole file.
void waitForThreads(int threads)
{
    for (int i = 0; i < 30000 && threadCount() > threads; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// A whole file read into a fresh block of memory, as a load takes it (the room for records
// added later, as the loads keep, included); `zero` fills the block with zeros first, as the
// value-initialising resize of a plain std::vector does.
void readFresh(const QByteArray& file, bool zero)
{
    const int fd = ::open(file.constData(), O_RDONLY);
    struct stat st {};
    ::fstat(fd, &st);
    const std::size_t count = std::size_t(st.st_size) / sizeof(TDayRecord);
    const std::size_t bytes = count * sizeof(TDayRecord);
    const std::size_t room = (count + count / 16 + 64) * sizeof(TDayRecord);
    char* block = static_cast<char*>(::operator new(room));
    if (zero)
        std::memset(block, 0, bytes);
    keep(block);
    BenchData::readWhole(fd, block, bytes);
    keep(block);
    ::close(fd);
    ::operator delete(block);
}

// The index of DayRecordIndex as a plain hash map makes it: each record's name folded into a
// std::string and looked up in a std::unordered_map. Keeps the same per user positions in store
// order and tells whether they are in date order; the date-ordered copy is made, as the index
// makes it, only for a user whose records are not.
class PlainIndex {
public:
    void build(const TDayData& records)
    {
        m_groupOf.clear();
        for (Group& group : m_groups) {
            group.positions.clear();
            group.byDay.clear();
            group.inDateOrder = true;
            group.lastDay = -HUGE_VAL;
        }
        std::size_t used = 0;
        for (std::size_t p = 0; p < records.size(); ++p) {
            const TDayRecord& record = records[p];
            std::string key(record.UserName.chars, std::min<unsigned>(record.UserName.length, 60));
            for (char& c : key)
                c = char(UserNameMatcher::fold(static_cast<unsigned char>(c)));
            auto found = m_groupOf.find(key);
            if (found == m_groupOf.end()) {
                found = m_groupOf.emplace(std::move(key), std::uint32_t(used++)).first;
                if (m_groups.size() < used)
                    m_groups.emplace_back();
            }
            Group& group = m_groups[found->second];
            group.positions.push_back(std::uint32_t(p));
            if (group.inDateOrder) {
                const double day = std::trunc(record.RecordDate);
                if (day >= group.lastDay)
                    group.lastDay = day;
                else
                    group.inDateOrder = false;
            }
        }
        m_groups.resize(used);
        for (Group& group : m_groups) {
            if (group.inDateOrder)
                continue;
            group.byDay = group.positions;
            std::stable_sort(group.byDay.begin(), group.byDay.end(), [&records](std::uint32_t a, std::uint32_t b) {
                return std::trunc(records[a].RecordDate) < std::trunc(records[b].RecordDate);
            });
        }
    }

    std::size_t count(const UserNameMatcher& matcher) const
    {
        const auto key = matcher.key();
        if (!key)
            return 0;
        const auto found = m_groupOf.find(std::string(key->data(), std::size_t(key->size())));
        return found == m_groupOf.end() ? 0 : m_groups[found->second].positions.size();
    }

private:
    struct Group {
        std::vector<std::uint32_t> positions;
        std::vector<std::uint32_t> byDay;
        bool inDateOrder = true;
        double lastDay = -HUGE_VAL;
    };
    std::unordered_map<std::string, std::uint32_t> m_groupOf;
    std::vector<Group> m_groups;
};

int runFolder(const QString& source, std::size_t generated, int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Large blocks always newly mapped, as a program's first load gets them: glibc would
    // otherwise raise its threshold as blocks are freed and hand the next round memory that is
    // already resident, which is not what the program meets.
    ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);

    std::unique_ptr<BenchData::Folder> folder = source.isEmpty() ? std::make_unique<BenchData::Folder>(generated)
                                                                 : std::make_unique<BenchData::Folder>(source);
    const QString file = folder->file(QStringLiteral("dbunit.dat"));
    const QByteArray nativeFile = QFile::encodeName(file);
    const std::size_t records = folder->dayRecordCount();

    // The user with the most records: the heaviest click of the records view, the largest clear.
    int chosen = 0;
    std::size_t most = 0;
    for (int i = 0; i < folder->stores().users.count(); ++i) {
        const std::size_t n = folder->stores().days.records(folder->stores().users.recordsMatcher(i)).size();
        if (n > most) {
            most = n;
            chosen = i;
        }
    }
    folder->forgetDayRecords();
    UserStore& users = folder->stores().users;
    const QString user = displayName(users.at(chosen));
    const UserNameMatcher matcher = users.recordsMatcher(chosen);
    TDayData original;
    RecordFile::load(file, original);

    std::printf("\n%s: %zu records, %d users; measured user \"%s\" with %zu records\n",
                source.isEmpty() ? "generated" : qPrintable(source), records, users.count(), qPrintable(user), most);
    std::printf("  %-44s %9s %9s   %-22s\n", "mechanism: operation", "without", "with", "without / with");
    std::printf("  %-44s %9s %9s   %6s  %6s  %6s\n", "", "ms, med", "ms, med", "min", "median", "max");
    std::fflush(stdout);
    const int rounds = records >= 500'000 ? 5 : 11;
    // For the operations that write nothing, more rounds cost little.
    const int readRounds = 3 * rounds;

    // (a) The read-ahead.
    {
        Pair pair;
        for (int round = 0; round < rounds; ++round) {
            auto click = [&](DayRecordStore& days) {
                days.refresh();
                const TDayData found = days.records(matcher);
                keep(found.data());
            };
            double without = 0, with = 0;
            for (int side = 0; side < 2; ++side) {
                const bool ahead = (side + round) % 2 == 1;
                BenchData::markChanged(file);
                auto days = std::make_unique<DayRecordStore>(file, users);
                if (ahead) {
                    const int threads = threadCount();
                    days->startReading();
                    waitForThreads(threads);
                    with = seconds([&] { click(*days); });
                } else {
                    without = seconds([&] { click(*days); });
                }
                days.reset(); // its release is no part of the click
            }
            pair.add(without, with);
        }
        pair.print("(a) read-ahead: first click needing records");
    }

    // (b) The background clear.
    {
        Pair pair;
        DayRecordStore days(file, users);
        for (int round = 0; round < rounds; ++round) {
            double without = 0, with = 0;
            for (int side = 0; side < 2; ++side) {
                RecordFile::save(file, original); // the user's records back, a file of a new identity
                days.refresh();
                if ((side + round) % 2 == 1) {
                    with = seconds([&] { days.clearUser(user); });
                    days.finishClearing();
                } else {
                    without = seconds([&] {
                        days.clearUser(user);
                        days.finishClearing();
                    });
                }
            }
            pair.add(without, with);
        }
        RecordFile::save(file, original);
        pair.print("(b) background clear: the click");
    }

    // (c) Skipping the zeroing of fresh memory.
    {
        Pair pair, store;
        for (int round = 0; round < readRounds; ++round) {
            double zeroed = 0, skipped = 0;
            for (int side = 0; side < 2; ++side) {
                if ((side + round) % 2 == 1)
                    skipped = seconds([&] { readFresh(nativeFile, false); });
                else
                    zeroed = seconds([&] { readFresh(nativeFile, true); });
            }
            pair.add(zeroed, skipped);
            auto loaded = std::make_unique<TDayData>();
            FileIdentity identity;
            const double load = seconds([&] { RecordFile::loadIfChanged(file, *loaded, identity); });
            loaded.reset();
            store.add(load, skipped);
        }
        pair.print("(c) no zeroing: a read into fresh memory");
        store.print("    the store's load as it is / no zeroing", false);
    }

    // (d) The name hash of the index.
    {
        Pair build, lookUp;
        DayRecordIndex index;
        PlainIndex plain;
        constexpr int LookUps = 10000;
        for (int round = 0; round < readRounds; ++round) {
            double withBuild = 0, withoutBuild = 0;
            for (int side = 0; side < 2; ++side) {
                if ((side + round) % 2 == 1)
                    withBuild = seconds([&] { index.build(original); });
                else
                    withoutBuild = seconds([&] { plain.build(original); });
            }
            build.add(withoutBuild, withBuild);
            std::size_t found = 0;
            const double withLookUp = seconds([&] {
                for (int i = 0; i < LookUps; ++i)
                    found += index.positions(UserNameMatcher(user)).size();
            });
            const double withoutLookUp = seconds([&] {
                for (int i = 0; i < LookUps; ++i)
                    found -= plain.count(UserNameMatcher(user));
            });
            if (found != 0)
                std::printf("  the plain index found another count!\n");
            lookUp.add(withoutLookUp, withLookUp);
        }
        build.print("(d) plain map: index build / DayRecordIndex", false);
        lookUp.print("    10,000 look-ups of a user's positions", false);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<QString> folders;
    for (int i = 1; i < argc; ++i)
        folders.push_back(QString::fromLocal8Bit(argv[i]));
    std::vector<std::size_t> sizes;
    if (folders.empty()) {
        sizes = {100'000, 1'000'000};
        folders.assign(sizes.size(), QString());
    } else {
        sizes.assign(folders.size(), 0);
    }
    std::printf("Each mechanism's operation without it against with it, timed side by side in every round;\n"
                "the ratio (without / with) taken per round, min/median/max over the rounds. The bar is\n"
                "2: a mechanism that does not earn twice its operation's speed is not worth its code.\n"
                "The times (medians, ms) are there to read the ratios by, nothing else.\n");
    std::fflush(stdout);
    int failures = 0;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(runFolder(folders[i], sizes[i], 1, argv));
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}
