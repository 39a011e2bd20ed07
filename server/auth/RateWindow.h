#pragma once
// At most N events per key in any window of the given length (a sliding
// window: the events themselves are kept, never more than N per key). Used
// for registrations per address and name checks per session. A refused
// event is not counted. Time is passed in; not thread-safe: one owner.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "server/auth/KeyedEntries.h"

class RateWindow {
public:
    /// Allows `limit` events per key in every `windowMs`; remembers at most `maxKeys` keys.
    RateWindow(std::size_t limit, std::int64_t windowMs, std::size_t maxKeys = 100'000);

    /// Counts one event of `key` and returns true, or returns false when the key has used up its window.
    bool Take(std::string_view key, std::int64_t nowMs);
    /// Keys currently remembered (for tests and statistics).
    std::size_t TrackedKeys() const { return m_Entries.Size(); }

private:
    struct Entry {
        std::vector<std::int64_t> eventsMs;  // oldest first
        std::int64_t forgetAtMs = 0;
    };

    std::size_t m_Limit;
    std::int64_t m_WindowMs;
    KeyedEntries<Entry> m_Entries;
};
