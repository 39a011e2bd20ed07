#pragma once
// A fixed set of threads running posted jobs, so slow work (password
// hashing) never runs on the I/O or the logic thread. A job that throws is
// logged and ends only itself; its thread goes on with the next job.
//
// Destruction FINISHES every job already posted, then joins the threads: a
// queued job is usually a login or a registration waiting for its one reply,
// and dropping it would leave that request unanswered. Jobs posted by a
// running job during destruction are finished too. Posting from another
// thread while the pool is being destroyed is the caller's error.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class WorkerPool {
public:
    using Job = std::function<void()>;

    /// Starts `threads` workers; 0 means one per hardware thread (at least one).
    explicit WorkerPool(unsigned threads);
    /// Runs every queued job to its end, then stops the workers.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// Queues `job` to run on one of the workers; callable from any thread, jobs included.
    void Post(Job job);
    /// Number of worker threads.
    unsigned ThreadCount() const { return static_cast<unsigned>(m_Threads.size()); }

private:
    void RunWorker();

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<Job> m_Jobs;
    bool m_Stopping = false;
    std::vector<std::thread> m_Threads;
};
