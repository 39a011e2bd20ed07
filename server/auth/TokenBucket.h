#pragma once
// A token bucket: a steady rate of events with room for a burst. The bucket
// starts full; each event takes one token and tokens come back at the rate,
// never above the burst. Counted in thousandths of a token, so refills are
// exact for whole milliseconds. Time is passed in; not thread-safe.
#include <cstdint>

class TokenBucket {
public:
    /// Refills `perSecond` tokens a second, holding at most `burst`.
    TokenBucket(std::uint32_t perSecond, std::uint32_t burst);

    /// Takes one token at `nowMs` and returns true, or returns false when the bucket is empty.
    bool Take(std::int64_t nowMs);

private:
    void Refill(std::int64_t nowMs);

    std::uint64_t m_PerSecond;
    std::uint64_t m_CapacityMilli;
    std::uint64_t m_Milli;
    std::int64_t m_LastMs = 0;
    bool m_Started = false;
};
