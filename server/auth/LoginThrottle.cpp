/*
 * Keeps a sliding window of failure times for each key and turns enough of them into a timed
 * block. PasswordThrottle feeds three such counters and refuses a login when one of them is
 * blocked. Callers ask Blocked first, check the password only if it returns false, then report the
 * outcome.
 */
#include "server/auth/LoginThrottle.h"

#include <algorithm>
#include <string>

LoginThrottle::LoginThrottle(LoginThrottleRules rules) : m_Rules(rules), m_Entries(rules.maxKeys) {}

bool LoginThrottle::Blocked(std::string_view key, std::int64_t nowMs) const {
    const Entry* entry = m_Entries.Find(key);
    return entry != nullptr && nowMs < entry->blockedUntilMs;
}

void LoginThrottle::Failed(std::string_view key, std::int64_t nowMs) {
    Entry& entry = m_Entries.Get(key, nowMs);
    if (nowMs < entry.blockedUntilMs) return;
    if (nowMs - entry.quietSinceMs >= m_Rules.quietResetMs) entry.blocksInRun = 0;
    // A failure exactly failureWindowMs old is already dropped: with the default window, one at 0
    // no longer counts at 300,000.
    std::erase_if(entry.failuresMs, [&](std::int64_t at) { return nowMs - at >= m_Rules.failureWindowMs; });
    entry.failuresMs.push_back(nowMs);
    entry.quietSinceMs = nowMs;
    // The lower bound of 1 makes a maxFailures of 0 block on the first failure.
    if (entry.failuresMs.size() >= std::max<std::size_t>(m_Rules.maxFailures, 1)) {
        ++entry.blocksInRun;
        entry.blockedUntilMs = nowMs + BlockLengthMs(entry.blocksInRun);
        // The quiet period is measured from the end of the block, so time spent blocked doesn't
        // count towards ending the run.
        entry.quietSinceMs = entry.blockedUntilMs;
        entry.failuresMs.clear();
    }
    // The entry must outlive both the failure window and the run; forgetting it earlier would
    // restart the doubling.
    entry.forgetAtMs = std::max(nowMs + m_Rules.failureWindowMs, entry.quietSinceMs + m_Rules.quietResetMs);
}

void LoginThrottle::Succeeded(std::string_view key) { m_Entries.Erase(key); }

std::int64_t LoginThrottle::BlockLengthMs(int blocksInRun) const {
    std::int64_t length = m_Rules.firstBlockMs;
    // With the default rules the seventh block doubles to 3,840,000 and is cut to 3,600,000.
    // Stopping at the cap keeps a long run from doubling on towards overflow.
    for (int i = 1; i < blocksInRun && length < m_Rules.longestBlockMs; ++i) length *= 2;
    return std::min(length, m_Rules.longestBlockMs);
}

PasswordThrottle::PasswordThrottle(const PasswordThrottleRules& rules)
    : m_Pairs(rules.guesser), m_Addresses(rules.guesser), m_Accounts(rules.account) {}

bool PasswordThrottle::Blocked(std::string_view account, std::string_view address, std::int64_t nowMs) const {
    return m_Addresses.Blocked(address, nowMs) || m_Pairs.Blocked(PairKey(account, address), nowMs) ||
           m_Accounts.Blocked(account, nowMs);
}

void PasswordThrottle::WrongPassword(std::string_view account, std::string_view address, std::int64_t nowMs) {
    m_Pairs.Failed(PairKey(account, address), nowMs);
    m_Addresses.Failed(address, nowMs);
    m_Accounts.Failed(account, nowMs);
}

void PasswordThrottle::UnknownAccount(std::string_view address, std::int64_t nowMs) {
    m_Addresses.Failed(address, nowMs);
}

void PasswordThrottle::RightPassword(std::string_view account, std::string_view address) {
    m_Pairs.Succeeded(PairKey(account, address));
}

// An address has no blank, so the first one ends it whatever the name holds.
std::string PasswordThrottle::PairKey(std::string_view account, std::string_view address) {
    std::string key(address);
    key += ' ';
    key += account;
    return key;
}
