// The failed-login throttle, and the password throttle built on it, under an
// injected clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "server/auth/LoginThrottle.h"

namespace {

// Checks how failed logins turn into blocks, first for single keys in LoginThrottle and then for
// accounts and addresses together in PasswordThrottle. Times are passed in as milliseconds, so
// hours of back-off run at once and block ends can be tested to the millisecond. The key tests
// call Failed, Succeeded and Blocked directly, while the password tests are a table: Play feeds
// each case's attempts through Try into a new throttle, and the probes then ask who is blocked.
// Attempts in a case must be listed in time order, because each one depends on the counts and
// blocks left by those before it.
constexpr std::int64_t kMinute = 60'000;
constexpr std::int64_t kHour = 60 * kMinute;

void FailTimes(LoginThrottle& throttle, const std::string& key, int times, std::int64_t atMs) {
    for (int i = 0; i < times; ++i) throttle.Failed(key, atMs);
}

TEST(LoginThrottleTest, GivenFourFailuresWhenFifthComesThenKeyIsBlockedForAMinute) {
    LoginThrottle throttle;
    FailTimes(throttle, "acct:li", 4, 0);
    EXPECT_FALSE(throttle.Blocked("acct:li", 1));
    throttle.Failed("acct:li", 1000);
    EXPECT_TRUE(throttle.Blocked("acct:li", 1000));
    // The block runs from the fifth failure, not the first, and its end is exclusive: set at 1000,
    // it still holds at 60,999 and is over at 61,000.
    EXPECT_TRUE(throttle.Blocked("acct:li", 1000 + kMinute - 1));
    EXPECT_FALSE(throttle.Blocked("acct:li", 1000 + kMinute));
    EXPECT_FALSE(throttle.Blocked("addr:10.0.0.1", 1000)) << "other keys are untouched";
}

TEST(LoginThrottleTest, GivenFailuresSpreadBeyondTheWindowWhenCountedThenOldOnesExpire) {
    LoginThrottle throttle;
    FailTimes(throttle, "acct:li", 4, 0);
    throttle.Failed("acct:li", 5 * kMinute);  // the first four are five minutes old now
    EXPECT_FALSE(throttle.Blocked("acct:li", 5 * kMinute));
    // A failure exactly five minutes old no longer counts, so one is left at this point. These
    // three make four, and the next one is the fifth within the window and blocks.
    FailTimes(throttle, "acct:li", 3, 5 * kMinute + 1);
    throttle.Failed("acct:li", 5 * kMinute + 2);
    EXPECT_TRUE(throttle.Blocked("acct:li", 5 * kMinute + 2));
}

TEST(LoginThrottleTest, GivenRepeatedBlocksWhenEachEndsThenNextDoublesUpToAnHour) {
    LoginThrottle throttle;
    std::int64_t now = 0;
    // Block lengths in minutes: each doubles the one before, and after 32 the next would be 64,
    // which the cap cuts to 60. Every round starts at the instant the last block ends, so no quiet
    // hour comes between to reset the run.
    const std::int64_t expected[] = {1, 2, 4, 8, 16, 32, 60, 60};
    for (const std::int64_t minutes : expected) {
        FailTimes(throttle, "acct:li", 5, now);
        EXPECT_TRUE(throttle.Blocked("acct:li", now + minutes * kMinute - 1)) << minutes;
        EXPECT_FALSE(throttle.Blocked("acct:li", now + minutes * kMinute)) << minutes;
        now += minutes * kMinute;
    }
}

TEST(LoginThrottleTest, GivenBlockedKeyWhenMoreFailuresArriveThenTheBlockIsNotExtended) {
    LoginThrottle throttle;
    FailTimes(throttle, "acct:li", 5, 0);
    // Ten is twice the limit: if these counted, they would set off another block and the key would
    // not be free at one minute.
    FailTimes(throttle, "acct:li", 10, 30'000);
    EXPECT_FALSE(throttle.Blocked("acct:li", kMinute));
    throttle.Failed("acct:li", kMinute);
    EXPECT_FALSE(throttle.Blocked("acct:li", kMinute)) << "failures during the block were not counted";
}

TEST(LoginThrottleTest, GivenRunOfBlocksWhenSuccessOrQuietHourFollowsThenBackOffStartsAgain) {
    for (const bool bySuccess : {true, false}) {
        LoginThrottle throttle;
        FailTimes(throttle, "acct:li", 5, 0);
        FailTimes(throttle, "acct:li", 5, kMinute);  // second block: two minutes, ends at 3 min
        std::int64_t now = 3 * kMinute;
        if (bySuccess) {
            throttle.Succeeded("acct:li");
            // Success removes the key's entry altogether, so neither its failures nor its run of
            // blocks is kept.
            EXPECT_EQ(throttle.TrackedKeys(), 0u);
        } else {
            // The other way to reset: an hour after the second block's end, at minute 63. Without
            // a reset, the next block would be the third of the run and last four minutes, not
            // one.
            now += kHour;
        }
        FailTimes(throttle, "acct:li", 4, now);
        EXPECT_FALSE(throttle.Blocked("acct:li", now)) << "earlier failures are forgotten";
        throttle.Failed("acct:li", now);
        EXPECT_TRUE(throttle.Blocked("acct:li", now + kMinute - 1));
        EXPECT_FALSE(throttle.Blocked("acct:li", now + kMinute)) << "back to one minute";
    }
}

TEST(LoginThrottleTest, GivenManyKeysWhenTheyGoQuietThenPruningBoundsTheMap) {
    LoginThrottleRules rules;
    rules.maxKeys = 100;
    LoginThrottle throttle(rules);
    // All the failures share one time, so none of the keys has gone quiet and only eviction can
    // keep the map within its cap.
    for (int i = 0; i < 1000; ++i) throttle.Failed("addr:" + std::to_string(i), 0);
    EXPECT_LE(throttle.TrackedKeys(), 100u) << "live keys are capped";
    for (int i = 0; i < 70; ++i) throttle.Failed("acct:" + std::to_string(i), 2 * kHour);
    EXPECT_EQ(throttle.TrackedKeys(), 70u) << "quiet keys were swept out";
}

TEST(LoginThrottleTest, GivenBlockedKeyWhenMapIsFloodedWithFreshKeysThenBlockSurvivesTheFirstEvictions) {
    LoginThrottleRules rules;
    rules.maxKeys = 100;
    LoginThrottle throttle(rules);
    FailTimes(throttle, "acct:victim", 5, 0);  // a block is remembered for its run's quiet hour
    // With the blocked key these make exactly 100, so the map is full but nothing has had to be
    // evicted yet.
    for (int i = 0; i < 99; ++i) throttle.Failed("addr:" + std::to_string(i), 1);
    throttle.Failed("addr:new", 1);  // full: the quarter nearest to expiry goes; the block is kept longest
    EXPECT_LE(throttle.TrackedKeys(), 100u);
    EXPECT_TRUE(throttle.Blocked("acct:victim", 2));
}

// ----- the password throttle: who is kept out by whose failures -----

PasswordThrottleRules PasswordRules() {
    PasswordThrottleRules rules;  // the guesser rules are the throttle's defaults: 5 in 5 min, 1 min doubling
    // Ten times the five allowed to a single address, so one address is blocked long before it can
    // block the account; ten addresses with five failures each reach the limit.
    rules.account.maxFailures = 50;
    rules.account.failureWindowMs = kHour;
    rules.account.firstBlockMs = 5 * kMinute;
    rules.account.longestBlockMs = 15 * kMinute;
    return rules;
}

// One row of a case's history: the same attempt made times over at a single instant, from one
// address or from each of spread addresses. The account plays no part for Unknown, which counts
// against the address alone.
struct Attempt {
    enum Kind { Wrong, Unknown, Right } kind;
    const char* account;
    const char* address;  // with spread, the start of the addresses "<address>0", "<address>1", ...
    int times;
    std::int64_t atMs;
    int spread = 0;  // 0: one address
};

struct Probe {
    const char* account;
    const char* address;
    std::int64_t atMs;
    bool blocked;
};

struct PasswordCase {
    const char* what;
    std::vector<Attempt> attempts;
    std::vector<Probe> probes;
};

/// Makes one attempt as the login handler does: a blocked login is answered unchecked and counts nowhere.
void Try(PasswordThrottle& throttle, Attempt::Kind kind, const std::string& account, const std::string& address,
         std::int64_t atMs) {
    // Asked before every single attempt, so once a block starts, the remaining repeats of the same
    // row are dropped.
    if (throttle.Blocked(account, address, atMs)) return;
    if (kind == Attempt::Wrong) throttle.WrongPassword(account, address, atMs);
    if (kind == Attempt::Unknown) throttle.UnknownAccount(address, atMs);
    if (kind == Attempt::Right) throttle.RightPassword(account, address);
}

void Play(PasswordThrottle& throttle, const Attempt& attempt) {
    for (int i = 0; i < attempt.times; ++i) {
        if (attempt.spread == 0) Try(throttle, attempt.kind, attempt.account, attempt.address, attempt.atMs);
        for (int a = 0; a < attempt.spread; ++a)
            Try(throttle, attempt.kind, attempt.account, attempt.address + std::to_string(a), attempt.atMs);
    }
}

// Three counts work side by side: the address, the pair of account and address, and the account
// over every address. Any of them can block a login. A right password clears the pair but neither
// of the others.
TEST(PasswordThrottleTest, GivenFailuresFromTheseAddresses_ThenOnlyTheRightLoginsAreBlocked) {
    using A = Attempt;
    const std::int64_t m = kMinute;
    // In the pair case, four failures for "victim" and one for "other" block the address until m.
    // The next one for "victim" is the pair's fifth but the address's first since its block, so
    // "other" gets in. In the case below the account's limit, 5 x 9 + 4 = 49, one short of 50. In
    // the last case the blocks run from 0 to 5, 5 to 15, 15 to 30 and 30 to 45 minutes, the third
    // cut from 20 to 15.
    const PasswordCase cases[] = {
        {"a stranger's five wrong passwords block him, not the owner at his own address",
         {{A::Wrong, "owner", "10.9.0.1", 5, 0}},
         {{"owner", "10.9.0.1", 1, true},
          {"other", "10.9.0.1", 1, true},
          {"owner", "10.0.0.1", 1, false},
          {"owner", "10.9.0.1", m, false}}},
        {"one address guessing at many accounts is blocked by its own count",
         {{A::Wrong, "a1", "10.9.0.1", 1, 0}, {A::Wrong, "a2", "10.9.0.1", 2, 0}, {A::Unknown, "", "10.9.0.1", 2, 0}},
         {{"a3", "10.9.0.1", 1, true}, {"a1", "10.0.0.1", 1, false}}},
        {"an attacker's login to his own account clears nothing of his guessing",
         {{A::Wrong, "victim", "10.9.0.1", 4, 0},
          {A::Right, "own", "10.9.0.1", 1, 1},
          {A::Wrong, "victim", "10.9.0.1", 1, 2}},
         {{"victim", "10.9.0.1", 2, true}, {"own", "10.9.0.1", 2, true}}},
        {"the pair keeps its count when its address's block ends",
         {{A::Wrong, "victim", "10.9.0.1", 4, 0},
          {A::Wrong, "other", "10.9.0.1", 1, 0},
          {A::Wrong, "victim", "10.9.0.1", 1, m}},
         {{"victim", "10.9.0.1", m, true}, {"other", "10.9.0.1", m, false}, {"victim", "10.0.0.1", m, false}}},
        {"the owner's right password clears his pair",
         {{A::Wrong, "owner", "10.0.0.1", 4, 0},
          {A::Wrong, "other", "10.0.0.1", 1, 0},
          {A::Right, "owner", "10.0.0.1", 1, m},
          {A::Wrong, "owner", "10.0.0.1", 1, m}},
         {{"owner", "10.0.0.1", m, false}}},
        {"a guess spread over ten addresses blocks the account for everyone for five minutes",
         {{A::Wrong, "owner", "10.9.0.", 5, 0, 10}},
         {{"owner", "10.0.0.1", 1, true},
          {"owner", "10.0.0.1", 5 * m - 1, true},
          {"owner", "10.0.0.1", 5 * m, false},
          {"other", "10.0.0.1", 1, false}}},
        {"fewer failures than the account's limit block only their addresses",
         {{A::Wrong, "owner", "10.9.0.", 5, 0, 9}, {A::Wrong, "owner", "10.9.1.", 4, 0, 1}},
         {{"owner", "10.0.0.1", 1, false}, {"owner", "10.9.0.0", 1, true}, {"owner", "10.9.1.0", 1, false}}},
        {"the owner's right password does not clear the count over every address",
         {{A::Wrong, "owner", "10.9.0.", 5, 0, 9},
          {A::Right, "owner", "10.0.0.1", 1, 1},
          {A::Wrong, "owner", "10.9.1.", 5, 2, 1}},
         {{"owner", "10.0.0.1", 2, true}}},
        {"the account's failures age out of its hour",
         {{A::Wrong, "owner", "10.9.0.", 5, 0, 9}, {A::Wrong, "owner", "10.9.1.", 5, kHour, 1}},
         {{"owner", "10.0.0.1", kHour, false}}},
        {"the account's blocks double only up to their cap",
         {{A::Wrong, "owner", "10.9.0.", 5, 0, 10},
          {A::Wrong, "owner", "10.9.1.", 5, 5 * m, 10},
          {A::Wrong, "owner", "10.9.2.", 5, 15 * m, 10},
          {A::Wrong, "owner", "10.9.3.", 5, 30 * m, 10}},
         {{"owner", "10.0.0.1", 45 * m - 1, true}, {"owner", "10.0.0.1", 45 * m, false}}},  // 5, 10, 15, 15
    };
    for (const PasswordCase& c : cases) {
        // A new throttle for each case, since the cases reuse the same accounts and addresses and
        // start again at time 0.
        PasswordThrottle throttle(PasswordRules());
        for (const Attempt& attempt : c.attempts) Play(throttle, attempt);
        for (const Probe& probe : c.probes)
            EXPECT_EQ(throttle.Blocked(probe.account, probe.address, probe.atMs), probe.blocked)
                << c.what << ": " << probe.account << " from " << probe.address << " at " << probe.atMs << " ms";
    }
}

}  // namespace
