#pragma once
// Serialises the changes of every program working on one data folder: a store holds it from the
// moment it checks that its file is still the one it read until its change is on the disk, so a
// second program never writes between the check and the write. An flock(2) on the folder itself:
// no file of its own to leave behind, and the kernel lets go of it when a program dies.

#include <QString>

class FolderLock {
public:
    // Waits for the lock on the folder of `file`. A folder that can't be opened (no read access,
    // gone) is not locked: the change then goes ahead as it would on a file system without locks,
    // and fails, if it must, at the file itself with the file's own error.
    explicit FolderLock(const QString& file);
    ~FolderLock();

    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&&) = delete;


private:
    int m_fd = -1;
};
