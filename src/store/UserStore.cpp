#include "UserStore.h"

#include "AnsiText.h"
#include "RecordFile.h"
#include "StringListSink.h"

#include <cstring>

namespace {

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
    first = AnsiText::encode(name.left(blank));
    last = AnsiText::encode(name.mid(blank + 1));
    return true;
}

bool userMatches(const TUserRecord& user, const QByteArray& first, const QByteArray& last)
{
    return fieldEqualAZ(user.FirstName, first) && fieldEqualAZ(user.LastName, last);
}

} // namespace

UserStore::UserStore(QString path)
    : m_path(std::move(path))
{
}

void UserStore::save() const
{
    RecordFile::save(m_path, m_records);
}

void UserStore::load(StringListSink& list)
{
    if (!RecordFile::load(m_path, m_records))
        return;
    list.clear();
    for (const TUserRecord& user : m_records) {
        const QString name = displayName(user);
        if (list.indexOf(name) < 0)
            list.append(name);
    }
}

void UserStore::add(const QString& firstName, const QString& lastName, std::uint8_t gender, double birthDate)
{
    TUserRecord user;
    std::memset(&user, 0, sizeof user);
    storeString(user.FirstName, firstName);
    storeString(user.LastName, lastName);
    user.Gender = gender;
    user.BirthDate = birthDate;
    m_records.push_back(user);
}

void UserStore::remove(const QString& displayName)
{
    QByteArray first, last;
    if (displayName.indexOf(QLatin1Char(' ')) < 0)
        return;
    if (!splitDisplayName(displayName, first, last))
        return; // a character no stored name holds: nothing matches
    TUsers kept;
    kept.reserve(m_records.size());
    for (const TUserRecord& user : m_records) {
        if (!userMatches(user, first, last))
            kept.push_back(user);
    }
    m_records.swap(kept);
}

int UserStore::find(const QString& displayName) const
{
    QByteArray first, last;
    if (!splitDisplayName(displayName, first, last))
        return -1;
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        if (userMatches(m_records[i], first, last))
            return static_cast<int>(i);
    }
    return -1;
}

UserNameMatcher UserStore::recordsMatcher(int index) const
{
    const TUserRecord& user = at(index);
    return UserNameMatcher::fromBytes(readBytes(user.FirstName) + ' ' + readBytes(user.LastName));
}
