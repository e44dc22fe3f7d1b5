#pragma once
// Snapshots of the data files (users.dat, dbunit.dat, zelvora.ini, FoodLib/food.lib) in
// backups/ inside the data folder, so that nothing destructive happens without a way back.
//
// When. Before every change that removes or rewrites records (a user's records cleared, a profile
// deleted or edited, an import, a restore) the code that makes it calls snapshotBeforeChange(),
// naming the files the change replaces; once a day,
// at the first start, the application calls takeDailySnapshotIfDue(). The last KeptChanges
// change snapshots and the last KeptDaily daily ones are kept, the oldest of each kind removed.
// A change whose snapshot cannot be written is not made: the store throws the FileError of
// snapshotBeforeChange(), whose text says so, with nothing changed.
//
// What a snapshot holds. A change snapshot holds only the files the change replaces: the others
// are not touched by it, so a copy of them would keep nothing the live ones don't, and copying
// dbunit.dat before a change of users.dat alone would cost as much as the change itself at a
// million records. A daily snapshot holds every data file. The files a snapshot stands for are
// named in its snapshot.ini ("files"); one it stands for but lacks did not exist when it was
// taken. A restore puts back only the files the snapshot stands for and leaves the others alone.
//
// Cheap where it is safe. The files a change is about to replace by a rename (FileSave) are
// hard-linked into the snapshot: the rename detaches the old file from its live name at once,
// and from then on only the snapshot holds it, for the price of a folder entry. A daily snapshot
// copies (a reflink, FICLONE, where the file system shares blocks; else a copy), because its
// files may be changed in place afterwards: "Ok" appends to dbunit.dat. A link that fails
// (another file system behind a symbolic link, FAT, too many links) falls back to the copy. Three
// guards keep a linked file from being changed through its live name: FileSave never writes a
// file with a second name in place; "Ok" parts a dbunit.dat that has a second name before it
// appends; and a live file still sharing its inode with a snapshot (its rewrite failed, or the
// program was killed before the rename) is parted from it, the snapshot's name getting a copy,
// by the failing store at once and by takeDailySnapshotIfDue() at every start (partLinks()).
//
// No half snapshot. Everything happens under the data folder's FolderLock (and FoodLib's while
// food.lib is read), which every store's change holds too, so a second program never sees files
// half written, nor changes them during a snapshot. A snapshot is made in a temporary folder
// (".partial-XXXXXX") and renamed into place; a snapshot to be removed is renamed back to such a
// name first. A change snapshot reaches the disk with the change's own commit (see take()), the
// daily one is synced file by file. Listings skip dot names, and what a killed program left under one is
// removed by the next snapshot or start (removeLeftovers()).
//
// Names. "<yyyy-MM-dd HH-mm> before <cause>" for a change ("2026-12-17 14-03 before Clear All
// Records of Ann Lee"), "<yyyy-MM-dd HH-mm> daily" for the daily one, " (2)", " (3)" appended
// when the name is taken. A cause holds a person's name, which may hold anything: control
// characters, slashes and backslashes, and the characters FAT and Windows shares refuse
// (: * ? " < > |) become "_", the cause is cut to keep the name within 200 bytes, and trailing
// blanks and dots go. As every name starts with the date, none can be "." or "..", hidden, or
// leave backups/. Each snapshot holds "snapshot.ini" (its kind, time to the millisecond, and the
// cause in full, on one line); a folder without one is not a snapshot and is never touched.
//
// What a snapshot holds (people, records, first and last date; records only when it holds
// dbunit.dat) is read once, read-only through
// the record reading code, and kept beside it in "contents.ini", so listing is quick after the
// first time; the first listing of a large snapshot reads its dbunit.dat once.
//
// Every method may be called on any thread: the object holds nothing but the folder's name.

#include "FileError.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class FolderLock;

class Backups {
public:
    static constexpr int KeptChanges = 10;
    static constexpr int KeptDaily = 7;

    enum class Kind { Change, Daily };

    struct Contents {
        bool known = false;  // false: a data file of the snapshot could not be read
        bool hasPeople = false;  // it holds users.dat, or dbunit.dat whose names tell
        int people = 0;      // profiles, each display name once (letter case ignored); without
                             // users.dat, the names the records hold
        bool hasRecords = false; // it holds dbunit.dat: records, first and last mean something
        qint64 records = 0;  // day records with a user name
        QDate first, last;   // of the records whose date a calendar has; invalid without any
    };

    struct Snapshot {
        QString name; // the folder's name
        QString path; // the folder, ending in "/"
        Kind kind = Kind::Change;
        QDateTime taken;
        QString cause; // "Clear All Records of Ann Lee"; empty for a daily one
        QStringList files; // the data files it stands for, in dataFiles() order
        Contents contents;
    };

    // The data folder, ending in "/".
    explicit Backups(QString dataFolder);

    QString dataFolder() const { return m_dataFolder; }
    QString folder() const { return m_dataFolder + QStringLiteral("backups/"); }

    // The data files, relative to the data folder.
    static const QStringList& dataFiles();

    // Keeps the files `rewritten` (names from dataFiles()) as they are now, each by a hard link,
    // before a change that will replace them by a rename. The caller holds the data folder's
    // lock, `held`, and keeps it until the change is written. Throws FileError ("The backup
    // before <cause> could not be written, so nothing was changed: <reason>") with nothing kept.
    Snapshot snapshotBeforeChange(const FolderLock& held, const QString& cause, const QStringList& rewritten);

    // Takes back the snapshot of a change that was not made after all (cancelled, or failed): it
    // is removed when every file it holds is still the live one, else (the change replaced one
    // before it failed) kept and parted from the live files it still shares. Under the data
    // folder's lock, taken here. Never throws.
    void discard(const Snapshot& snapshot);

    // Copies the data files into a daily snapshot unless one was taken today (Clock::today()),
    // or the folder holds no data file. Cleans leftovers and parts links first. Throws FileError.
    std::optional<Snapshot> takeDailySnapshotIfDue();

    // Every snapshot, newest first, with what it holds.
    QList<Snapshot> snapshots() const;

    // Puts the snapshot's files back, each replaced whole through FileSave; a file it stands for
    // but lacks is emptied, if there is one; a file it does not stand for is left as it is. Takes
    // a snapshot "before Restore of <name>" of the files it replaces first, so a restore can be
    // undone. Under the folder lock; the caller refreshes its stores
    // (Stores::restore does). Throws FileError; a failure part way leaves the files already put
    // back in place, and the snapshot taken first holds the rest.
    void restore(const Snapshot& snapshot);

    // Gives each snapshot file that still shares its inode with a live data file a copy of its
    // own, so that an append to the live file can't change the snapshot. `held` is the data
    // folder's lock. A snapshot that can't be given a copy is removed. Never throws.
    void partLinks(const FolderLock& held) const;

    // Removes what killed programs left in backups/. `held` is the data folder's lock.
    void removeLeftovers(const FolderLock& held) const;

    // A consistent copy of the data files into `target` (made if missing), for a backup tool:
    // under the folder locks, each file replaced whole, a data file the data folder lacks
    // removed from `target`. Refuses the data folder itself. Gives the number of files copied.
    // Throws FileError.
    static int writeCopy(const QString& dataFolder, const QString& target);

    // The folder name of a snapshot taken at `taken` for `cause` (empty for a daily one).
    static QString folderName(const QDateTime& taken, Kind kind, const QString& cause);
    // `text` on one line, with nothing a folder name can't hold.
    static QString safeText(const QString& text);

    // The contents of `files` (names from dataFiles()) in a folder laid out as the data folder,
    // read now.
    static Contents readContents(const QString& folder, const QStringList& files = dataFiles());

private:
    Snapshot take(Kind kind, const QString& cause, const QStringList& rewritten, const QString& spared);
    void prune(Kind kind, int keep, const QString& spared) const;
    QList<Snapshot> list(bool withContents) const;

    QString m_dataFolder;
};
