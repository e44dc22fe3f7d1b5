#pragma once
// The three fixed-size records of the data files. An array of them is the file's bytes:
// loading is one read and saving one write, so the layout here is the file format.

#include <QByteArray>
#include <QString>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

static_assert(std::endian::native == std::endian::little,
              "the record files are little-endian and are read and written as raw memory");

// A length-prefixed single-byte string of capacity N: one length byte, then N character bytes.
template <std::size_t N>
struct ShortString {
    std::uint8_t length;
    char chars[N];
};

struct TUserRecord {
    ShortString<30> FirstName;
    ShortString<30> LastName;
    std::uint8_t Gender; // 0 male, 1 female
    std::uint8_t pad63;
    double BirthDate;    // TDateTime
    std::int32_t RecordCount;
    std::uint8_t pad76[4];
};

struct TDayRecord {
    ShortString<60> UserName;
    std::uint8_t pad61[3];
    std::int32_t RecordNo;
    std::uint8_t pad68[4];
    double Height;
    double Weight;
    double IWeight;
    double Fat;
    double Density;
    double Reserved;
    double Calories;
    double RecordDate;   // TDateTime, whole days
};

struct TTitleRecord {
    ShortString<60> Title;
    std::uint8_t CalorieUnit; // 0 "KCAL", 1 "CAL"
    std::uint8_t pad62[2];
    std::int32_t Calories;
};

static_assert(sizeof(TUserRecord) == 80);
static_assert(offsetof(TUserRecord, FirstName) == 0);
static_assert(offsetof(TUserRecord, LastName) == 31);
static_assert(offsetof(TUserRecord, Gender) == 62);
static_assert(offsetof(TUserRecord, BirthDate) == 64);
static_assert(offsetof(TUserRecord, RecordCount) == 72);

static_assert(sizeof(TDayRecord) == 136);
static_assert(offsetof(TDayRecord, UserName) == 0);
static_assert(offsetof(TDayRecord, RecordNo) == 64);
static_assert(offsetof(TDayRecord, Height) == 72);
static_assert(offsetof(TDayRecord, Weight) == 80);
static_assert(offsetof(TDayRecord, IWeight) == 88);
static_assert(offsetof(TDayRecord, Fat) == 96);
static_assert(offsetof(TDayRecord, Density) == 104);
static_assert(offsetof(TDayRecord, Reserved) == 112);
static_assert(offsetof(TDayRecord, Calories) == 120);
static_assert(offsetof(TDayRecord, RecordDate) == 128);

static_assert(sizeof(TTitleRecord) == 68);
static_assert(offsetof(TTitleRecord, Title) == 0);
static_assert(offsetof(TTitleRecord, CalorieUnit) == 61);
static_assert(offsetof(TTitleRecord, Calories) == 64);

template <typename Record>
using RecordArray = std::vector<Record>;

using TUsers = RecordArray<TUserRecord>;
using TDayData = RecordArray<TDayRecord>;
using TTitles = RecordArray<TTitleRecord>;

// Stores a text, cut silently to the capacity; the unused tail is zeroed.
template <std::size_t N>
void storeString(ShortString<N>& field, const QString& text);

// Reads a text; a damaged length byte above the capacity reads as the capacity.
template <std::size_t N>
QString readString(const ShortString<N>& field);

// The stored bytes themselves, for byte-wise comparisons on hot paths.
template <std::size_t N>
QByteArray readBytes(const ShortString<N>& field);

// A user's display name: first name, one blank, last name.
QString displayName(const TUserRecord& user);

#include "RecordStrings.inl"
