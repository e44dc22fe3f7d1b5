#pragma once
// The day records of dbunit.dat. The store owns them: frames ask it for a user's records, days
// and periods and hand it whole changes (an entry, a user's records cleared), and listen to
// changed(). How the records are kept, in memory, indexed and on disk, is this class's business
// alone. Every change starts from the file as it is now: another program's records are never
// written over.

#include "DayRecordIndex.h"
#include "FileIdentity.h"
#include "RecordFile.h"
#include "Records.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

class Backups;
class FolderLock;
class UserNameMatcher;
class UserStore;

class DayRecordStore : public QObject {
    Q_OBJECT
public:
    // The profiles are those whose record counts grow as records are added.
    // A store that only reads opens its file read-only (see UserStore).
    DayRecordStore(QString path, UserStore& users, RecordFile::Access access = RecordFile::Access::ReadWrite,
                   QObject* parent = nullptr);

    ~DayRecordStore() override;

    QString path() const { return m_path; }

    // Where a clear keeps the file first (Backups); none: nowhere. Used on the clear's thread too.
    void setBackups(Backups* backups) { m_backups = backups; }

    // Reads the file when another program changed it since it was last read or written. A
    // missing file leaves the records as they were. A file error propagates, and until a read
    // succeeds the store refuses every change, so records it could not read are never written
    // over.
    void refresh();

    // Starts reading the file, and indexing it, on a thread of its own, for the next refresh or
    // change to take up, waiting for it if need be. Called once the window is up, it spares the
    // first click that needs the records their reading (bench_mechanisms: 4-6x at 100,000
    // records, 11-15x at 1,000,000). A read that fails is dropped; the refresh that takes it up reads again and reports
    // the error as ever.
    void startReading();

    // The records held, a user's cleared ones still being written out included.
    std::size_t count() const { return m_records.size(); }

    // Queries, by the program's name rule (UserNameMatcher), in store order.
    TDayData records(const UserNameMatcher& user) const;
    // Those whose date part, trunc(RecordDate), lies in [firstDay, endDay).
    TDayData recordsInDays(const UserNameMatcher& user, double firstDay, double endDay) const;
    // The calendar days (whole TDateTime day numbers) the user's records carry, each once, in
    // the order in which the records first give them; dates no calendar has are left out.
    std::vector<std::int32_t> days(const UserNameMatcher& user) const;
    // How many records records() gives, and the n-th of them (nullptr past the last): a view
    // can show a user's records without a copy of them, asking for the rows it paints.
    std::size_t countOf(const UserNameMatcher& user) const;
    const TDayRecord* recordOf(const UserNameMatcher& user, std::size_t n) const;
    // The same records as records(), handed over one by one where a copy of them all would
    // cost memory in proportion to the user's records.
    void forEachRecordOf(const UserNameMatcher& user, const std::function<void(const TDayRecord&)>& visit) const;
    // Every record with a user name, in store order.
    void forEachRecord(const std::function<void(const TDayRecord&)>& visit) const;

    // Appends a record numbered after the last, counts it in its user's profile and stores it:
    // only its own bytes are written and synced when the file is still the one the records came
    // from; when another program changed it, the file is read again first.
    void add(const QString& userName, double height, double weight, double iWeight, double fat, double density,
             double reserved, double calories, double recordDate);

    // Removes every record whose user name is userText by the name rule, from the file as it is
    // now; gives how many. Rewriting the file takes as long as the file is large, so it goes on
    // on a thread of its own (bench_mechanisms: the click 22-44x quicker at 100,000 records) and the
    // records are gone from every query at once. `written` is called on that thread once the
    // writing is over, for the caller to have finishClearing() called where it can report an
    // error; every other call that needs the file takes the outcome up first. An empty text
    // clears nothing. A clear that removes records keeps the file in a snapshot first, "before
    // Clear All Records of <userText>"; one that can't be written refuses the clear with its
    // FileError, nothing changed.
    qsizetype clearUser(const QString& userText, std::function<void()> written = {});
    // Waits for the writing clearUser() began, if any, and takes it up: the records gone, or the
    // writing's error thrown with the file and the records as they were.
    void finishClearing();

    // Adds `records` behind those of the file as it is now, numbered after them, in one whole
    // write under the folder lock: afterwards the file holds every one of them, or, on a
    // failure or a cancel, is as it was. `progress` is called now and then during the write
    // with the bytes written and to write; when it gives false the write is abandoned and this
    // gives false, the file, the store and `records` as they were. On success the records move
    // into the store (`records` is left empty). A file error propagates, changing nothing.
    bool importRecords(TDayData& records, const std::function<bool(qint64 done, qint64 total)>& progress = {});

    // One record as a view picked it: where it stood among the store's records and its bytes
    // then. A change finds it again in the file as it is now by those bytes, at that place or,
    // when another program changed the file meanwhile, wherever the file holds it now.
    struct Picked {
        std::size_t position = 0;
        TDayRecord record{};
    };
    // The n-th of records(user) as a pick; nothing past the last.
    std::optional<Picked> pick(const UserNameMatcher& user, std::size_t n) const;

    // Gives the picked record new figures and date, its user name and number kept, in one whole
    // write under the folder lock. Gives false, writing nothing, when the file no longer holds
    // it. A file error propagates with the file and the store as they were.
    bool replaceRecord(const Picked& which, double height, double weight, double iWeight, double fat,
                       double density, double calories, double recordDate);
    // Removes the picked records that the file still holds, in one whole write under the folder
    // lock; gives how many. A file error propagates with the file and the store as they were.
    qsizetype removeRecords(const std::vector<Picked>& which);
    // The profile of oldDisplayName replaced as UserStore::replaceProfile does, and every record
    // whose user name is oldDisplayName by the name rule renamed to the new display name, both
    // files under one folder lock: afterwards both are changed, or, on a failure, both are as
    // they were. Gives how many records moved.
    qsizetype renameUser(const QString& oldDisplayName, const QString& firstName, const QString& lastName,
                         std::uint8_t gender, double birthDate);

signals:
    void changed();

private:
    struct Read {
        TDayData records;
        FileIdentity identity;
        DayRecordIndex index;
    };

    static RecordFile::LoadResult loadInto(const QString& path, RecordFile::Access access, TDayData& records,
                                           FileIdentity& identity, DayRecordIndex& index);
    bool takeUpReading(); // gives whether it took a reading up
    bool refreshFromFile(); // gives whether the records changed
    void saveWhole();
    // `expected`: how many are known to be nameless, room made for them at once.
    void forgetUnnamed(std::size_t expected = 0);
    void reindexIfNeeded();
    bool hidden(const UserNameMatcher& user) const;
    // Where the file as it is now holds each pick (-1 where it holds it no more), two picks of
    // equal bytes at two places.
    std::vector<std::ptrdiff_t> locate(const std::vector<Picked>& which) const;
    // Every destructive whole change of the file goes through here, under the folder lock the
    // caller holds and after it changed m_records: the whole file written from them, or, when
    // that fails, `undo` puts m_records back and the error propagates. With the lock passed as
    // `held`, a snapshot named by `cause` keeps the file first; without, the caller kept it.
    void rewrite(const FolderLock* held, const QString& cause, const std::function<void()>& undo);

    QString m_path;
    UserStore& m_users;
    RecordFile::Access m_access;
    TDayData m_records;
    FileIdentity m_identity; // the file m_records mirror; unknown when that is not sure
    DayRecordIndex m_index;
    bool m_unread = false; // the last read failed: m_records may not be the file's
    std::future<std::unique_ptr<Read>> m_reading; // startReading()'s, until taken up
    std::future<FileIdentity> m_clearing;         // clearUser()'s writing, until taken up
    std::optional<QByteArray> m_clearedKey;       // whose records it clears
    std::vector<std::pair<std::uint32_t, std::uint8_t>> m_clearedNames; // and their name lengths
    Backups* m_backups = nullptr;
};
