#pragma once
// Moves the write-ahead log back into the database file on a thread of its
// own. A checkpoint syncs the database file, which can take hundreds of
// milliseconds after a burst of writes; run by the writer's connection (as
// SQLite does by default) it would stall every request behind it. The
// writer's own checkpoints are turned off, and this thread runs a passive
// checkpoint, which never blocks the writer, through a second connection.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class Database;

class Checkpointer {
public:
    /// Turns off writer's own checkpoints and starts checkpointing the file at path every interval.
    Checkpointer(Database& writer, const std::string& path,
                 std::chrono::milliseconds interval = std::chrono::milliseconds(500));
    /// Stops the thread after a last checkpoint.
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    /// Checkpoints done so far (any thread).
    int Done() const;

private:
    void Run(std::string path);

    const std::chrono::milliseconds m_Interval;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_Stopping = false;
    int m_Done = 0;
    std::thread m_Thread;
};
