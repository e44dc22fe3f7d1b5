#include "FreedMemory.h"

#include "Timing.h"

#include <QEvent>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Past the work made ahead after a click (it starts a tenth of a second later), yet shorter than a
// person's pause between two clicks: the pages freed by one frame go before the next frame's are
// taken, and the footprint stays that of the frame in view. A release takes a fraction of a
// millisecond, so a click that comes during one hardly waits.
constexpr int WaitMs = 300;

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
