/*
 * Takes an exclusive flock on the folder a file lies in and keeps it as long as the object lives.
 * With Nesting::SameThread the constructor first looks for the folder in a per-thread list: a hit
 * makes the object a nested one without a descriptor, a miss takes the lock and adds an entry. The
 * destructor undoes whichever of the two happened.
 */
#include "FolderLock.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The folders this thread holds, outermost lock first. A second flock of the same folder by
// the same program would wait for itself: its descriptor is another open of the folder.
struct Held {
    std::uint64_t device;
    std::uint64_t inode;
    int depth;
};
thread_local std::vector<Held> t_held;

// The pointer leads into t_held and holds only until the vector next grows or shrinks, so callers
// use it at once.
Held* heldByThisThread(std::uint64_t device, std::uint64_t inode)
{
    const auto it = std::find_if(t_held.begin(), t_held.end(),
                                 [&](const Held& h) { return h.device == device && h.inode == inode; });
    return it != t_held.end() ? &*it : nullptr;
}

} // namespace

FolderLock::FolderLock(const QString& file, Nesting nesting)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    m_fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        return;
    struct stat st {};
    // Device and inode identify the folder however its path is spelled. When fstat fails the lock
    // is still taken, but never listed as held.
    const bool known = ::fstat(m_fd, &st) == 0;
    if (known) {
        m_device = static_cast<std::uint64_t>(st.st_dev);
        m_inode = static_cast<std::uint64_t>(st.st_ino);
    }
    // This has to come before flock, which would wait forever for this thread's own outer lock.
    if (known && nesting == Nesting::SameThread) {
        if (Held* held = heldByThisThread(m_device, m_inode)) {
            ::close(m_fd);
            m_fd = -1;
            m_nested = true;
            ++held->depth;
            return;
        }
    }
    while (::flock(m_fd, LOCK_EX) != 0) {
        if (errno == EINTR)
            continue;
        ::close(m_fd); // a file system without locks
        m_fd = -1;
        return;
    }
    if (known && nesting == Nesting::SameThread) {
        t_held.push_back(Held{m_device, m_inode, 0});
        m_registered = true;
    }
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : m_fd(other.m_fd)
    , m_nested(other.m_nested)
    , m_registered(other.m_registered)
    , m_device(other.m_device)
    , m_inode(other.m_inode)
{
    // With these three reset, the destructor of the moved-from object does nothing.
    other.m_fd = -1;
    other.m_nested = false;
    other.m_registered = false;
}

FolderLock::~FolderLock()
{
    if (m_nested) {
        if (Held* held = heldByThisThread(m_device, m_inode))
            --held->depth;
        return;
    }
    if (m_registered) {
        t_held.erase(std::remove_if(t_held.begin(), t_held.end(),
                                    [&](const Held& h) { return h.device == m_device && h.inode == m_inode; }),
                     t_held.end());
    }
    if (m_fd >= 0)
        ::close(m_fd); // closing the last descriptor releases the lock
}
