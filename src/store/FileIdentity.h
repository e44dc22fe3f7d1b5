#pragma once
// Which file, in which state: device, inode, size and modification time to the nanosecond, as
// fstat gave them on the descriptor a load read or a save wrote. Two equal identities name the
// same bytes unless another program rewrote the file to the same size within one tick of the
// file system's clock; any other change, a replacement by rename included, shows.

#include <QString>

#include <cstdint>
#include <sys/stat.h>

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = -1; // -1: nothing known, equal to no file
    std::int64_t mtimeSeconds = 0;
    std::int64_t mtimeNanoseconds = 0;

    bool isKnown() const { return size >= 0; }

    static FileIdentity of(const struct stat& st);
    // The identity of an open file; an unknown one when fstat fails.
    static FileIdentity ofDescriptor(int fd);
    // The identity of the file a path names now (following links); unknown when there is none.
    static FileIdentity ofPath(const QString& path);

    // An unknown identity equals nothing, not even another unknown one.
    friend bool operator==(const FileIdentity& a, const FileIdentity& b)
    {
        return a.isKnown() && b.isKnown() && a.device == b.device && a.inode == b.inode && a.size == b.size
            && a.mtimeSeconds == b.mtimeSeconds && a.mtimeNanoseconds == b.mtimeNanoseconds;
    }
};
