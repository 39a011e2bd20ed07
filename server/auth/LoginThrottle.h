#pragma once
// Slows down password guessing. Failed logins are counted per key (the
// caller uses "acct:<name>" and "addr:<ip>"); enough failures within the
// window block the key, and each block of a run lasts twice the one before,
// up to a cap. A success, or a quiet period after the last failure or block,
// starts the key afresh. Time is passed in (milliseconds of any monotonic
// clock), so the throttle reads no clock. Not thread-safe: one owner.
//
// Call Succeeded for the account's key only: an attacker who owns an account
// could otherwise log into it between guesses to clear his address's count.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "server/auth/KeyedEntries.h"

struct LoginThrottleRules {
    std::size_t maxFailures = 5;  // failures within the window that block a key
    std::int64_t failureWindowMs = 5 * 60'000;
    std::int64_t firstBlockMs = 60'000;  // doubled for each further block of a run
    std::int64_t longestBlockMs = 3'600'000;
    std::int64_t quietResetMs = 3'600'000;  // this long without failures or blocks ends a run
    std::size_t maxKeys = 100'000;
};

class LoginThrottle {
public:
    explicit LoginThrottle(LoginThrottleRules rules = {});

    /// True while `key` is blocked: answer without checking the password.
    bool Blocked(std::string_view key, std::int64_t nowMs) const;
    /// Counts a failed login for `key`; ignored while the key is blocked (nothing was checked).
    void Failed(std::string_view key, std::int64_t nowMs);
    /// Forgets every failure and block of `key`.
    void Succeeded(std::string_view key);
    /// Keys currently remembered (for tests and statistics).
    std::size_t TrackedKeys() const { return m_Entries.Size(); }

private:
    struct Entry {
        std::vector<std::int64_t> failuresMs;  // within the window, oldest first
        std::int64_t blockedUntilMs = 0;
        int blocksInRun = 0;
        std::int64_t quietSinceMs = 0;  // the last failure or the end of the last block
        std::int64_t forgetAtMs = 0;
    };

    std::int64_t BlockLengthMs(int blocksInRun) const;

    LoginThrottleRules m_Rules;
    KeyedEntries<Entry> m_Entries;
};
