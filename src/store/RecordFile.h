#pragma once
// Reading and writing a file of fixed-size records. Every failure throws FileError.

#include "FileIdentity.h"
#include "Records.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace RecordFile {

// How a load opens the file. ReadWrite, for the window that goes on to change the file: a file
// the user may not write fails with "File access denied" at once. ReadOnly, for a reader that
// never writes (the command-line export): a read-only file loads.
enum class Access { ReadWrite, ReadOnly };

// A missing file (or a folder in its place) loads nothing and leaves the array as it was.
// Otherwise the array gets the file's whole records (a partial last record is ignored). A failed
// load leaves the array as it was. Gives whether there was a file to load. A file larger than the
// machine's physical memory is refused with "I/O error 12" before anything is allocated. A pipe,
// a device or anything else that is not a plain file is refused without being read (nor, for a
// pipe, waited on) with "Unable to read <full path>: it is not a plain file".
template <typename Record>
bool load(const QString& path, RecordArray<Record>& records, Access access = Access::ReadWrite);

// Rewrites the whole file through FileSave: atomically where a temporary file can be made beside
// it, so a failure leaves the previous file whole, in place where it can't. No folder is ever
// created. A folder in place of the file fails with "File access denied", anything else that is
// not a plain file is left alone with "Unable to write to <full path>: it is not a plain file".
// Gives the identity of the file written.
template <typename Record>
FileIdentity save(const QString& path, const RecordArray<Record>& records,
                  const std::function<bool(const Record&)>& keep = {});

enum class LoadResult {
    Missing,   // no file: the array is left as it was, `identity` unknown
    Unchanged, // the file is the one `identity` names: nothing was read
    Loaded,    // the array now holds the file's whole records, `identity` names what was read
};

// load for an array that lives on between loads, `identity` naming the file it was last loaded
// from or saved to. A file of that identity is not read again; any other is read whole into
// the array's own memory, reused where it has room and released before a larger block is taken,
// so no second array of the file's size lives during the read. A file the user may not write
// (with ReadWrite), one larger than memory and one that is not a plain file fail as with load,
// leaving the array and `identity` as they were.
// A failure once the array is given up (no memory for it, a read error) leaves it empty and
// `identity` unknown: the caller must not save that array over the file.
// `read`, when given, is called with each span [first, end) of records as soon as it is in the
// array, front to back, while its bytes are still in the processor's cache: work done there
// costs no second pass over the memory.
template <typename Record>
LoadResult loadIfChanged(const QString& path, RecordArray<Record>& records, FileIdentity& identity,
                         const std::function<void(std::size_t first, std::size_t end)>& read = {},
                         Access access = Access::ReadWrite);

// Adds one record at the end of the file `identity` names, writing only its bytes and syncing
// them, where a whole save would write the same file anew. Gives false, having written nothing,
// when the file is not that one (missing, changed or replaced by someone else, or no plain file
// any more, which is not opened): the caller saves the whole array instead. The caller's part is that the file holds exactly the records
// the array would save, `record` aside.
// A cut-short last record (what loads ignore) is cut off first. Gives true with `identity`
// naming the longer file. A failure ("Disk full", ...) cuts the file back to its whole records,
// so it loads as before, leaves `identity` unknown and throws.
template <typename Record>
bool append(const QString& path, const Record& record, FileIdentity& identity);

// The largest file load accepts; 0 returns to the machine's physical memory. For tests.
void setMemoryLimit(std::uint64_t bytes);

} // namespace RecordFile
