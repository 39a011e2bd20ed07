/*
 * Workers share one queue under m_Mutex and sleep on m_Wake until a job or the stop flag arrives;
 * the jobs themselves run outside the lock.
 */
#include "server/auth/WorkerPool.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

WorkerPool::WorkerPool(unsigned threads) {
    const unsigned count = threads != 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
    m_Threads.reserve(count);
    for (unsigned i = 0; i < count; ++i) m_Threads.emplace_back([this] { RunWorker(); });
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(m_Mutex);
        // Set under the lock, so a worker between its check and its sleep cannot miss the wake-up.
        m_Stopping = true;
    }
    m_Wake.notify_all();
    for (std::thread& thread : m_Threads) thread.join();
}

void WorkerPool::Post(Job job) {
    {
        const std::lock_guard lock(m_Mutex);
        m_Jobs.push_back(std::move(job));
    }
    m_Wake.notify_one();
}

void WorkerPool::RunWorker() {
    for (;;) {
        // Declared inside the loop, so what a job captured is released before the worker waits
        // again.
        Job job;
        {
            std::unique_lock lock(m_Mutex);
            m_Wake.wait(lock, [this] { return m_Stopping || !m_Jobs.empty(); });
            if (m_Jobs.empty()) return;  // stopping, and nothing left to finish
            job = std::move(m_Jobs.front());
            m_Jobs.pop_front();
        }
        engine::GuardedCall("worker pool job", job);
    }
}
