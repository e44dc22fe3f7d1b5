#pragma once
// Day records as a CSV file, for a spreadsheet, a doctor or another program: UTF-8 without a byte
// order mark, a header row, fields quoted by RFC 4180 (only when they hold a comma, a quote, CR or
// LF; quotes doubled), lines ending in CRLF, dates as yyyy-MM-dd, a point as decimal separator and
// every figure in the fewest digits that read back as the same double. A figure that is not a
// number or is infinite, and a date that no calendar day has, are written as empty fields. A name
// is read as the stores read it, cut to its field, and ends at its first NUL byte (a damaged length
// byte reaches into the zero padding).

#include "store/Records.h"
#include "store/UserNameMatcher.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class DayRecordStore;
class QIODevice;
class UserStore;

namespace RecordsCsv {

// "user,date,height_cm,weight_kg,ideal_weight_kg,fat_percent,density_kg_m3,calories"
QByteArray header();

QByteArray field(const QByteArray& utf8);   // quoted when it must be
QByteArray number(double value);            // shortest round trip; empty when not finite
QByteArray date(double recordDate);         // the date part as yyyy-MM-dd; empty when no day
QByteArray row(const TDayRecord& record);   // one line, CRLF included

// A user found by a typed or chosen name (UserStore::find), with the rule that picks that user's records
// as the records view lists them. None when no profile has that name.
struct UserRecords {
    QString displayName; // from the profile, in its own letter case
    UserNameMatcher matcher;
};
std::optional<UserRecords> findUser(const UserStore& users, const QString& name);

struct Result {
    qsizetype records = 0; // rows written
    QString error;         // why the file was not written; empty on success
    bool cancelled = false; // the progress callback gave false: nothing written (error says so)
    bool ok() const { return error.isEmpty(); }
};

// Writes every record of the store with a user name, or only those the matcher accepts, in their
// order. The file is replaced atomically: a failure leaves a file already at the path as it was.
// Refuses to overwrite one of the program's own data files. `progress`, when given, is told the
// records written and to write now and then; when it gives false the export stops, and a file
// already at the path is left as it was.
using Progress = std::function<bool(qsizetype done, qsizetype total)>;
Result write(const QString& path, const DayRecordStore& days, const UserNameMatcher* matcher = nullptr,
             const Progress& progress = {});
// The same rows to a device open for writing (standard output), which is left open.
Result write(QIODevice& device, const DayRecordStore& days, const UserNameMatcher* matcher = nullptr,
             const Progress& progress = {});

// "<display name> records.csv", with what a file name cannot hold replaced.
QString suggestedFileName(const QString& displayName);
// The user's documents folder, or the home folder when there is none.
QString defaultFolder();

} // namespace RecordsCsv
