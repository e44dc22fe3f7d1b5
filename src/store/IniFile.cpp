#include "IniFile.h"

#include "AnsiText.h"
#include "FileError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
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

// A value as the profile functions give it: one pair of enclosing quotes removed, then cut to
// the size of their buffer.
QString valueText(QByteArray value)
{
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        value = value.mid(1, value.size() - 2);
    return AnsiText::decode(value.left(IniFile::MaxValueLength));
}

bool readLines(const QString& path, QList<Line>& lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    lines = splitLines(file.readAll());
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

QList<QPair<QString, QString>> IniFile::readSection(const QString& section) const
{
    QList<QPair<QString, QString>> out;
    QList<Line> lines;
    if (!readLines(m_path, lines))
        return out;
    const qsizetype s = findSection(lines, section);
    if (s < 0)
        return out;
    QList<Parsed> keys;
    for (qsizetype i = s + 1; i < lines.size(); ++i) {
        Parsed p = parse(lines[i].raw);
        if (p.kind == Kind::Section)
            break;
        if (p.kind == Kind::Key)
            keys.append(std::move(p));
    }
    // A key listed twice reads, like any look-up by name, as its first occurrence.
    for (const Parsed& key : keys) {
        const auto first = std::find_if(keys.cbegin(), keys.cend(),
                                        [&](const Parsed& k) { return sameName(k.name, key.name); });
        out.append({key.name, valueText(first->value)});
    }
    return out;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& fallback) const
{
    QList<Line> lines;
    if (!readLines(m_path, lines))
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

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    const QString fullPath = QFileInfo(m_path).absoluteFilePath();
    const FileError refused(QStringLiteral("Unable to write to %1").arg(fullPath));
    static const QByteArray crlf("\r\n");

    QList<Line> lines;
    const QByteArray native = QFile::encodeName(m_path);
    if (::access(native.constData(), F_OK) == 0) {
        // An existing file we may not write is refused, though the folder would let a
        // replacement through.
        const int fd = ::open(native.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0)
            throw refused;
        ::close(fd);
        if (!readLines(m_path, lines))
            throw refused;
    }

    const QByteArray keyLine = AnsiText::encode(key) + '=' + AnsiText::encode(value);
    const qsizetype s = findSection(lines, section);
    if (s >= 0) {
        qsizetype last = s; // the section's last non-blank line
        qsizetype found = -1;
        for (qsizetype i = s + 1; i < lines.size(); ++i) {
            const Parsed p = parse(lines[i].raw);
            if (p.kind == Kind::Section)
                break;
            if (p.kind == Kind::Key) {
                last = i;
                if (sameName(p.name, key)) {
                    found = i;
                    break;
                }
            }
        }
        if (found >= 0) {
            lines[found].raw = keyLine;
        } else {
            if (lines[last].end.isEmpty())
                lines[last].end = crlf;
            lines.insert(last + 1, {keyLine, crlf});
        }
    } else {
        if (!lines.isEmpty() && lines.back().end.isEmpty())
            lines.back().end = crlf;
        if (!lines.isEmpty())
            lines.append({QByteArray(), crlf});
        lines.append({'[' + AnsiText::encode(section) + ']', crlf});
        lines.append({keyLine, crlf});
    }

    QByteArray bytes;
    for (const Line& line : lines)
        bytes += line.raw + line.end;

    QSaveFile file(m_path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw refused;
}
