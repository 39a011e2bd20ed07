// A calendar date and time as the protocol carries it: 100 ns ticks from
// 0001-01-01 00:00:00, with no time zone attached (the wire does no zone
// conversion either way).
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace NetWork {

struct DateTime {
    static constexpr int64_t kTicksPerMs = 10'000;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 864'000'000'000;
    /// Ticks of 1970-01-01 00:00:00.
    static constexpr int64_t kEpochTicks = 621'355'968'000'000'000;
    /// Ticks of 9999-12-31 23:59:59.9999999, the largest date.
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    /// 100 ns ticks from 0001-01-01 00:00:00; the default is the smallest date.
    int64_t Ticks = 0;

    static constexpr DateTime MinValue() { return DateTime{0}; }
    static constexpr DateTime MaxValue() { return DateTime{kMaxTicks}; }
    static constexpr DateTime Epoch() { return DateTime{kEpochTicks}; }
    /// The date `ms` milliseconds after 1970-01-01 00:00:00.
    static constexpr DateTime FromUnixMs(int64_t ms) { return DateTime{kEpochTicks + ms * kTicksPerMs}; }
    /// Whole milliseconds after 1970-01-01 00:00:00 (negative before it).
    constexpr int64_t ToUnixMs() const { return (Ticks - kEpochTicks) / kTicksPerMs; }

    /// "YYYY-MM-DDTHH:MM:SS" with up to seven fraction digits when the ticks need them.
    std::string ToIso() const;
    /// Reads "YYYY-MM-DD", "YYYY-MM-DDTHH:MM[:SS[.fffffff]]" (a blank may stand for the T;
    /// a trailing "Z" is accepted and ignored, as no zone is kept).
    static std::optional<DateTime> FromIso(std::string_view text);

    auto operator<=>(const DateTime&) const = default;
};

}  // namespace NetWork
