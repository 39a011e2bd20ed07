/*
 * Derives calendar time from a start epoch plus the simulated seconds that Advance adds up, so
 * dates move only with frames or an epoch shift.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>

namespace engine {
namespace {
const Clock* g_Current = nullptr;
}  // namespace

Clock::Clock(int64_t epochMs) : m_EpochMs(epochMs) {}

// The load and store of the time are separate steps, so only one thread may call this.
void Clock::Advance(double dtSec) {
    m_FrameDt.store(static_cast<float>(dtSec), std::memory_order_relaxed);
    m_TimeSec.store(m_TimeSec.load(std::memory_order_relaxed) + dtSec, std::memory_order_relaxed);
    m_Frames.fetch_add(1, std::memory_order_relaxed);
}

int64_t Clock::UtcNowMs() const {
    return m_EpochMs.load(std::memory_order_relaxed) +
           static_cast<int64_t>(std::llround(Time() * 1000.0));
}

// Rounds where LocalNow truncates: 1600 ms gives 2 here, but second 1 there.
int64_t Clock::UnixNowSec() const {
    return static_cast<int64_t>(std::llround(static_cast<double>(UtcNowMs()) / 1000.0));
}

std::tm Clock::LocalNow() const {
    std::time_t t = static_cast<std::time_t>(UtcNowMs() / 1000);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

int64_t Clock::SystemUtcNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

const Clock* Clock::Current() { return g_Current; }
void Clock::SetCurrent(const Clock* clock) { g_Current = clock; }

}  // namespace engine
