// The battle scenes, each loaded headless after the boot scene: its map root
// carries the map manager, and it holds the cage groups, ore veins and
// mechanisms the tables were written for (tools/tablegen/battle.py), the
// exit door where a map has one, and the dormant side chamber of the Black
// Wind Cave; the player's spawn point stays clear of every collider.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "WalkableScenes.h"
#include "battle/map/BattleMapMgr.h"
#include "battle/map/DoorItems.h"
#include "battle/map/JiGuanItems.h"
#include "battle/map/KuangShiItem.h"
#include "battle/map/MaskItem.h"
#include "battle/map/MonsterCageItem.h"
#include "battle/map/TrapBase.h"
#include "engine/content/SceneLoader.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"
#include "net/conn/NetManager.h"
#include "tests/unit/engine/support/TestApp.h"
#include "tools/screens/Screens.h"

namespace {

const engine::Vec2 kPlayerSpawn{0, 1};

struct SceneCase {
    const char* scene;
    std::map<int, int> cagesPerGroup;  // group (CageID) -> cages
    int veins;
    std::map<int, int> traps;  // TrapPosition -> TrapID
    bool door;
    std::map<int, bool> groupActive;  // groups that start asleep, false
};

const SceneCase kCases[] = {
    {"Battle_Plot", {{1, 3}}, 0, {}, false, {}},
    {"Battle_ShenYuan01", {{1, 3}}, 2, {{1, 80002}}, true, {}},
    {"Battle_ShenYuan02", {{1, 3}, {2, 1}}, 2, {{1, 80001}}, true, {}},
    {"Battle_FuBen01", {{1, 2}, {2, 1}, {3, 2}}, 2, {{1, 80001}, {2, 80002}}, true, {{3, false}}},
    {"Battle_FuBen02", {{1, 2}, {2, 1}}, 2, {{1, 80003}, {2, 80002}}, true, {}},
    {"Battle_Solo", {}, 0, {}, false, {}},
};

template <class T, class Visit>
void ForEach(const engine::Node& node, const Visit& visit) {
    if (const T* t = node.Get<T>()) visit(*t);
    for (size_t i = 0; i < node.ChildCount(); ++i) ForEach<T>(*node.Child(i), visit);
}

class BattleSceneFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(StageScreen(app.app(), *FindScreen("Boot"))); }
    void TearDown() override { NetManager::Instance().Shutdown(); }

    engine::testing::TestApp app{engine::Vec2i{108, 192}};
};

class BattleScenesTest : public BattleSceneFixture, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(BattleScenesTest, GivenTheSceneLoaded_ThenItHoldsWhatItsMapsNeed) {
    const SceneCase& c = GetParam();
    ASSERT_TRUE(app->Scenes().Load(c.scene));
    app.Frames(1);
    engine::Node* root = app->GetWorld().FindWithTag(BattleMapMgr::kTag);
    ASSERT_NE(root, nullptr);
    const BattleMapMgr* mgr = root->Get<BattleMapMgr>();
    ASSERT_NE(mgr, nullptr);

    std::map<int, int> cages;
    std::map<int, bool> active;
    if (mgr->MonsterCageObj)
        ForEach<MonsterCageItem>(*mgr->MonsterCageObj, [&](const MonsterCageItem& cage) {
            ++cages[cage.CageID];
            if (!cage.IsAction) active[cage.CageID] = false;
        });
    EXPECT_EQ(cages, c.cagesPerGroup);
    EXPECT_EQ(active, c.groupActive);

    std::map<int, int> veins;
    for (const KuangShiItem* vein : mgr->KuangShiItems) ++veins[vein->GroupID];
    ASSERT_EQ(static_cast<int>(veins.size()), c.veins);
    for (int group = 1; group <= c.veins; ++group) EXPECT_EQ(veins[group], 1) << "vein " << group;

    std::map<int, int> traps;
    for (const TrapBase* trap : mgr->TrapList) traps[trap->TrapPosition] = trap->TrapID;
    EXPECT_EQ(traps, c.traps);

    int doors = 0;
    ForEach<BattleDoorItem>(*root, [&](const BattleDoorItem&) { ++doors; });
    EXPECT_EQ(doors, c.door ? 1 : 0);

    ForEach<engine::Collider2D>(*root, [&](const engine::Collider2D& collider) {
        EXPECT_FALSE(ColliderContains(collider, kPlayerSpawn)) << collider.node().Path();
    });
}

INSTANTIATE_TEST_SUITE_P(EveryBattleScene, BattleScenesTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.scene); });

// The side chamber: its switch wakes group 3 and raises the barrier, nothing else.
TEST_F(BattleSceneFixture, GivenTheBlackWindCave_ThenItsSwitchNamesTheDormantGroupAndTheBarrier) {
    ASSERT_TRUE(app->Scenes().Load("Battle_FuBen01"));
    app.Frames(1);
    const engine::Node& root = *app->GetWorld().FindWithTag(BattleMapMgr::kTag);
    std::vector<std::vector<int>> switches;
    ForEach<ActivateJiGuanItem>(root, [&](const ActivateJiGuanItem& s) { switches.push_back(s.JiGuanIDList); });
    std::vector<int> barriers;
    ForEach<ZhangAiItem>(root, [&](const ZhangAiItem& z) { barriers.push_back(z.JiGuanID); });
    EXPECT_EQ(switches, (std::vector<std::vector<int>>{{3}}));
    EXPECT_EQ(barriers, std::vector<int>{3});
}

}  // namespace
