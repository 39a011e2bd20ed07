/*
 * Runs a loop on its own thread that waits for the interval or the stop signal and then
 * checkpoints through a connection of its own. The mutex guards just the stop flag and the
 * counter, and it is never held during a checkpoint. The destructor sets the flag, wakes the loop
 * and waits for its last round.
 */
#include "server/storage/Checkpointer.h"

#include <exception>

#include "engine/core/Log.h"
#include "server/storage/SqliteDatabase.h"

Checkpointer::Checkpointer(Database& writer, const std::string& path, std::chrono::milliseconds interval)
    : m_Interval(interval) {
    // Uses the writer's connection on the calling thread, so the object must be built on the
    // thread that owns that connection. If this throws, no thread has been started.
    writer.Query("PRAGMA wal_autocheckpoint=0", {}, [](const SqlRow&) {});
    // The path is captured by value, since the caller's string may be gone before the thread reads
    // it.
    m_Thread = std::thread([this, path] { Run(path); });
}

Checkpointer::~Checkpointer() {
    {
        // Setting the flag under the mutex keeps the wait from missing it between its test and its
        // sleep. The lock ends before the join, because Run needs the mutex to count its last
        // round and the two would otherwise wait for each other.
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    m_Wake.notify_all();
    // Destroying a thread that can still be joined ends the program, and the thread uses members
    // of this object until it returns.
    m_Thread.join();
}

int Checkpointer::Done() const {
    std::lock_guard lock(m_Mutex);
    return m_Done;
}

void Checkpointer::Run(std::string path) {
    try {
        // Opened here and not in the constructor, because a connection belongs to one thread. A
        // failure to open is caught below like a failed checkpoint.
        SqliteDatabase db(path);
        for (bool last = false; !last;) {
            {
                std::unique_lock lock(m_Mutex);
                // wait_for returns the flag: false when the interval ran out, true when stopping.
                // A stop therefore still leads to one checkpoint before the loop ends, even when
                // it comes before the first wait.
                last = m_Wake.wait_for(lock, m_Interval, [this] { return m_Stopping; });
            }
            db.Query("PRAGMA wal_checkpoint(PASSIVE)", {}, [](const SqlRow&) {});
            std::lock_guard lock(m_Mutex);
            ++m_Done;
        }
    } catch (const std::exception& e) {
        // The log then only grows until the server restarts: worth an error, not worth stopping the game.
        engine::Log::Error(std::string("checkpoints stopped: ") + e.what());
    }
}
