#pragma once
// A start-up timing log: with ZELVORA_TIMING=1 in the environment each mark prints the
// milliseconds since the process started (and the wall clock, to line up with an outside
// stopwatch) to stderr. Off by default; costs one branch.

namespace Timing {

void start();                 // first thing in main()
void mark(const char* what);
bool enabled();
// Nanoseconds since start(); for figures the log prints itself.
long long elapsedNs();

// Prints how long its scope took, when the log is on.
class Scope {
public:
    explicit Scope(const char* what);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    const char* m_what;
    long long m_startNs;
};

} // namespace Timing
