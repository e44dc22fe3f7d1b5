#pragma once
// Serialises the changes of every program working on one data folder: a store holds it from the
// moment it checks that its file is still the one it read until its change is on the disk, so a
// second program never writes between the check and the write. An flock(2) on the folder itself:
// no file of its own to leave behind, and the kernel lets go of it when a program dies.
//
// A thread that holds the lock of a folder and takes it again (one change of two files, each
// store locking as it always does) goes on at once: the inner lock is the outer one, and the
// folder is let go when the outer ends.

#include <QString>

#include <cstdint>

class FolderLock {
public:
    // A lock that is handed to another thread must never be taken up by a lock of the thread
    // that made it: it is its own, and waits like another program's.
    enum class Nesting { SameThread, Never };

    // Waits for the lock on the folder of `file`. A folder that can't be opened (no read access,
    // gone) is not locked: the change then goes ahead as it would on a file system without locks,
    // and fails, if it must, at the file itself with the file's own error.
    explicit FolderLock(const QString& file, Nesting nesting = Nesting::SameThread);
    ~FolderLock();

    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&&) = delete;

    bool isLocked() const { return m_fd >= 0 || m_nested; }

private:
    int m_fd = -1;
    bool m_nested = false;     // taken inside a lock of this thread on the same folder
    bool m_registered = false; // this thread's inner locks of the folder nest in this one
    std::uint64_t m_device = 0;
    std::uint64_t m_inode = 0;
};
