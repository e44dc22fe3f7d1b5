#include "Settings.h"

#include "AnsiText.h"
#include "CurrentUser.h"
#include "FileError.h"
#include "FolderLock.h"
#include "PosixFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString InputValues = QStringLiteral("InputValues");

FileError refused(const QString& path)
{
    return FileError(
        QCoreApplication::translate("Settings", "Unable to write to %1").arg(QFileInfo(path).absoluteFilePath()));
}

// The history a key of InputValues names, letter case aside; none for another key.
QStringList* historyOf(InputHistories& histories, const QString& key)
{
    const QString upper = AnsiText::upperAZ(key);
    return upper == QLatin1String("WEIGHT")     ? &histories.weights
         : upper == QLatin1String("HEIGHT")     ? &histories.heights
         : upper == QLatin1String("CALORIES")   ? &histories.calories
                                                : nullptr;
}

InputHistories histories(const QList<QPair<QString, QString>>& inputValues)
{
    InputHistories histories;
    for (const auto& [key, value] : inputValues) {
        if (value.isEmpty())
            continue;
        QStringList* history = historyOf(histories, key);
        if (!history)
            continue;
        // Commas in a row count as one: the file never yields an empty value.
        *history = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    return histories;
}

// The stored list, oldest first, then each added text it doesn't hold yet, compared as a box
// compares.
QStringList merged(QStringList stored, const QStringList& added)
{
    // An "Ok" adds a text or two: those are looked for one by one instead of every text being
    // put in a set.
    constexpr qsizetype FewAdded = 8;
    if (added.size() <= FewAdded) {
        for (const QString& text : added) {
            if (std::none_of(stored.cbegin(), stored.cend(),
                             [&](const QString& held) { return AnsiText::equalAZ(held, text); }))
                stored.append(text);
        }
        return stored;
    }
    QSet<QString> held;
    held.reserve(stored.size() + added.size());
    for (const QString& text : stored)
        held.insert(AnsiText::upperAZ(text));
    for (const QString& text : added) {
        if (!held.contains(AnsiText::upperAZ(text))) {
            held.insert(AnsiText::upperAZ(text));
            stored.append(text);
        }
    }
    return stored;
}

InputHistories merged(const InputHistories& stored, const InputHistories& added)
{
    return {merged(stored.heights, added.heights), merged(stored.weights, added.weights),
            merged(stored.calories, added.calories)};
}

bool sameKey(const IniFile::Entry& a, const IniFile::Entry& b)
{
    return a.section.compare(b.section, Qt::CaseInsensitive) == 0 && a.key.compare(b.key, Qt::CaseInsensitive) == 0;
}

bool writable(const InputHistories& texts)
{
    const auto writable = [](const QStringList& list) {
        return std::all_of(list.cbegin(), list.cend(), [](const QString& text) {
            return IniFile::canWrite({InputValues, QStringLiteral("Height"), text});
        });
    };
    return writable(texts.heights) && writable(texts.weights) && writable(texts.calories);
}

// The journal holds a line "Key=text" for each added text, Windows-1252 as the file is. A line
// without its end is one a power cut interrupted, and counts as not written.
QByteArray journalLines(const InputHistories& texts)
{
    QByteArray lines;
    const auto add = [&](const char* key, const QStringList& list) {
        for (const QString& text : list)
            lines += key + AnsiText::encode(text) + '\n';
    };
    add("Height=", texts.heights);
    add("Weight=", texts.weights);
    add("Calories=", texts.calories);
    return lines;
}

// A journal that is missing, no plain file, too large or can't be read holds nothing.
InputHistories readJournal(const QString& path)
{
    QByteArray bytes;
    try {
        bytes = IniFile::readWhole(path);
    } catch (const FileError&) {
        return {};
    }
    InputHistories texts;
    for (const QByteArray& line : bytes.first(bytes.lastIndexOf('\n') + 1).split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0 || equals + 1 == line.size())
            continue;
        QStringList* list = historyOf(texts, QString::fromLatin1(line.first(equals)));
        const QString text = AnsiText::decode(line.sliced(equals + 1));
        if (list && IniFile::canWrite({InputValues, QStringLiteral("Height"), text}))
            list->append(text);
    }
    return texts;
}

// Read and written under one lock, so no other program's history comes between. The histories
// are only read and written when texts were added.
InputHistories writeSettings(const QString& path, QList<IniFile::Entry> entries, const InputHistories& added)
{
    const FolderLock lock(path);
    IniFile ini(path);
    if (added.isEmpty()) {
        ini.write(entries);
        return {};
    }
    const InputHistories written =
        merged(histories(ini.readSection(InputValues, IniFile::Unreadable::Throws)), added);
    entries.append({InputValues, QStringLiteral("Height"), written.heights.join(QLatin1Char(','))});
    entries.append({InputValues, QStringLiteral("Weight"), written.weights.join(QLatin1Char(','))});
    entries.append({InputValues, QStringLiteral("Calories"), written.calories.join(QLatin1Char(','))});
    ini.write(entries);
    return written;
}

} // namespace

Settings::HistoryAddition::HistoryAddition(Settings& settings, InputHistories texts)
    : m_settings(&settings)
    , m_texts(std::move(texts))
{
    if (m_texts.isEmpty())
        return;
    if (!writable(m_texts)) {
        m_refusal = refused(settings.m_path).text();
        m_texts = {};
        return;
    }
    const QString& path = settings.m_journalPath;
    const std::lock_guard lock(settings.m_journalMutex);
    // Counted before the first byte, so that no write takes the journal away under these lines.
    ++settings.m_journalAdditions;
    m_fd = ::open(QFile::encodeName(path).constData(),
                  O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_sizeBefore = st.st_size;
    // A line a power cut left without its end is ended first, or it would swallow the next.
    char last = '\n';
    const QByteArray lines = m_sizeBefore > 0 && ::pread(m_fd, &last, 1, m_sizeBefore - 1) == 1 && last != '\n'
                               ? '\n' + journalLines(m_texts)
                               : journalLines(m_texts);
    if (PosixFile::writeAll(m_fd, lines.constData(), std::size_t(lines.size())) != 0) {
        PosixFile::cutTo(m_fd, m_sizeBefore);
        ::close(m_fd);
        m_fd = -1;
        return;
    }
#ifdef __linux__
    // Written out now, while the record is being stored: the file system then gives these pages
    // their place on the disk in the journal commit that the record's sync makes, and this
    // journal's own sync finds nothing left to commit (one commit for both instead of two).
    ::sync_file_range(m_fd, m_sizeBefore, qint64(lines.size()), SYNC_FILE_RANGE_WRITE);
#endif
}

Settings::HistoryAddition::~HistoryAddition()
{
    if (m_fd < 0)
        return;
    if (m_settings) {
        // Not committed: the record these texts came with was not stored.
        const std::lock_guard lock(m_settings->m_journalMutex);
        if (m_sizeBefore == 0)
            ::unlink(QFile::encodeName(m_settings->m_journalPath).constData());
        else
            PosixFile::cutTo(m_fd, m_sizeBefore);
    }
    ::close(m_fd);
}

void Settings::HistoryAddition::commit()
{
    Settings* settings = std::exchange(m_settings, nullptr);
    if (!settings)
        return;
    if (m_fd >= 0) {
        // The window waits for the record's sync only. The lines are in the file already, safe
        // from a crash of the program, and their sync follows at once on the writer thread: on
        // ext4 the record's commit has taken them along, and this sync only flushes the disk's
        // cache once more, which is most of what it costs.
        settings->m_lastWrite = settings->m_writes.post([fd = std::exchange(m_fd, -1)] {
            ::fdatasync(fd);
            ::close(fd);
        });
    }
    if (!m_texts.isEmpty()) {
        settings->m_history = merged(settings->m_history, m_texts);
        emit settings->pending();
    }
    if (!m_refusal.isEmpty()) {
        // After the handler that stored the record has shown what it stored.
        QMetaObject::invokeMethod(
            settings, [settings, text = m_refusal] { emit settings->writeFailed(text); }, Qt::QueuedConnection);
    }
}

Settings::Settings(QString path, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
    , m_journalPath(m_path + QStringLiteral("-journal"))
{
}

void Settings::set(const QString& section, const QString& key, const QString& value)
{
    const IniFile::Entry entry{section, key, value};
    if (!IniFile::canWrite(entry))
        throw refused(m_path);
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&](const IniFile::Entry& e) { return sameKey(e, entry); });
    if (it != m_entries.end())
        it->value = value;
    else
        m_entries.append(entry);
    emit pending();
}

Settings::~Settings()
{
    waitForWrites();
}

void Settings::waitForWrites() const
{
    if (m_lastWrite.valid())
        m_lastWrite.wait();
}

void Settings::removeJournal()
{
    ::unlink(QFile::encodeName(m_journalPath).constData());
}

void Settings::emptyJournal()
{
    // Kept, empty, for the next "Ok": a file made anew costs its sync more than lines appended.
    const int fd = ::open(QFile::encodeName(m_journalPath).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        PosixFile::cutTo(fd, 0);
    ::close(fd);
}

void Settings::flush()
{
    writeWaiting();
}

InputHistories Settings::writeWaiting()
{
    waitForWrites();
    // What the writes in the background came to, a failure's values waiting again among them.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    InputHistories written;
    if (!isEmpty()) {
        // Kept until written: a failed flush is tried again by the next, at the latest when the
        // program closes, so a choice made while the disk was full isn't lost once it has room.
        written = writeSettings(m_path, m_entries, m_history);
        m_entries.clear();
        m_history = {};
        emit changed();
    }
    // Every text the journal holds is in the file now.
    const std::lock_guard lock(m_journalMutex);
    removeJournal();
    return written;
}

void Settings::keepWaiting(const QList<IniFile::Entry>& entries, const InputHistories& history)
{
    // Back to waiting, unless a newer value came since.
    for (const IniFile::Entry& entry : entries) {
        if (!std::any_of(m_entries.cbegin(), m_entries.cend(), [&](const IniFile::Entry& e) { return sameKey(e, entry); }))
            m_entries.append(entry);
    }
    m_history = merged(history, m_history);
}

void Settings::flushInBackground()
{
    if (isEmpty())
        return;
    const QList<IniFile::Entry> entries = std::exchange(m_entries, {});
    const InputHistories history = std::exchange(m_history, {});
    const quint64 additions = [this] {
        const std::lock_guard lock(m_journalMutex);
        return m_journalAdditions;
    }();
    m_lastWrite = m_writes.post([this, path = m_path, entries, history, additions] {
        try {
            writeSettings(path, entries, history);
            {
                const std::lock_guard lock(m_journalMutex);
                if (additions == m_journalAdditions)
                    emptyJournal();
            }
            QMetaObject::invokeMethod(this, &Settings::changed, Qt::QueuedConnection);
        } catch (const FileError& error) {
            // Not asked again at once: the same failure would come back at every pause in typing.
            QMetaObject::invokeMethod(
                this,
                [this, entries, history, text = error.text()] {
                    keepWaiting(entries, history);
                    emit writeFailed(text);
                },
                Qt::QueuedConnection);
        }
    });
}

InputHistories Settings::read(CurrentUser& currentUser)
{
    waitForWrites();
    // Texts an earlier run added and never wrote into the file, or this run's not written yet.
    const InputHistories unwritten = merged(m_history, readJournal(m_journalPath));
    InputHistories stored;
    if (QFileInfo::exists(m_path)) {
        const IniFile ini(m_path);
        // Both sections are read before anything is set, so a refused file sets nothing.
        const auto options = ini.readSection(QStringLiteral("Options"));
        stored = histories(ini.readSection(InputValues));
        for (const auto& [key, value] : options) {
            if (!value.isEmpty() && AnsiText::upperAZ(key) == QLatin1String("CURRENTUSER"))
                currentUser.setName(value);
        }
    }
    if (!unwritten.isEmpty()) {
        m_history = unwritten;
        emit pending();
    }
    return merged(stored, m_history);
}

void Settings::writeCurrentUser(const QString& text)
{
    set(QStringLiteral("Options"), QStringLiteral("CurrentUser"), text);
}

Settings::HistoryAddition Settings::addInputHistory(const QStringList& heights, const QStringList& weights,
                                                    const QStringList& calories)
{
    return HistoryAddition(*this, {heights, weights, calories});
}

InputHistories Settings::writeInputHistory(const QStringList& heights, const QStringList& weights,
                                           const QStringList& calories)
{
    const InputHistories added{heights, weights, calories};
    if (!writable(added))
        throw refused(m_path);
    m_history = merged(m_history, added);
    return writeWaiting();
}
