// "At most N events per window per key" and the per-connection token bucket.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "server/auth/RateWindow.h"
#include "server/auth/TokenBucket.h"

namespace {

constexpr std::int64_t kHour = 3'600'000;

TEST(RateWindowTest, GivenThreeRegistrationsAnHourWhenAFourthComesThenRefusedUntilTheFirstIsAnHourOld) {
    RateWindow window(3, kHour);
    EXPECT_TRUE(window.Take("addr:1", 0));
    EXPECT_TRUE(window.Take("addr:1", 10));
    EXPECT_TRUE(window.Take("addr:1", 20));
    EXPECT_FALSE(window.Take("addr:1", 30));
    EXPECT_TRUE(window.Take("addr:2", 30)) << "each key has its own window";
    EXPECT_FALSE(window.Take("addr:1", kHour - 1));
    EXPECT_TRUE(window.Take("addr:1", kHour)) << "the event at 0 left the window";
    // The window now holds the events at 10, 20 and one hour, which is the full three. One
    // millisecond later the event at 10 is exactly an hour old and drops out, so the next call
    // passes.
    EXPECT_FALSE(window.Take("addr:1", kHour + 9)) << "the ones at 10 and 20 are still inside";
    EXPECT_TRUE(window.Take("addr:1", kHour + 10));
}

TEST(RateWindowTest, GivenRefusedEventsWhenCountedThenTheyDoNotPushTheWindowOut) {
    RateWindow window(2, 1000);
    EXPECT_TRUE(window.Take("sess:7", 0));
    EXPECT_TRUE(window.Take("sess:7", 0));
    // Ten refused calls, from 1 to 901. If they were recorded, the window would still be full at
    // 1000, when the two events at 0 leave it.
    for (std::int64_t at = 1; at < 1000; at += 100) EXPECT_FALSE(window.Take("sess:7", at));
    EXPECT_TRUE(window.Take("sess:7", 1000));
}

// A limit of zero means that nothing passes, not that there is no limit.
TEST(RateWindowTest, GivenZeroLimitWhenTakenThenAlwaysRefused) {
    RateWindow window(0, 1000);
    EXPECT_FALSE(window.Take("k", 0));
}

TEST(RateWindowTest, GivenManyIdleKeysWhenNewOnesArriveThenOldOnesArePruned) {
    RateWindow window(1, 1000, 200);
    // One new key each millisecond with a window of 1000 ms leaves up to 1000 keys still live,
    // five times the cap of 200. The cap must therefore push out live keys too, not just idle
    // ones.
    for (int i = 0; i < 5000; ++i) EXPECT_TRUE(window.Take(std::to_string(i), i));
    EXPECT_LE(window.TrackedKeys(), 200u);
}

TEST(TokenBucketTest, GivenFullBucketWhenBurstIsSpentThenRefusedUntilRefilled) {
    // Refills 30 tokens a second and holds at most 60.
    TokenBucket bucket(30, 60);
    for (int i = 0; i < 60; ++i) EXPECT_TRUE(bucket.Take(0)) << i;
    EXPECT_FALSE(bucket.Take(0));
    // 33 ms give 0.99 of a token and 34 ms give 1.02. The refused call must not lose the part
    // already gained.
    EXPECT_FALSE(bucket.Take(33)) << "a token needs 1000/30 ms";
    EXPECT_TRUE(bucket.Take(34));
    EXPECT_FALSE(bucket.Take(34));
}

TEST(TokenBucketTest, GivenSteadyTrafficWhenAtTheRateThenEveryMessagePasses) {
    TokenBucket bucket(30, 60);
    for (int i = 0; i < 60; ++i) bucket.Take(0);
    int passed = 0;
    // Each step adds only 0.03 of a token, so exactly 30 passes show that the fractions add up
    // without rounding loss.
    for (std::int64_t ms = 1; ms <= 1000; ++ms) passed += bucket.Take(ms) ? 1 : 0;
    EXPECT_EQ(passed, 30) << "30 a second once the burst is gone";
}

TEST(TokenBucketTest, GivenLongPauseWhenRefilledThenCappedAtTheBurst) {
    TokenBucket bucket(30, 60);
    // Fixes the bucket's start time before the long jump. Over 2^60 ms, elapsed time multiplied by
    // the rate would overflow 64 bits, so the refill has to be limited before that.
    bucket.Take(0);
    int passed = 0;
    while (bucket.Take(INT64_C(1) << 60)) ++passed;
    EXPECT_EQ(passed, 60);
}

TEST(TokenBucketTest, GivenClockSteppingBackWhenTakenThenNothingIsRefilled) {
    TokenBucket bucket(1000, 1);
    EXPECT_TRUE(bucket.Take(500));
    EXPECT_FALSE(bucket.Take(100));
    // If the call at 100 had moved the bucket's clock back, 400 ms would seem to have passed here
    // and a token would be ready.
    EXPECT_FALSE(bucket.Take(500));
    EXPECT_TRUE(bucket.Take(501));
}

}  // namespace
