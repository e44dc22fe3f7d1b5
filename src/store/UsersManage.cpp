/*
 * Holds the profiles and day records in two global lists, Users and DayData, which these functions
 * load, search, change and save. Users are looked up by splitting a display name at its first
 * blank and comparing the encoded parts with the stored bytes. Changes to Users stay in memory
 * until SaveUsers() is called, while AddDayRecord() writes the day records itself. The functions
 * take no lock around the lists.
 */
#include "UsersManage.h"

#include "AnsiText.h"
#include "ProgramFolder.h"
#include "RecordFile.h"
#include "ReportListSink.h"
#include "StringListSink.h"
#include "UserNameMatcher.h"

#include <cstring>
#include <limits>

TUsers Users;
TDayData DayData;

namespace {

// The length byte can exceed the field, so at most N characters are compared: a length of 255 in a
// field of 20 gives 20.
template <std::size_t N>
bool fieldEqualAZ(const ShortString<N>& field, const QByteArray& text)
{
    const qsizetype n = std::min<qsizetype>(N, field.length);
    return AnsiText::equalAZ(field.chars, n, text.constData(), text.size());
}

// A display name split at its first blank into the stored bytes of first and last name. Gives
// false when there is no blank, or when a part holds a character no stored name can hold.
bool splitDisplayName(const QString& name, QByteArray& first, QByteArray& last)
{
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    if (blank < 0 || !AnsiText::isEncodable(name))
        return false;
    // "Ann van Dam" becomes "Ann" and "van Dam": blanks after the first belong to the last name.
    first = AnsiText::encode(name.left(blank));
    last = AnsiText::encode(name.mid(blank + 1));
    return true;
}

bool userMatches(const TUserRecord& user, const QByteArray& first, const QByteArray& last)
{
    return fieldEqualAZ(user.FirstName, first) && fieldEqualAZ(user.LastName, last);
}

} // namespace

void SaveUsers(const QString& fileName)
{
    RecordFile::save(fileName, Users);
}

void SaveDayRecords(const QString& fileName)
{
    // The test is true only for records that carry a user name; one with an empty name fails it.
    // DayData itself is not filtered.
    RecordFile::save<TDayRecord>(fileName, DayData,
                                 [](const TDayRecord& r) { return r.UserName.length != 0; });
}

void LoadUsers(const QString& fileName, StringListSink& list)
{
    // When nothing was loaded, the list keeps the entries it had.
    if (!RecordFile::load(fileName, Users))
        return;
    list.clear();
    for (const TUserRecord& user : Users) {
        const QString name = displayName(user);
        // The sink's own indexOf() decides what counts as the same name, so a name it already
        // finds is not added twice. Users still keeps both profiles.
        if (list.indexOf(name) < 0)
            list.append(name);
    }
}

void LoadDayRecords(const QString& fileName)
{
    RecordFile::load(fileName, DayData);
}

// An unknown name returns before clearRows(), so the view keeps its old rows. Otherwise the rows
// follow the order of DayData, not the dates.
void ListUserRecords(const QString& displayName, ReportListSink& view)
{
    const int index = FindUser(displayName);
    if (index < 0)
        return;
    view.clearRows();

    // The display name formed from the user's record, compared as stored bytes.
    const TUserRecord& user = Users[static_cast<std::size_t>(index)];
    const UserNameMatcher matcher =
        UserNameMatcher::fromBytes(readBytes(user.FirstName) + ' ' + readBytes(user.LastName));
    for (const TDayRecord& r : DayData) {
        if (!matcher.matches(r.UserName))
            continue;
        view.appendRow(ReportRow{r.RecordDate, r.Weight, r.IWeight, r.Calories, r.Height});
    }
}

// Appends without looking for an existing profile of that name. With two alike, FindUser() gives
// the earlier one and DeleteUser() removes both.
void AddUser(const QString& firstName, const QString& lastName, std::uint8_t gender, double birthDate)
{
    TUserRecord user;
    std::memset(&user, 0, sizeof user);
    storeString(user.FirstName, firstName);
    storeString(user.LastName, lastName);
    user.Gender = gender;
    user.BirthDate = birthDate;
    Users.push_back(user);
}

void AddDayRecord(const QString& userName, double height, double weight, double iWeight, double fat,
                  double density, double reserved, double calories, double recordDate)
{
    // Taken before the record is appended, so numbering starts at 1: with three records present,
    // the new one gets number 4.
    const std::size_t n = DayData.size();
    TDayRecord record;
    std::memset(&record, 0, sizeof record);
    storeString(record.UserName, userName);
    record.Height = height;
    record.Weight = weight;
    record.IWeight = iWeight;
    record.Fat = fat;
    record.Density = density;
    record.Reserved = reserved;
    record.Calories = calories;
    record.RecordDate = recordDate;
    record.RecordNo = static_cast<std::int32_t>(n + 1);
    DayData.push_back(record);

    // A count read from a damaged file may already be the largest the field holds; it stays
    // there rather than overflow.
    const int index = FindUser(userName);
    // A record whose user has no profile is still kept and saved; only the counting is skipped.
    // The new count reaches the users file with the next SaveUsers().
    if (index >= 0) {
        std::int32_t& count = Users[static_cast<std::size_t>(index)].RecordCount;
        if (count < std::numeric_limits<std::int32_t>::max())
            ++count;
    }

    SaveDayRecords(ProgramFolder::file(QStringLiteral("dbunit") + QStringLiteral(".dat")));
}

void DeleteUser(const QString& displayName)
{
    QByteArray first, last;
    if (displayName.indexOf(QLatin1Char(' ')) < 0)
        return;
    if (!splitDisplayName(displayName, first, last))
        return; // a character no stored name holds: nothing matches
    // The profiles to keep are gathered in order in a second list and swapped in at the end, so
    // Users is not altered while the loop walks it. Day records of the removed user stay in
    // DayData.
    TUsers kept;
    kept.reserve(Users.size());
    for (const TUserRecord& user : Users) {
        if (!userMatches(user, first, last))
            kept.push_back(user);
    }
    Users.swap(kept);
}

int FindUser(const QString& displayName)
{
    QByteArray first, last;
    if (!splitDisplayName(displayName, first, last))
        return -1;
    for (std::size_t i = 0; i < Users.size(); ++i) {
        if (userMatches(Users[i], first, last))
            return static_cast<int>(i);
    }
    return -1;
}
