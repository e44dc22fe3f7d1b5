#pragma once
// One way to rewrite a whole file for every store. The new content goes to a temporary file
// beside the old one, reaches the disk, and then replaces the old file in one rename; the folder
// is synced after the rename, so a power cut can bring back neither a cut file nor the previous
// save. A failure at any step (write, sync, rename) leaves the old file whole.
//
// Where no temporary file can be made beside it (a writable file in a folder we may not write),
// the file is overwritten in place instead: saving then works, but a failure in the middle can
// leave it cut short.
//
// Every failure throws FileError with the text for its errno.

#include "FileIdentity.h"

#include <QSaveFile>
#include <QString>

class FileSave {
public:
    explicit FileSave(const QString& path);
    ~FileSave(); // an unfinished save is abandoned: the old file stays

    FileSave(const FileSave&) = delete;
    FileSave& operator=(const FileSave&) = delete;

    void open();
    void write(const char* data, qint64 size);
    // Gives the identity of the file now in place: the one this save wrote, whose next append or
    // load can tell it from a file someone else wrote since.
    FileIdentity commit();

private:
    [[noreturn]] void fail(int error);
    void finishInPlace();

    QSaveFile m_file;
    bool m_inPlace = false;
};
