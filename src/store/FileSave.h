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
// Only a plain file is ever replaced or written: a pipe, a device or a folder in its place (or
// at the end of a symbolic link) is left alone and refused.
//
// Every failure throws FileError with the text for its errno.

#include "FileError.h"
#include "FileIdentity.h"

#include <QSaveFile>
#include <QString>

#include <future>

class FileSave {
public:
    explicit FileSave(const QString& path);
    ~FileSave(); // an unfinished save is abandoned: the old file stays

    FileSave(const FileSave&) = delete;
    FileSave& operator=(const FileSave&) = delete;

    // Refuses, before anything is made or written: an existing target that is not a plain file
    // ("Unable to write to <full path>: it is not a plain file"), one we may not write ("File
    // access denied"), a missing folder ("Invalid filename").
    void open();
    void write(const char* data, qint64 size);
    // Starts taking what was written to the disk on a thread of its own, so that other work
    // (another file's sync) goes on meanwhile; commit() waits for it. Nothing may be written
    // after it.
    void syncInBackground();
    // Gives the identity of the file now in place: the one this save wrote, whose next append or
    // load can tell it from a file someone else wrote since.
    FileIdentity commit();
    // The same, but the folder's sync, which makes the rename durable, goes on on a thread of its
    // own: `folderSync` gives its errno, 0 when done. The file in place is whole either way; until
    // that sync is over a power cut may still bring back the previous one.
    FileIdentity commit(std::future<int>* folderSync);

    // Removes what saves killed between making their temporary file and the rename left beside
    // the data files of `dataFolder` (users.dat, dbunit.dat, zelvora.ini, FoodLib/food.lib, and
    // beside the target of one that is a symbolic link): plain files named as isLeftoverName
    // says, nothing else. Waits for a save another program is making in that folder.
    static void removeLeftovers(const QString& dataFolder);
    // Whether `name` is a leftover of a save of the file named `fileName`: that name, "." and
    // six letters A-Z, a-z, as QSaveFile (Qt 6) names its temporary file, except six letters
    // that read as a word (all small, all capitals, or one capital and then small letters),
    // which are more likely someone's copy ("dbunit.dat.backup").
    static bool isLeftoverName(const QString& name, const QString& fileName);

    // The refusals of a file that is not a plain file, naming its full path.
    static FileError notPlainForReading(const QString& path);
    static FileError notPlainForWriting(const QString& path);

private:
    [[noreturn]] void fail(int error);
    void finishInPlace();

    // Gives the errno of a failed sync, 0 on success.
    int syncWritten();

    QSaveFile m_file;
    bool m_inPlace = false;
    std::future<int> m_sync; // syncInBackground()'s, until commit() takes it up
};
