#include "Backups.h"

#include "Clock.h"
#include "DayNumber.h"
#include "FileSave.h"
#include "FolderLock.h"
#include "PosixFile.h"
#include "RecordFile.h"
#include "UserStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Manifest = QStringLiteral("snapshot.ini");
const QString ContentsFile = QStringLiteral("contents.ini");
// The mark of everything unfinished: a snapshot being made or removed (a name in backups/ that
// starts with it) and a file being written inside one (a name that holds it).
const QString Partial = QStringLiteral(".partial-");
// A cause is cut so that the whole name stays well within the 255 bytes a file name may have.
constexpr qsizetype MaxNameBytes = 200;

using PosixFile::Fd;

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

[[noreturn]] void throwErrno(int error, const QString& path)
{
    throw FileError::fromErrno(error).inFile(path);
}

// Syncs a folder's entries. Some file systems can't sync folders: the step is skipped there, as
// FileSave does.
void syncFolder(const QString& folder)
{
    Fd fd(::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0)
        return;
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != EROFS)
        throwErrno(errno, folder);
}

void makeFolder(const QString& folder, mode_t mode)
{
    if (::mkdir(native(folder).constData(), mode) == 0)
        return;
    const int error = errno;
    struct stat st {};
    if (error == EEXIST && ::stat(native(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode))
        return;
    throwErrno(error == EEXIST ? ENOTDIR : error, folder);
}

// The bytes of `in` after `out`'s: a reflink, else the kernel's copy, else a read and write.
void copyContent(int in, int out)
{
    if (::ioctl(out, FICLONE, in) == 0)
        return;
    bool kernelCopy = true;
    std::vector<char> buffer;
    for (;;) {
        if (kernelCopy) {
            const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
            if (n > 0)
                continue;
            if (n == 0)
                return;
            if (errno == EINTR)
                continue;
            if (errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL && errno != EPERM)
                throw FileError::fromErrno(errno);
            // Not between these files: the plain way, from where the kernel's copy left off.
            kernelCopy = false;
            buffer.resize(1 << 20);
        }
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n == 0)
            return;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw FileError::fromErrno(errno);
        }
        if (const int error = PosixFile::writeAll(out, buffer.data(), static_cast<std::size_t>(n)))
            throw FileError::fromErrno(error);
    }
}

// How a new file reaches the disk.
enum class Sync {
    File,      // fsync: on the disk when the call returns
    WriteOnly, // its data written out, not waited for: the one commit of the snapshot (see take) makes it durable
};

// Starts writing the file's data, which gives its blocks their place on the disk, without the
// journal commit and cache flush of an fsync.
void startWriteOut(int fd)
{
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

// Waits for the data written out by startWriteOut. A failure shows as an error.
void finishWriteOut(const QString& path)
{
    Fd fd(::open(native(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0)
        throwErrno(errno, path);
    if (::sync_file_range(fd.get(), 0, 0,
                          SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER)
            != 0
        && errno != ESPIPE && errno != EINVAL && errno != ENOSYS)
        throwErrno(errno, path);
}

// Copies the plain file `from` (followed through a symbolic link) into the new file `to`.
// Gives false when `from` is missing or no plain file: nothing to keep. A failure removes `to`.
bool copyFile(const QString& from, const QString& to, Sync sync = Sync::File)
{
    Fd in(::open(native(from).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat st {};
    if (in.get() < 0) {
        if (errno == ENOENT)
            return false;
        throwErrno(errno, from);
    }
    if (::fstat(in.get(), &st) != 0)
        throwErrno(errno, from);
    if (!S_ISREG(st.st_mode))
        return false;
    Fd out(::open(native(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0666));
    if (out.get() < 0)
        throwErrno(errno, to);
    try {
        copyContent(in.get(), out.get());
        if (sync == Sync::WriteOnly)
            startWriteOut(out.get());
        else if (::fsync(out.get()) != 0 && errno != EINVAL)
            throw FileError::fromErrno(errno);
        out.close();
    } catch (const FileError& error) {
        ::unlink(native(to).constData());
        throw error.inFile(to);
    }
    return true;
}

// A second name for the plain file `from` (its target, when it is a symbolic link). Gives false
// when no link can be made there; the caller copies instead.
bool linkFile(const QString& from, const QString& to)
{
    return ::linkat(AT_FDCWD, native(from).constData(), AT_FDCWD, native(to).constData(), AT_SYMLINK_FOLLOW) == 0;
}

bool isPlainFile(const QString& path, struct stat* st = nullptr)
{
    struct stat own {};
    struct stat& s = st ? *st : own;
    return ::stat(native(path).constData(), &s) == 0 && S_ISREG(s.st_mode);
}

// A new empty folder with a unique name in `parent`, starting with Partial.
QString makePartialFolder(const QString& parent)
{
    QByteArray name = native(parent + Partial + QStringLiteral("XXXXXX"));
    if (!::mkdtemp(name.data()))
        throwErrno(errno, parent);
    return QFile::decodeName(name);
}

// Renames `from` to `to` unless `to` exists. Gives false when it does.
bool renameNoReplace(const QString& from, const QString& to)
{
    const QByteArray a = native(from), b = native(to);
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    if (errno != EINVAL && errno != ENOSYS)
        throwErrno(errno, to);
    // A file system without the flag: the check and the rename are not one step, but the folder
    // lock keeps every other snapshot writer out.
    struct stat st {};
    if (::lstat(b.constData(), &st) == 0)
        return false;
    if (::rename(a.constData(), b.constData()) != 0)
        throwErrno(errno, to);
    return true;
}

// Writes a small file whole: a temporary file beside it, synced, renamed over it.
void writeSmallFile(const QString& path, const QByteArray& bytes, Sync sync = Sync::File)
{
    QByteArray temporary = native(path + Partial + QStringLiteral("XXXXXX"));
    Fd fd(::mkstemp(temporary.data()));
    if (fd.get() < 0)
        throwErrno(errno, path);
    try {
        if (const int error = PosixFile::writeAll(fd.get(), bytes.constData(), static_cast<std::size_t>(bytes.size())))
            throw FileError::fromErrno(error);
        if (::fchmod(fd.get(), 0644) != 0)
            throw FileError::fromErrno(errno);
        if (sync == Sync::WriteOnly)
            startWriteOut(fd.get());
        else if (::fsync(fd.get()) != 0 && errno != EINVAL)
            throw FileError::fromErrno(errno);
        fd.close();
        if (::rename(temporary.constData(), native(path).constData()) != 0)
            throw FileError::fromErrno(errno);
    } catch (const FileError& error) {
        ::unlink(temporary.constData());
        throw error.inFile(path);
    }
}

// "key=value" lines.
QByteArray readSmallFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024)
        return QByteArray();
    return file.readAll();
}

QString value(const QByteArray& text, const char* key)
{
    const QByteArray prefix = QByteArray(key) + '=';
    for (const QByteArray& line : text.split('\n')) {
        if (line.startsWith(prefix))
            return QString::fromUtf8(line.mid(prefix.size()));
    }
    return QString();
}

// Removes a file, or a folder with everything in it (never following a symbolic link).
void removeEntry(const QString& path)
{
    struct stat st {};
    if (::lstat(native(path).constData(), &st) != 0)
        return;
    if (S_ISDIR(st.st_mode))
        QDir(path).removeRecursively();
    else
        ::unlink(native(path).constData());
}

const QDir::Filters AllEntries = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

// Removes a snapshot folder without a moment in which it is listed half removed: it is renamed to
// a partial name first. Gives whether it is gone from the listing. In the background, the files
// go on a thread of their own: freeing a large file takes a file system as long as copying a
// good part of it (0.1 s for 136 MB on ext4), which a click must not wait for; what a program
// ending meanwhile leaves is a leftover.
bool removeSnapshotFolder(const QString& root, const QString& path, bool inBackground = false)
{
    try {
        const QString doomed = makePartialFolder(root);
        // Onto the empty folder just made: a rename replaces an empty folder.
        if (::rename(native(QDir::cleanPath(path)).constData(), native(doomed).constData()) != 0) {
            ::rmdir(native(doomed).constData());
            return false;
        }
        if (inBackground)
            std::thread([doomed] { QDir(doomed).removeRecursively(); }).detach();
        else
            QDir(doomed).removeRecursively(); // what stays is a leftover, removed later
        return true;
    } catch (const FileError&) {
        return false;
    }
}

const QString UsersFile = QStringLiteral("users.dat");
const QString DaysFile = QStringLiteral("dbunit.dat");

// The data files a manifest stands for, in their own order; a manifest without the key is of a
// snapshot that held them all.
QStringList filesOf(const QByteArray& manifest)
{
    if (!manifest.contains("\nfiles="))
        return Backups::dataFiles();
    const QStringList named = value(manifest, "files").split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList files;
    for (const QString& file : Backups::dataFiles()) {
        if (named.contains(file))
            files.append(file);
    }
    return files;
}

QString backupFailed(const QString& cause, const FileError& error)
{
    const QString reason = error.file().isEmpty() ? error.text() : QStringLiteral("%1 (%2)").arg(error.text(), error.file());
    return cause.isEmpty()
             ? QCoreApplication::translate("Backups", "The daily backup could not be written: %1").arg(reason)
             : QCoreApplication::translate("Backups", "The backup before %1 could not be written, so nothing was "
                                                      "changed: %2")
                   .arg(Backups::safeText(cause), reason);
}

} // namespace

Backups::Backups(QString dataFolder)
    : m_dataFolder(std::move(dataFolder))
{
    if (!m_dataFolder.isEmpty() && !m_dataFolder.endsWith(QLatin1Char('/')))
        m_dataFolder += QLatin1Char('/');
}

const QStringList& Backups::dataFiles()
{
    static const QStringList files{QStringLiteral("users.dat"), QStringLiteral("dbunit.dat"),
                                   QStringLiteral("zelvora.ini"), QStringLiteral("FoodLib/food.lib")};
    return files;
}

QString Backups::safeText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool control = u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == 0x2028 || u == 0x2029
                          || (u >= 0x202a && u <= 0x202e) || (u >= 0x2066 && u <= 0x2069);
        const bool refused = u == '/' || u == '\\' || u == ':' || u == '*' || u == '?' || u == '"' || u == '<'
                          || u == '>' || u == '|';
        out += (control || refused) ? QLatin1Char('_') : c;
    }
    return out;
}

QString Backups::folderName(const QDateTime& taken, Kind kind, const QString& cause)
{
    QString name = taken.toString(QStringLiteral("yyyy-MM-dd HH-mm"));
    if (kind == Kind::Daily)
        return name + QStringLiteral(" daily");
    name += QStringLiteral(" before ");
    qsizetype bytes = native(name).size();
    for (const QChar c : safeText(cause)) {
        // A lone surrogate half counts as the three bytes it would take; a pair as four.
        const qsizetype size = c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : c.isHighSurrogate() ? 4
                             : c.isLowSurrogate() ? 0 : 3;
        if (bytes + size > MaxNameBytes)
            break;
        bytes += size;
        name += c;
    }
    if (!name.isEmpty() && name.back().isHighSurrogate())
        name.chop(1);
    // Windows shares and FAT drop trailing blanks and dots; the name stays as it is written.
    while (name.endsWith(QLatin1Char(' ')) || name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name;
}

Backups::Contents Backups::readContents(const QString& folder, const QStringList& files)
{
    Contents contents;
    contents.known = true;
    const bool withUsers = files.contains(UsersFile);
    if (withUsers) {
        contents.hasPeople = true;
        try {
            UserStore users(folder + UsersFile, RecordFile::Access::ReadOnly);
            users.refresh();
            contents.people = static_cast<int>(users.displayNames().size());
        } catch (const FileError&) {
            contents.known = false;
        }
    }
    if (!files.contains(DaysFile))
        return contents;
    contents.hasRecords = true;
    contents.hasPeople = true;
    try {
        TDayData records;
        RecordFile::load(folder + DaysFile, records, RecordFile::Access::ReadOnly);
        double first = INFINITY, last = -INFINITY;
        // Without the profiles, the people are the names the records hold (a-z as A-Z).
        QSet<QByteArray> names;
        for (const TDayRecord& record : records) {
            if (record.UserName.length == 0)
                continue;
            ++contents.records;
            if (!withUsers) {
                const auto length = std::min<std::size_t>(record.UserName.length, sizeof record.UserName.chars);
                const char* chars = record.UserName.chars;
                names.insert(QByteArray(chars, qsizetype(qstrnlen(chars, uint(length)))).toUpper());
            }
            const double day = DayNumber::dayOf(record.RecordDate);
            if (std::isnan(day))
                continue;
            first = std::min(first, day);
            last = std::max(last, day);
        }
        if (first <= last) {
            contents.first = DayNumber::toDate(first);
            contents.last = DayNumber::toDate(last);
        }
        if (!withUsers)
            contents.people = static_cast<int>(names.size());
    } catch (const FileError&) {
        contents.known = false;
    } catch (const std::bad_alloc&) {
        contents.known = false;
    }
    return contents;
}

QList<Backups::Snapshot> Backups::list(bool withContents) const
{
    QList<Snapshot> found;
    const QDir root(folder());
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        if (name.startsWith(QLatin1Char('.')))
            continue;
        Snapshot snapshot;
        snapshot.name = name;
        snapshot.path = root.filePath(name) + QLatin1Char('/');
        // A symbolic link is no snapshot of ours: removing it as one would empty its target.
        if (QFileInfo(root.filePath(name)).isSymLink())
            continue;
        const QByteArray manifest = readSmallFile(snapshot.path + Manifest);
        const QString kind = value(manifest, "kind");
        snapshot.taken = QDateTime::fromString(value(manifest, "taken"), Qt::ISODateWithMs);
        if ((kind != QLatin1String("change") && kind != QLatin1String("daily")) || !snapshot.taken.isValid())
            continue; // not ours
        snapshot.kind = kind == QLatin1String("daily") ? Kind::Daily : Kind::Change;
        snapshot.cause = value(manifest, "cause");
        snapshot.files = filesOf(manifest);
        if (withContents) {
            const QByteArray cached = readSmallFile(snapshot.path + ContentsFile);
            if (!cached.isEmpty()) {
                Contents& c = snapshot.contents;
                c.known = true;
                c.hasRecords = snapshot.files.contains(DaysFile);
                c.hasPeople = c.hasRecords || snapshot.files.contains(UsersFile);
                c.people = value(cached, "people").toInt();
                c.records = value(cached, "records").toLongLong();
                c.first = QDate::fromString(value(cached, "first"), Qt::ISODate);
                c.last = QDate::fromString(value(cached, "last"), Qt::ISODate);
            } else {
                snapshot.contents = readContents(snapshot.path, snapshot.files);
                // A snapshot never changes, so what it holds is read once. The note is a
                // convenience: one that can't be written is read again next time.
                if (snapshot.contents.known) {
                    const Contents& c = snapshot.contents;
                    try {
                        writeSmallFile(snapshot.path + ContentsFile,
                                       QStringLiteral("people=%1\nrecords=%2\nfirst=%3\nlast=%4\n")
                                           .arg(c.people)
                                           .arg(c.records)
                                           .arg(c.first.toString(Qt::ISODate), c.last.toString(Qt::ISODate))
                                           .toUtf8());
                    } catch (const FileError&) {
                    }
                }
            }
        }
        found.append(snapshot);
    }
    std::sort(found.begin(), found.end(), [](const Snapshot& a, const Snapshot& b) {
        return a.taken != b.taken ? a.taken > b.taken : a.name > b.name;
    });
    return found;
}

QList<Backups::Snapshot> Backups::snapshots() const
{
    return list(true);
}

void Backups::removeLeftovers(const FolderLock&) const
{
    const QDir root(folder());
    if (!root.exists())
        return;
    for (const QString& name : root.entryList(AllEntries)) {
        if (name.startsWith(Partial)) {
            removeEntry(root.filePath(name));
            continue;
        }
        // Files being written inside a snapshot: the note of what it holds, a parted link.
        const QFileInfo entry(root.filePath(name));
        if (name.startsWith(QLatin1Char('.')) || !entry.isDir() || entry.isSymLink())
            continue;
        for (const QString& inside : {entry.filePath(), entry.filePath() + QStringLiteral("/FoodLib")}) {
            const QDir dir(inside);
            for (const QString& file : dir.entryList({QLatin1Char('*') + Partial + QLatin1Char('*')}, AllEntries))
                removeEntry(dir.filePath(file));
        }
    }
}

void Backups::partLinks(const FolderLock&) const
{
    QList<Snapshot> all;
    for (const QString& file : dataFiles()) {
        struct stat live {};
        if (!isPlainFile(m_dataFolder + file, &live) || live.st_nlink <= 1)
            continue;
        if (all.isEmpty())
            all = list(false);
        for (const Snapshot& snapshot : std::as_const(all)) {
            const QString kept = snapshot.path + file;
            struct stat st {};
            if (::lstat(native(kept).constData(), &st) != 0 || st.st_dev != live.st_dev || st.st_ino != live.st_ino)
                continue;
            bool parted = false;
            try {
                QByteArray temporary = native(kept + Partial + QStringLiteral("XXXXXX"));
                const int fd = ::mkstemp(temporary.data());
                if (fd >= 0) {
                    ::close(fd);
                    ::unlink(temporary.constData());
                    const QString copy = QFile::decodeName(temporary);
                    if (copyFile(m_dataFolder + file, copy)) {
                        parted = ::rename(native(copy).constData(), native(kept).constData()) == 0;
                        if (!parted)
                            ::unlink(native(copy).constData());
                    }
                }
            } catch (const FileError&) {
            }
            // A snapshot whose file would change with the live one is no way back.
            if (!parted)
                removeSnapshotFolder(folder(), snapshot.path);
        }
    }
}

Backups::Snapshot Backups::take(Kind kind, const QString& cause, const QStringList& rewritten, const QString& spared)
{
    const QString root = folder();
    // Body measurements: the snapshots are the person's alone, whatever the umask.
    makeFolder(root, 0700);
    // Under the lock every partial name is a killed program's, or one being removed in the
    // background, which a change leaves to that thread and the next start.
    if (kind == Kind::Daily) {
        const QDir dir(root);
        for (const QString& name : dir.entryList({Partial + QLatin1Char('*')}, AllEntries))
            removeEntry(dir.filePath(name));
    }

    const QString partial = makePartialFolder(root);
    struct Abandon {
        QString path;
        bool keep = false;
        ~Abandon()
        {
            if (!keep)
                QDir(path).removeRecursively();
        }
    } abandon{partial};

    Snapshot snapshot;
    snapshot.kind = kind;
    snapshot.taken = Clock::now();
    snapshot.cause = kind == Kind::Daily ? QString() : safeText(cause);
    for (const QString& file : dataFiles()) {
        if (kind == Kind::Daily || rewritten.contains(file))
            snapshot.files.append(file);
    }

    // A change snapshot is on the time of the click, and a sync costs a journal commit and a cache
    // flush (5-10 ms on a virtual disk, far more than the link). So it makes none: each file's data
    // is written out and waited for before the rename, so its blocks have their place and content
    // on the disk, and the change's own save, which comes at once and syncs its file and the data
    // folder (FileSave), commits the one ordered log of ext4 and XFS, with everything logged before
    // it: the snapshot is on the disk no later than the change it keeps. (Elsewhere, as on btrfs,
    // the file system's next commit brings it; a crash in between could lose it.) A snapshot whose
    // change never comes is not needed. The daily snapshot syncs every file and folder as it goes.
    const Sync sync = kind == Kind::Daily ? Sync::File : Sync::WriteOnly;
    QStringList folders{partial};
    QStringList written;
    for (const QString& file : std::as_const(snapshot.files)) {
        const QString from = m_dataFolder + file;
        if (!isPlainFile(from))
            continue; // nothing to keep; a store refuses what is no plain file itself
        const QString to = partial + QLatin1Char('/') + file;
        const QString parent = QFileInfo(to).absolutePath();
        if (!folders.contains(parent)) {
            makeFolder(parent, 0700);
            folders.append(parent);
        }
        if (kind == Kind::Change && linkFile(from, to))
            continue;
        if (copyFile(from, to, sync))
            written.append(to);
    }
    writeSmallFile(partial + QLatin1Char('/') + Manifest,
                   QStringLiteral("kind=%1\ntaken=%2\ncause=%3\nfiles=%4\n")
                       .arg(kind == Kind::Daily ? QStringLiteral("daily") : QStringLiteral("change"),
                            snapshot.taken.toString(Qt::ISODateWithMs), snapshot.cause,
                            snapshot.files.join(QLatin1Char(';')))
                       .toUtf8(),
                   sync);
    written.append(partial + QLatin1Char('/') + Manifest);
    if (sync == Sync::WriteOnly) {
        for (const QString& file : std::as_const(written))
            finishWriteOut(file);
    } else {
        for (auto it = folders.crbegin(); it != folders.crend(); ++it)
            syncFolder(*it);
    }

    const QString base = folderName(snapshot.taken, kind, cause);
    for (int n = 1;; ++n) {
        const QString name = n == 1 ? base : QStringLiteral("%1 (%2)").arg(base).arg(n);
        if (renameNoReplace(partial, root + name)) {
            snapshot.name = name;
            break;
        }
        if (n == 1000)
            throwErrno(EEXIST, root + name);
    }
    abandon.keep = true;
    snapshot.path = root + snapshot.name + QLatin1Char('/');
    if (sync == Sync::File)
        syncFolder(root);

    prune(kind, kind == Kind::Daily ? KeptDaily : KeptChanges, spared);
    return snapshot;
}

void Backups::prune(Kind kind, int keep, const QString& spared) const
{
    int kept = 0;
    for (const Snapshot& snapshot : list(false)) {
        if (snapshot.kind != kind || snapshot.name == spared)
            continue;
        // Removing is no part of the change: one that fails is tried again after the next.
        if (++kept > keep)
            removeSnapshotFolder(folder(), snapshot.path, kind == Kind::Change);
    }
}

Backups::Snapshot Backups::snapshotBeforeChange(const FolderLock&, const QString& cause, const QStringList& rewritten)
{
    try {
        // Lock order: the data folder (the caller's), then FoodLib, whose file is read only
        // when the change replaces it.
        std::optional<FolderLock> food;
        if (rewritten.contains(QStringLiteral("FoodLib/food.lib")))
            food.emplace(m_dataFolder + QStringLiteral("FoodLib/food.lib"));
        return take(Kind::Change, cause, rewritten, QString());
    } catch (const FileError& error) {
        throw FileError(backupFailed(cause, error));
    }
}

std::optional<Backups::Snapshot> Backups::takeDailySnapshotIfDue()
{
    const FolderLock lock(m_dataFolder + QStringLiteral("users.dat"));
    removeLeftovers(lock);
    partLinks(lock);
    const QDate today = Clock::today();
    for (const Snapshot& snapshot : list(false)) {
        if (snapshot.kind == Kind::Daily && snapshot.taken.date() == today)
            return std::nullopt;
    }
    const bool anyFile = std::any_of(dataFiles().cbegin(), dataFiles().cend(),
                                     [&](const QString& file) { return isPlainFile(m_dataFolder + file); });
    if (!anyFile)
        return std::nullopt;
    try {
        const FolderLock food(m_dataFolder + QStringLiteral("FoodLib/food.lib"));
        return take(Kind::Daily, QString(), {}, QString());
    } catch (const FileError& error) {
        throw FileError(backupFailed(QString(), error));
    }
}

void Backups::restore(const Snapshot& snapshot)
{
    const FolderLock lock(m_dataFolder + QStringLiteral("users.dat"));
    const FolderLock food(m_dataFolder + QStringLiteral("FoodLib/food.lib"));
    // Gone since it was listed (another program's retention): nothing is touched.
    if (snapshot.name.isEmpty() || snapshot.name.startsWith(QLatin1Char('.')) || snapshot.name.contains(QLatin1Char('/'))
        || !QFileInfo::exists(folder() + snapshot.name + QLatin1Char('/') + Manifest))
        throw FileError::fromErrno(ENOENT).inFile(folder() + snapshot.name);
    const QString from = folder() + snapshot.name + QLatin1Char('/');
    // As the snapshot says of itself now, not as the caller's copy of its listing says.
    const QStringList files = filesOf(readSmallFile(from + Manifest));

    // Every live file it stands for is replaced by a rename below, so each is kept by a link.
    const QString cause = QStringLiteral("Restore of ") + snapshot.name;
    try {
        take(Kind::Change, cause, files, snapshot.name);
    } catch (const FileError& error) {
        throw FileError(backupFailed(cause, error));
    }

    for (const QString& file : files) {
        const QString source = from + file;
        const QString target = m_dataFolder + file;
        const bool kept = isPlainFile(source);
        if (!kept && !QFileInfo::exists(target))
            continue;
        try {
            QDir().mkpath(QFileInfo(target).absolutePath());
            FileSave save(target);
            save.open();
            if (kept) {
                QFile in(source);
                if (!in.open(QIODevice::ReadOnly))
                    throwErrno(errno != 0 ? errno : EACCES, source);
                std::vector<char> buffer(1 << 20);
                for (;;) {
                    const qint64 n = in.read(buffer.data(), static_cast<qint64>(buffer.size()));
                    if (n < 0)
                        throwErrno(EIO, source);
                    if (n == 0)
                        break;
                    save.write(buffer.data(), n);
                }
            }
            save.commit();
        } catch (const FileError& error) {
            throw error.inFile(target);
        }
    }
}

void Backups::discard(const Snapshot& snapshot)
{
    const FolderLock lock(m_dataFolder + UsersFile);
    const QString path = folder() + snapshot.name + QLatin1Char('/');
    bool unchanged = !snapshot.name.isEmpty() && !snapshot.name.startsWith(QLatin1Char('.'))
                  && !snapshot.name.contains(QLatin1Char('/')) && QFileInfo::exists(path + Manifest);
    // A file the change replaced after all (its error came after the rename) keeps its snapshot.
    for (const QString& file : snapshot.files) {
        struct stat kept {}, live {};
        if (unchanged && ::lstat(native(path + file).constData(), &kept) == 0
            && (::stat(native(m_dataFolder + file).constData(), &live) != 0 || live.st_dev != kept.st_dev
                || live.st_ino != kept.st_ino))
            unchanged = false;
    }
    // In the foreground: the files are links to the live ones, whose removal frees nothing.
    if (!unchanged || !removeSnapshotFolder(folder(), path))
        partLinks(lock);
}

int Backups::writeCopy(const QString& dataFolder, const QString& target)
{
    const QString data = QDir::cleanPath(QFileInfo(dataFolder).absoluteFilePath());
    const QString into = QDir::cleanPath(QFileInfo(target).absoluteFilePath());
    const auto canonical = [](const QString& path) {
        const QString c = QFileInfo(path).canonicalFilePath();
        return c.isEmpty() ? path : c;
    };
    if (canonical(into) == canonical(data))
        throw FileError(QStringLiteral("it is the data folder itself"));
    if (!QDir().mkpath(into)) {
        makeFolder(into, 0777); // for the reason
        throwErrno(ENOTDIR, into);
    }
    if (canonical(into) == canonical(data))
        throw FileError(QStringLiteral("it is the data folder itself"));

    const FolderLock lock(data + QStringLiteral("/users.dat"));
    const FolderLock food(data + QStringLiteral("/FoodLib/food.lib"));
    // What a killed copy left beside the files it wrote.
    for (const QString& inside : {into, into + QStringLiteral("/FoodLib")}) {
        const QDir dir(inside);
        for (const QString& name : dir.entryList({QLatin1Char('*') + Partial + QStringLiteral("??????")}, QDir::Files | QDir::Hidden)) {
            const qsizetype at = name.indexOf(Partial);
            if (dataFiles().contains(QFileInfo(inside + QLatin1Char('/') + name.left(at)).absoluteFilePath().mid(into.size() + 1)))
                ::unlink(native(dir.filePath(name)).constData());
        }
    }
    int copied = 0;
    for (const QString& file : dataFiles()) {
        const QString from = data + QLatin1Char('/') + file;
        const QString to = into + QLatin1Char('/') + file;
        if (!isPlainFile(from)) {
            // The copy is the data folder's as it is now: a file it no longer has goes too.
            struct stat st {};
            if (!QFileInfo::exists(from) && ::lstat(native(to).constData(), &st) == 0 && S_ISREG(st.st_mode)
                && ::unlink(native(to).constData()) != 0)
                throwErrno(errno, to);
            continue;
        }
        makeFolder(QFileInfo(to).absolutePath(), 0777);
        QByteArray temporary = native(to + Partial + QStringLiteral("XXXXXX"));
        const int fd = ::mkstemp(temporary.data());
        if (fd < 0)
            throwErrno(errno, to);
        ::close(fd);
        ::unlink(temporary.constData());
        const QString copy = QFile::decodeName(temporary);
        if (!copyFile(from, copy))
            continue;
        if (::rename(temporary.constData(), native(to).constData()) != 0) {
            const int error = errno;
            ::unlink(temporary.constData());
            throwErrno(error, to);
        }
        syncFolder(QFileInfo(to).absolutePath());
        ++copied;
    }
    return copied;
}
