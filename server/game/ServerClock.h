#pragma once
// The game server's one clock: wall time in milliseconds since the Unix
// epoch, shifted by an offset that operators and tests set to move the
// server into another day; tests may also stop it at one instant. Every
// rule that depends on time reads it here.
#include <atomic>
#include <chrono>
#include <cstdint>

class ServerClock {
public:
    /// Now, in ms since the Unix epoch, with the offset applied; any thread.
    std::int64_t NowMs() const {
        const std::int64_t fixed = m_FixedMs.load(std::memory_order_relaxed);
        if (fixed >= 0) return fixed;
        const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        return wall.count() + m_OffsetMs.load(std::memory_order_relaxed);
    }
    /// Moves the clock by offsetMs from the wall time; any thread.
    void SetOffsetMs(std::int64_t offsetMs) { m_OffsetMs.store(offsetMs, std::memory_order_relaxed); }
    std::int64_t OffsetMs() const { return m_OffsetMs.load(std::memory_order_relaxed); }
    /// Stops the clock at nowMs (tests); a negative value lets it run again.
    void Freeze(std::int64_t nowMs) { m_FixedMs.store(nowMs, std::memory_order_relaxed); }

private:
    std::atomic<std::int64_t> m_OffsetMs{0};
    std::atomic<std::int64_t> m_FixedMs{-1};
};
