/*
 * Callers add jobs under the mutex, and one worker takes them from the front and runs each with
 * the mutex released.
 */
#include "SerialQueue.h"

SerialQueue::~SerialQueue()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

std::shared_future<void> SerialQueue::post(std::function<void()> job)
{
    std::packaged_task<void()> task(std::move(job));
    std::shared_future<void> done = task.get_future().share();
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(task));
        // Tested under the mutex, so two first posts at once can't both start a thread.
        if (!m_thread.joinable())
            m_thread = std::thread(&SerialQueue::run, this);
    }
    m_wake.notify_one();
    return done;
}

void SerialQueue::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_ending || !m_jobs.empty(); });
        if (m_jobs.empty())
            return; // ending, every job run
        std::packaged_task<void()> task = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Released while the job runs, so post() needn't wait for it and a job may itself post.
        lock.unlock();
        task();
        lock.lock();
    }
}
