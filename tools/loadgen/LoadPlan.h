#pragma once
// Where each load client connects from and when it sends: client i binds a
// loopback source address shared by at most perAddress clients (the server
// caps connections per address), and sends at an even pace so that all
// clients together make `rate` requests a second, through a weighted mix
// of request kinds. Its character is named after its account prefix and
// index, so that runs with different prefixes on one server never clash.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace loadgen {

/// The IPv4 source address (host byte order) of client index: 127.0.0.2 for the first perAddress clients,
/// then upwards, skipping addresses whose last byte is 0 or 255.
inline std::uint32_t SourceAddress(std::size_t index, std::size_t perAddress) {
    constexpr std::uint32_t kUsablePerBlock = 254;  // last byte 1..254
    // Usable address number u counts from 127.0.0.1 (u = 0, where the server usually listens).
    const std::uint32_t u = static_cast<std::uint32_t>(index / (perAddress == 0 ? 1 : perAddress)) + 1;
    return (127u << 24) + (u / kUsablePerBlock << 8) + u % kUsablePerBlock + 1;
}

/// value in base 36 (0-9 a-z), at least width digits, zero-padded.
inline std::string Base36(std::uint64_t value, std::size_t width = 1) {
    constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string text;
    do {
        text.insert(text.begin(), kDigits[value % 36]);
        value /= 36;
    } while (value > 0);
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

/// The character name of client index of the accounts named prefix0, prefix1, ...: "L", four base-36
/// digits of a hash of prefix, then index in base 36; 12 characters at most up to index 36^7 - 1.
inline std::string CharacterName(std::string_view prefix, std::size_t index) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : prefix) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    constexpr std::uint32_t kTags = 36 * 36 * 36 * 36;
    return "L" + Base36(hash % kTags, 4) + Base36(index);
}

/// The send times of one client in the measured phase.
class SendSchedule {
public:
    /// clients share rate requests per second; index is this client's place among them.
    SendSchedule(std::size_t index, std::size_t clients, double rate)
        : m_Offset(Seconds(static_cast<double>(index) / rate)), m_Interval(Seconds(static_cast<double>(clients) / rate)) {}

    /// When this client sends its request number n (from 0), after the phase started at start.
    std::chrono::steady_clock::time_point SendTime(std::chrono::steady_clock::time_point start, std::uint64_t n) const {
        return start + m_Offset + m_Interval * static_cast<std::int64_t>(n);
    }
    std::chrono::steady_clock::duration Interval() const { return m_Interval; }

private:
    static std::chrono::steady_clock::duration Seconds(double s) {
        return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
    }

    std::chrono::steady_clock::duration m_Offset;
    std::chrono::steady_clock::duration m_Interval;
};

/// Which of the weighted kinds request number turn is: turn runs through the weights in order, each
/// kind taking as many consecutive turns as its weight; weights must sum to at least 1.
inline std::size_t PickWeighted(std::span<const int> weights, std::uint64_t turn) {
    std::uint64_t total = 0;
    for (const int w : weights) total += static_cast<std::uint64_t>(w > 0 ? w : 0);
    std::uint64_t place = turn % total;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const std::uint64_t w = static_cast<std::uint64_t>(weights[i] > 0 ? weights[i] : 0);
        if (place < w) return i;
        place -= w;
    }
    return 0;
}

/// The kinds a client whose walk through the weighted kinds starts at turn must send before it: none when the
/// kind of turn opens something or stands alone (continues is false for it), else the turns from the nearest
/// earlier kind that does not continue up to turn, in order. continues has one flag per weight.
inline std::vector<std::size_t> LeadIn(std::span<const int> weights, const std::vector<bool>& continues,
                                       std::uint64_t turn) {
    std::uint64_t total = 0;
    for (const int w : weights) total += static_cast<std::uint64_t>(w > 0 ? w : 0);
    std::vector<std::size_t> kinds;
    std::uint64_t at = turn % total;
    if (!continues[PickWeighted(weights, at)]) return kinds;
    for (std::uint64_t step = 1; step < total; ++step) {
        at = at == 0 ? total - 1 : at - 1;
        const std::size_t kind = PickWeighted(weights, at);
        kinds.insert(kinds.begin(), kind);
        if (!continues[kind]) break;
    }
    return kinds;
}

}  // namespace loadgen
