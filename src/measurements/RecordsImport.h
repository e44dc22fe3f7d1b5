#pragma once
// Day records brought in from a CSV file: Zelvora's own export (read back exactly), and the
// layouts other weight trackers write: a date column and a weight column in any order, with
// optional height and calories columns and any others beside them, "," ";" or tab between the
// fields. Reading, planning and storing are three steps, so a person sees what an import would do
// (rows new, duplicates skipped, rows not understood and why) before anything is written.
//
//   header names (letters in any case; blanks, "_", "-", brackets ignored, so "Weight (kg)" is
//   "weightkg"):  user | date, datetime, timestamp | weight, weightkg | height, heightcm |
//   calories | idealweightkg, fatpercent, densitykgm3 (Zelvora's computed figures)
//   dates:   yyyy-MM-dd, optionally followed by "T" or a blank and a time of day hh:mm[:ss[.f]]
//            and a zone ("Z", "+hh:mm", "+hhmm", "+hh"); a zoned time counts on the local day it
//            falls on, an unzoned one on its own date
//   figures: a point as decimal separator (or a comma, in a file separated by ";"), blanks
//            around them ignored, and a weight may end in "kg", a height in "cm"
//
// Each row is checked as the daily input checks its boxes (height 50-250 cm, weight 10-300 kg,
// calories 50-100000000, age 5-100 years where the figures are computed): a value outside is
// refused with its row, never changed. Calories that are missing, empty or 0 (what trackers
// without them write) are stored as 0, as the export writes them back. A missing height is the
// person's last height on a day before that row's. Ideal weight, fat and density are taken from
// the file when it has all three, else computed by the daily input's formulas from the person's
// profile and the age in the row's year.

#include "store/Backups.h"
#include "store/Records.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <cmath>
#include <functional>
#include <vector>

class DayRecordStore;
class QIODevice;
class UserStore;

namespace RecordsImport {

// Told now and then how far the work is (bytes read or written, and the whole); gives false to
// cancel it.
using Progress = std::function<bool(qint64 done, qint64 total)>;

// One line the reader understood: its figures as the file gives them.
struct Row {
    qint64 line = 0;       // 1-based line of the file where the row starts
    QByteArray person;     // the "user" field in UTF-8; empty when the file has no such column
    double day = 0;        // the whole TDateTime day
    double height = NAN;   // cm; NaN when not given
    double weight = 0;     // kg
    double calories = 0;   // 0 when not given
    double iWeight = NAN;  // given with fat and density, or all three NaN
    double fat = NAN;
    double density = NAN;
};

// A row that is refused: where, and why in words a person reads.
struct RowError {
    qint64 line = 0;
    QString why;
    int person = -1; // refused for want of a profile: the index of its person in unknownPersons
};

struct Parsed {
    QString error;                // why the file as a whole can't be read; empty when it can
    bool cancelled = false;
    qint64 rowsRead = 0;          // rows after the header, blank lines not counted
    std::vector<Row> rows;        // the rows understood
    std::vector<RowError> errors; // the rows not understood, in line order
};

// Reads the whole device (a file, open for reading) or bytes. For files too large to hold as
// rows, read() below goes through them in one pass.
Parsed parse(QIODevice& device, const Progress& progress = {});
Parsed parse(const QByteArray& bytes);

// Whose records rows of a person Zelvora doesn't know become (the window asks; the command line
// has --user). A person is known when a profile's display name is theirs by the program's name
// rule (a-z as A-Z); rows of a file without a "user" column have the person "".
struct Mapping {
    QHash<QString, QString> profiles; // person as the file names them -> profile's display name
    QString everyoneElse;             // the profile for every other unknown person; empty: none
};

// A person of the file that no profile names, with the rows given for them.
struct UnknownPerson {
    QString name;    // as the file names them; "" for a file without a "user" column
    qint64 rows = 0; // rows otherwise understood
    QString profile; // the profile they are mapped to; empty: not mapped, their rows refused
};

struct ImportPlan {
    QString error;               // the file can't be read at all: nothing to import
    bool cancelled = false;
    qint64 rowsRead = 0;
    TDayData records;            // the new records, in file order, as they will be stored
    qint64 duplicates = 0;       // rows whose person and day have a record of that weight already
    std::vector<RowError> refused; // rows not understood or refused, in line order
    QList<UnknownPerson> unknownPersons; // in the order the file first names them
    // New records per profile (display name), for users.dat's counts.
    QList<QPair<QString, qint64>> perProfile;

    bool ok() const { return error.isEmpty() && !cancelled; }
};

// What the rows would do to the stores as they are now: nothing is written. The stores are
// read as they stand (the caller refreshes them).
ImportPlan plan(const Parsed& parsed, const UserStore& users, const DayRecordStore& days, const Mapping& mapping,
                const Progress& progress = {});
// parse() and plan() in one pass over the device, holding no row but the one being read: the
// way for a large file.
ImportPlan read(QIODevice& device, const UserStore& users, const DayRecordStore& days, const Mapping& mapping,
                const Progress& progress = {});

// Stores the plan's new records: takes a snapshot of the data files first, then writes
// dbunit.dat once as a whole (the file as it is now, the new records behind it), then counts the
// records in users.dat. Gives false when cancelled before dbunit.dat was replaced: every file is
// as it was. A file error propagates, with dbunit.dat as it was when it is its own. The plan's
// records move into the store. `source` is the file the rows came from ("-": standard input),
// for the snapshot's name; a snapshot that can't be written refuses the import with its error.
bool apply(ImportPlan& plan, UserStore& users, DayRecordStore& days, const Progress& progress = {},
           const QString& source = QString());

// The snapshot taken before an import writes anything: the two files it replaces, dbunit.dat
// and users.dat (the record counts), "before Import of <source's file name>". Throws FileError.
Backups::Snapshot snapshotBeforeImport(const QString& dataFolder, const QString& source);

} // namespace RecordsImport
