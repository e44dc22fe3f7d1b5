#include "BenchData.h"

#include <cstdlib>

#include <fcntl.h>

#include <benchmark/benchmark.h>

#include "store/DelphiDate.h"
#include "store/ProgramFolder.h"

#include <QDate>
#include <QFile>

#include <cstring>
#include <unistd.h>

namespace BenchData {

QString userName(int n)
{
    return QStringLiteral("User%1 Bench").arg(n);
}

void fillStore(Stores& stores, std::size_t records)
{
    stores.users.records().clear();
    for (int u = 0; u < kUsers; ++u)
        stores.users.add(QStringLiteral("User%1").arg(u), QStringLiteral("Bench"), std::uint8_t(u % 2),
                DelphiDate::fromDate(QDate(1960 + u * 3, 1 + u, 1 + u)));

    TDayData data(records);
    std::memset(data.data(), 0, records * sizeof(TDayRecord));
    const double firstDay = DelphiDate::fromDate(QDate(2015, 1, 1));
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
        r.RecordDate = firstDay + double((i / kUsers) % 4000);
    }
    stores.days.records().swap(data);
}

Folder::Folder(std::size_t records)
{
    ProgramFolder::setPath(m_dir.path());
    m_stores = std::make_unique<Stores>(m_dir.path() + QLatin1Char('/'));
    fillStore(*m_stores, records);
    m_stores->users.save();
    m_stores->days.save();
}

Folder::~Folder()
{
    ProgramFolder::setPath(QString());
}

QString Folder::file(const QString& name) const
{
    return m_dir.path() + QLatin1Char('/') + name;
}

std::size_t residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toULongLong() * std::size_t(::sysconf(_SC_PAGESIZE)) : 0;
}

void plainRead(const QByteArray& file)
{
    const int fd = ::open(file.constData(), O_RDONLY);
    const off_t size = ::lseek(fd, 0, SEEK_END);
    ::lseek(fd, 0, SEEK_SET);
    char* buffer = static_cast<char*>(std::malloc(std::size_t(size)));
    std::size_t done = 0;
    while (done < std::size_t(size)) {
        const ssize_t n = ::read(fd, buffer + done, std::size_t(size) - done);
        if (n <= 0)
            break;
        done += std::size_t(n);
    }
    ::close(fd);
    benchmark::DoNotOptimize(buffer);
    std::free(buffer);
}

} // namespace BenchData
