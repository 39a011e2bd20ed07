#pragma once
// The one clock of the game. Only the app loop advances it; everything that
// asks "what time is it" (timers, heartbeats, dates) reads it here, so the
// headless backend controls time completely. Reads are safe from any thread.
#include <atomic>
#include <cstdint>
#include <ctime>

namespace engine {

class Clock {
public:
    /// Fixed physics step in seconds.
    static constexpr double kFixedDt = 0.02;

    /// Starts simulated time at `epochMs` (UTC milliseconds since 1970).
    explicit Clock(int64_t epochMs = 0);

    /// Moves time forward by one frame of `dtSec` seconds.
    void Advance(double dtSec);

    /// Seconds the last frame took.
    float FrameDt() const { return m_FrameDt.load(std::memory_order_relaxed); }
    /// Physics step in seconds.
    static float FixedDt() { return static_cast<float>(kFixedDt); }
    /// Seconds since the app started.
    double Time() const { return m_TimeSec.load(std::memory_order_relaxed); }
    /// Frames completed since the app started.
    uint64_t FrameCount() const { return m_Frames.load(std::memory_order_relaxed); }
    /// Game speed factor; the game never changes it.
    static float TimeScale() { return 1.0f; }

    /// Current UTC time in milliseconds since 1970-01-01.
    int64_t UtcNowMs() const;
    /// Current UTC time in seconds since 1970-01-01, rounded to the nearest second.
    int64_t UnixNowSec() const;
    /// Current local calendar time (broken down in the machine's time zone).
    std::tm LocalNow() const;
    /// Jumps the calendar (not the frame time) by `deltaMs`: for tests of day changes.
    void ShiftEpoch(int64_t deltaMs) { m_EpochMs.fetch_add(deltaMs, std::memory_order_relaxed); }

    /// UTC milliseconds of the machine's real clock, for choosing a start epoch.
    static int64_t SystemUtcNowMs();

    /// The clock of the running app, or null when none runs.
    static const Clock* Current();
    /// Makes `clock` the one Current returns (the app loop sets its own).
    static void SetCurrent(const Clock* clock);

private:
    std::atomic<int64_t> m_EpochMs;
    std::atomic<double> m_TimeSec{0};
    std::atomic<float> m_FrameDt{0};
    std::atomic<uint64_t> m_Frames{0};
};

}  // namespace engine
