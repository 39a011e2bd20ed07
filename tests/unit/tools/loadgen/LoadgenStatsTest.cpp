// The load generator's pure parts: percentiles, the send schedule, source
// addresses, character names, the weighted mix and its chains, the
// server-memory reading and the server's commit counts from its log.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <chrono>
#include <fstream>
#include <set>
#include <string>

#include "server/auth/NameRules.h"
#include "tests/unit/platform/PlatformTestSupport.h"
#include "tools/loadgen/LatencyStats.h"
#include "tools/loadgen/LoadPlan.h"
#include "tools/loadgen/ProcessMemory.h"
#include "tools/loadgen/ServerStats.h"

namespace {

using namespace std::chrono_literals;
using loadgen::LatencyStats;

// Each whole millisecond from 1 to 100 occurs once, so the nth percentile is exactly n ms, or n *
// 1000 in the summary's microseconds.
LatencyStats OneToHundredMs() {
    LatencyStats stats;
    for (int ms = 100; ms >= 1; --ms) stats.Add(std::chrono::milliseconds(ms));  // out of order on purpose
    return stats;
}

TEST(LatencyStats, GivenOneToHundredMsWhenSummarisedThenNearestRankPercentilesAndRate) {
    LatencyStats stats = OneToHundredMs();
    // Failures carry no latency, so Count stays 100 and the percentiles do not move. They do count
    // towards the rate: (100 + 2) / 2 s = 51.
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

// Nearest rank takes the sample at position ceil(percent / 100 * n), counted from 1, and does not
// interpolate. For two samples, 50 percent gives position 1, while 51 percent gives ceil(1.02) =
// 2. Position 0 is raised to the first sample, and the input must already be sorted.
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
    // Merging adds a's sample and failure to b. Both recorders hold a 1 ms sample and both are
    // kept, so the count is 100 + 1.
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
    // Builds 127.0.c.d as a number with the first part of the address in the top byte.
    const auto ip = [](std::uint32_t c, std::uint32_t d) { return (127u << 24) | (c << 8) | d; };
    const Case cases[] = {
        {0, 8, ip(0, 2)},    {7, 8, ip(0, 2)},      {8, 8, ip(0, 3)},
        {252 * 8, 8, ip(0, 254)}, {253 * 8, 8, ip(1, 1)}, {4999, 8, ip(2, 118)},
        {3, 1, ip(0, 5)},
    };
    for (const Case& c : cases) EXPECT_EQ(loadgen::SourceAddress(c.index, c.perAddress), c.expected) << c.index;
}

TEST(LoadPlan, GivenFourClientsAtTwoPerSecondWhenScheduledThenOneRequestEveryHalfSecondOverall) {
    // A fixed start in place of the real clock keeps the comparisons exact.
    const auto start = std::chrono::steady_clock::time_point{} + 10s;
    // The arguments are the client's index, the number of clients and the overall rate. Four
    // clients at 2 per second each send every 4 / 2 = 2 s, and client i starts i / 2 s late. The
    // client with index 2 therefore sends at 1 s and 3 s, between the sends of client 0.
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
    // The width is a minimum and not a limit. 1679615 is 36^4 - 1 and just fills four digits,
    // while 1679616 needs five and gets them although the width is 2.
    const Case cases[] = {{0, 1, "0"}, {35, 1, "z"}, {36, 1, "10"}, {5, 4, "0005"}, {1679615, 4, "zzzz"}, {1679616, 2, "10000"}};
    for (const Case& c : cases) EXPECT_EQ(loadgen::Base36(c.value, c.width), c.expected) << c.value;
}

TEST(LoadPlan, GivenPrefixesAndIndexesWhenCharactersNamedThenValidAndDistinctNames) {
    const BannedWords none;
    std::set<std::string> keys;
    const std::size_t indexes[] = {0, 1, 35, 36, 4999, 78'364'164'095};  // the last is 36^7 - 1
    // The prefixes are close on purpose: one is the start of another, and two differ only in case.
    for (const char* prefix : {"load", "loads", "login", "Load"}) {
        for (const std::size_t index : indexes) {
            const std::string name = loadgen::CharacterName(prefix, index);
            EXPECT_TRUE(ValidCharacterName(name, none)) << name;
            // The set holds the results of NameKey, not the names, so two different names with the
            // same key fail as well. insert reports false in second when the key is already there.
            EXPECT_TRUE(keys.insert(NameKey(name)).second) << name << " is taken twice";
        }
    }
    EXPECT_EQ(loadgen::CharacterName("load", 78'364'164'095).size(), 12u);
    EXPECT_EQ(loadgen::CharacterName("load", 7), loadgen::CharacterName("load", 7)) << "a later run finds its names again";
}

TEST(LoadPlan, GivenWeightsWhenTurnsRunThenEachKindTakesItsShareInOrder) {
    // The weights add up to a round of 3 turns: turns 0 and 1 go to kind 0 and turn 2 to kind 2.
    // Kind 1 has weight 0 and gets no turn. Turns 3 to 5 repeat the round.
    const std::array<int, 3> weights{2, 0, 1};
    const std::size_t expected[] = {0, 0, 2, 0, 0, 2};
    for (std::uint64_t turn = 0; turn < 6; ++turn) EXPECT_EQ(loadgen::PickWeighted(weights, turn), expected[turn]);
}

TEST(LoadPlan, GivenAChainInTheMixWhenAWalkStartsInsideItThenTheChainsHeadLeadsIn) {
    // Turns 0-1 stand alone, 2 opens, 3-5 and 6 continue it; the last case's mix wraps round its end.
    const std::array<int, 4> weights{2, 1, 3, 1};
    // A true entry means that the kind carries on from the one before it. A round is 2 + 1 + 3 + 1
    // = 7 turns, so turn 10 is turn 3 again. A walk that starts at turn 5 first needs turns 2, 3
    // and 4, which are kinds 1, 2 and 2. The starting turn itself is not in the list.
    const std::vector<bool> continues{false, false, true, true};
    struct Case {
        std::uint64_t turn;
        std::vector<std::size_t> expected;
    };
    const Case cases[] = {
        {0, {}},            // a kind of its own
        {2, {}},            // the head itself
        {3, {1}},           // the first follower: the head first
        {5, {1, 2, 2}},     // the head and the followers before it
        {6, {1, 2, 2, 2}},  // the chain's last kind
        {7, {}},            // the next round's first turn
        {10, {1}},          // turn 3 of the second round
    };
    for (const Case& c : cases) EXPECT_EQ(loadgen::LeadIn(weights, continues, c.turn), c.expected) << c.turn;
    // Kind 0 continues kind 1, so the lead-in to turn 0 has to be taken from the end of the round.
    const std::array<int, 2> wrapping{1, 1};
    EXPECT_EQ(loadgen::LeadIn(wrapping, {true, false}, 0), std::vector<std::size_t>{1});
    // With no head to find, the search back from turn 2 must still end. It gives the other two
    // turns of the 3-turn round.
    const std::array<int, 1> headless{3};
    EXPECT_EQ(loadgen::LeadIn(headless, {true}, 2), (std::vector<std::size_t>{0, 0})) << "stops after one round";
}

TEST(ServerStats, GivenLogLinesWhenParsedThenTheTotalsOfWellFormedStatsLinesOnly) {
    struct Case {
        const char* line;
        std::optional<loadgen::ServerCounters> expected;
    };
    // A log prefix before the event is accepted. The refused lines have another event, a value
    // that is no number, a missing field, text stuck to a number, and a key that merely ends in
    // "commits".
    const Case cases[] = {
        {"[2031-01-02 03:04:05.678] [info] event=stats commits=12 writes=340 ms=5003", {{12, 340, 5003}}},
        {"event=stats commits=0 writes=0 ms=0", {{0, 0, 0}}},
        {"event=login session=4 account=17", std::nullopt},
        {"event=stats commits=x writes=2 ms=3", std::nullopt},
        {"event=stats commits=1 writes=2", std::nullopt},
        {"event=stats commits=1 writes=2 ms=3ms", std::nullopt},
        {"event=stats xcommits=1 writes=2 ms=3", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = loadgen::ParseStatsLine(c.line);
        // Once both sides agree on having a value, the check of parsed alone also covers reading
        // c.expected.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.line;
        if (!parsed) continue;
        EXPECT_EQ(parsed->Commits, c.expected->Commits) << c.line;
        EXPECT_EQ(parsed->Writes, c.expected->Writes) << c.line;
        EXPECT_EQ(parsed->Ms, c.expected->Ms) << c.line;
    }
}

TEST(ServerStats, GivenAPartOfTheLogWhenRatedThenFromItsFirstToItsLastStatsLine) {
    // Only the outer stats lines matter: (110 - 10) commits and (2100 - 100) writes over 11000 -
    // 1000 ms = 10 s give 10 and 200 per second. The last line counts although it has no newline.
    const auto rate = loadgen::RateOf(
        "[info] event=stats commits=10 writes=100 ms=1000\n"
        "[info] event=login session=4\n"
        "[info] event=stats commits=60 writes=1100 ms=6000\n"
        "[info] event=stats commits=110 writes=2100 ms=11000");
    ASSERT_TRUE(rate);
    EXPECT_DOUBLE_EQ(rate->CommitsPerSecond, 10.0);
    EXPECT_DOUBLE_EQ(rate->WritesPerSecond, 200.0);
    EXPECT_DOUBLE_EQ(rate->Seconds, 10.0);
    EXPECT_FALSE(loadgen::RateOf("")) << "no stats lines";
    EXPECT_FALSE(loadgen::RateOf("event=stats commits=1 writes=1 ms=5\n")) << "one line is no span";
    EXPECT_FALSE(loadgen::RateOf("event=stats commits=9 writes=9 ms=50\nevent=stats commits=1 writes=1 ms=60\n"))
        << "a restarted server counts again from 0";
}

TEST(ServerStats, GivenAGrowingLogWhenReadByPartsThenOnlyTheBytesBetweenTheSizes) {
    const platform_test::TempDir dir;
    const std::string path = (dir.Path() / "server.log").string();
    // The unnamed stream closes at once, so LogSize sees all 7 bytes. The second write needs
    // append mode, as the default would empty the file.
    std::ofstream(path) << "before\n";
    const std::uintmax_t from = loadgen::LogSize(path);
    std::ofstream(path, std::ios::app) << "during\n";
    EXPECT_EQ(loadgen::LogPart(path, from, loadgen::LogSize(path)), "during\n");
    EXPECT_EQ(loadgen::LogPart(path, from, from + 100), "during\n") << "a shorter file gives what it has";
    EXPECT_EQ(loadgen::LogSize("/nonexistent/lumt.log"), 0u);
}

TEST(ProcessMemory, GivenStatusTextsWhenParsedThenVmRssInKbOrNothing) {
    // Another field in kB comes before VmRSS, so the parser has to go by the name and not take the
    // first number.
    EXPECT_EQ(loadgen::ParseVmRssKb("Name:\tlumt-server\nVmPeak:\t  9000 kB\nVmRSS:\t   12345 kB\nThreads:\t2\n"), 12345);
    EXPECT_EQ(loadgen::ParseVmRssKb("VmRSS:\t7 kB"), 7);  // last line without a newline
    EXPECT_EQ(loadgen::ParseVmRssKb("Name:\tx\nVmHWM:\t5 kB\n"), std::nullopt);
    EXPECT_EQ(loadgen::ParseVmRssKb("VmRSS:\tlots kB\n"), std::nullopt);
    EXPECT_EQ(loadgen::ParseVmRssKb("VmRSS:\t12 MB\n"), std::nullopt);
}

TEST(ProcessMemory, GivenThisProcessWhenReadThenSomeMemoryAndNothingForNoProcess) {
    // value_or(0) turns a failed read into 0, which fails the comparison.
    EXPECT_GT(loadgen::ReadVmRssKb(static_cast<long>(getpid())).value_or(0), 0);
    EXPECT_EQ(loadgen::ReadVmRssKb(-1), std::nullopt);
}

}  // namespace
