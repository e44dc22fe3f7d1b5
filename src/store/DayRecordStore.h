#pragma once
// The day records of dbunit.dat. Every reading and writing of the records goes through here, so
// how they are kept (in memory, on disk) is this class's business alone.

#include "DayRecordIndex.h"
#include "FileIdentity.h"
#include "RecordFile.h"
#include "Records.h"

#include <QString>

#include <functional>
#include <future>
#include <memory>

class ReportListSink;
class UserStore;

class DayRecordStore {
public:
    // The profiles are those whose record counts grow as records are added, and by whose
    // display names a user's records are listed.
    DayRecordStore(QString path, UserStore& users);

    ~DayRecordStore();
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
    // save() with the writing on a thread of its own, for a rewrite that takes as long as the
    // whole file (a clear): the caller goes on at once. Until finishSaving() has taken the
    // outcome up, the records must not be changed; load(), save(), add() and startSaving() take
    // it up first. `written` is called on the writing thread once the writing is over, for the
    // caller to have finishSaving() called where it can report an error.
    void startSaving(std::function<void()> written = {});
    // Waits for the writing startSaving() began, if any, and takes it up as save() would have:
    // the records whose name was cleared forgotten, or the writing's error thrown, the file and
    // memory as they were.
    void finishSaving();

    // Starts reading the file, and indexing it, on a thread of its own, for the next load() or
    // save() to take up, waiting for it if need be. Called once the window is up, it spares the
    // first click that needs the records their reading. The records stay as they are until
    // then; a read that fails is dropped, and the load that takes it up reads again and
    // reports the error as ever.
    void startReading();

    // Appends a record numbered after the last, counts it in its user's profile and stores it,
    // writing only its own bytes when the file is still the one the records came from.
    void add(const QString& userName, double height, double weight, double iWeight, double fat, double density,
             double reserved, double calories, double recordDate);

    // Fills the view with the records of the profile of that display name, in file order; a name
    // no profile has leaves the view as it was.
    void listUser(const QString& displayName, ReportListSink& view) const;

private:
    struct Read {
        TDayData records;
        FileIdentity identity;
        DayRecordIndex index;
    };

    static RecordFile::LoadResult loadInto(const QString& path, TDayData& records, FileIdentity& identity,
                                           DayRecordIndex& index);
    void takeUpReading();
    void forgetUnnamed();

    QString m_path;
    UserStore& m_users;
    TDayData m_records;
    FileIdentity m_identity; // the file m_records mirror; unknown when that is not sure
    DayRecordIndex m_index;
    bool m_unread = false; // the last load failed: m_records may not be the file's
    std::future<std::unique_ptr<Read>> m_reading; // startReading()'s, until taken up
    std::future<FileIdentity> m_saving;           // startSaving()'s, until taken up
};
