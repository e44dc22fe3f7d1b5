#pragma once
// Ends the test process with a message when what it guards doesn't return in time, so an open or
// read that blocks fails the test instead of hanging the whole run.

#include <csignal>
#include <unistd.h>

class HangGuard {
public:
    explicit HangGuard(unsigned seconds = 20)
    {
        std::signal(SIGALRM, [](int) {
            static const char message[] = "HangGuard: a file operation blocked; ending the test\n";
            [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, message, sizeof message - 1);
            ::_exit(3);
        });
        ::alarm(seconds);
    }
    ~HangGuard() { ::alarm(0); }

    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};
