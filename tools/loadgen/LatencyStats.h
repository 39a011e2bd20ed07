#pragma once
// The reply times of one kind of request in a load run: every sample kept
// (a run holds tens of thousands, a few hundred KB), failures counted apart,
// percentiles by nearest rank over the sorted samples. One recorder per
// thread; Merge joins them when the run is over.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

namespace loadgen {

/// The figures of one recorder: counts and reply times in microseconds.
struct LatencySummary {
    std::uint64_t Count = 0;     // replies that succeeded
    std::uint64_t Failures = 0;  // failed replies and requests that never got one
    std::int64_t P50Us = 0;
    std::int64_t P90Us = 0;
    std::int64_t P99Us = 0;
    std::int64_t MaxUs = 0;
    double PerSecond = 0;  // (Count + Failures) over the measured time; 0 when that time is 0
};

class LatencyStats {
public:
    /// Records one successful reply that took elapsed.
    void Add(std::chrono::steady_clock::duration elapsed) {
        m_SamplesUs.push_back(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
    }
    /// Records one request that failed or got no reply.
    void AddFailure() { ++m_Failures; }
    /// Adds other's samples and failures to these.
    void Merge(const LatencyStats& other) {
        m_SamplesUs.insert(m_SamplesUs.end(), other.m_SamplesUs.begin(), other.m_SamplesUs.end());
        m_Failures += other.m_Failures;
    }

    std::uint64_t Count() const { return m_SamplesUs.size(); }
    std::uint64_t Failures() const { return m_Failures; }

    /// The figures, with the rate taken over measured.
    LatencySummary Summarise(std::chrono::duration<double> measured) const {
        std::vector<std::int64_t> sorted = m_SamplesUs;
        std::sort(sorted.begin(), sorted.end());
        LatencySummary s;
        s.Count = sorted.size();
        s.Failures = m_Failures;
        s.P50Us = Rank(sorted, 50);
        s.P90Us = Rank(sorted, 90);
        s.P99Us = Rank(sorted, 99);
        s.MaxUs = sorted.empty() ? 0 : sorted.back();
        if (measured.count() > 0) s.PerSecond = static_cast<double>(s.Count + s.Failures) / measured.count();
        return s;
    }

    /// The nearest-rank percentile of sorted samples: the smallest sample with at least percent of all
    /// samples at or below it; 0 for no samples.
    static std::int64_t Rank(const std::vector<std::int64_t>& sorted, double percent) {
        if (sorted.empty()) return 0;
        const double rank = std::ceil(percent / 100.0 * static_cast<double>(sorted.size()));
        const std::size_t index = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
        return sorted[std::min(index, sorted.size() - 1)];
    }

private:
    std::vector<std::int64_t> m_SamplesUs;
    std::uint64_t m_Failures = 0;
};

}  // namespace loadgen
