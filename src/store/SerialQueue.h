#pragma once
// Jobs run one after another, in the order given, on one thread of the queue's own: made with
// the first job and kept, since making a thread costs more than a small file's write.

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

class SerialQueue {
public:
    SerialQueue() = default;
    ~SerialQueue(); // runs the jobs given, then ends the thread
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    // Ready once the job has run; an exception the job let out is kept in it.
    std::shared_future<void> post(std::function<void()> job);

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::packaged_task<void()>> m_jobs;
    bool m_ending = false;
    std::thread m_thread;
};
