#pragma once
// Slows down password guessing. Failed logins are counted per key; enough
// failures within the window block the key, and each block of a run lasts
// twice the one before, up to a cap. A success, or a quiet period after the
// last failure or block, starts the key afresh. Time is passed in
// (milliseconds of any monotonic clock), so the throttle reads no clock.
// Not thread-safe: one owner.
//
// Call Succeeded only for a key the success speaks for: an attacker who owns
// an account could otherwise log into it between guesses to clear his
// address's count. PasswordThrottle below says which keys a login clears.
#include <cstddef>
#include <cstdint>
#include <string>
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

struct PasswordThrottleRules {
    LoginThrottleRules guesser;  // per account and address, and per address
    LoginThrottleRules account;  // per account over every address: a far higher limit, a short block
};

// Which password logins are checked at all, so that guessing is slow while
// a stranger cannot keep the owner out. Failures are counted three ways:
// per account and address (one guesser at one account), per address (one
// guesser at many accounts) and per account over every address (many
// addresses at one account). A stranger's failures block his own address;
// only a guess spread over many addresses blocks the account for everyone,
// and only briefly. Accounts are named by their case-folded name key.
class PasswordThrottle {
public:
    explicit PasswordThrottle(const PasswordThrottleRules& rules);

    /// True while a password login to `account` from `address` is answered without checking the password.
    bool Blocked(std::string_view account, std::string_view address, std::int64_t nowMs) const;
    /// Counts a wrong password for `account` from `address`.
    void WrongPassword(std::string_view account, std::string_view address, std::int64_t nowMs);
    /// Counts a login to a name that has no password account: against the address alone, as there is no
    /// owner to protect and made-up names must not fill the account keys.
    void UnknownAccount(std::string_view address, std::int64_t nowMs);
    /// The right password for `account` from `address`. It clears that pair only: whoever is there knows the
    /// password, and clearing the pair earns no guess at any other account. The address keeps its count (the
    /// point above), and so does the account over every address: that count grows only from a guess spread
    /// over many addresses, and clearing it at each of the owner's logins would hand that guess a fresh
    /// allowance each time; it costs the owner little, as it ages out, its block is short and his token
    /// login is never blocked.
    void RightPassword(std::string_view account, std::string_view address);

private:
    static std::string PairKey(std::string_view account, std::string_view address);

    LoginThrottle m_Pairs;
    LoginThrottle m_Addresses;
    LoginThrottle m_Accounts;
};
