// Dungeon records and their loadout plans.
#include "tests/unit/state/DataSvcTestSupport.h"

using state_testing::DataSvcTest;

namespace {

// Every test here starts with one dungeon that has no plans yet. Plans are addressed by dungeon
// id, difficulty and number, and a plan has to be added before pieces or treasures can go into it.
class DataSvcPlansTest : public DataSvcTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the lines below already use the store.
        DataSvcTest::SetUp();
        NetWork::FuBenData dungeon;
        dungeon.FuBenID = kDungeon;
        dungeon.UnLockHardLevel = 1;
        store->SetFuBenData(dungeon);
    }
    static inline const std::string kDungeon = "FB_1";
};

TEST_F(DataSvcPlansTest, GivenDungeon_WhenSetAgain_ThenReplacedUnderItsId) {
    // A copy with the same id, so storing it again must replace the entry: the dictionary still
    // holds one dungeon afterwards.
    NetWork::FuBenData again = *store->GetFuBenData(kDungeon);
    again.UnLockHardLevel = 2;
    store->SetFuBenData(again);
    EXPECT_EQ(store->GetFuBenData(kDungeon)->UnLockHardLevel, 2);
    EXPECT_EQ(store->fubenDataDic().size(), 1u);
    EXPECT_EQ(store->GetFuBenData("FB_9"), nullptr);
}

TEST_F(DataSvcPlansTest, GivenPlans_WhenAdded_ThenNumberedByCountAtThatDifficulty) {
    store->AddFangAnItem(kDungeon, 1);
    store->AddFangAnItem(kDungeon, 1);
    EXPECT_EQ(store->GetFuBenFangAnCount(kDungeon, 1), 2);
    store->AddFangAnItem(kDungeon, 1);
    ASSERT_EQ(store->GetFuBenFangAnCount(kDungeon, 1), 3);
    // A new plan takes the count before it as its number, so three plans are numbered 0, 1 and 2.
    EXPECT_EQ(store->GetFuBenFangAnItem(kDungeon, 1, 2)->Index, 2);
    // The dungeon is unlocked only up to level 1, yet a plan for difficulty 2 is accepted: adding
    // a plan does not look at the unlocked level.
    store->AddFangAnItem(kDungeon, 2);
    EXPECT_EQ(store->GetFuBenFangAnItem(kDungeon, 2, 0)->Index, 0) << "each difficulty counts its own plans";
}

TEST_F(DataSvcPlansTest, GivenPlan_WhenPiecesAndTreasuresAddedAndRemoved_ThenItsCollectionsFollow) {
    store->AddFangAnItem(kDungeon, 1);
    store->AddFuBenEquipList(kDungeon, 1, 0, 7);
    store->AddFuBenEquipList(kDungeon, 1, 0, 8);
    // The piece list keeps repeats, so it is 7, 8, 7 here. Removing 7 takes out one entry, the
    // first, and leaves 8, 7.
    store->AddFuBenEquipList(kDungeon, 1, 0, 7);
    store->RemoveFuBenEquipList(kDungeon, 1, 0, 7);
    EXPECT_EQ(*store->GetFuBenEquipList(kDungeon, 1, 0), (std::vector<int>{8, 7})) << "the first 7 goes";

    store->AddFuBenFaBao(kDungeon, 1, 0, 21, 1);
    store->AddFuBenFaBao(kDungeon, 1, 0, 22, 2);
    // Treasures are kept by key, unlike the pieces: the second entry for 21 replaces the value 1
    // with 3. After 22 is removed, only 21 with 3 is left.
    store->AddFuBenFaBao(kDungeon, 1, 0, 21, 3);
    store->RemoveFuBenFaBao(kDungeon, 1, 0, 22);
    EXPECT_EQ(*store->GetFuBenFaBaoDic(kDungeon, 1, 0), (std::map<int, int>{{21, 3}}));
}

TEST_F(DataSvcPlansTest, GivenMissingDungeonOrDifficulty_WhenLookedUp_ThenLoggedAndEmpty) {
    store->AddFangAnItem(kDungeon, 1);
    // A missing count is reported as -1, since 0 could be a real count; the other lookups return
    // null. Each failed lookup also logs an error, with its own text for plans, pieces and
    // treasures.
    struct Case { const char* name; std::function<bool()> emptyResult; const char* text; };
    const Case cases[] = {
        {"count, no dungeon", [&] { return store->GetFuBenFangAnCount("FB_9", 1) == -1; }, "获取副本方案信息报错"},
        {"count, no difficulty", [&] { return store->GetFuBenFangAnCount(kDungeon, 3) == -1; }, "获取副本方案信息报错"},
        {"plan, no such number", [&] { return store->GetFuBenFangAnItem(kDungeon, 1, 5) == nullptr; },
         "获取副本方案信息报错"},
        {"pieces, no dungeon", [&] { return store->GetFuBenEquipList("FB_9", 1, 0) == nullptr; },
         "获取副本装备信息报错"},
        {"treasures, no difficulty", [&] { return store->GetFuBenFaBaoDic(kDungeon, 2, 0) == nullptr; },
         "获取副本法宝信息报错"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases expect the same text, so without clearing, an entry from an earlier round
        // would satisfy a later one.
        log.Clear();
        EXPECT_TRUE(c.emptyResult());
        EXPECT_TRUE(log.Contains(c.text, engine::LogLevel::Error));
    }
}

TEST_F(DataSvcPlansTest, GivenMissingDungeon_WhenPlansChange_ThenNothingIsCreated) {
    // Covers both gaps: a dungeon that is not stored, and a stored one without plans at difficulty
    // 4. A lookup that inserts what it does not find would leave an empty entry behind, which the
    // two checks below would catch.
    store->AddFangAnItem("FB_9", 1);
    store->AddFuBenEquipList("FB_9", 1, 0, 7);
    store->AddFuBenFaBao(kDungeon, 4, 0, 21, 1);
    store->AddFuBenEquipList(kDungeon, 4, 0, 7);
    EXPECT_EQ(store->GetFuBenData("FB_9"), nullptr);
    EXPECT_TRUE(store->GetFuBenData(kDungeon)->FangAnItemList.empty());
}

}  // namespace
