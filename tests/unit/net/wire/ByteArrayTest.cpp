// The receive buffer's index moves and its growth rule.
#include <gtest/gtest.h>

#include "net/wire/ByteArray.h"

namespace {

// A default buffer with `unread` bytes 1, 2, 3, ... starting at `readIdx`.
ByteArray Holding(int readIdx, int unread) {
    ByteArray buffer;
    for (int i = 0; i < unread; ++i) buffer.Byets[static_cast<std::size_t>(readIdx + i)] = static_cast<std::uint8_t>(i + 1);
    buffer.ReadIdx = readIdx;
    buffer.WriteIdx = readIdx + unread;
    return buffer;
}

TEST(ByteArray, GivenDefaultOrWrappedBytes_ThenIndicesAndCapacityStartAsDocumented) {
    const ByteArray empty;
    EXPECT_EQ(empty.Capacity, 1024);
    EXPECT_EQ(empty.Length(), 0);
    EXPECT_EQ(empty.Remain(), 1024);
    const ByteArray wrapped(std::vector<std::uint8_t>{1, 2, 3});
    EXPECT_EQ(wrapped.Capacity, 3);
    EXPECT_EQ(wrapped.Length(), 3);
    EXPECT_EQ(wrapped.Remain(), 0);
}

TEST(ByteArray, GivenUnreadBytesInTheMiddle_WhenMoved_ThenTheyStartAtZero) {
    ByteArray buffer = Holding(100, 3);
    buffer.MoveBytes();
    EXPECT_EQ(buffer.ReadIdx, 0);
    EXPECT_EQ(buffer.WriteIdx, 3);
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.Unread().begin(), buffer.Unread().end()), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(ByteArray, CheckAndMoveMovesOnlyBelowEightUnreadBytes) {
    ByteArray seven = Holding(10, 7);
    seven.CheckAndMoveBytes();
    EXPECT_EQ(seven.ReadIdx, 0);
    ByteArray eight = Holding(10, 8);
    eight.CheckAndMoveBytes();
    EXPECT_EQ(eight.ReadIdx, 10);
}

struct ResizeCase {
    const char* name;
    int readIdx;
    int unread;
    int size;
    int capacity;  // after ReSize
    int readIdxAfter;
};

class ByteArrayResizeTest : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ByteArrayResizeTest, GivenSize_ThenCapacityIsTheSmallestPowerOfTwoStepOrUnchanged) {
    const ResizeCase& c = GetParam();
    ByteArray buffer = Holding(c.readIdx, c.unread);
    buffer.ReSize(c.size);
    EXPECT_EQ(buffer.Capacity, c.capacity);
    EXPECT_EQ(static_cast<int>(buffer.Byets.size()), c.capacity);
    EXPECT_EQ(buffer.ReadIdx, c.readIdxAfter);
    EXPECT_EQ(buffer.Length(), c.unread) << "no unread byte is lost";
    EXPECT_EQ(buffer.Unread()[0], 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, ByteArrayResizeTest,
    ::testing::Values(ResizeCase{"BelowTheInitialSizeDoesNothing", 5, 600, 1023, 1024, 5},
                      ResizeCase{"BelowTheUnreadLengthDoesNothing", 0, 1000, 999, 1024, 0},
                      ResizeCase{"ExactlyTheInitialSizeMovesToFront", 5, 600, 1024, 1024, 0},
                      ResizeCase{"JustOverDoubles", 0, 1020, 1025, 2048, 0},
                      ResizeCase{"TwiceALargeRestGoesToTheNextStep", 4, 1020, 2040, 2048, 0},
                      ResizeCase{"FarOverSkipsSteps", 0, 1000, 5000, 8192, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
