#include "FreedMemory.h"

#include "Timing.h"

#include <QEvent>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Long enough for the work made ahead after a click (a tenth of a second later) to be done, and
// not between every two clicks of a quick hand: a release hands back the free pages the
// painting's own buffers reuse too, and the next painting faults them in anew.
constexpr int WaitMs = 1500;

} // namespace

FreedMemory::FreedMemory(QObject* parent)
    : QObject(parent)
{
    m_wait.setSingleShot(true);
    m_wait.setInterval(WaitMs);
    connect(&m_wait, &QTimer::timeout, this, &FreedMemory::release);
    // Start-up reads the files and makes the frames ahead: its leftovers go too.
    m_wait.start();
}

void FreedMemory::noteEvent(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
        if (event->spontaneous())
            m_wait.start();
        break;
    default:
        break;
    }
}

void FreedMemory::release()
{
#if defined(__GLIBC__)
    const Timing::Scope timing("freed memory released");
    malloc_trim(0);
#endif
}
