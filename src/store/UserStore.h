#pragma once
// The user profiles of users.dat: the records as the file holds them, and their operations.

#include "Records.h"
#include "UserNameMatcher.h"

#include <QString>

#include <cstdint>

class StringListSink;

class UserStore {
public:
    explicit UserStore(QString path);

    UserStore(const UserStore&) = delete;
    UserStore& operator=(const UserStore&) = delete;

    QString path() const { return m_path; }

    TUsers& records() { return m_records; }
    const TUsers& records() const { return m_records; }

    // Loads the file and lists every display name once in the list. A missing file loads and
    // lists nothing, leaving both as they were. A file error propagates.
    void load(StringListSink& list);
    void save() const;

    void add(const QString& firstName, const QString& lastName, std::uint8_t gender, double birthDate);
    // Removes every profile of that display name (a-z compared as A-Z).
    void remove(const QString& displayName);
    // Index of the first profile of that display name, or -1.
    int find(const QString& displayName) const;
    const TUserRecord& at(int index) const { return m_records.at(static_cast<std::size_t>(index)); }
    TUserRecord& at(int index) { return m_records.at(static_cast<std::size_t>(index)); }

    // The rule that picks a profile's day records: its display name as stored bytes.
    UserNameMatcher recordsMatcher(int index) const;

private:
    QString m_path;
    TUsers m_records;
};
