/*
 * Carries short or interrupted writes on until every byte is out, through one loop in which the
 * sign of the offset picks write or pwrite; the writers return errno values, while a failed
 * explicit close throws.
 */
#include "PosixFile.h"

#include "FileError.h"

#include <cerrno>
#include <utility>
#include <unistd.h>

namespace PosixFile {

Fd::~Fd()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void Fd::close()
{
    // Given up first, so the destructor can't close the number again, even after a throw.
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0 && errno != EINTR)
        throw FileError::fromErrno(errno);
}

namespace {

// Where the descriptor stands when `offset` is negative.
int writeAllFrom(int fd, const char* data, std::size_t size, off_t offset)
{
    while (size > 0) {
        const ssize_t n = offset < 0 ? ::write(fd, data, size) : ::pwrite(fd, data, size, offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // No progress and no errno: reported as an error, since retrying could loop forever.
        if (n == 0)
            return EIO;
        data += n;
        size -= static_cast<std::size_t>(n);
        if (offset >= 0)
            offset += n;
    }
    return 0;
}

} // namespace

int writeAll(int fd, const char* data, std::size_t size)
{
    return writeAllFrom(fd, data, size, -1);
}

int writeAllAt(int fd, const char* data, std::size_t size, off_t offset)
{
    return writeAllFrom(fd, data, size, offset);
}

// Can change errno, so a caller takes the first error before calling.
void cutTo(int fd, off_t size)
{
    while (::ftruncate(fd, size) != 0 && errno == EINTR) {
    }
}

} // namespace PosixFile
