#include "RecordsCsv.h"

#include "store/AnsiText.h"
#include "store/DayRecordStore.h"
#include "store/DayNumber.h"
#include "store/ProgramFolder.h"
#include "store/UserStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

const char kLineEnd[] = "\r\n";

// The bytes are written in pieces of about this size, so a file of a million records never sits
// whole in memory.
constexpr qsizetype kChunk = 1 << 16;

void appendNumber(QByteArray& out, double value)
{
    if (!std::isfinite(value))
        return;
    char buffer[32];
    // Without a format or precision to_chars gives the shortest text that reads back exactly,
    // always with a point, whatever the locale.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr - buffer);
}

void appendDate(QByteArray& out, double recordDate)
{
    const double day = DayNumber::dayOf(recordDate);
    if (std::isnan(day))
        return;
    const DayNumber::Civil c = DayNumber::toCivil(static_cast<std::int64_t>(day));
    char buffer[16];
    const int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", c.year, c.month, c.day);
    out.append(buffer, n);
}

void appendField(QByteArray& out, const QByteArray& utf8)
{
    bool quote = false;
    for (const char c : utf8) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n') {
            quote = true;
            break;
        }
    }
    if (!quote) {
        out.append(utf8);
        return;
    }
    out.append('"');
    for (const char c : utf8) {
        if (c == '"')
            out.append('"');
        out.append(c);
    }
    out.append('"');
}

// The stored bytes of a name, cut to the field as the stores read them; the zero padding after
// the text is no part of it, also when a damaged length byte counts it in.
QByteArray nameBytes(const ShortString<60>& name)
{
    QByteArray bytes = readBytes(name);
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return bytes;
}

// The stored name as a quoted UTF-8 field. A file holds few distinct names, mostly in runs, so
// the last one is kept rather than decoded again for every record.
class NameField {
public:
    const QByteArray& of(const ShortString<60>& name)
    {
        const QByteArray bytes = nameBytes(name);
        if (!m_known || bytes != m_bytes) {
            m_bytes = bytes;
            m_field.clear();
            appendField(m_field, AnsiText::decode(bytes).toUtf8());
            m_known = true;
        }
        return m_field;
    }

private:
    QByteArray m_bytes;
    QByteArray m_field;
    bool m_known = false;
};

void appendRow(QByteArray& out, const TDayRecord& r, const QByteArray& nameField)
{
    out.append(nameField);
    out.append(',');
    appendDate(out, r.RecordDate);
    for (const double value : {r.Height, r.Weight, r.IWeight, r.Fat, r.Density, r.Calories}) {
        out.append(',');
        appendNumber(out, value);
    }
    out.append(kLineEnd);
}

// Whether the path names a file the program keeps its data in: a slip of the command line must
// not replace the day records with their export.
bool isDataFile(const QString& path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return false; // no such file yet
    for (const char* name : {"users.dat", "dbunit.dat", "zelvora.ini", "FoodLib/food.lib"}) {
        if (QFileInfo(ProgramFolder::file(QString::fromLatin1(name))).canonicalFilePath() == target)
            return true;
    }
    return false;
}

} // namespace

namespace RecordsCsv {

QByteArray header()
{
    return QByteArrayLiteral("user,date,height_cm,weight_kg,ideal_weight_kg,fat_percent,density_kg_m3,calories");
}

QByteArray field(const QByteArray& utf8)
{
    QByteArray out;
    appendField(out, utf8);
    return out;
}

QByteArray number(double value)
{
    QByteArray out;
    appendNumber(out, value);
    return out;
}

QByteArray date(double recordDate)
{
    QByteArray out;
    appendDate(out, recordDate);
    return out;
}

QByteArray row(const TDayRecord& record)
{
    QByteArray out;
    appendRow(out, record, field(AnsiText::decode(nameBytes(record.UserName)).toUtf8()));
    return out;
}

std::optional<UserRecords> findUser(const UserStore& users, const QString& name)
{
    const int index = users.find(name);
    if (index < 0)
        return std::nullopt;
    // The display name formed from the profile, compared as stored bytes: the listing's rule.
    return UserRecords{displayName(users.at(index)), users.recordsMatcher(index)};
}

Result write(QIODevice& device, const DayRecordStore& days, const UserNameMatcher* matcher, const Progress& progress)
{
    QByteArray buffer;
    buffer.reserve(kChunk + 1024);
    buffer.append(header());
    buffer.append(kLineEnd);
    auto flush = [&] {
        const bool written = device.write(buffer) == buffer.size();
        buffer.clear();
        return written;
    };

    NameField names;
    qsizetype count = 0;
    qsizetype total = 0;
    bool written = true;
    bool cancelled = false;
    const auto add = [&](const TDayRecord& r) {
        if (!written || cancelled)
            return;
        appendRow(buffer, r, names.of(r.UserName));
        ++count;
        if (buffer.size() >= kChunk) {
            written = flush();
            if (progress && !progress(count, total))
                cancelled = true;
        }
    };
    if (matcher) {
        const TDayData records = days.records(*matcher);
        total = qsizetype(records.size());
        for (const TDayRecord& r : records)
            add(r);
    } else {
        total = qsizetype(days.count());
        days.forEachRecord(add);
    }
    if (cancelled)
        return {0, QCoreApplication::translate("RecordsCsv", "the export was cancelled"), true};
    if (!written || !flush())
        return {0, device.errorString()};
    return {count, QString()};
}

Result write(const QString& path, const DayRecordStore& days, const UserNameMatcher* matcher, const Progress& progress)
{
    if (isDataFile(path))
        return {0, QCoreApplication::translate("RecordsCsv", "it is one of Zelvora's data files")};
    // A rename over a pipe, a device or a folder would replace it (/dev/null, as root).
    const QFileInfo target(path);
    if (target.exists() && !target.isFile())
        return {0, QCoreApplication::translate("RecordsCsv", "it is not a plain file")};

    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return {0, file.errorString()};
    const Result result = write(static_cast<QIODevice&>(file), days, matcher, progress);
    if (!result.ok() || !file.commit()) {
        const QString error = result.ok() ? file.errorString() : result.error;
        file.cancelWriting();
        return {0, error, result.cancelled};
    }
    return result;
}

QString suggestedFileName(const QString& displayName)
{
    QString name = displayName.trimmed();
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.remove(QChar(0));
    return name.isEmpty() ? QStringLiteral("records.csv") : name + QStringLiteral(" records.csv");
}

QString defaultFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

} // namespace RecordsCsv
