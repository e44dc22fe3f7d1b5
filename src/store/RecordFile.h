#pragma once
// Reading and writing a file of fixed-size records. Every failure throws FileError.

#include "Records.h"

#include <QString>

#include <functional>

namespace RecordFile {

// A missing file loads nothing and leaves the array as it was. Otherwise the array gets the
// file's whole records (a partial last record is ignored). The file is opened for reading and
// writing, so a file the user may not write fails with "File access denied". A failed load
// leaves the array as it was. Gives whether there was a file to load.
template <typename Record>
bool load(const QString& path, RecordArray<Record>& records);

// Rewrites the whole file atomically (a temporary file in the same folder, then a replace), so
// a failure leaves the previous file whole. No folder is ever created.
template <typename Record>
void save(const QString& path, const RecordArray<Record>& records,
          const std::function<bool(const Record&)>& keep = {});

} // namespace RecordFile
