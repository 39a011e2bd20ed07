// The failed-login throttle under an injected clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "server/auth/LoginThrottle.h"

namespace {

constexpr std::int64_t kMinute = 60'000;
constexpr std::int64_t kHour = 60 * kMinute;

// Puts all failures at the same instant, so only their number matters and none of them can expire
// between the first and the last.
void FailTimes(LoginThrottle& throttle, const std::string& key, int times, std::int64_t atMs) {
    for (int i = 0; i < times; ++i) throttle.Failed(key, atMs);
}

TEST(LoginThrottleTest, GivenFourFailuresWhenFifthComesThenKeyIsBlockedForAMinute) {
    LoginThrottle throttle;
    FailTimes(throttle, "acct:li", 4, 0);
    EXPECT_FALSE(throttle.Blocked("acct:li", 1));
    // The fifth failure starts the block at its own time, 1000, not at the time of the first
    // failure. The key is blocked from 1000 up to 60,999 and free again at exactly 61,000.
    throttle.Failed("acct:li", 1000);
    EXPECT_TRUE(throttle.Blocked("acct:li", 1000));
    EXPECT_TRUE(throttle.Blocked("acct:li", 1000 + kMinute - 1));
    EXPECT_FALSE(throttle.Blocked("acct:li", 1000 + kMinute));
    EXPECT_FALSE(throttle.Blocked("addr:10.0.0.1", 1000)) << "other keys are untouched";
}

TEST(LoginThrottleTest, GivenFailuresSpreadBeyondTheWindowWhenCountedThenOldOnesExpire) {
    LoginThrottle throttle;
    FailTimes(throttle, "acct:li", 4, 0);
    throttle.Failed("acct:li", 5 * kMinute);  // the first four are five minutes old now
    EXPECT_FALSE(throttle.Blocked("acct:li", 5 * kMinute));
    // The failure at five minutes plus these three make four, still one short. The next one is the
    // fifth inside the window and blocks, which shows that expired failures are dropped one by one
    // and newer ones kept.
    FailTimes(throttle, "acct:li", 3, 5 * kMinute + 1);
    throttle.Failed("acct:li", 5 * kMinute + 2);
    EXPECT_TRUE(throttle.Blocked("acct:li", 5 * kMinute + 2));
}

TEST(LoginThrottleTest, GivenRepeatedBlocksWhenEachEndsThenNextDoublesUpToAnHour) {
    LoginThrottle throttle;
    std::int64_t now = 0;
    // Block lengths in minutes. After 32 the doubling would give 64, which the cap cuts to 60, and
    // it stays there.
    const std::int64_t expected[] = {1, 2, 4, 8, 16, 32, 60, 60};
    for (const std::int64_t minutes : expected) {
        FailTimes(throttle, "acct:li", 5, now);
        EXPECT_TRUE(throttle.Blocked("acct:li", now + minutes * kMinute - 1)) << minutes;
        EXPECT_FALSE(throttle.Blocked("acct:li", now + minutes * kMinute)) << minutes;
        // Steps to the exact end of the block. The next five failures count again from there, and
        // because no quiet hour passes in between, the run of blocks goes on and the length keeps
        // doubling.
        now += minutes * kMinute;
    }
}

TEST(LoginThrottleTest, GivenBlockedKeyWhenMoreFailuresArriveThenTheBlockIsNotExtended) {
    LoginThrottle throttle;
    FailTimes(throttle, "acct:li", 5, 0);
    FailTimes(throttle, "acct:li", 10, 30'000);
    EXPECT_FALSE(throttle.Blocked("acct:li", kMinute));
    // Had the ten failures during the block been kept, this one would bring the count over five
    // and block the key at once.
    throttle.Failed("acct:li", kMinute);
    EXPECT_FALSE(throttle.Blocked("acct:li", kMinute)) << "failures during the block were not counted";
}

TEST(LoginThrottleTest, GivenRunOfBlocksWhenSuccessOrQuietHourFollowsThenBackOffStartsAgain) {
    for (const bool bySuccess : {true, false}) {
        LoginThrottle throttle;
        FailTimes(throttle, "acct:li", 5, 0);
        // The first block ends at one minute, so these failures count and start the second block
        // of the run.
        FailTimes(throttle, "acct:li", 5, kMinute);  // second block: two minutes, ends at 3 min
        std::int64_t now = 3 * kMinute;
        if (bySuccess) {
            throttle.Succeeded("acct:li");
            EXPECT_EQ(throttle.TrackedKeys(), 0u);
        } else {
            // The quiet hour is measured here from the end of the second block, so the key is free
            // and its run forgotten.
            now += kHour;
        }
        FailTimes(throttle, "acct:li", 4, now);
        EXPECT_FALSE(throttle.Blocked("acct:li", now)) << "earlier failures are forgotten";
        // If the run were still remembered, this third block would last four minutes. One minute
        // proves the fresh start.
        throttle.Failed("acct:li", now);
        EXPECT_TRUE(throttle.Blocked("acct:li", now + kMinute - 1));
        EXPECT_FALSE(throttle.Blocked("acct:li", now + kMinute)) << "back to one minute";
    }
}

TEST(LoginThrottleTest, GivenManyKeysWhenTheyGoQuietThenPruningBoundsTheMap) {
    LoginThrottleRules rules;
    rules.maxKeys = 100;
    LoginThrottle throttle(rules);
    for (int i = 0; i < 1000; ++i) throttle.Failed("addr:" + std::to_string(i), 0);
    EXPECT_LE(throttle.TrackedKeys(), 100u) << "live keys are capped";
    for (int i = 0; i < 70; ++i) throttle.Failed("acct:" + std::to_string(i), 2 * kHour);
    // Exactly 70 means that every address key from time 0 is gone. Evicting just enough to stay
    // under the cap would leave some of them.
    EXPECT_EQ(throttle.TrackedKeys(), 70u) << "quiet keys were swept out";
}

TEST(LoginThrottleTest, GivenBlockedKeyWhenMapIsFloodedWithFreshKeysThenBlockSurvivesTheFirstEvictions) {
    LoginThrottleRules rules;
    rules.maxKeys = 100;
    LoginThrottle throttle(rules);
    FailTimes(throttle, "acct:victim", 5, 0);  // a block is remembered for its run's quiet hour
    // With the blocked key these 99 fill the map to exactly 100, so the next new key forces an
    // eviction.
    for (int i = 0; i < 99; ++i) throttle.Failed("addr:" + std::to_string(i), 1);
    throttle.Failed("addr:new", 1);  // full: the quarter nearest to expiry goes; the block is kept longest
    EXPECT_LE(throttle.TrackedKeys(), 100u);
    EXPECT_TRUE(throttle.Blocked("acct:victim", 2));
}

}  // namespace
