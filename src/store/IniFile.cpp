#include "IniFile.h"

#include "AnsiText.h"
#include "FileError.h"
#include "FileSave.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Line {
    QByteArray raw; // without its line end
    QByteArray end; // "\r\n", "\n" or "" for a last line without one
};

enum class Kind { Blank, Section, Key };

struct Parsed {
    Kind kind = Kind::Blank;
    QString name;     // section or key
    QByteArray value; // for a key
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray trimmed(const QByteArray& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

QList<Line> splitLines(const QByteArray& bytes)
{
    QList<Line> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype nl = bytes.indexOf('\n', start);
        if (nl < 0) {
            lines.append({bytes.mid(start), QByteArray()});
            break;
        }
        qsizetype end = nl;
        if (end > start && bytes[end - 1] == '\r')
            --end;
        lines.append({bytes.mid(start, end - start), bytes.mid(end, nl + 1 - end)});
        start = nl + 1;
    }
    return lines;
}

Parsed parse(const QByteArray& raw)
{
    Parsed p;
    const QByteArray t = trimmed(raw);
    if (t.isEmpty())
        return p;
    if (t[0] == '[') {
        qsizetype close = t.indexOf(']', 1);
        if (close < 0)
            close = t.size();
        p.kind = Kind::Section;
        p.name = AnsiText::decode(trimmed(t.mid(1, close - 1)));
        return p;
    }
    p.kind = Kind::Key;
    const qsizetype eq = t.indexOf('=');
    if (eq < 0) {
        p.name = AnsiText::decode(t);
        return p;
    }
    p.name = AnsiText::decode(trimmed(t.left(eq)));
    p.value = trimmed(t.mid(eq + 1));
    return p;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A value as the profile functions give it: one pair of enclosing quotes removed.
QString valueText(QByteArray value)
{
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        value = value.mid(1, value.size() - 2);
    return AnsiText::decode(value);
}

// The whole file, read only when it is a plain file of bounded size: a pipe would block, a device
// (a symbolic link to /dev/zero) would never end, and a huge file is no settings file. Gives
// false for a missing file. A file that exists but can't be read throws "Unable to read <path>:
// <reason>" or, where `unreadable` says so, gives false too and reads as empty like a missing one.
bool readFile(const QString& path, QByteArray& bytes, IniFile::Unreadable unreadable)
{
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    const auto cannotRead = [&](int error) {
        if (unreadable == IniFile::Unreadable::ReadsAsEmpty)
            return false;
        throw FileError(QCoreApplication::translate("IniFile", "Unable to read %1: %2")
                            .arg(fullPath, FileError::fromErrno(error).text()));
    };
    const QByteArray native = QFile::encodeName(path);
    // The type is checked before the file is opened at all: opening a pipe wakes a writer
    // waiting on it, opening a device may do anything the device does.
    struct stat st {};
    if (::stat(native.constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return false;
        return cannotRead(errno);
    }
    if (!S_ISREG(st.st_mode))
        throw FileSave::notPlainForReading(path);
    // Non-blocking all the same, should a pipe have taken the file's place since.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return cannotRead(errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    if (::fstat(fd, &st) != 0)
        return cannotRead(errno);
    if (!S_ISREG(st.st_mode))
        throw FileSave::notPlainForReading(path);
    const auto tooLarge = [&] {
        return FileError(QCoreApplication::translate("IniFile", "Unable to read %1: it is larger than %2 MiB")
                             .arg(fullPath)
                             .arg(IniFile::MaxFileSize / (1024 * 1024)));
    };
    if (st.st_size > IniFile::MaxFileSize)
        throw tooLarge();

    // The file may grow while it is read: never more than the bound plus one byte.
    QByteArray out(qsizetype(st.st_size) + 1, Qt::Uninitialized);
    qsizetype done = 0;
    for (;;) {
        if (done == out.size()) {
            if (out.size() > IniFile::MaxFileSize)
                throw tooLarge();
            out.resize(std::min<qsizetype>(out.size() * 2, IniFile::MaxFileSize + 1));
        }
        const ssize_t n = ::read(fd, out.data() + done, std::size_t(out.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return cannotRead(errno);
        }
        if (n == 0)
            break;
        done += n;
    }
    out.truncate(done);
    bytes = std::move(out);
    return true;
}

bool readLines(const QString& path, QList<Line>& lines, IniFile::Unreadable unreadable)
{
    QByteArray bytes;
    if (!readFile(path, bytes, unreadable))
        return false;
    lines = splitLines(bytes);
    return true;
}

// Index of the first line of the first section of that name, or -1.
qsizetype findSection(const QList<Line>& lines, const QString& section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Parsed p = parse(lines[i].raw);
        if (p.kind == Kind::Section && sameName(p.name, section))
            return i;
    }
    return -1;
}

} // namespace

IniFile::IniFile(const QString& path)
    : m_path(path)
{
}

QByteArray IniFile::readWhole(const QString& path, Unreadable unreadable)
{
    QByteArray bytes;
    readFile(path, bytes, unreadable);
    return bytes;
}

QList<QPair<QString, QString>> IniFile::readSection(const QString& section, Unreadable unreadable) const
{
    QList<QPair<QString, QString>> out;
    QList<Line> lines;
    if (!readLines(m_path, lines, unreadable))
        return out;
    const qsizetype s = findSection(lines, section);
    if (s < 0)
        return out;
    QList<Parsed> keys;
    // A key listed twice reads, like any look-up by name, as its first occurrence; the first
    // occurrence of each name is found through a hash, so a long section reads in linear time.
    QHash<QString, qsizetype> first;
    for (qsizetype i = s + 1; i < lines.size(); ++i) {
        Parsed p = parse(lines[i].raw);
        if (p.kind == Kind::Section)
            break;
        if (p.kind != Kind::Key)
            continue;
        const QString folded = p.name.toCaseFolded();
        if (!first.contains(folded))
            first.insert(folded, keys.size());
        keys.append(std::move(p));
    }
    out.reserve(keys.size());
    for (const Parsed& key : keys)
        out.append({key.name, valueText(keys[first.value(key.name.toCaseFolded())].value)});
    return out;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& fallback) const
{
    QList<Line> lines;
    if (!readLines(m_path, lines, Unreadable::ReadsAsEmpty))
        return fallback;
    const qsizetype s = findSection(lines, section);
    if (s < 0)
        return fallback;
    for (qsizetype i = s + 1; i < lines.size(); ++i) {
        const Parsed p = parse(lines[i].raw);
        if (p.kind == Kind::Section)
            break;
        if (p.kind == Kind::Key && sameName(p.name, key))
            return valueText(p.value);
    }
    return fallback;
}

QStringList IniFile::sections(Unreadable unreadable) const
{
    QStringList out;
    QList<Line> lines;
    if (!readLines(m_path, lines, unreadable))
        return out;
    for (const Line& line : lines) {
        const Parsed p = parse(line.raw);
        if (p.kind == Kind::Section
            && std::none_of(out.cbegin(), out.cend(), [&](const QString& s) { return sameName(s, p.name); }))
            out.append(p.name);
    }
    return out;
}

bool IniFile::canWrite(const Entry& entry)
{
    // Every control character but the tab: CR and LF end a line here, and VT, FF, the
    // separators 1C to 1E and NUL end a line or the text for other readers of the file.
    const auto breaksLine = [](const QString& text) {
        return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
    };
    if (breaksLine(entry.section) || breaksLine(entry.key) || breaksLine(entry.value))
        return false;
    if (entry.section.contains(QLatin1Char(']')))
        return false;
    return !entry.key.contains(QLatin1Char('=')) && !entry.key.trimmed().startsWith(QLatin1Char('['));
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    write({Entry{section, key, value}});
}

namespace {

void apply(QList<Line>& lines, const IniFile::Entry& entry)
{
    static const QByteArray crlf("\r\n");
    const QByteArray value = AnsiText::encode(entry.value);
    const qsizetype s = findSection(lines, entry.section);
    if (s < 0) {
        if (!lines.isEmpty() && lines.back().end.isEmpty())
            lines.back().end = crlf;
        if (!lines.isEmpty())
            lines.append({QByteArray(), crlf});
        lines.append({'[' + AnsiText::encode(entry.section) + ']', crlf});
        lines.append({AnsiText::encode(entry.key) + '=' + value, crlf});
        return;
    }
    qsizetype last = s; // the section's last non-blank line
    for (qsizetype i = s + 1; i < lines.size(); ++i) {
        const Parsed p = parse(lines[i].raw);
        if (p.kind == Kind::Section)
            break;
        if (p.kind != Kind::Key)
            continue;
        last = i;
        if (sameName(p.name, entry.key)) {
            // Only the value changes: the key keeps its spelling, and the line its indent and
            // the blanks around "=".
            QByteArray& raw = lines[i].raw;
            const qsizetype eq = raw.indexOf('=');
            if (eq < 0) {
                qsizetype end = raw.size();
                while (end > 0 && isBlank(raw[end - 1]))
                    --end;
                raw = raw.left(end) + '=' + value;
            } else {
                qsizetype start = eq + 1;
                while (start < raw.size() && isBlank(raw[start]))
                    ++start;
                raw = raw.left(start) + value;
            }
            return;
        }
    }
    if (lines[last].end.isEmpty())
        lines[last].end = crlf;
    lines.insert(last + 1, {AnsiText::encode(entry.key) + '=' + value, crlf});
}

} // namespace

void IniFile::write(const QList<Entry>& entries)
{
    const QString fullPath = QFileInfo(m_path).absoluteFilePath();
    for (const Entry& entry : entries) {
        if (!canWrite(entry))
            throw FileError(QCoreApplication::translate("IniFile", "Unable to write to %1").arg(fullPath));
    }

    // Every other line must survive the rewrite, so a file that can't be read whole (or is no
    // settings file at all) is not replaced: the read's error says why.
    QList<Line> lines;
    readLines(m_path, lines, Unreadable::Throws);
    const auto joined = [&lines] {
        QByteArray bytes;
        for (const Line& line : lines)
            bytes += line.raw + line.end;
        return bytes;
    };
    const QByteArray before = joined();

    for (const Entry& entry : entries)
        apply(lines, entry);

    const QByteArray bytes = joined();
    // The same figures again ("Ok" with values the histories hold): the file stays, and the
    // save's syncs don't hold up the click.
    if (bytes == before && QFileInfo::exists(m_path))
        return;

    try {
        FileSave file(m_path);
        file.open();
        file.write(bytes.constData(), bytes.size());
        file.commit();
    } catch (const FileError& error) {
        // FileSave's refusal of what is not a plain file names the file already.
        if (error.text() == FileSave::notPlainForWriting(m_path).text())
            throw;
        throw FileError(
            QCoreApplication::translate("IniFile", "Unable to write to %1: %2").arg(fullPath, error.text()));
    }
}
