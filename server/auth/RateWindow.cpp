/*
 * Take first drops events that are windowMs old or older, then admits the new one while fewer than
 * m_Limit are left.
 */
#include "server/auth/RateWindow.h"

#include <vector>

RateWindow::RateWindow(std::size_t limit, std::int64_t windowMs, std::size_t maxKeys)
    : m_Limit(limit), m_WindowMs(windowMs), m_Entries(maxKeys) {}

bool RateWindow::Take(std::string_view key, std::int64_t nowMs) {
    Entry& entry = m_Entries.Get(key, nowMs);
    std::erase_if(entry.eventsMs, [&](std::int64_t at) { return nowMs - at >= m_WindowMs; });
    if (entry.eventsMs.size() >= m_Limit) return false;
    entry.eventsMs.push_back(nowMs);
    // Once the newest event leaves the window, the key has nothing left to count.
    entry.forgetAtMs = nowMs + m_WindowMs;
    return true;
}
