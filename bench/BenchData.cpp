#include "BenchData.h"

#include <fcntl.h>

#include <benchmark/benchmark.h>

#include "store/DayNumber.h"
#include "store/ProgramFolder.h"
#include "store/RecordFile.h"

#include <QDate>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sys/mman.h>
#include <sys/stat.h>
#include <ctime>
#include <unistd.h>

namespace BenchData {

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
        user.BirthDate = DayNumber::fromDate(QDate(1960 + u * 3, 1 + u, 1 + u));
    }
    return users;
}

TDayData dayRecords(std::size_t records, Dates dates)
{
    TDayData data(records);
    std::memset(data.data(), 0, records * sizeof(TDayRecord));
    const double firstDay = DayNumber::fromDate(QDate(2015, 1, 1));
    constexpr int Days = 4000;
    const double perEntry = double(Days) / double(std::max<std::size_t>(1, records / kUsers));
    for (std::size_t i = 0; i < records; ++i) {
        TDayRecord& r = data[i];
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
    m_stores.reset();
    m_stores = std::make_unique<Stores>(m_dir.path() + QLatin1Char('/'));
    m_stores->users.refresh();
    if (readDays)
        m_stores->days.refresh();
}

void Folder::forgetDayRecords()
{
    open(false);
}

Folder::~Folder()
{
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
    return fields.size() > 1 ? fields[1].toULongLong() * std::size_t(::sysconf(_SC_PAGESIZE)) : 0;
}

void markChanged(const QString& file)
{
    // A second past both now and the file's time, so the times only ever go forward.
    const QByteArray native = QFile::encodeName(file);
    struct stat st {};
    ::stat(native.constData(), &st);
    const timespec now = {::time(nullptr), 0};
    const timespec next = {std::max(now.tv_sec, st.st_mtim.tv_sec) + 1, 0};
    const timespec times[2] = {next, next};
    ::utimensat(AT_FDCWD, native.constData(), times, 0);
}

std::size_t peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toULongLong() * 1024;
    return 0;
}

void resetPeakResident()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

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

void plainReadInto(const QByteArray& file, std::vector<char>& buffer)
{
    const int fd = ::open(file.constData(), O_RDONLY);
    const std::size_t size = std::size_t(::lseek(fd, 0, SEEK_END));
    ::lseek(fd, 0, SEEK_SET);
    if (buffer.capacity() < size)
        buffer.reserve(size + size / 16); // room for a file that grows between reads
    buffer.resize(size);
    benchmark::DoNotOptimize(readWhole(fd, buffer.data(), size));
    ::close(fd);
}

} // namespace BenchData
