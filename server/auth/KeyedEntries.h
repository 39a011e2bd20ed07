#pragma once
// Per-key state for the throttles, in bounded memory. Each entry says from
// when it carries nothing worth keeping (`forgetAtMs`); such entries are
// swept out whenever the map has doubled since the last sweep. Should the
// map fill up with live entries (many addresses at once), the quarter
// nearest to being forgotten anyway is dropped, so memory stays capped.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

template <class Entry>  // Entry has a public `std::int64_t forgetAtMs`
class KeyedEntries {
public:
    /// Keeps at most `maxKeys` keys (at least one).
    explicit KeyedEntries(std::size_t maxKeys) : m_MaxKeys(std::max<std::size_t>(maxKeys, 1)) {}

    /// The entry of `key`, or null when none is kept.
    const Entry* Find(std::string_view key) const {
        const auto found = m_Entries.find(key);
        return found == m_Entries.end() ? nullptr : &found->second;
    }
    /// The entry of `key`, made fresh when none is kept (which may sweep out others first).
    Entry& Get(std::string_view key, std::int64_t nowMs) {
        if (const auto found = m_Entries.find(key); found != m_Entries.end()) return found->second;
        if (m_Entries.size() >= m_SweepAt) Sweep(nowMs);
        return m_Entries.emplace(std::string(key), Entry{}).first->second;
    }
    void Erase(std::string_view key) {
        if (const auto found = m_Entries.find(key); found != m_Entries.end()) m_Entries.erase(found);
    }
    std::size_t Size() const { return m_Entries.size(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    static constexpr std::size_t kFirstSweep = 64;

    void Sweep(std::int64_t nowMs) {
        std::erase_if(m_Entries, [nowMs](const auto& item) { return item.second.forgetAtMs <= nowMs; });
        if (m_Entries.size() >= m_MaxKeys) DropSoonestForgotten(m_MaxKeys - m_MaxKeys / 4);
        m_SweepAt = std::clamp(m_Entries.size() * 2, std::min(kFirstSweep, m_MaxKeys), m_MaxKeys);
    }
    void DropSoonestForgotten(std::size_t keep) {
        std::vector<std::pair<std::int64_t, std::string>> byAge;
        byAge.reserve(m_Entries.size());
        for (const auto& [key, entry] : m_Entries) byAge.emplace_back(entry.forgetAtMs, key);
        const std::size_t drop = byAge.size() - std::min(keep, byAge.size() - 1);
        std::nth_element(byAge.begin(), byAge.begin() + static_cast<std::ptrdiff_t>(drop - 1), byAge.end());
        for (std::size_t i = 0; i < drop; ++i) m_Entries.erase(byAge[i].second);
    }

    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> m_Entries;
    std::size_t m_MaxKeys;
    std::size_t m_SweepAt = std::min(kFirstSweep, m_MaxKeys);
};
