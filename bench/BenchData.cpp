/*
 * Builds the data folders that benchmarks run on and supplies the plain reads and memory figures
 * they are compared with. Records are made in memory, either by a fixed pattern or as a random
 * simulation, or the files are copied from another folder. Each Folder constructor puts users.dat
 * and dbunit.dat in place before open() creates the Stores that read them. The program folder's
 * path is state shared by the whole process, set by open() and cleared by the destructor, so only
 * one Folder should be alive at a time.
 */
#include "BenchData.h"

#include <fcntl.h>

#include <benchmark/benchmark.h>

#include "store/DayNumber.h"
#include "store/ProgramFolder.h"
#include "store/RecordFile.h"

#include <QDate>
#include <QFile>

#include <algorithm>
#include <map>
#include <random>
#include <tuple>
#include <cmath>
#include <cstring>
#include <sys/mman.h>
#include <sys/stat.h>
#include <ctime>
#include <unistd.h>

namespace BenchData {

// Must match FirstName, a space and LastName as profiles() stores them; n = 4 gives "User4 Bench".
QString userName(int n)
{
    return QStringLiteral("User%1 Bench").arg(n);
}

TUsers profiles()
{
    TUsers users(kUsers);
    std::memset(users.data(), 0, users.size() * sizeof(TUserRecord));
    for (int u = 0; u < kUsers; ++u) {
        TUserRecord& user = users[std::size_t(u)];
        storeString(user.FirstName, QStringLiteral("User%1").arg(u));
        storeString(user.LastName, QStringLiteral("Bench"));
        user.Gender = std::uint8_t(u % 2);
        // For u = 4 this is 5 May 1972. The month is 1 + u, so dates are valid only up to u = 11.
        user.BirthDate = DayNumber::fromDate(QDate(1960 + u * 3, 1 + u, 1 + u));
    }
    return users;
}

// Uses no random numbers, so the same arguments give the same records in each run.
TDayData dayRecords(std::size_t records, Dates dates)
{
    TDayData data(records);
    std::memset(data.data(), 0, records * sizeof(TDayRecord));
    const double firstDay = DayNumber::fromDate(QDate(2015, 1, 1));
    constexpr int Days = 4000;
    // Days between one user's entries: 8,000 entries each give a step of 0.5, two entries a day.
    // The max keeps the divisor above zero when there are fewer records than users.
    const double perEntry = double(Days) / double(std::max<std::size_t>(1, records / kUsers));
    for (std::size_t i = 0; i < records; ++i) {
        TDayRecord& r = data[i];
        // Users take turns, so one user's records are spread over the whole file instead of lying
        // together.
        const int u = int(i % kUsers);
        // Mixed letter case, as names typed into the user box are stored.
        storeString(r.UserName, (i / kUsers) % 3 == 0 ? userName(u).toUpper() : userName(u));
        r.RecordNo = int(i + 1);
        r.Height = 160 + u * 2;
        r.Weight = 60 + double(i % 400) / 10;
        r.IWeight = 65.5;
        r.Fat = 20 + double(i % 50) / 10;
        r.Density = 1050 + double(i % 30);
        r.Calories = 1500000 + double(i % 1000) * 1000;
        const std::size_t entry = i / kUsers; // the user's how-manieth record
        // Scattered moves one day per entry and starts over after 4,000, so entry 4,000 is back on
        // the first day. Otherwise a user's dates never go backwards in the file.
        r.RecordDate = firstDay + (dates == Dates::Scattered ? double(entry % Days) : std::floor(double(entry) * perEntry));
    }
    return data;
}

Folder::Folder(std::size_t records, Dates dates)
{
    RecordFile::save(file(QStringLiteral("users.dat")), profiles());
    RecordFile::save(file(QStringLiteral("dbunit.dat")), dayRecords(records, dates));
    open(true);
}

// Goes day by day and, within a day, person by person, so the records come out in date order. The
// seed fixes the sequence of draws: adding or moving one changes what follows it. Dates are
// counted back from the current day, so they differ between days even with one seed.
Household household(int people, int years, double perDay, unsigned seed)
{
    struct Person {
        QString first, last;
        int gender;
        QDate born;
        double habit, height, weight;
        int away = 0;
        QByteArray name; // the stored UserName field
    };
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> uniform(0, 1);
    std::normal_distribution<double> drift(0, 0.15), scale(0, 0.2);
    const QDate today = QDate::currentDate();
    const QDate firstDay = today.addDays(-365 * qint64(years));
    std::vector<Person> persons;
    double meanHabit = 0;
    for (int i = 0; i < people; ++i) {
        Person p;
        p.first = QStringLiteral("Member%1").arg(i);
        p.last = QStringLiteral("Household");
        p.gender = i % 2;
        p.born = QDate(1940 + int(uniform(rng) * 60), 1 + int(uniform(rng) * 12), 1 + int(uniform(rng) * 28));
        // Spreads habits evenly from 0.3 to 1.7; three people get 0.3, 1.0 and 1.7. A single
        // person is handled apart, as people - 1 would be a division by zero.
        p.habit = people > 1 ? 0.3 + 1.4 * double(i) / double(people - 1) : 1.0;
        p.height = 152 + uniform(rng) * 42;
        p.weight = 52 + uniform(rng) * 46;
        meanHabit += p.habit / people;
        persons.push_back(p);
    }

    Household out;
    out.users.resize(std::size_t(people));
    std::memset(out.users.data(), 0, out.users.size() * sizeof(TUserRecord));
    for (int i = 0; i < people; ++i) {
        TUserRecord& u = out.users[std::size_t(i)];
        storeString(u.FirstName, persons[std::size_t(i)].first);
        storeString(u.LastName, persons[std::size_t(i)].last);
        u.Gender = std::uint8_t(persons[std::size_t(i)].gender);
        u.BirthDate = DayNumber::fromDate(persons[std::size_t(i)].born);
    }
    out.days.reserve(std::size_t(perDay * 365.25 * years * people * 1.02));
    std::map<std::tuple<int, int, int>, int> perMonth;
    std::map<std::pair<int, double>, int> perDayCount;
    TDayRecord r;
    std::memset(&r, 0, sizeof r);
    for (QDate d = firstDay; d < today; d = d.addDays(1)) {
        const double day = DayNumber::fromDate(d);
        for (int k = 0; k < people; ++k) {
            Person& p = persons[std::size_t(k)];
            if (p.away > 0) {
                --p.away;
                continue;
            }
            if (uniform(rng) < 0.004) { // a holiday or an illness: one to four weeks without
                // Counts 7 to 28 further days; the day it starts is skipped too.
                p.away = 7 + int(uniform(rng) * 22);
                continue;
            }
            // A random walk with a weak pull towards 70: at 90 the pull is -0.01 a day.
            p.weight = std::clamp(p.weight + drift(rng) + (70 - p.weight) * 0.0005, 40.0, 160.0);
            // Dividing by the mean habit keeps the household's average at perDay: with perDay = 2,
            // habits of 0.3, 1.0 and 1.7 give 0.6, 2 and 3.4.
            const double lambda = perDay * p.habit / meanHabit;
            // The fraction becomes a chance of one more entry: 3.4 gives 3 entries, and 4 on about
            // 40% of days.
            const int entries = int(lambda) + (uniform(rng) < lambda - std::floor(lambda) ? 1 : 0);
            for (int e = 0; e < entries; ++e) {
                storeString(r.UserName, p.first + QLatin1Char(' ') + p.last);
                r.RecordNo = int(out.days.size() + 1);
                r.Height = std::round(p.height);
                r.Weight = std::round((p.weight + scale(rng)) * 10) / 10;
                const int age = d.year() - p.born.year();
                // For gender 0, height 170 and age 40 this is 100 * 0.25 + 45 = 70. A weight of 80
                // then gives Fat 27.5 and Density 1042.25 below.
                r.IWeight = ((3 * r.Height - 450) + age) * (p.gender ? 0.225 : 0.25) + (p.gender ? 40.4 : 45);
                r.Fat = (r.Weight - r.IWeight) / r.Weight * 100 + (p.gender ? 22 : 15);
                r.Density = 8.9 * r.Fat + (100 - r.Fat) * 11;
                r.Calories = 1400 + 10 * int(uniform(rng) * 200);
                r.RecordDate = day;
                out.days.push_back(r);
                const int month = ++perMonth[{k, d.year(), d.month()}];
                // Strictly greater, so on a tie the month that reached the count first stays.
                if (month > out.busiestMonthCount) {
                    out.busiestMonthCount = month;
                    out.busiestUser = p.first + QLatin1Char(' ') + p.last;
                    out.busiestMonth = QDate(d.year(), d.month(), 1);
                }
                ++perDayCount[{k, day}];
            }
        }
    }
    // Needs the final busiest user and month, so it runs after all entries exist. Keys are sorted
    // by person and day, so the earliest day wins a tie.
    for (const auto& [key, count] : perDayCount) {
        const QDate d = DayNumber::toDate(key.second);
        if (persons[std::size_t(key.first)].first + QLatin1Char(' ') + persons[std::size_t(key.first)].last == out.busiestUser
            && d.year() == out.busiestMonth.year() && d.month() == out.busiestMonth.month() && count > out.busiestDayCount) {
            out.busiestDayCount = count;
            out.busiestDay = d;
        }
    }
    return out;
}

Folder::Folder(const TUsers& users, const TDayData& days)
{
    RecordFile::save(file(QStringLiteral("users.dat")), users);
    RecordFile::save(file(QStringLiteral("dbunit.dat")), days);
    open(true);
}

Folder::Folder(const QString& source)
{
    for (const QString& name : {QStringLiteral("users.dat"), QStringLiteral("dbunit.dat")}) {
        if (!QFile::copy(source + QLatin1Char('/') + name, file(name)))
            qFatal("cannot copy %s from %s", qPrintable(name), qPrintable(source));
    }
    open(true);
}

void Folder::open(bool readDays)
{
    ProgramFolder::setPath(m_dir.path());
    // The old Stores are destroyed before the new ones are built, so the two sets never exist
    // together.
    m_stores.reset();
    m_stores = std::make_unique<Stores>(m_dir.path() + QLatin1Char('/'));
    m_stores->users.refresh();
    if (readDays)
        m_stores->days.refresh();
}

// Replaces the Stores object, so references and pointers taken from stores() earlier are no longer
// valid.
void Folder::forgetDayRecords()
{
    open(false);
}

Folder::~Folder()
{
    // The stores go first, while the path still points to their folder.
    m_stores.reset();
    ProgramFolder::setPath(QString());
}

QString Folder::file(const QString& name) const
{
    return m_dir.path() + QLatin1Char('/') + name;
}

std::size_t Folder::dayRecordCount() const
{
    return std::size_t(QFile(file(QStringLiteral("dbunit.dat"))).size()) / sizeof(TDayRecord);
}

std::size_t residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field counts resident pages, hence the page size.
    return fields.size() > 1 ? fields[1].toULongLong() * std::size_t(::sysconf(_SC_PAGESIZE)) : 0;
}

void markChanged(const QString& file)
{
    // A second past both now and the file's time, so the times only ever go forward.
    const QByteArray native = QFile::encodeName(file);
    struct stat st {};
    ::stat(native.constData(), &st);
    const timespec now = {::time(nullptr), 0};
    // Whole seconds, one past the later time: with the clock at 1000 and the file at 1005 it
    // becomes 1006. Repeated calls within one second therefore still give a new time.
    const timespec next = {std::max(now.tv_sec, st.st_mtim.tv_sec) + 1, 0};
    const timespec times[2] = {next, next};
    ::utimensat(AT_FDCWD, native.constData(), times, 0);
}

std::size_t peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The kernel gives this peak in kB; the result is in bytes.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toULongLong() * 1024;
    return 0;
}

void resetPeakResident()
{
    // Writing 5 here sets the peak back to the current resident size. If the file can't be opened,
    // the earlier peak stays.
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

// One read may return less than asked, so it loops until the size is reached, the file ends or a
// read fails, and returns the bytes actually read.
std::size_t readWhole(int fd, char* buffer, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, buffer + done, size - done);
        if (n <= 0)
            break;
        done += std::size_t(n);
    }
    return done;
}

void plainRead(const QByteArray& file)
{
    const int fd = ::open(file.constData(), O_RDONLY);
    const std::size_t size = std::size_t(::lseek(fd, 0, SEEK_END));
    ::lseek(fd, 0, SEEK_SET);
    // Mapped for each read: a heap block freed and taken again would be memory already in use.
    void* buffer = ::mmap(nullptr, size ? size : 1, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (buffer != MAP_FAILED) {
        benchmark::DoNotOptimize(readWhole(fd, static_cast<char*>(buffer), size));
        ::munmap(buffer, size ? size : 1);
    }
    ::close(fd);
}

// A caller that passes the same buffer again reuses its memory, so later reads don't pay for fresh
// pages as plainRead() does.
void plainReadInto(const QByteArray& file, std::vector<char>& buffer)
{
    const int fd = ::open(file.constData(), O_RDONLY);
    const std::size_t size = std::size_t(::lseek(fd, 0, SEEK_END));
    ::lseek(fd, 0, SEEK_SET);
    if (buffer.capacity() < size)
        buffer.reserve(size + size / 16); // room for a file that grows between reads
    // Only bytes beyond the previous size are zero-filled, so an unchanged file costs no filling
    // after the first call.
    buffer.resize(size);
    benchmark::DoNotOptimize(readWhole(fd, buffer.data(), size));
    ::close(fd);
}

} // namespace BenchData
