// The shared rules: spending held items all or nothing, the task counters,
// and the random-group roll's level range, group chance, weights and counts.
#include <gtest/gtest.h>

#include <map>

#include "server/game/player/CharacterStore.h"
#include "server/game/rules/Inventory.h"
#include "server/game/rules/RandomGroup.h"
#include "server/game/rules/TaskCounters.h"
#include "tests/unit/server/support/ServiceHarness.h"

namespace {

// The defaults switch features off: numUpper 0 gives exactly num, and a level range of 0 to 0
// admits every level tried here. A seed of 0 makes the group fire on each roll.
QianKunDaiRandomCfg Row(int group, int seed, int itemId, int num, int probability, int numUpper = 0, int minLevel = 0,
                        int maxLevel = 0) {
    QianKunDaiRandomCfg row;
    row.ID = "G";
    row.Group = group;
    row.GroupSeed = seed;
    row.ItemID = itemId;
    row.Num = num;
    row.NumUpper = numUpper;
    row.Probability = probability;
    row.TeamLevelMin = minLevel;
    row.TeamLevelMax = maxLevel;
    return row;
}

// A character row to hang items and counters on.
class RulesTest : public ::testing::Test {
protected:
    // The migrations must run first, since they create the tables. The account is inserted before
    // the character that names it, and the tests then use the character id 7 throughout.
    RulesTest() {
        ApplyMigrations(db, GameMigrations());
        db.Execute("INSERT INTO account(id, name, auth_kind, created_at) VALUES (1, 'a', 0, 0)");
        db.Execute(
            "INSERT INTO character(id, account_id, name, name_key, sex, lihui, zhiwu, level, energy, stay_scene, "
            "created_at) VALUES (7, 1, 'A', 'a', 0, 0, 1, 1, 10, 1, 0)");
    }
    SqliteDatabase db{":memory:"};
    ServerSettings settings;
    ServerClock clock;
    // A fixed seed gives the same rolls on each run, so the statistical checks below cannot fail
    // by chance from one run to the next.
    engine::Random random{3};
    // Members are built in the order of their declaration. The world is constructed from the ones
    // above it, so it has to stay last.
    ServerWorld world{db, server_test::ShippedTables(), settings, clock, random};
};

}  // namespace

TEST_F(RulesTest, GivenABillWithOneShortItem_ThenNothingIsTaken) {
    AddItemCount(db, 7, 100, 5);
    AddItemCount(db, 7, 200, 1);
    // The 5 held of item 100 would cover its 3, but item 200 has 1 of the 2 asked. The next line
    // finds all 5 still there, so the good half of the bill was not taken either.
    EXPECT_FALSE(TakeAll(db, 7, {{100, 3}, {200, 2}}));
    EXPECT_EQ(HeldCount(db, 7, 100), 5);
    EXPECT_FALSE(TakeAll(db, 7, {{100, 0}})) << "a count below 1 is no bill";
    EXPECT_TRUE(TakeAll(db, 7, Times({{100, 1}, {200, 1}}, 1)));
    EXPECT_EQ(HeldCount(db, 7, 100), 4);
    EXPECT_EQ(HeldCount(db, 7, 200), 0);
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM item WHERE cid = 7 AND item_id = 200"), 0) << "empty rows go";
    // The product is larger than 2147483647, the most a 32-bit int can hold.
    EXPECT_EQ(Times({{100, 3}}, 1'000'000'000).at(100), 3'000'000'000) << "64-bit products";
}

TEST(BillOfTest, GivenItemListTexts_ThenPairsAreSummedAndBadTextsThrow) {
    EXPECT_EQ(BillOf(""), ItemBill{});
    EXPECT_EQ(BillOf("10010001_200;10040001_20"), (ItemBill{{10010001, 200}, {10040001, 20}}));
    EXPECT_EQ(BillOf("5_1;5_2"), (ItemBill{{5, 3}})) << "a repeated id adds up";
    // Zero pairs are dropped instead of being kept as entries with 0. That matters to callers,
    // because TakeAll refuses a bill that contains a count below 1.
    EXPECT_EQ(BillOf("10000012_0;10010001_0"), ItemBill{}) << "pairs of 0 ask and give nothing";
    // The bad texts are, in order: no count, a third field, a negative count, a count that is no
    // number, a trailing separator and a missing id.
    for (const char* bad : {"5", "5_1_2", "5_-1", "5_x", "5_1;", "_1"}) EXPECT_THROW(BillOf(bad), std::runtime_error) << bad;
}

TEST_F(RulesTest, GivenCountedTasks_ThenEachKeyKeepsItsOwnCumulativeCount) {
    using NetWork::TaskType;
    // A counter that was never raised reads as 0. The two calls below then add 1 and 2 to reach 3,
    // while the count for monster 301 stays apart from that for 302.
    EXPECT_EQ(TaskCount(world, 7, TaskType::GetLingCaoTimes, {}), 0);
    CountTask(world, 7, TaskType::GetLingCaoTimes, {}, 1);
    CountTask(world, 7, TaskType::GetLingCaoTimes, {}, 2);
    CountTask(world, 7, TaskType::KillMonster, {301}, 4);
    EXPECT_EQ(TaskCount(world, 7, TaskType::GetLingCaoTimes, {}), 3);
    EXPECT_EQ(TaskCount(world, 7, TaskType::KillMonster, {301}), 4);
    EXPECT_EQ(TaskCount(world, 7, TaskType::KillMonster, {302}), 0);
    // An empty key is stored as "-1", so counters without parameters still have a text to be found
    // by.
    EXPECT_EQ(TaskKeyText({}), "-1");
    EXPECT_EQ(TaskKeyText({3, 12}), "3,12");
    const auto counters = LoadTaskCollect(db, 7);
    ASSERT_EQ(counters.LeiJiTask.count(TaskType::GetLingCaoTimes), 1u);
    EXPECT_EQ(counters.LeiJiTask.at(TaskType::GetLingCaoTimes).front().Progress, 3);
}

TEST_F(RulesTest, GivenGroupRows_ThenTheRollKeepsLevelRangesChancesAndCounts) {
    const std::vector<QianKunDaiRandomCfg> rows = {
        Row(1, 0, 10, 2, 1),                    // group 1 always fires, its only row
        Row(2, 0, 20, 1, 0),                    // weight 0: never picked
        Row(2, 0, 21, 5, 3, 7),                 // so group 2 always gives 5..7 of 21
        Row(3, 0, 30, 1, 1, 0, 10, 20),         // only from level 10 to 20
        Row(4, 1, 40, 1, 1),                    // fires 1 time in 10000
    };
    // 100 rolls at level 5 are summed per item. Item 10 gives 2 each time, so exactly 200, and
    // item 21 gives 5 to 7 each time, so 500 to 700.
    const auto rolled = RollGroup(rows, 100, 5, random);
    EXPECT_EQ(rolled.at(10), 200);
    EXPECT_EQ(rolled.count(20), 0u);
    EXPECT_GE(rolled.at(21), 500);
    EXPECT_LE(rolled.at(21), 700);
    EXPECT_EQ(rolled.count(30), 0u) << "level 5 is below the row's range";
    // About 0.01 hits are expected in 100 rolls, so up to 2 are tolerated. The count is tested
    // first because at() throws when the item never dropped.
    EXPECT_LE(rolled.count(40) ? rolled.at(40) : 0, 2);
    // The same rows at level 15, inside 10 to 20, let item 30 through.
    EXPECT_EQ(RollGroup(rows, 1, 15, random).at(30), 1);
}

TEST_F(RulesTest, GivenWeights_ThenPicksFollowThemAndNoPositiveWeightPicksNothing) {
    std::map<int, int> picks;
    // The positive weights sum to 4, so index 2 should come up in 3 of 4 picks. The negative
    // weight counts as 0 and takes nothing off the others.
    for (int i = 0; i < 4000; ++i) ++picks[PickWeighted({1, 0, 3, -2}, random)];
    EXPECT_EQ(picks.count(1), 0u);
    EXPECT_EQ(picks.count(3), 0u);
    EXPECT_NEAR(picks[2] / 4000.0, 0.75, 0.05);
    // The result is an index, for which 0 is a valid pick, so -1 is what says that nothing could
    // be picked.
    EXPECT_EQ(PickWeighted({0, -1}, random), -1);
    EXPECT_EQ(PickWeighted({}, random), -1);
}
