#pragma once
// One way to rewrite a whole file for every store. The new content goes to a temporary file
// beside the old one, reaches the disk, and then replaces the old file in one rename; the folder
// is synced after the rename, so a power cut can bring back neither a cut file nor the previous
// save. A failure at any step (write, sync, rename) leaves the old file whole.
//
// Where no temporary file can be made beside it (a writable file in a folder we may not write),
// the file is overwritten in place instead: saving then works, but a failure in the middle can
// leave it cut short. A file that has another name besides (a hard link, as a backup keeps it)
// is never written in place: the save then fails rather than change that other name's content.
//
// Only a plain file is ever replaced or written: a pipe, a device or a folder in its place (or
// at the end of a symbolic link) is left alone and refused.
//
// Every failure throws FileError with the text for its errno.

#include "FileError.h"
#include "FileIdentity.h"

#include <QSaveFile>
#include <QString>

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
    // Gives the identity of the file now in place: the one this save wrote, whose next append or
    // load can tell it from a file someone else wrote since.
    FileIdentity commit();
    // Whether the save writes a file of its own that replaces the old one: a save abandoned
    // before commit() then leaves the old file as it was. Known once open() succeeded.
    bool replacesWhole() const { return !m_inPlace; }

    // Removes what saves killed between making their temporary file and the rename left beside
    // the data files of `dataFolder` (users.dat, dbunit.dat, zelvora.ini, goals.ini, FoodLib/food.lib,
    // and beside the target of one that is a symbolic link): plain files named as isLeftoverName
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

    QSaveFile m_file;
    bool m_inPlace = false;
};
