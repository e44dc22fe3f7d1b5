#pragma once
// Data for the benchmarks: a program folder with users.dat and a large dbunit.dat, generated
// the same way for every benchmark so their figures compare.

#include "store/Records.h"
#include "store/Stores.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <memory>
#include <vector>

namespace BenchData {

constexpr int kUsers = 10;
constexpr std::size_t kDayRecords = 1'000'000;

// "User<n> Bench": the display name of user n.
QString userName(int n);

// How the dates of the generated records run.
enum class Dates {
    DayByDay,  // each user's records in date order, as a family enters them
    Scattered, // each user's dates run through the years again and again: the index's hard case
};

// kUsers profiles, "User<n> Bench".
TUsers profiles();
// `records` day records spread evenly over the kUsers users (user i % kUsers), with plausible
// measures and dates over eleven years from 2015.
TDayData dayRecords(std::size_t records = kDayRecords, Dates dates = Dates::DayByDay);

// A household's lifetime of records, shaped as the household-data tool writes them: `people`
// people each weigh in on most days of the last `years` years, some days twice or more, some
// weeks not at all (holidays, illness), their weight drifting slowly, the figures following
// Zelvora's formulas; one weighs in 0.3 times the mean `perDay`, the last 1.7 times.
//   A family's lifetime, about 100,000 records:  6 people, 40 years, 1.25 a day
//   A large shared computer, about 1,000,000:    20 people, 40 years, 3.65 a day
struct Household {
    TUsers users;
    TDayData days;
    // The person with the most records in one month, that month and its busiest day.
    QString busiestUser;
    QDate busiestMonth; // its first day
    int busiestMonthCount = 0;
    QDate busiestDay;
    int busiestDayCount = 0;
};
Household household(int people, int years, double perDay, unsigned seed = 1);

// A temporary program folder holding users.dat and dbunit.dat, written with RecordFile::save as
// the program writes them; it is made the program folder. Its stores have read both files.
class Folder {
public:
    // From profiles() and dayRecords().
    explicit Folder(std::size_t records = kDayRecords, Dates dates = Dates::DayByDay);
    // A copy of the users.dat and dbunit.dat in `source` (such as household-data writes).
    explicit Folder(const QString& source);
    Folder(const TUsers& users, const TDayData& days);
    ~Folder();
    QString file(const QString& name) const;
    bool isValid() const { return m_dir.isValid(); }
    Stores& stores() { return *m_stores; }
    // The number of day records in dbunit.dat.
    std::size_t dayRecordCount() const;
    // Makes the stores anew, the profiles read and the day records not yet, as the program
    // starts: the memory of the records read before is given back.
    void forgetDayRecords();

private:
    void open(bool readDays);

    QTemporaryDir m_dir;
    std::unique_ptr<Stores> m_stores;
};

// Gives `file` a modification time it never had, as a write by another program would: the
// store's next load reads it whole.
void markChanged(const QString& file);

// The process's resident memory in bytes.
std::size_t residentBytes();
// The largest resident size since the last reset (or the start), in bytes.
std::size_t peakResidentBytes();
// Starts the peak over from the present size (Linux 4.0 and later).
void resetPeakResident();

// Reads up to `size` bytes from `fd`; gives how many it got before the end or an error.
std::size_t readWhole(int fd, char* buffer, std::size_t size);

// The baseline of every load: the whole file read into fresh memory (pages newly mapped, as a
// program reading the file into a new array gets them), nothing else.
void plainRead(const QByteArray& file);
// The physical limit of a load: the whole file read into memory already resident, `buffer`,
// which is grown as needed.
void plainReadInto(const QByteArray& file, std::vector<char>& buffer);

} // namespace BenchData
