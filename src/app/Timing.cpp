/*
 * Writes start-up timings to stderr once ZELVORA_TIMING switches them on. start() settles the
 * switch and starts the one clock that mark(), elapsedNs() and Scope read, so it has to run before
 * them. The process's age at that moment comes from /proc, with -1 when it cannot be read.
 */
#include "Timing.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace Timing {

namespace {

bool g_enabled = false;
QElapsedTimer g_sinceMain;
double g_beforeMainMs = -1;

// How long the process ran before main(): the kernel's start tick against the uptime now.
double processAgeMs()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile uptime(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray s = stat.readAll();
    // The command name stands in parentheses and may itself hold spaces or ')', so splitting
    // starts after the last one.
    const qsizetype close = s.lastIndexOf(')');
    if (close < 0)
        return -1;
    const QList<QByteArray> fields = s.mid(close + 2).split(' ');
    // Field 22 of the line is the start time; fields here start at field 3.
    if (fields.size() < 20)
        return -1;
    const double startTicks = fields[19].toDouble();
    const double now = uptime.readAll().split(' ').value(0).toDouble();
    const long hz = sysconf(_SC_CLK_TCK);
    // Uptime is in seconds, the start in ticks: at 100 ticks a second, a start of 12300 and an
    // uptime of 123.25 give 250 ms.
    return (now - startTicks / double(hz)) * 1000.0;
}

} // namespace

void start()
{
    const char* env = std::getenv("ZELVORA_TIMING");
    // Unset, empty or beginning with 0 all leave the log off.
    g_enabled = env && *env && *env != '0';
    if (!g_enabled)
        return;
    g_sinceMain.start();
    g_beforeMainMs = processAgeMs();
    std::fprintf(stderr, "timing: main entered, process age %.0f ms (10 ms resolution)\n", g_beforeMainMs);
}

void mark(const char* what)
{
    if (!g_enabled)
        return;
    const double sinceMain = double(g_sinceMain.nsecsElapsed()) / 1e6;
    std::fprintf(stderr, "timing: %-28s %8.1f ms since main  wall %lld\n", what, sinceMain,
                 static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
}

bool enabled()
{
    return g_enabled;
}

long long elapsedNs()
{
    return g_sinceMain.nsecsElapsed();
}

Scope::Scope(const char* what)
    : m_what(what)
    , m_startNs(g_enabled ? g_sinceMain.nsecsElapsed() : 0)
{
}

Scope::~Scope()
{
    if (!g_enabled)
        return;
    const double ms = double(g_sinceMain.nsecsElapsed() - m_startNs) / 1e6;
    std::fprintf(stderr, "timing: %-28s %8.2f ms\n", m_what, ms);
}

} // namespace Timing
