#include "RecordFile.h"

#include "FileError.h"
#include "FileSave.h"
#include "PosixFile.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using PosixFile::Fd;

void readAll(int fd, char* buffer, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, buffer + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw FileError::fromErrno(errno);
        }
        if (n == 0) // the file shrank under us
            throw FileError(QCoreApplication::translate("RecordFile", "Read beyond end of file"));
        done += static_cast<std::size_t>(n);
    }
}

// A folder in place of the file fails as the run-time library's open for writing fails on it; the
// other checks (a pipe or device in its place, an unwritable file, a missing folder) are
// FileSave's.
void checkNotFolder(const QByteArray& path)
{
    struct stat st {};
    if (::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode))
        throw FileError::fromErrno(EISDIR);
}

// Opens the data file for a load: gives -1 for nothing to load (no file, or a folder in its
// place). Only a plain file is opened, without waiting (a pipe with no writer would block the
// open), and its type is checked again on the open descriptor before anything is read.
int openForLoad(const QString& path, RecordFile::Access access, struct stat& st)
{
    const QByteArray native = QFile::encodeName(path);
    if (::stat(native.constData(), &st) != 0 || S_ISDIR(st.st_mode))
        return -1;
    if (!S_ISREG(st.st_mode))
        throw FileSave::notPlainForReading(path);
    const int mode = access == RecordFile::Access::ReadOnly ? O_RDONLY : O_RDWR;
    // O_NONBLOCK is kept: it changes nothing for a plain file.
    const int fd = ::open(native.constData(), mode | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw FileError::fromErrno(errno);
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        throw FileError::fromErrno(error);
    }
    if (!S_ISREG(st.st_mode)) { // replaced since the stat
        ::close(fd);
        throw FileSave::notPlainForReading(path);
    }
    return fd;
}

std::uint64_t g_memoryLimit = 0; // 0: the machine's physical memory

std::uint64_t memoryLimit()
{
    if (g_memoryLimit != 0)
        return g_memoryLimit;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return UINT64_MAX; // unknown: let the allocation decide
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

// Room kept behind a loaded array for the records added before the next load, so that adding
// one doesn't copy the whole array into a block twice its size. Unused room is address space
// only: the pages are not touched until a record goes there.
std::size_t headroom(std::size_t count)
{
    return count / 16 + 64;
}

} // namespace

namespace RecordFile {

void setMemoryLimit(std::uint64_t bytes)
{
    g_memoryLimit = bytes;
}

template <typename Record>
bool load(const QString& path, RecordArray<Record>& records, Access access)
{
    struct stat st {};
    Fd fd(openForLoad(path, access, st));
    if (fd.get() < 0)
        return false; // nothing to load

    // A file that can't fit in memory is damaged or foreign: refused before anything is
    // allocated, where trying would first push the machine into swap or the OOM killer.
    if (static_cast<std::uint64_t>(st.st_size) > memoryLimit())
        throw FileError::fromErrno(ENOMEM);
    const std::size_t count = static_cast<std::size_t>(st.st_size) / sizeof(Record);
    // Read into a fresh array so a failed read leaves the previous records in place.
    RecordArray<Record> loaded;
    try {
        loaded.resize(count);
    } catch (const std::bad_alloc&) {
        throw FileError::fromErrno(ENOMEM); // a damaged or foreign file far larger than memory
    } catch (const std::length_error&) {
        throw FileError::fromErrno(ENOMEM);
    }
    readAll(fd.get(), reinterpret_cast<char*>(loaded.data()), count * sizeof(Record));
    fd.close();
    records.swap(loaded);
    return true;
}

template <typename Record>
LoadResult loadIfChanged(const QString& path, RecordArray<Record>& records, FileIdentity& identity,
                         const std::function<void(std::size_t, std::size_t)>& read, Access access)
{
    struct stat st {};
    Fd fd(openForLoad(path, access, st));
    if (fd.get() < 0) {
        identity = FileIdentity();
        return LoadResult::Missing;
    }
    const FileIdentity opened = FileIdentity::of(st);
    if (opened == identity)
        return LoadResult::Unchanged;

    if (static_cast<std::uint64_t>(st.st_size) > memoryLimit())
        throw FileError::fromErrno(ENOMEM);
    const std::size_t count = static_cast<std::size_t>(st.st_size) / sizeof(Record);

    identity = FileIdentity();
    // The array's block is reused when the file fits it without leaving much of it idle (pages
    // once read stay resident); otherwise it is released first, so old and new are never both
    // in memory.
    const bool reuse = records.capacity() >= count && records.capacity() - count <= headroom(count);
    try {
        records.clear();
        if (!reuse) {
            RecordArray<Record>().swap(records);
            records.reserve(count + headroom(count));
        }
        records.resize(count);
    } catch (const std::bad_alloc&) {
        RecordArray<Record>().swap(records);
        throw FileError::fromErrno(ENOMEM);
    } catch (const std::length_error&) {
        RecordArray<Record>().swap(records);
        throw FileError::fromErrno(ENOMEM);
    }
    try {
        char* const bytes = reinterpret_cast<char*>(records.data());
        if (read) {
            // Spans about the size of a core's second-level cache.
            const std::size_t span = std::max<std::size_t>(1, (256 * 1024) / sizeof(Record));
            for (std::size_t first = 0; first < count; first += span) {
                const std::size_t end = std::min(count, first + span);
                readAll(fd.get(), bytes + first * sizeof(Record), (end - first) * sizeof(Record));
                read(first, end);
            }
        } else {
            readAll(fd.get(), bytes, count * sizeof(Record));
        }
        fd.close();
    } catch (...) {
        records.clear(); // half old, half new: nothing to keep
        throw;
    }
    identity = opened;
    return LoadResult::Loaded;
}

template <typename Record>
bool append(const QString& path, const Record& record, FileIdentity& identity)
{
    if (!identity.isKnown())
        return false;
    // Never created here, nor truncated on opening: a missing file is a whole save's to make.
    // Nothing but a plain file is opened (a pipe's open would block, or wake its reader), and
    // never waiting; the whole save reports why it is not written.
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    Fd fd(::open(native.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        return false;
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || FileIdentity::of(st) != identity)
        return false;

    const off_t whole = st.st_size - st.st_size % static_cast<off_t>(sizeof(Record));
    identity = FileIdentity(); // from here on the file changes
    auto fail = [&](int error) {
        // Back to the whole records, which is what a load of the file before gave.
        PosixFile::cutTo(fd.get(), whole);
        throw FileError::fromErrno(error);
    };
    // A record cut short by an append that never finished: loads ignore it, and the new record
    // must start where the whole ones end.
    if (whole != st.st_size && ::ftruncate(fd.get(), whole) != 0)
        fail(errno);
    if (const int error = PosixFile::writeAllAt(fd.get(), reinterpret_cast<const char*>(&record), sizeof(Record), whole))
        fail(error);
    if (::fdatasync(fd.get()) != 0 && errno != EINVAL)
        fail(errno);
    if (::fstat(fd.get(), &st) != 0)
        fail(errno);
    const FileIdentity written = FileIdentity::of(st);
    fd.close();
    identity = written;
    return true;
}

template <typename Record>
FileIdentity save(const QString& path, const RecordArray<Record>& records,
                  const std::function<bool(const Record&)>& keep)
{
    checkNotFolder(QFile::encodeName(path));

    FileSave file(path);
    file.open();
    auto write = [&](const Record* first, std::size_t count) {
        if (count != 0)
            file.write(reinterpret_cast<const char*>(first), static_cast<qint64>(count * sizeof(Record)));
    };

    if (!keep) {
        write(records.data(), records.size());
    } else {
        // Runs of kept records go out in one write each.
        std::size_t runStart = 0;
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (!keep(records[i])) {
                write(records.data() + runStart, i - runStart);
                runStart = i + 1;
            }
        }
        write(records.data() + runStart, records.size() - runStart);
    }
    return file.commit();
}

template bool load<TUserRecord>(const QString&, RecordArray<TUserRecord>&, Access);
template bool load<TDayRecord>(const QString&, RecordArray<TDayRecord>&, Access);
template bool load<TTitleRecord>(const QString&, RecordArray<TTitleRecord>&, Access);
template LoadResult loadIfChanged<TDayRecord>(const QString&, RecordArray<TDayRecord>&, FileIdentity&,
                                              const std::function<void(std::size_t, std::size_t)>&, Access);
template LoadResult loadIfChanged<TUserRecord>(const QString&, RecordArray<TUserRecord>&, FileIdentity&,
                                               const std::function<void(std::size_t, std::size_t)>&, Access);
template LoadResult loadIfChanged<TTitleRecord>(const QString&, RecordArray<TTitleRecord>&, FileIdentity&,
                                                const std::function<void(std::size_t, std::size_t)>&, Access);
template bool append<TDayRecord>(const QString&, const TDayRecord&, FileIdentity&);
template FileIdentity save<TUserRecord>(const QString&, const RecordArray<TUserRecord>&,
                                const std::function<bool(const TUserRecord&)>&);
template FileIdentity save<TDayRecord>(const QString&, const RecordArray<TDayRecord>&,
                               const std::function<bool(const TDayRecord&)>&);
template FileIdentity save<TTitleRecord>(const QString&, const RecordArray<TTitleRecord>&,
                                 const std::function<bool(const TTitleRecord&)>&);

} // namespace RecordFile
