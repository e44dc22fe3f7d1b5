#pragma once
// Descriptor-level file work the stores share, each call made again when a signal interrupts it.

#include <cstddef>
#include <sys/types.h>

namespace PosixFile {

// Owns a descriptor and closes it when it goes.
class Fd {
public:
    explicit Fd(int fd = -1)
        : m_fd(fd)
    {
    }
    ~Fd();
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    // Closes and reports a failed close (FileError), which can be the first sign of a lost write.
    void close();

private:
    int m_fd;
};

// Writes all of `size` bytes where the descriptor stands (at the end, for one opened to append);
// gives the errno of a failure, 0 on success.
int writeAll(int fd, const char* data, std::size_t size);
// The same at `offset`.
int writeAllAt(int fd, const char* data, std::size_t size, off_t offset);
// Cuts the file back to `size`, after a write that failed: a failure here leaves the error being
// reported as it is.
void cutTo(int fd, off_t size);

} // namespace PosixFile
