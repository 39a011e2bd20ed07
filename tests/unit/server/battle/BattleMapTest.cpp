// What the shipped tables let a battle hand out and how a win is judged:
// the cages of a map, which cage a drop is counted to, the kills drops can
// stand for, and the plausibility of a claimed win.
#include <gtest/gtest.h>

#include "server/game/battle/BattleMap.h"
#include "tables/ConfigTables.h"
#include "tests/unit/server/support/ServiceHarness.h"

namespace {

const ConfigTables& Tables() { return server_test::ShippedTables(); }
const MapCfg& Map(int id) { return BattleMapOf(Tables(), id); }

// Map 10101: one group (level 1) of cage 2101, three positions, 4 spawns each, all dropping DROP_SY.
// Map 10103 adds the wolf king's cage 2103 (level 4, DROP_SYB). Map 30101 (dungeon): cage 2211 (monsters 20011
// and 20001, DROP_FB, 3 spawns each) and the boss 20004 in cage 2212 (DROP_FBB, once).

TEST(BattleMapTest, GivenAMap_ThenItsCagesAreEveryCageRowOfEachGroupInTableOrder) {
    const std::vector<MapCage> cages = CagesOf(Tables(), Map(10103));
    ASSERT_EQ(cages.size(), 4u);
    EXPECT_EQ(cages[0].Cage->ID, 2101);
    EXPECT_EQ(cages[2].Cage->PositionID, 3);
    EXPECT_EQ(cages[3].Cage->MonsterID, 20003);
    EXPECT_EQ(cages[3].Group->MonsterLevel, 4);
    EXPECT_THROW(BattleMapOf(Tables(), 999), std::runtime_error);
}

TEST(BattleMapTest, GivenDropsOfOneId_ThenEachCageTakesAsManyAsItSpawnsInOrder) {
    const std::vector<MapCage> cages = CagesOf(Tables(), Map(10101));
    struct Case {
        const char* drop;
        std::int64_t n;
        int position;  // 0: no cage
    };
    // Three cages of three spawns each.
    const Case cases[] = {{"DROP_SY", 1, 1},  {"DROP_SY", 3, 1}, {"DROP_SY", 4, 2},  {"DROP_SY", 9, 3},
                          {"DROP_SY", 10, 0}, {"DROP_SY", 0, 0}, {"DROP_SYB", 1, 0}, {"", 1, 0}};
    for (const Case& c : cases) {
        const MapCage* source = DropSource(cages, c.drop, c.n);
        EXPECT_EQ(source ? source->Cage->PositionID : 0, c.position) << c.drop << " #" << c.n;
    }
}

TEST(BattleMapTest, GivenDrops_ThenTheKillsOfAMonsterAreBoundedByItsCagesSpawns) {
    const std::vector<MapCage> cages = CagesOf(Tables(), Map(30101));
    EXPECT_EQ(MostKillsOf(cages, {{"DROP_FB", 2}}, 20001), 2) << "any of the id's drops may be this monster";
    EXPECT_EQ(MostKillsOf(cages, {{"DROP_FB", 6}}, 20001), 3) << "no more than its cage spawns";
    EXPECT_EQ(MostKillsOf(cages, {{"DROP_FB", 6}}, 20004), 0);
    EXPECT_EQ(MostKillsOf(cages, {{"DROP_FB", 6}, {"DROP_FBB", 1}}, 20004), 1);
}

TEST(BattleMapTest, GivenSuccessConditions_ThenTheGoalIsTheFirstGroup) {
    EXPECT_EQ(GoalOf(Map(10103)).Type, 4);
    EXPECT_EQ(GoalOf(Map(10103)).Params, (std::vector<int>{20003, 1}));
    EXPECT_EQ(GoalOf(Map(10102)).Params, (std::vector<int>{60}));
    MapCfg none;
    EXPECT_EQ(GoalOf(none).Type, 0);
}

TEST(BattleMapTest, GivenClaimedWins_ThenOnlyThoseTheTimeAndTheDropsAllowArePlausible) {
    struct Case {
        int map;
        std::int64_t elapsedMs;
        std::map<std::string, std::int64_t> drops;
        bool plausible;
        const char* why;
    };
    const Case cases[] = {
        {10101, 9'999, {{"DROP_SY", 5}}, false, "before battle.min_seconds"},
        {10101, 10'000, {{"DROP_SY", 5}}, true, "kill 5 with 5 drops"},
        {10101, 60'000, {{"DROP_SY", 4}}, false, "kill 5 with 4 drops"},
        {10102, 59'999, {}, false, "survive 60 s"},
        {10102, 60'000, {}, true, "survived 60 s"},
        {30101, 60'000, {{"DROP_FB", 6}}, false, "the boss never dropped"},
        {30101, 60'000, {{"DROP_FBB", 1}}, true, "the boss dropped"},
        {40001, 10'000, {}, true, "a map with silent cages is judged by time only"},
    };
    for (const Case& c : cases) {
        const MapCfg& map = Map(c.map);
        BattleSession battle;
        battle.MapId = c.map;
        battle.StartedAtMs = 1'000'000;
        battle.Drops = c.drops;
        EXPECT_EQ(PlausibleWin(map, CagesOf(Tables(), map), battle, battle.StartedAtMs + c.elapsedMs, 10), c.plausible)
            << c.why;
    }
    MapCfg broken = Map(10101);
    broken.SuccessCondition = "3";
    EXPECT_THROW(PlausibleWin(broken, CagesOf(Tables(), broken), BattleSession{}, 60'000, 10), std::runtime_error);
}

}  // namespace
