/*
 * Pins down how ids are handed out: a counter that only moves forward, passes over ids still in
 * use and wraps to zero before 2147483647.
 */
#include "base/timer/PETidPool.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(PETidPoolTest, GivenNewPoolWhenTakingThenIdsCountUpFromOne) {
    PETidPool pool;
    EXPECT_EQ(pool.Take(), 1);
    EXPECT_EQ(pool.Take(), 2);
    EXPECT_EQ(pool.InUseCount(), 2u);
}

TEST(PETidPoolTest, GivenReleasedIdWhenTakingThenCounterStillMovesOn) {
    PETidPool pool;
    pool.Take();
    pool.Release(1);
    EXPECT_EQ(pool.Take(), 2);
    EXPECT_EQ(pool.InUseCount(), 1u);
}

TEST(PETidPoolTest, GivenLastIdBeforeLimitWhenTakingThenWrapsToZeroThenOne) {
    // The argument counts as the last id given, so 2147483646 comes next, and after it the counter
    // restarts at 0.
    PETidPool pool(2147483645);
    EXPECT_EQ(pool.Take(), 2147483646);
    EXPECT_EQ(pool.Take(), 0);
    EXPECT_EQ(pool.Take(), 1);
}

TEST(PETidPoolTest, GivenLowIdsInUseWhenWrappingThenSkipsThem) {
    PETidPool pool(2147483646, {0, 1, 3});
    // The wrap leads to 0, but 0, 1 and 3 are held, which leaves 2 and then 4.
    EXPECT_EQ(pool.Take(), 2);
    EXPECT_EQ(pool.Take(), 4);
    pool.Release(1);
    EXPECT_EQ(pool.InUseCount(), 4u);
}

TEST(PETidPoolTest, GivenIdsOutOfRangeWhenBuiltThenInvalidArgument) {
    EXPECT_THROW(PETidPool(-1), std::invalid_argument);
    EXPECT_THROW(PETidPool(2147483647), std::invalid_argument);
    EXPECT_THROW(PETidPool(0, {-5}), std::invalid_argument);
}
