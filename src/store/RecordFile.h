#pragma once
// Reading and writing a file of fixed-size records. Every failure throws FileError.

#include "Records.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace RecordFile {

// A missing file loads nothing and leaves the array as it was. Otherwise the array gets the
// file's whole records (a partial last record is ignored). The file is opened for reading and
// writing, so a file the user may not write fails with "File access denied". A failed load
// leaves the array as it was. Gives whether there was a file to load. A file larger than the
// machine's physical memory is refused with "I/O error 12" before anything is allocated.
template <typename Record>
bool load(const QString& path, RecordArray<Record>& records);

// Rewrites the whole file through FileSave: atomically where a temporary file can be made beside
// it, so a failure leaves the previous file whole, in place where it can't. No folder is ever
// created.
template <typename Record>
void save(const QString& path, const RecordArray<Record>& records,
          const std::function<bool(const Record&)>& keep = {});

// The largest file load accepts; 0 returns to the machine's physical memory. For tests.
void setMemoryLimit(std::uint64_t bytes);

} // namespace RecordFile
