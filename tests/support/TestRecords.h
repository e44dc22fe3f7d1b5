#pragma once
// Records as the files hold them, for fixtures: a profile, a day record, and whole files of them
// written as the program writes its own.

#include "store/DayNumber.h"
#include "store/RecordFile.h"
#include "store/Records.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstring>
#include <initializer_list>

namespace TestRecords {

inline TUserRecord profile(const QString& first, const QString& last, std::uint8_t gender = 0,
                           const QDate& birth = QDate(1990, 1, 1))
{
    TUserRecord user;
    std::memset(&user, 0, sizeof user);
    storeString(user.FirstName, first);
    storeString(user.LastName, last);
    user.Gender = gender;
    user.BirthDate = DayNumber::fromDate(birth);
    return user;
}

// A day record of the user on a day number (a date, or what a damaged file may hold: a time of
// day, NaN), of the weight; every other figure zero, for the fixture to set.
inline TDayRecord day(const QString& user, double dayNumber, double weight = 0)
{
    TDayRecord record;
    std::memset(&record, 0, sizeof record);
    storeString(record.UserName, user);
    record.RecordDate = dayNumber;
    record.Weight = weight;
    return record;
}

// A day record on a calendar date with the figures a person types.
inline TDayRecord day(const QString& user, const QDate& date, double weight = 70, double height = 170,
                      double calories = 2000)
{
    TDayRecord record = day(user, DayNumber::fromDate(date), weight);
    record.Height = height;
    record.Calories = calories;
    return record;
}

inline TTitleRecord title(const QString& text, std::uint8_t unit, std::int32_t calories)
{
    TTitleRecord record;
    std::memset(&record, 0, sizeof record);
    storeString(record.Title, text);
    record.CalorieUnit = unit;
    record.Calories = calories;
    return record;
}

// The bytes of records as a file holds them.
template <class Record>
QByteArray bytes(const RecordArray<Record>& records)
{
    return QByteArray(reinterpret_cast<const char*>(records.data()), qsizetype(records.size() * sizeof(Record)));
}

template <class Record>
QByteArray bytes(const Record& record)
{
    return QByteArray(reinterpret_cast<const char*>(&record), qsizetype(sizeof record));
}

inline void writeTitles(const QString& path, std::initializer_list<TTitleRecord> titles)
{
    RecordFile::save(path, TTitles(titles));
}

inline void writeProfiles(const QString& path, std::initializer_list<TUserRecord> profiles)
{
    RecordFile::save(path, TUsers(profiles));
}

inline void writeDays(const QString& path, const TDayData& records)
{
    RecordFile::save(path, records);
}

} // namespace TestRecords
