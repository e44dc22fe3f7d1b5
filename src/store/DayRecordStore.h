#pragma once
// The day records of dbunit.dat. Every reading and writing of the records goes through here, so
// how they are kept (in memory, on disk) is this class's business alone.

#include "DayRecordIndex.h"
#include "FileIdentity.h"
#include "Records.h"

#include <QString>

class ReportListSink;
class UserStore;

class DayRecordStore {
public:
    // The profiles are those whose record counts grow as records are added, and by whose
    // display names a user's records are listed.
    DayRecordStore(QString path, UserStore& users);

    DayRecordStore(const DayRecordStore&) = delete;
    DayRecordStore& operator=(const DayRecordStore&) = delete;

    QString path() const { return m_path; }

    TDayData& records() { return m_records; }
    const TDayData& records() const { return m_records; }

    // The records, changed by whoever holds them, are indexed again by the next save.
    const DayRecordIndex& index() const { return m_index; }

    // A missing file loads nothing and leaves the records as they were; the file the records
    // were last loaded from or saved to is not read again. A file error propagates, and until a
    // load succeeds the store refuses to save, so records it could not read are never written
    // over.
    void load();
    // Rewrites the file without the records whose user name was cleared, and forgets them.
    void save();

    // Appends a record numbered after the last, counts it in its user's profile and stores it,
    // writing only its own bytes when the file is still the one the records came from.
    void add(const QString& userName, double height, double weight, double iWeight, double fat, double density,
             double reserved, double calories, double recordDate);

    // Fills the view with the records of the profile of that display name, in file order; a name
    // no profile has leaves the view as it was.
    void listUser(const QString& displayName, ReportListSink& view) const;

private:
    QString m_path;
    UserStore& m_users;
    TDayData m_records;
    FileIdentity m_identity; // the file m_records mirror; unknown when that is not sure
    DayRecordIndex m_index;
    bool m_unread = false; // the last load failed: m_records may not be the file's
};
