#include "server/auth/TokenBucket.h"

#include <algorithm>

namespace {
constexpr std::uint64_t kMilliPerToken = 1000;
}  // namespace

TokenBucket::TokenBucket(std::uint32_t perSecond, std::uint32_t burst)
    : m_PerSecond(perSecond), m_CapacityMilli(std::uint64_t{burst} * kMilliPerToken), m_Milli(m_CapacityMilli) {}

bool TokenBucket::Take(std::int64_t nowMs) {
    Refill(nowMs);
    if (m_Milli < kMilliPerToken) return false;
    m_Milli -= kMilliPerToken;
    return true;
}

void TokenBucket::Refill(std::int64_t nowMs) {
    if (!m_Started) {
        m_Started = true;
        m_LastMs = nowMs;
        return;
    }
    if (nowMs <= m_LastMs) return;  // a clock that stood still or stepped back gives nothing
    // Each millisecond brings perSecond thousandths; a long pause only fills the bucket, so cap it first.
    const auto elapsedMs = static_cast<std::uint64_t>(nowMs - m_LastMs);
    const std::uint64_t fullAfterMs = m_PerSecond == 0 ? 0 : m_CapacityMilli / m_PerSecond + 1;
    m_Milli = std::min(m_CapacityMilli, m_Milli + std::min(elapsedMs, fullAfterMs) * m_PerSecond);
    m_LastMs = nowMs;
}
