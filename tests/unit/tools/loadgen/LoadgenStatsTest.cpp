// The load generator's pure parts: percentiles, the send schedule, source
// addresses, character names, the weighted mix and the server-memory reading.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <chrono>
#include <set>
#include <string>

#include "server/auth/NameRules.h"
#include "tools/loadgen/LatencyStats.h"
#include "tools/loadgen/LoadPlan.h"
#include "tools/loadgen/ProcessMemory.h"

namespace {

using namespace std::chrono_literals;
using loadgen::LatencyStats;

LatencyStats OneToHundredMs() {
    LatencyStats stats;
    for (int ms = 100; ms >= 1; --ms) stats.Add(std::chrono::milliseconds(ms));  // out of order on purpose
    return stats;
}

TEST(LatencyStats, GivenOneToHundredMsWhenSummarisedThenNearestRankPercentilesAndRate) {
    LatencyStats stats = OneToHundredMs();
    stats.AddFailure();
    stats.AddFailure();
    const loadgen::LatencySummary s = stats.Summarise(std::chrono::duration<double>(2.0));
    EXPECT_EQ(s.Count, 100u);
    EXPECT_EQ(s.Failures, 2u);
    EXPECT_EQ(s.P50Us, 50'000);
    EXPECT_EQ(s.P90Us, 90'000);
    EXPECT_EQ(s.P99Us, 99'000);
    EXPECT_EQ(s.MaxUs, 100'000);
    EXPECT_DOUBLE_EQ(s.PerSecond, 51.0);  // replies and failures alike, over 2 s
}

TEST(LatencyStats, GivenNearestRankWhenFewSamplesThenTheSampleAtOrAboveThePercent) {
    struct Case {
        std::vector<std::int64_t> sorted;
        double percent;
        std::int64_t expected;
    };
    const Case cases[] = {
        {{}, 50, 0},            // nothing measured
        {{7}, 99, 7},           // one sample is every percentile
        {{1, 2}, 50, 1},        // exactly half at or below 1
        {{1, 2}, 51, 2},        // just over half needs the second
        {{1, 2, 3, 4}, 0, 1},   // rank 0 is the smallest
        {{1, 2, 3, 4}, 100, 4}, // the largest
    };
    for (const Case& c : cases) EXPECT_EQ(LatencyStats::Rank(c.sorted, c.percent), c.expected) << c.percent;
}

TEST(LatencyStats, GivenTwoThreadsRecordersWhenMergedThenOneSetOfFigures) {
    LatencyStats a;
    a.Add(1ms);
    a.AddFailure();
    LatencyStats b = OneToHundredMs();
    b.Merge(a);
    EXPECT_EQ(b.Count(), 101u);
    EXPECT_EQ(b.Failures(), 1u);
    EXPECT_EQ(b.Summarise(std::chrono::duration<double>(0)).PerSecond, 0.0);  // no time: no rate
}

TEST(LoadPlan, GivenClientsPerAddressWhenNumberedThenLoopbackAddressesSkipZeroAndBroadcastBytes) {
    struct Case {
        std::size_t index;
        std::size_t perAddress;
        std::uint32_t expected;
    };
    const auto ip = [](std::uint32_t c, std::uint32_t d) { return (127u << 24) | (c << 8) | d; };
    const Case cases[] = {
        {0, 8, ip(0, 2)},    {7, 8, ip(0, 2)},      {8, 8, ip(0, 3)},
        {252 * 8, 8, ip(0, 254)}, {253 * 8, 8, ip(1, 1)}, {4999, 8, ip(2, 118)},
        {3, 1, ip(0, 5)},
    };
    for (const Case& c : cases) EXPECT_EQ(loadgen::SourceAddress(c.index, c.perAddress), c.expected) << c.index;
}

TEST(LoadPlan, GivenFourClientsAtTwoPerSecondWhenScheduledThenOneRequestEveryHalfSecondOverall) {
    const auto start = std::chrono::steady_clock::time_point{} + 10s;
    const loadgen::SendSchedule first(0, 4, 2.0);
    const loadgen::SendSchedule third(2, 4, 2.0);
    EXPECT_EQ(first.Interval(), 2s);
    EXPECT_EQ(first.SendTime(start, 0), start);
    EXPECT_EQ(first.SendTime(start, 3), start + 6s);
    EXPECT_EQ(third.SendTime(start, 0), start + 1s);
    EXPECT_EQ(third.SendTime(start, 1), start + 3s);
}

TEST(LoadPlan, GivenValuesWhenWrittenInBase36ThenDigitsAndLettersPadded) {
    struct Case {
        std::uint64_t value;
        std::size_t width;
        std::string expected;
    };
    const Case cases[] = {{0, 1, "0"}, {35, 1, "z"}, {36, 1, "10"}, {5, 4, "0005"}, {1679615, 4, "zzzz"}, {1679616, 2, "10000"}};
    for (const Case& c : cases) EXPECT_EQ(loadgen::Base36(c.value, c.width), c.expected) << c.value;
}

TEST(LoadPlan, GivenPrefixesAndIndexesWhenCharactersNamedThenValidAndDistinctNames) {
    const BannedWords none;
    std::set<std::string> keys;
    const std::size_t indexes[] = {0, 1, 35, 36, 4999, 78'364'164'095};  // the last is 36^7 - 1
    for (const char* prefix : {"load", "loads", "login", "Load"}) {
        for (const std::size_t index : indexes) {
            const std::string name = loadgen::CharacterName(prefix, index);
            EXPECT_TRUE(ValidCharacterName(name, none)) << name;
            EXPECT_TRUE(keys.insert(NameKey(name)).second) << name << " is taken twice";
        }
    }
    EXPECT_EQ(loadgen::CharacterName("load", 78'364'164'095).size(), 12u);
    EXPECT_EQ(loadgen::CharacterName("load", 7), loadgen::CharacterName("load", 7)) << "a later run finds its names again";
}

TEST(LoadPlan, GivenWeightsWhenTurnsRunThenEachKindTakesItsShareInOrder) {
    const std::array<int, 3> weights{2, 0, 1};
    const std::size_t expected[] = {0, 0, 2, 0, 0, 2};
    for (std::uint64_t turn = 0; turn < 6; ++turn) EXPECT_EQ(loadgen::PickWeighted(weights, turn), expected[turn]);
}

TEST(ProcessMemory, GivenStatusTextsWhenParsedThenVmRssInKbOrNothing) {
    EXPECT_EQ(loadgen::ParseVmRssKb("Name:\tlumt-server\nVmPeak:\t  9000 kB\nVmRSS:\t   12345 kB\nThreads:\t2\n"), 12345);
    EXPECT_EQ(loadgen::ParseVmRssKb("VmRSS:\t7 kB"), 7);  // last line without a newline
    EXPECT_EQ(loadgen::ParseVmRssKb("Name:\tx\nVmHWM:\t5 kB\n"), std::nullopt);
    EXPECT_EQ(loadgen::ParseVmRssKb("VmRSS:\tlots kB\n"), std::nullopt);
    EXPECT_EQ(loadgen::ParseVmRssKb("VmRSS:\t12 MB\n"), std::nullopt);
}

TEST(ProcessMemory, GivenThisProcessWhenReadThenSomeMemoryAndNothingForNoProcess) {
    EXPECT_GT(loadgen::ReadVmRssKb(static_cast<long>(getpid())).value_or(0), 0);
    EXPECT_EQ(loadgen::ReadVmRssKb(-1), std::nullopt);
}

}  // namespace
