/*
 * Turns a CSV file of day records into an import plan and then stores that plan. RecordReader cuts
 * the bytes into records, FieldSplitter cuts a record into fields, and readRow checks the fields
 * against the layout taken from the header. Planner then finds the profile of each row, drops the
 * duplicates of stored records, and fills in missing heights and body metrics. parse and plan do
 * this in two steps, so that one parsed file can be planned again with another mapping, while read
 * does both in a single pass. Nothing is written until apply, which takes a snapshot first.
 */
#include "RecordsImport.h"

#include "BodyMetrics.h"

#include "store/AnsiText.h"
#include "store/DayNumber.h"
#include "store/DayRecordStore.h"
#include "store/FolderLock.h"
#include "store/UserNameMatcher.h"
#include "store/UserStore.h"

#include <QDateTime>
#include <QFileInfo>
#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace RecordsImport {

namespace {

// Bytes asked of the device at a time: 1,048,576. A record longer than this is still read whole,
// since the buffer grows until the record's end is in it.
constexpr qsizetype kChunk = 1 << 20;

// The input checks of the daily entry.
constexpr double MinHeight = 50, MaxHeight = 250;
constexpr double MinWeight = 10, MaxWeight = 300;
constexpr double MinCalories = 50, MaxCalories = 100000000;
constexpr int MinAge = 5, MaxAge = 100;

// Makes a copy, so a message built from it stays valid after the reader's buffer has moved on.
QString text(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

QString quoted(std::string_view bytes)
{
    return QLatin1Char('"') + text(bytes) + QLatin1Char('"');
}

// Takes off blanks and tabs only, and returns a view into the same bytes: nothing is copied, and
// the result lives as long as the argument's storage.
std::string_view trimmed(std::string_view t)
{
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
        t.remove_suffix(1);
    return t;
}

// This and the two helpers below compare ASCII ranges directly, so the result does not depend on
// the locale, and the bytes of a multi-byte UTF-8 character count as neither digit nor letter.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// ---- the bytes, record by record --------------------------------------------------------------

// Gives the file record by record (a quoted field may hold line ends), each with the line it
// starts on, reading the device a piece at a time.
class RecordReader {
public:
    // With a device the reader fills its buffer as it goes; without one the bytes are the whole
    // content and the end is already reached, so refill, which uses the device, is not called. The
    // progress function is kept by reference and must outlive the reader.
    RecordReader(QIODevice* device, QByteArray bytes, const Progress& progress)
        : m_device(device)
        , m_progress(progress)
    {
        if (m_device) {
            m_total = m_device->size() - m_device->pos();
            // The extra 4096 bytes leave room for the start of a record carried over from the
            // chunk before, so that an ordinary refill needs no larger allocation.
            m_buffer.reserve(kChunk + 4096);
        } else {
            m_buffer.assign(bytes.constData(), std::size_t(bytes.size()));
            m_total = bytes.size();
            m_eof = true;
            m_read = m_total;
        }
    }

    bool cancelled() const { return m_cancelled; }
    QString error() const { return m_error; }
    // Bytes handed out so far, not bytes read: what still waits in the buffer is taken off. With
    // 1,048,576 read and 1,000,000 of them still waiting, the position is 48,576.
    qint64 position() const { return m_read - qint64(m_buffer.size() - m_pos); }
    qint64 total() const { return m_total; }

    // The next record without its line end, the line it starts on and whether a quote was left
    // open at the end of the file; false at the end (or when cancelled, or on a read error).
    bool next(std::string_view& record, qint64& line, bool& unclosed)
    {
        // Each pass looks at the record from its first byte. After a refill the buffer may have
        // moved and m_pos is 0 again, so the pointers and the quote state are worked out anew. The
        // view handed out points into this buffer and is valid only until the next call.
        for (;;) {
            const std::size_t end = m_buffer.size();
            const char* data = m_buffer.data();
            std::size_t at = m_pos;
            const char* nl = static_cast<const char*>(std::memchr(data + at, '\n', end - at));
            std::size_t stop = nl ? std::size_t(nl - data) : end;
            qint64 innerLines = 0;
            bool open = false;
            // The fast way, one search for the line end, is enough for a line without quotes.
            // Otherwise the bytes are walked and each quote flips `open`. A doubled quote flips it
            // twice and so changes nothing, and a line end closes the record only while no quote
            // is open.
            if (std::memchr(data + at, '"', stop - at)) {
                // Quotes in this line: a line end inside them is part of a field.
                stop = end;
                for (std::size_t i = at; i < end; ++i) {
                    const char c = data[i];
                    if (c == '"') {
                        open = !open;
                    } else if (c == '\n') {
                        if (!open) {
                            stop = i;
                            break;
                        }
                        ++innerLines;
                    }
                }
            }
            // No line end was found in what is buffered. That ends the record only at the end of
            // the file; before it, the rest may be in the next chunk.
            if (stop == end && !m_eof) {
                if (!refill())
                    return false;
                continue;
            }
            // A file that ends with a line end gives no empty record after it, because the
            // position already stands at the end of the buffer.
            if (m_pos == end && stop == end)
                return false; // nothing left
            std::size_t recordEnd = stop;
            // Line ends of "\r\n" are taken as well as "\n": the carriage return before the end is
            // left out of the record.
            if (recordEnd > m_pos && data[recordEnd - 1] == '\r')
                --recordEnd;
            record = std::string_view(data + m_pos, recordEnd - m_pos);
            line = m_line;
            unclosed = open && stop == end;
            m_line += 1 + innerLines;
            m_pos = stop == end ? end : stop + 1;
            // The UTF-8 byte order mark can stand only at the start of the file. Left in place it
            // would come before a quote in the first header field, and that quote would then be
            // read as plain text.
            if (m_first) {
                m_first = false;
                if (record.substr(0, 3) == "\xEF\xBB\xBF")
                    record.remove_prefix(3);
            }
            return true;
        }
    }

private:
    // Drops the bytes already handed out, then appends a chunk. Views given out before are invalid
    // afterwards. False means a read error or a cancellation, and error() and cancelled() tell
    // which.
    bool refill()
    {
        m_buffer.erase(0, m_pos);
        m_pos = 0;
        const std::size_t had = m_buffer.size();
        m_buffer.resize(had + std::size_t(kChunk));
        const qint64 n = m_device->read(m_buffer.data() + had, kChunk);
        if (n < 0) {
            m_buffer.resize(had);
            m_error = m_device->errorString();
            return false;
        }
        m_buffer.resize(had + std::size_t(n));
        m_read += n;
        // The end of the file is known only from a read that gives no bytes; a short read alone
        // does not count as the end.
        if (n == 0)
            m_eof = true;
        if (m_progress && !m_progress(m_read, m_total)) {
            m_cancelled = true;
            return false;
        }
        return true;
    }

    QIODevice* m_device;
    const Progress& m_progress;
    std::string m_buffer;
    std::size_t m_pos = 0;
    qint64 m_line = 1;
    qint64 m_read = 0;
    qint64 m_total = 0;
    bool m_eof = false;
    bool m_first = true;
    bool m_cancelled = false;
    QString m_error;
};

// Splits a record at the separator, quotes taken off by RFC 4180 ("" inside quotes is one "). A
// quote in the middle of an unquoted field is taken as it is.
class FieldSplitter {
public:
    // The fields point into the record or into the scratch buffer, and the returned list is the
    // splitter's own. All of it is valid only until the next split, and no longer than the record
    // itself.
    const std::vector<std::string_view>& split(std::string_view record, char separator)
    {
        m_fields.clear();
        // Without quotes the fields are plain slices of the record and nothing is copied. A
        // separator at the very end still gives a last, empty field: "a,b," has three fields.
        if (!std::memchr(record.data(), '"', record.size())) {
            std::size_t start = 0;
            for (;;) {
                const void* hit = std::memchr(record.data() + start, separator, record.size() - start);
                if (!hit) {
                    m_fields.push_back(record.substr(start));
                    return m_fields;
                }
                const std::size_t at = std::size_t(static_cast<const char*>(hit) - record.data());
                m_fields.push_back(record.substr(start, at - start));
                start = at + 1;
            }
        }
        // Unquoted texts go to a scratch buffer that never moves while the fields point into it.
        m_scratch.clear();
        // The result is at most as long as the record, since quotes and separators only fall away.
        // With this room reserved, push_back does not reallocate, which would leave the earlier
        // fields pointing at freed memory.
        m_scratch.reserve(record.size());
        std::size_t i = 0;
        for (;;) {
            const std::size_t first = m_scratch.size();
            if (i < record.size() && record[i] == '"') {
                ++i;
                while (i < record.size()) {
                    if (record[i] == '"') {
                        if (i + 1 < record.size() && record[i + 1] == '"') {
                            m_scratch.push_back('"');
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    m_scratch.push_back(record[i++]);
                }
            }
            // Takes an unquoted field whole, and after a closing quote whatever still stands
            // before the separator: \"ab\"c gives abc.
            while (i < record.size() && record[i] != separator)
                m_scratch.push_back(record[i++]);
            m_fields.push_back(std::string_view(m_scratch.data() + first, m_scratch.size() - first));
            if (i >= record.size())
                return m_fields;
            ++i; // the separator
        }
    }

private:
    std::vector<std::string_view> m_fields;
    std::string m_scratch;
};

// ---- the header ---------------------------------------------------------------------------------

enum Column { User, Date, Height, Weight, Calories, IdealWeight, Fat, Density, ColumnCount };

// Where each known column stands in the file. The index is -1 for a column the header does not
// name, and readRow then reads that field as empty.
struct Layout {
    char separator = ',';
    std::size_t fields = 0;
    int column[ColumnCount];
    bool metrics = false; // Zelvora's ideal weight, fat and density
    Layout() { std::fill(std::begin(column), std::end(column), -1); }
};

// Brings the spellings of a header name together before the lookup: blanks, brackets and
// underscores fall away and capitals become small. "Weight (kg)" and "weight_kg" both give
// "weightkg".
std::string normalized(std::string_view name)
{
    std::string out;
    for (const char c : trimmed(name)) {
        if (isLetter(c) || isDigit(c) || c == '%')
            out.push_back(lower(c));
    }
    return out;
}

int columnOf(const std::string& name)
{
    static const std::unordered_map<std::string, int> names = {
        {"user", User},          {"date", Date},           {"datetime", Date},     {"timestamp", Date},
        {"height", Height},      {"heightcm", Height},     {"weight", Weight},     {"weightkg", Weight},
        {"calories", Calories},  {"idealweightkg", IdealWeight}, {"fatpercent", Fat},
        {"densitykgm3", Density},
    };
    const auto it = names.find(name);
    return it == names.end() ? -1 : it->second;
}

// Recognises a weight column that must not be read as kg, such as "Weight (lb)", normalized to
// "weightlb". It serves only to give the better reason when the header is refused; such a column
// is not read.
bool weightInOtherUnit(const std::string& name)
{
    return name.rfind("weight", 0) == 0 && name != "weight" && name != "weightkg"
        && (name.find("lb") != std::string::npos || name.find("pound") != std::string::npos
            || name == "weightst" || name == "weightstone");
}

// The layout the header line gives, or why it gives none.
std::optional<Layout> readHeader(std::string_view header, FieldSplitter& splitter, QString& error)
{
    bool otherUnit = false;
    // The separator is found by trial: the first one that yields both a date and a weight column
    // wins. "Date;Weight (kg)" split at the comma is the single name "dateweightkg", which matches
    // nothing, so the semicolon is tried next and gives both.
    for (const char separator : {',', ';', '\t'}) {
        const std::vector<std::string_view>& names = splitter.split(header, separator);
        Layout layout;
        layout.separator = separator;
        layout.fields = names.size();
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string name = normalized(names[i]);
            otherUnit = otherUnit || weightInOtherUnit(name);
            const int column = columnOf(name);
            // When two columns have the same meaning, such as "date" and "timestamp", the first
            // one in the file is used.
            if (column >= 0 && layout.column[column] < 0)
                layout.column[column] = int(i);
        }
        if (layout.column[Date] < 0 || layout.column[Weight] < 0)
            continue;
        // The three body metrics are read only as a set. With one of the columns missing the
        // others are ignored, and the figures are computed instead.
        layout.metrics = layout.column[IdealWeight] >= 0 && layout.column[Fat] >= 0 && layout.column[Density] >= 0;
        return layout;
    }
    if (otherUnit)
        error = QStringLiteral("its weights are not in kg; only kg are read");
    else
        error = QStringLiteral("its first line names no date and weight columns (such as \"date,weight\")");
    return std::nullopt;
}

// ---- fields ---------------------------------------------------------------------------------

enum class Number { Empty, Ok, Bad, OtherUnit, TooLarge };

// A figure, blanks around it ignored, optionally followed by its unit; a comma as decimal
// separator where the fields are separated by ";".
Number readNumber(std::string_view field, char separator, std::string_view unit, double& value)
{
    // `value` is written only when a number was read, so an empty field leaves what the caller put
    // there.
    std::string_view t = trimmed(field);
    if (t.empty())
        return Number::Empty;
    // The unit is compared with small letters, so `unit` itself must be in small letters. "80 KG"
    // becomes "80", while "kg" alone is not longer than the unit, keeps its letters and ends as
    // Bad.
    if (!unit.empty() && t.size() > unit.size()) {
        const std::string_view end = t.substr(t.size() - unit.size());
        bool same = true;
        for (std::size_t i = 0; i < unit.size(); ++i)
            same = same && lower(end[i]) == unit[i];
        if (same)
            t = trimmed(t.substr(0, t.size() - unit.size()));
    }
    if (t.empty())
        return Number::Bad;
    if (isLetter(t.back())) {
        // A figure in another unit ("176 lb"), or no figure at all ("nan", "eighty").
        std::size_t letters = t.size();
        while (letters > 0 && isLetter(t[letters - 1]))
            --letters;
        const std::string_view figure = trimmed(t.substr(0, letters));
        const bool number = !figure.empty() && (isDigit(figure.back()) || figure.back() == '.');
        // Without an expected unit there is no other unit to speak of: "200 kcal" in the calories
        // column is simply not a number.
        return number && !unit.empty() ? Number::OtherUnit : Number::Bad;
    }
    char buffer[64];
    if (t.size() >= sizeof buffer)
        return Number::Bad;
    std::size_t n = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c == '+' && i == 0)
            continue; // from_chars takes no plus sign
        // With ";" between the fields, "80,5" is read as 80.5. With another separator the comma
        // stays and the character check below refuses it, so a quoted "80,5" in a comma-separated
        // file is not misread.
        if (c == ',' && separator == ';')
            c = '.';
        buffer[n++] = c;
    }
    if (n == 0 || (buffer[0] == '-' && n == 1))
        return Number::Bad;
    // from_chars takes no sign after a plus
    if (t[0] == '+' && (buffer[0] == '-' || buffer[0] == '+'))
        return Number::Bad;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = buffer[i];
        if (!(isDigit(c) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return Number::Bad; // "nan", "inf", hexadecimal
    }
    // from_chars works independently of the locale and stops at the first character it can't use,
    // so the whole text must have been consumed: "1.2.3" stops at the second point and is Bad.
    const auto result = std::from_chars(buffer, buffer + n, value, std::chars_format::general);
    if (result.ptr != buffer + n)
        return Number::Bad;
    // Checked after the full length, since from_chars also moves its pointer past a well-formed
    // number it can't represent. "1e999" is therefore reported as out of range and not as
    // malformed.
    if (result.ec == std::errc::result_out_of_range)
        return Number::TooLarge;
    if (result.ec != std::errc())
        return Number::Bad;
    return Number::Ok;
}

// Reads exactly `count` digits. It gives -1 both for another character and for a text that ends
// too early, so readDate can ask for a position without checking the length first.
int digits(std::string_view t, std::size_t at, std::size_t count)
{
    if (at + count > t.size())
        return -1;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!isDigit(t[i]))
            return -1;
        value = value * 10 + (t[i] - '0');
    }
    return value;
}

// The month must be 1 to 12, as it indexes the table. Of the century years only those divisible by
// 400 are leap years: 2000 has a 29 February, 1900 has none.
int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// An ISO date, or a date and time of day with or without a zone; gives the whole day.
bool readDate(std::string_view field, double& day)
{
    const std::string_view t = trimmed(field);
    const int year = digits(t, 0, 4), month = digits(t, 5, 2), dayOfMonth = digits(t, 8, 2);
    // The order matters. Only a text of at least 10 characters gets past the three digit checks,
    // so t[4] and t[7] exist, and the month is known to be in range before daysInMonth is asked.
    if (year < 1 || month < 1 || dayOfMonth < 1 || t[4] != '-' || t[7] != '-' || month > 12
        || dayOfMonth > daysInMonth(year, month))
        return false;
    const std::int64_t date = DayNumber::fromCivil(year, unsigned(month), unsigned(dayOfMonth));
    // Set before the time of day is checked, so `day` may hold a value even when the result is
    // false.
    day = double(date);
    if (t.size() == 10)
        return true;
    if (t[10] != 'T' && t[10] != 't' && t[10] != ' ')
        return false;
    const int hour = digits(t, 11, 2), minute = digits(t, 14, 2);
    // Hour 24 and, below, second 60 are let through. Without a zone the time is only checked for
    // its form and the written date stands.
    if (hour < 0 || hour > 24 || t.size() < 16 || t[13] != ':' || minute < 0 || minute > 59)
        return false;
    std::size_t at = 16;
    int second = 0;
    if (at < t.size() && t[at] == ':') {
        second = digits(t, at + 1, 2);
        if (second < 0 || second > 60)
            return false;
        at += 3;
        if (at < t.size() && (t[at] == '.' || t[at] == ',')) {
            ++at;
            const std::size_t first = at;
            while (at < t.size() && isDigit(t[at]))
                ++at;
            if (at == first)
                return false;
        }
    }
    if (at == t.size())
        return true; // a local time: its own date
    int offset = 0; // minutes east of UTC
    // The zone may be "Z", "+02", "+0200" or "+02:00". Anything left after it makes the whole
    // field invalid.
    if (t[at] == 'Z' || t[at] == 'z') {
        ++at;
    } else if (t[at] == '+' || t[at] == '-') {
        const int sign = t[at] == '-' ? -1 : 1;
        const int h = digits(t, at + 1, 2);
        if (h < 0 || h > 23)
            return false;
        at += 3;
        int m = 0;
        if (at < t.size()) {
            if (t[at] == ':')
                ++at;
            m = digits(t, at, 2);
            if (m < 0 || m > 59)
                return false;
            at += 2;
        }
        offset = sign * (h * 60 + m);
    } else {
        return false;
    }
    if (at != t.size())
        return false;
    // Day 25569 is where the Unix epoch starts on this day scale. The offset is subtracted to
    // reach UTC, and the day is then the date at that moment in this computer's own zone:
    // "2024-03-05T23:30Z" belongs to 6 March where the clock is two hours ahead of UTC.
    const qint64 seconds =
        (date - 25569) * 86400 + qint64(hour) * 3600 + qint64(minute) * 60 + second - qint64(offset) * 60;
    const QDate local = QDateTime::fromSecsSinceEpoch(seconds).date();
    if (!local.isValid())
        return false;
    day = DayNumber::fromDate(local);
    return !std::isnan(DayNumber::dayOf(day));
}

// The limits and wording of one checked column. `unit` brings its own leading blank, so that a
// figure without a unit leaves no gap in the message: "(50 to 250 cm)" for a height, "(50 to
// 100000000)" for calories.
struct Figure {
    const char* name;
    const char* unit; // in messages
    std::string_view suffix;
    double low;
    double high;
};

constexpr Figure kHeight{"height", " cm", "cm", MinHeight, MaxHeight};
constexpr Figure kWeight{"weight", " kg", "kg", MinWeight, MaxWeight};
constexpr Figure kCalories{"calories", "", "", MinCalories, MaxCalories};

// A checked figure: empty (given as `absent`), its value, or the row's error.
bool readFigure(std::string_view field, char separator, const Figure& figure, double& value, QString& why)
{
    const Number n = readNumber(field, separator, figure.suffix, value);
    const std::string_view t = trimmed(field);
    switch (n) {
    // An empty field is no error and leaves `value` alone: the caller sets NaN beforehand and
    // tells from it whether a figure was given.
    case Number::Empty:
        return true;
    case Number::Bad:
        why = QStringLiteral("%1 %2 is not a number").arg(QLatin1String(figure.name), quoted(t));
        return false;
    case Number::OtherUnit:
        why = QStringLiteral("%1 %2 is not in%3").arg(QLatin1String(figure.name), quoted(t), QLatin1String(figure.unit));
        return false;
    case Number::TooLarge:
    case Number::Ok:
        // Both limits belong to the range: a height of exactly 50 or 250 passes.
        if (n == Number::TooLarge || value < figure.low || value > figure.high) {
            why = QStringLiteral("%1 %2 is out of range (%3 to %4%5)")
                      .arg(QLatin1String(figure.name), text(t))
                      .arg(figure.low, 0, 'f', 0)
                      .arg(figure.high, 0, 'f', 0)
                      .arg(QLatin1String(figure.unit));
            return false;
        }
        return true;
    }
    return false;
}

// One record of the file as a row, or why not.
bool readRow(const std::vector<std::string_view>& fields, const Layout& layout, Row& row, QString& why)
{
    // More fields than the header has usually means an unquoted separator inside a value, and the
    // columns can't be trusted to line up. Fewer are accepted, and the missing ones count as
    // empty.
    if (fields.size() > layout.fields) {
        why = QStringLiteral("%1 fields where the first line has %2").arg(fields.size()).arg(layout.fields);
        return false;
    }
    auto field = [&](Column c) -> std::string_view {
        const int at = layout.column[c];
        return at >= 0 && std::size_t(at) < fields.size() ? fields[std::size_t(at)] : std::string_view();
    };
    const std::string_view date = field(Date);
    if (trimmed(date).empty()) {
        why = QStringLiteral("no date");
        return false;
    }
    if (!readDate(date, row.day)) {
        why = QStringLiteral("date %1 is not a date (yyyy-MM-dd)").arg(quoted(trimmed(date)));
        return false;
    }
    const char sep = layout.separator;
    // readFile uses one Row for the whole file, so the figures are reset here; otherwise an empty
    // field would inherit the value of the row before.
    row.weight = NAN;
    if (!readFigure(field(Weight), sep, kWeight, row.weight, why))
        return false;
    if (std::isnan(row.weight)) {
        why = QStringLiteral("no weight");
        return false;
    }
    row.height = NAN;
    if (!readFigure(field(Height), sep, kHeight, row.height, why))
        return false;
    // Trackers without calories write 0 or nothing: no figure, as the export writes it back.
    double calories = NAN;
    // Zero has to be caught first because it lies below the lower limit of 50 and readFigure would
    // refuse it. So 0 and an empty field both give 0, while 30 is refused.
    if (readNumber(field(Calories), sep, {}, calories) == Number::Ok && calories == 0) {
        row.calories = 0;
    } else {
        calories = NAN;
        if (!readFigure(field(Calories), sep, kCalories, calories, why))
            return false;
        row.calories = std::isnan(calories) ? 0 : calories;
    }
    row.iWeight = row.fat = row.density = NAN;
    if (layout.metrics) {
        const Column columns[] = {IdealWeight, Fat, Density};
        const char* names[] = {"ideal weight", "fat", "density"};
        double* targets[] = {&row.iWeight, &row.fat, &row.density};
        int given = 0;
        for (int i = 0; i < 3; ++i) {
            const Number n = readNumber(field(columns[i]), sep, {}, *targets[i]);
            if (n == Number::Ok) {
                ++given;
            } else if (n != Number::Empty) {
                why = QStringLiteral("%1 %2 is not a number").arg(QLatin1String(names[i]), quoted(trimmed(field(columns[i]))));
                return false;
            } else {
                *targets[i] = NAN;
            }
        }
        // With none given they are computed later from the profile, the height and the weight;
        // with all three given they are taken as the file has them, without a range check.
        if (given != 0 && given != 3) {
            why = QStringLiteral("ideal weight, fat and density are given in part (all three or none)");
            return false;
        }
    }
    // Rows come in runs of one person: the name is made anew only when it changes.
    const std::string_view person = field(User);
    // The bytes are copied because the field's view ends with its record. Without a user column
    // the name is empty, and the mapping decides whose row it is.
    if (QByteArrayView(person.data(), qsizetype(person.size())) != row.person)
        row.person = QByteArray(person.data(), qsizetype(person.size()));
    return true;
}

// ---- the plan -------------------------------------------------------------------------------

struct DayWeight {
    std::int64_t day;
    std::uint64_t weight; // the double's bits: the same weight is the same double
    bool operator==(const DayWeight&) const = default;
};

// Both parts are hashed as integers, just as they are compared, so equal keys have equal hashes.
struct DayWeightHash {
    std::size_t operator()(const DayWeight& k) const
    {
        return std::hash<std::uint64_t>()(k.weight * 0x9E3779B97F4A7C15ull ^ std::uint64_t(k.day));
    }
};

// The key that tells duplicates: the whole day and the exact weight. Height and calories play no
// part, so a stored record of the same day and weight makes the row a duplicate even if its
// calories differ.
DayWeight keyOf(double day, double weight)
{
    std::uint64_t bits;
    const double w = weight == 0 ? 0.0 : weight; // -0 is 0
    std::memcpy(&bits, &w, sizeof bits);
    return {std::int64_t(day), bits};
}

// Builds the plan row by row. refuse and add may come in any order, but finish must come once
// after them: until then RecordNo holds a profile index and some records still lack a height. The
// stores, the mapping and the plan are held by reference and must outlive it.
class Planner {
public:
    Planner(const UserStore& users, const DayRecordStore& days, const Mapping& mapping, ImportPlan& plan)
        : m_users(users)
        , m_days(days)
        , m_mapping(mapping)
        , m_plan(plan)
    {
        for (int i = 0; i < users.count(); ++i) {
            const UserNameMatcher matcher = users.recordsMatcher(i);
            if (const auto key = matcher.key()) {
                const QByteArray k = key->toByteArray();
                // When several profiles share a key, the first one in the store gets the rows.
                if (!m_profileByKey.contains(k))
                    m_profileByKey.insert(k, i);
            }
        }
    }

    void reserve(std::size_t rows) { m_plan.records.reserve(rows); }

    void refuse(qint64 line, const QString& why) { m_plan.refused.push_back({line, why}); }

    void add(const Row& row)
    {
        const Person& person = personOf(row.person);
        // Counted before the row is judged, so the number covers the person's rows whether the
        // mapping sends them to a profile or they are refused.
        if (person.unknown >= 0)
            ++m_plan.unknownPersons[person.unknown].rows;
        if (person.profile < 0) {
            m_plan.refused.push_back({row.line, person.refusal, person.unknown});
            return;
        }
        Profile& profile = profileAt(person.profile);
        // Compared with the stored records only. Two equal rows within the file are both taken,
        // since a row added to the plan is not added to this set.
        if (profile.existing.contains(keyOf(row.day, row.weight))) {
            ++m_plan.duplicates;
            return;
        }
        TDayRecord record;
        // Clears the whole record, so that bytes not set below are zero rather than whatever was
        // in memory.
        std::memset(&record, 0, sizeof record);
        record.UserName = person.stored;
        record.RecordNo = person.profile; // until the plan is finished: whose record it is
        record.Height = row.height;
        record.Weight = row.weight;
        record.Calories = row.calories;
        record.RecordDate = row.day;
        record.IWeight = row.iWeight;
        record.Fat = row.fat;
        record.Density = row.density;
        if (std::isnan(row.height)) {
            // The height can be found only once the whole file is known, so the record goes into
            // the plan and its position is noted. Nothing may be removed from or moved within the
            // records until resolveHeights has used these positions.
            m_pending.push_back({m_plan.records.size(), row.line});
        } else if (std::isnan(row.iWeight) && !computeMetrics(record, profile, row.line)) {
            return;
        }
        m_plan.records.push_back(record);
    }

    void finish()
    {
        // The order is fixed: heights first, since that step needs the positions and profile
        // indexes, then the removal of the records it marked, and only then the counts, which
        // would otherwise include them.
        resolveHeights();
        std::erase_if(m_plan.records, [](const TDayRecord& r) { return r.UserName.length == 0 && r.RecordNo < 0; });
        std::unordered_map<int, qint64> counts;
        for (TDayRecord& r : m_plan.records) {
            ++counts[r.RecordNo];
            // From here on the record no longer tells its profile by number; the counts have taken
            // that over.
            r.RecordNo = 0;
        }
        for (const auto& [index, profile] : m_profiles) {
            // A profile whose rows were all duplicates or refused gets no entry.
            if (const auto it = counts.find(index); it != counts.end())
                m_plan.perProfile.append({profile.displayName, it->second});
        }
        // Refusals arrive out of file order: the reading errors may come before the rest, and
        // those about heights come last.
        std::stable_sort(m_plan.refused.begin(), m_plan.refused.end(),
                         [](const RowError& a, const RowError& b) { return a.line < b.line; });
    }

private:
    struct Person {
        int profile = -1;  // -1: none, the rows are refused
        int unknown = -1;  // index into the plan's unknown persons
        ShortString<60> stored{};
        QString refusal;
    };

    struct Profile {
        QString displayName;
        std::uint8_t gender = 0;
        int birthYear = 0; // 0: no calendar date
        UserNameMatcher matcher{QString()};
        std::unordered_set<DayWeight, DayWeightHash> existing;
    };

    // Each spelling is looked up among the profiles once. The reference is good until the next
    // call, because inserting a new person may move the others in the hash; that is also why
    // m_last is set again after each lookup.
    const Person& personOf(const QByteArray& name)
    {
        if (m_last && name == m_lastName)
            return *m_last;
        auto it = m_persons.find(name);
        if (it == m_persons.end())
            it = m_persons.insert(name, makePerson(name));
        m_lastName = name;
        m_last = &it.value();
        return *m_last;
    }

    Person makePerson(const QByteArray& utf8)
    {
        Person person;
        const QString name = QString::fromUtf8(utf8);
        const UserNameMatcher matcher(name);
        const auto key = matcher.key();
        const auto known = key ? m_profileByKey.constFind(key->toByteArray()) : m_profileByKey.constEnd();
        // An empty name is not matched to a profile here, whatever the keys are; it goes through
        // the mapping like an unknown person.
        if (!utf8.isEmpty() && known != m_profileByKey.constEnd()) {
            person.profile = known.value();
            storeString(person.stored, name); // as the file spells it, as the input frame stores what was typed
            return person;
        }
        // The index this person will have: the entry is appended at the end of the method, and
        // nothing else is appended in between.
        person.unknown = int(m_plan.unknownPersons.size());
        UnknownPerson unknown;
        unknown.name = name;
        // A choice made for this very name comes before the one for everyone else. If both are
        // empty, the rows are refused.
        unknown.profile = m_mapping.profiles.value(name, m_mapping.everyoneElse);
        if (!unknown.profile.isEmpty()) {
            person.profile = m_users.find(unknown.profile);
            if (person.profile < 0) {
                person.refusal = QStringLiteral("%1 is to go to %2, which is no profile")
                                     .arg(name.isEmpty() ? QStringLiteral("a row without a person") : QLatin1Char('"') + name + QLatin1Char('"'),
                                          QLatin1Char('"') + unknown.profile + QLatin1Char('"'));
                // Cleared so that the plan doesn't show a target that does not exist.
                unknown.profile.clear();
            } else {
                const TUserRecord& user = m_users.at(person.profile);
                unknown.profile = displayName(user);
                const QByteArray bytes = readBytes(user.FirstName) + ' ' + readBytes(user.LastName);
                // The stored name holds 60 bytes at most: a first name of 35 bytes, a blank and a
                // last name of 30 make 66, and the last 6 are cut off.
                const std::size_t n = std::min<std::size_t>(60, std::size_t(bytes.size()));
                std::memcpy(person.stored.chars, bytes.constData(), n);
                person.stored.length = std::uint8_t(n);
            }
        } else {
            person.refusal = name.isEmpty() ? QStringLiteral("no person given")
                                            : QStringLiteral("no profile named \"%1\"").arg(name);
        }
        m_plan.unknownPersons.append(unknown);
        return person;
    }

    // Loads a profile at its first row and keeps it, so the stored records are gone through once
    // here for a person and not once for each row.
    Profile& profileAt(int index)
    {
        auto it = m_profiles.find(index);
        if (it != m_profiles.end())
            return it->second;
        Profile& profile = m_profiles[index];
        const TUserRecord& user = m_users.at(index);
        profile.displayName = displayName(user);
        profile.gender = user.Gender;
        const QDate birth = DayNumber::toDate(user.BirthDate);
        profile.birthYear = birth.isValid() ? birth.year() : 0;
        profile.matcher = m_users.recordsMatcher(index);
        // Stored dates may carry a time of day; cut to the whole day they compare with the file's
        // days.
        for (const TDayRecord& r : m_days.records(profile.matcher))
            profile.existing.insert(keyOf(std::trunc(r.RecordDate), r.Weight));
        return profile;
    }

    // Needs a height in the record. On failure it has already noted the refusal, so the caller
    // only has to leave the record out.
    bool computeMetrics(TDayRecord& record, const Profile& profile, qint64 line)
    {
        const int year = DayNumber::toCivil(std::int64_t(record.RecordDate)).year;
        // The age is the difference of the calendar years alone: born in 1990, a person is 34 in
        // each record of 2024. A profile without a birth date gives -1, which falls below the
        // lowest age and refuses the row.
        const int age = profile.birthYear == 0 ? -1 : std::abs(year - profile.birthYear);
        if (age < MinAge || age > MaxAge) {
            refuse(line, QStringLiteral("the age in %1, %2, is out of range (%3 to %4 years)")
                             .arg(year)
                             .arg(age)
                             .arg(MinAge)
                             .arg(MaxAge));
            return false;
        }
        const TBodyMetrics m = ComputeBodyMetrics(profile.gender, record.Height, record.Weight, age);
        record.IWeight = m.IWeight;
        record.Fat = m.Fat;
        record.Density = m.Density;
        return true;
    }

    // The rows without a height take the person's last height on an earlier day: from the
    // records stored before and the rows of the file alike.
    void resolveHeights()
    {
        if (m_pending.empty())
            return;
        std::unordered_map<int, std::vector<std::pair<double, double>>> heights; // profile -> (day, height)
        // Only the profiles that have a row without a height get a list, so the others' records
        // are not searched.
        for (const auto& [at, line] : m_pending)
            heights.try_emplace(m_plan.records[at].RecordNo);
        for (auto& [index, list] : heights) {
            for (const TDayRecord& r : m_days.records(m_profiles.at(index).matcher)) {
                if (r.Height >= MinHeight && r.Height <= MaxHeight)
                    list.emplace_back(std::trunc(r.RecordDate), r.Height);
            }
        }
        // Rows still without a height are passed over here, so a height filled in below never
        // serves as a source itself.
        for (const TDayRecord& r : m_plan.records) {
            if (!std::isnan(r.Height)) {
                if (const auto it = heights.find(r.RecordNo); it != heights.end())
                    it->second.emplace_back(r.RecordDate, r.Height);
            }
        }
        // Stored heights were added before those of the file, and the stable sort keeps that order
        // within a day. Where a day has both, the file's height is the last one and so the one
        // used.
        for (auto& [index, list] : heights)
            std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [at, line] : m_pending) {
            TDayRecord& record = m_plan.records[at];
            const auto& list = heights.at(record.RecordNo);
            // Finds the first entry that is not before the record's day; the one in front of it is
            // the last earlier height. With 180 on day 100 and 181 on day 105, a row of day 105
            // gets 180, and a row of day 100 finds nothing and is refused.
            const auto after = std::lower_bound(list.begin(), list.end(), record.RecordDate,
                                                [](const auto& entry, double day) { return entry.first < day; });
            bool keep = after != list.begin();
            if (!keep) {
                refuse(line, QStringLiteral("no height: none given, and none stored on a day before"));
            } else {
                record.Height = std::prev(after)->second;
                // Metrics given by the file are kept, and the age is then not checked.
                if (std::isnan(record.IWeight))
                    keep = computeMetrics(record, m_profiles.at(record.RecordNo), line);
            }
            if (!keep) {
                // Only marked, not erased: removing it now would shift the records behind it, and
                // the remaining positions in m_pending would point at the wrong ones.
                record.UserName.length = 0;
                record.RecordNo = -1; // dropped when the plan is finished
            }
        }
    }

    const UserStore& m_users;
    const DayRecordStore& m_days;
    const Mapping& m_mapping;
    ImportPlan& m_plan;
    QHash<QByteArray, int> m_profileByKey; // folded display name -> first profile
    QHash<QByteArray, Person> m_persons;
    QByteArray m_lastName;
    const Person* m_last = nullptr;
    std::map<int, Profile> m_profiles; // by index: the counts come in profile order
    std::vector<std::pair<std::size_t, qint64>> m_pending; // records without a height, and their lines
};

// Goes through the file once, handing each row and each refusal on.
template <typename OnRow, typename OnError, typename OnHeader>
void readFile(RecordReader& reader, QString& error, bool& cancelled, qint64& rowsRead, OnHeader onHeader,
              OnRow onRow, OnError onError)
{
    // The splitter's fields and the record's view live only until the next round, so what has to
    // last must be copied in the callbacks or in readRow.
    FieldSplitter splitter;
    std::optional<Layout> layout;
    std::string_view record;
    qint64 line = 0;
    bool unclosed = false;
    Row row;
    while (reader.next(record, line, unclosed)) {
        // Blank lines are skipped before the header and between the rows, and do not count as rows
        // read.
        if (trimmed(record).empty())
            continue;
        if (!layout) {
            QString why;
            layout = readHeader(record, splitter, why);
            if (!layout) {
                error = why;
                return;
            }
            onHeader();
            continue;
        }
        // Counts refused rows as well, since it comes before the checks.
        ++rowsRead;
        if (unclosed) {
            onError(line, QStringLiteral("a quote is not closed before the end of the file"));
            continue;
        }
        row.line = line;
        QString why;
        if (readRow(splitter.split(record, layout->separator), *layout, row, why))
            onRow(row);
        else
            onError(line, why);
    }
    // The reader stops in the same way for the end, a cancellation and an error, so the cause is
    // asked for here. A file with a header and no rows is no error; one with nothing but blank
    // lines is "empty".
    if (reader.cancelled()) {
        cancelled = true;
    } else if (!reader.error().isEmpty()) {
        error = reader.error();
    } else if (!layout) {
        error = QStringLiteral("it is empty");
    }
}

// Collects the rows and errors without looking at profiles or stored records, so the result stays
// usable when those or the mapping change.
Parsed parseWith(RecordReader& reader)
{
    Parsed parsed;
    readFile(
        reader, parsed.error, parsed.cancelled, parsed.rowsRead, [] {},
        [&](const Row& row) { parsed.rows.push_back(row); },
        [&](qint64 line, const QString& why) { parsed.errors.push_back({line, why}); });
    return parsed;
}

} // namespace

Parsed parse(QIODevice& device, const Progress& progress)
{
    RecordReader reader(&device, QByteArray(), progress);
    return parseWith(reader);
}

Parsed parse(const QByteArray& bytes)
{
    // A named, empty function, not a temporary, because the reader keeps a reference to it.
    const Progress none;
    RecordReader reader(nullptr, bytes, none);
    return parseWith(reader);
}

ImportPlan plan(const Parsed& parsed, const UserStore& users, const DayRecordStore& days, const Mapping& mapping,
                const Progress& progress)
{
    ImportPlan result;
    result.error = parsed.error;
    result.cancelled = parsed.cancelled;
    result.rowsRead = parsed.rowsRead;
    // A failed or cancelled reading passes its error on and plans nothing, even if some rows were
    // read before it.
    if (!result.ok())
        return result;
    Planner planner(users, days, mapping, result);
    planner.reserve(parsed.rows.size());
    for (const RowError& e : parsed.errors)
        planner.refuse(e.line, e.why);
    const qint64 total = qint64(parsed.rows.size());
    for (qint64 i = 0; i < total; ++i) {
        planner.add(parsed.rows[std::size_t(i)]);
        // Asked once in 65,536 rows, first after row 65,536, so a smaller file runs through
        // without a call. A cancellation returns a fresh plan, as the one begun is unfinished.
        if (progress && (i & 0xffff) == 0xffff && !progress(i + 1, total)) {
            ImportPlan cancelled;
            cancelled.cancelled = true;
            return cancelled;
        }
    }
    planner.finish();
    return result;
}

ImportPlan read(QIODevice& device, const UserStore& users, const DayRecordStore& days, const Mapping& mapping,
                const Progress& progress)
{
    ImportPlan result;
    RecordReader reader(&device, QByteArray(), progress);
    Planner planner(users, days, mapping, result);
    // Counts up to the 4096th good row, where the size is estimated. If those rows took 200,000
    // bytes of 10,000,000, the file is 50 times as long: 50 * 4096 * 1.05 + 4096 gives room for
    // 219,136 records.
    qint64 rows = 0;
    readFile(
        reader, result.error, result.cancelled, result.rowsRead, [] {},
        [&](const Row& row) {
            // Room for all the records at once, from the share of the file read so far: the
            // array never grows by copying itself, and room not used is never touched.
            if (++rows == 4096 && reader.total() > 0 && reader.position() > 0)
                planner.reserve(std::size_t(double(reader.total()) / double(reader.position()) * 4096 * 1.05) + 4096);
            planner.add(row);
        },
        [&](qint64 line, const QString& why) { planner.refuse(line, why); });
    // The records gathered so far are dropped: without finish they still carry profile indexes in
    // RecordNo and may lack heights.
    if (!result.ok()) {
        ImportPlan failed;
        failed.error = result.error;
        failed.cancelled = result.cancelled;
        return failed;
    }
    planner.finish();
    return result;
}

Backups::Snapshot snapshotBeforeImport(const QString& dataFolder, const QString& source)
{
    // Only the file's name goes into the snapshot's description, not its folder: "in/march.csv"
    // gives "Import of march.csv".
    const QString what = source.isEmpty()               ? QStringLiteral("records")
                       : source == QLatin1String("-") ? QStringLiteral("standard input")
                                                       : QFileInfo(source).fileName();
    Backups backups(dataFolder);
    // Held until the snapshot is taken, so both files are saved under one lock; it is released on
    // return, before the import itself begins.
    const FolderLock lock(backups.dataFolder() + QStringLiteral("dbunit.dat"));
    return backups.snapshotBeforeChange(lock, QStringLiteral("Import of ") + what,
                                        {QStringLiteral("users.dat"), QStringLiteral("dbunit.dat")});
}

bool apply(ImportPlan& plan, UserStore& users, DayRecordStore& days, const Progress& progress, const QString& source)
{
    // A plan with nothing to store succeeds without taking a snapshot; one that failed or was
    // cancelled gives false.
    if (!plan.ok() || plan.records.empty())
        return plan.ok();
    const QString folder = QFileInfo(days.path()).absolutePath();
    const Backups::Snapshot snapshot = snapshotBeforeImport(folder, source);
    bool stored = false;
    try {
        // The plan is not const because the store takes its records over. A caller can tell from
        // the emptied list that they were stored, even if a later step throws.
        stored = days.importRecords(plan.records, progress);
    } catch (...) {
        // dbunit.dat is as it was: the snapshot keeps nothing, and its links must not stay.
        Backups(folder).discard(snapshot);
        throw;
    }
    if (!stored) {
        Backups(folder).discard(snapshot);
        return false;
    }
    // Comes last, so the counts are raised only for records that are stored. If this throws, the
    // records stay and so does the snapshot.
    users.countRecords(plan.perProfile);
    return true;
}

} // namespace RecordsImport
