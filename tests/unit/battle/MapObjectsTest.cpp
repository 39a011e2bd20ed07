// The battle map's objects on the headless battle bench: small maps built
// from content text (so the names the scenes use are read too), the player
// walked in and out of trigger areas, and real frames at the fixed step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/events/EventCenter.h"
#include "battle/entity/EntityTrap.h"
#include "battle/map/BattleMapMgr.h"
#include "battle/map/CarItem.h"
#include "battle/map/DoorItems.h"
#include "battle/map/JiGuanItems.h"
#include "battle/map/KuangShiItem.h"
#include "battle/map/MaskItem.h"
#include "battle/map/MonsterCageItem.h"
#include "battle/map/TrapBase.h"
#include "engine/content/TemplateAsset.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "net/conn/NetManager.h"
#include "net/proto/Messages.h"
#include "res/ResSvc.h"
#include "tables/ConfigTables.h"
#include "tests/unit/battle/BattleBench.h"
#include "tests/unit/net/conn/TestPeer.h"

namespace battletest {
namespace {

using engine::Node;
using engine::Vec2;

// Builds small scene trees from content text, moves fighters into and out of their trigger areas,
// and runs simulated time to see what the objects do. The fixture adds the table rows before each
// test; Build then puts a tree in the scene, and Init ties cages, veins or a whole map to the
// battle and those rows. A changed position is followed by Frames or Seconds, so that the triggers
// can notice it. Time samples sit just before and just after the moment something is due. The ore
// vein tests also talk to a loopback server, so they wait for its messages in real time.
constexpr int kMap = 90000001;  // its monster and ore groups share the id
// A cage's CageID in the content is matched with MonsterGroupID, not with the CageID column. Group
// 1 leads through MapMonsterCfg to cage row 90000001, where the cage's Position then selects the
// PositionID.
constexpr int kRhythmCage = 1;  // MaxCount 3, MaxCreatTimes 5, Start 0, Creat 2; cages 2 never spawn
const Vec2 kAway{40, 40};       // far from every object of a test map

// Cages are found in two steps, group and then position. Traps are found by map and TrapPosition,
// and have rows for positions 1 and 2 only. Group 2 has rows for positions 1 and 2 because the
// numbering in the map set-up hands out those two.
const ExtraRows kMapRows = {
    {"MapCfg", {R"({"ID": 90000001, "MapType": 1, "SceneName": "Battle_Test", "MapMonster": 90000001,
                    "MapResource": 90000001})"}},
    {"MapMonsterCfg",
     {R"({"ID": 90000001, "MonsterGroupID": 1, "CageID": 90000001, "MonsterLevel": 1})",
      R"({"ID": 90000001, "MonsterGroupID": 2, "CageID": 90000002, "MonsterLevel": 1})"}},
    {"MapMonsterCageCfg",
     {R"({"ID": 90000001, "PositionID": 1, "MonsterID": 20001, "MonsterLevel": 1, "MaxCount": 3,
          "MaxCreatTimes": 5, "CreatMonsterTime": 2, "StartCreatMonsterTime": 0, "DropID": ""})",
      R"({"ID": 90000002, "PositionID": 1, "MonsterID": 20001, "MaxCount": 0, "MaxCreatTimes": 0})",
      R"({"ID": 90000002, "PositionID": 2, "MonsterID": 20001, "MaxCount": 0, "MaxCreatTimes": 0})"}},
    {"JiGuanCfg",
     {R"({"MapID": 90000001, "TrapPosition": 1, "Name": "地火", "TrapLevel": 1, "DelayTime": 2,
          "IntervalTime": 3, "LifeTime": 1})",
      R"({"MapID": 90000001, "TrapPosition": 2, "Name": "滚刀", "TrapLevel": 2, "MoveSpeed": 2})"}},
    {"MapResourceCfg", {R"({"ID": 90000001, "PositionID": 1, "Product": 10050001})"}},
};

// A trigger box of `size` world units, as content writes it.
std::string Box(double w, double h) {
    // This is one member of a JSON object, without braces or commas around it; the caller's text
    // has to supply both.
    return R"("BoxCollider2D": {"size": [)" + std::to_string(w) + ", " + std::to_string(h) + R"(], "isTrigger": true})";
}

class MapBench : public BattleBench {
protected:
    void SetUp() override {
        BattleBench::SetUp();
        AddRows(kMapRows);
    }
    void TearDown() override {
        // The callback is static and outlives the test, while a test's lambda holds a reference to
        // a local vector. Left in place, it could be called by a later test after that vector is
        // gone.
        FuBenDoorItem::OpenFuBenWnd = nullptr;
        BattleBench::TearDown();
    }

    /// A tree built from content text, live in the scene.
    Node& Build(const std::string& json) {
        const auto asset = engine::TemplateAsset::Parse("Prefab/Test/Map", json);
        Node* node = app->Instantiate(*asset);
        // A mistake in the content text ends the test here with the parser's message, instead of
        // returning a reference made from null.
        if (!node) throw std::runtime_error("the test map does not build: " + asset->Error());
        return *node;
    }
    const MapCfg& Map() { return ResSvc::Instance->GetMapCfg(kMap); }
    // The fighter is set down at the target with nothing in between, so no trigger on the way is
    // touched. Nothing reacts until frames run.
    static void Walk(EntityBase& fighter, Vec2 to) { fighter.Object()->SetWorldPosition({to, 0}); }
    static Vec2 At(const Node& node) { return node.WorldPosition().xy(); }
    static float Hp(const EntityBase& fighter) { return fighter.damageUnit.CurrentHp; }
    /// The trap's fighter hits hard and the fighters take every hit, so a hit always shows.
    void Sharpen(Node& trap, std::initializer_list<EntityBase*> targets) {
        // The trap gets its fighter in the map's Init, so this must come after it; before that
        // there would be no entity to dereference. The targets' 100000 health lets them outlive
        // repeated hits.
        Stats(*Battle().GetEntity(&trap), 100, 0, 100);
        for (EntityBase* target : targets) Stats(*target, 0, 0, 100000);
    }
    template <class C>
    static C& Of(Node& node) {
        C* c = node.Get<C>();
        // Throwing names the node in the failure, where a null reference would only crash.
        if (!c) throw std::runtime_error("no such component on " + node.Path());
        return *c;
    }
};

// ----- monster cages -----

std::string Cage(int cageID, bool active = true) {
    // The disc radius of 1.5 and side 1 written here are the values the spawn test checks. A cage
    // built with `active` false stays dormant until a switch names its CageID.
    return R"({"name": "Cage", "pos": [5, 5], "MonsterCageItem": {"CageID": )" + std::to_string(cageID) +
           R"(, "Position": 1, "EntityType": 1, "CageRange": 1.5, "IsAction": )" + (active ? "true" : "false") + "}}";
}

// Kills `count` of the cage's living monsters.
void Kill(BattlerMgr& battle, Node& cage, int count) {
    for (size_t i = 0; i < cage.ChildCount() && count > 0; ++i) {
        EntityBase* monster = battle.GetEntity(cage.Child(i));
        // Children that are no fighters, or are already dead, do not use up the count, so a body
        // still lying under the cage cannot pass for a new kill. With too few living monsters,
        // fewer are killed and nothing is reported.
        if (!monster || !monster->Alive()) continue;
        monster->SetDie();
        --count;
    }
}

TEST_F(MapBench, GivenARhythmCage_WhenMonstersDie_ThenItRefillsEveryTwoSecondsUntilTheFifth) {
    Node& cage = Build(Cage(kRhythmCage));
    MonsterCageItem& item = Of<MonsterCageItem>(cage);
    // No BattleMapMgr is in this tree, so the test makes the call that ties the cage to its battle
    // and rows.
    item.Init(Battle(), kMap);
    struct Step {
        int kills;       // before the wait
        double seconds;  // waited
        size_t living;
        int created;
    };
    // Samples lie about 0.1 s on each side of a spawn: the clock reads 1.92 with one monster and
    // 2.12 with two. The kill at 7.12 s starts a fresh two seconds, so there is nothing new at
    // 9.02 and the fourth is there at 9.22. Two kills then leave one alive, and the fifth and last
    // makes two.
    const Step steps[] = {
        {0, 0.02, 1, 1},                  // one at once
        {0, 1.9, 1, 1},  {0, 0.2, 2, 2},  // 2.1 s: the second
        {0, 2.0, 3, 3},                   // 4.1 s: the third, now full
        {0, 3.0, 3, 3},                   // full: no timer runs
        {1, 1.9, 2, 3},  {0, 0.2, 3, 4},  // a kill: two seconds later, the fourth
        {2, 2.1, 2, 5},                   // two kills: only the fifth comes
        {1, 10.0, 1, 5},                  // and none ever after
    };
    double clock = 0;
    for (const Step& step : steps) {
        // Kills come before the wait, so a timer they start has the whole of the step's time to
        // run.
        Kill(Battle(), cage, step.kills);
        Seconds(step.seconds);
        clock += step.seconds;
        EXPECT_EQ(item.LivingCount(), step.living) << "at " << clock << " s";
        EXPECT_EQ(item.CreatCount(), step.created) << "at " << clock << " s";
    }
}

TEST_F(MapBench, GivenACage_WhenItSpawns_ThenItsMonstersAreOnItsSideInsideItsDiscUnderItAndNumbered) {
    Node& cage = Build(Cage(kRhythmCage));
    Of<MonsterCageItem>(cage).Init(Battle(), kMap);
    // Spawns fall at about 0, 2 and 4 seconds, so this is just after the third, with the cage at
    // its MaxCount.
    Seconds(4.1);
    ASSERT_EQ(cage.ChildCount(), 3u);
    EXPECT_EQ(SideCount(EntityType::Teammate), 3u) << "EntityType 1 puts them on the Teammate side";
    for (size_t i = 0; i < cage.ChildCount(); ++i) {
        Node& monster = *cage.Child(i);
        EXPECT_NE(Battle().GetEntity(&monster), nullptr);
        EXPECT_LE(Vec2::Distance(At(monster), At(cage)), 1.5f + 1e-3f) << monster.Name();
        // Names end in the order of creation, 0 to 2. Comparing one character works because there
        // are fewer than ten monsters.
        EXPECT_EQ(monster.Name().back(), static_cast<char>('0' + i)) << monster.Name();
    }
}

TEST_F(MapBench, GivenADormantCage_WhenASwitchNamesIt_ThenItStartsSpawning) {
    Node& cage = Build(Cage(kRhythmCage, false));
    MonsterCageItem& item = Of<MonsterCageItem>(cage);
    item.Init(Battle(), kMap);
    // The list names id 3 as well as the cage's 1, so the cage must look through the whole list
    // and not just at its first entry.
    Build(R"({"name": "Switch", "pos": [0, 0], )" + Box(1, 1) + R"(, "ActivateJiGuanItem": {"JiGuanIDList": [3, 1]}})");
    EntityPlayer& player = Player(kAway);
    Seconds(3);
    // Sent without a switch, to show that the cage does listen while dormant but compares the ids.
    EventCenter::Broadcast(EventSysType::ActivateJiGuan, std::vector<int>{7});
    Seconds(1);
    EXPECT_EQ(item.CreatCount(), 0) << "dormant, and another id woke nothing";
    Walk(player, {0, 0});
    // Three frames cover the touch, the broadcast and the first spawn, which has a start time of
    // 0.
    Frames(3);
    EXPECT_TRUE(item.IsAction);
    EXPECT_EQ(item.CreatCount(), 1);
}

TEST_F(MapBench, GivenACageWithoutItsRows_WhenInitialised_ThenTheMapErrorIsLoggedAndItStaysIdle) {
    struct Case {
        int cageID;
        int position;
        const char* missing;
    };
    // The two cases break the two lookups in turn: group 9 has no row at all, while group 1 is
    // found but has no position 5.
    for (const Case& c :
         {Case{9, 1, "has no MapMonsterCfg row"}, Case{kRhythmCage, 5, "has no MapMonsterCageCfg row"}}) {
        // Without this, the error logged in the first case would still be there when the second
        // one searches.
        log.Clear();
        Node& cage = Build(Cage(c.cageID));
        MonsterCageItem& item = Of<MonsterCageItem>(cage);
        // Overrides the 1 from the content; it has to be set before Init, which looks the row up.
        item.Position = c.position;
        item.Init(Battle(), kMap);
        Seconds(3);
        EXPECT_TRUE(log.Contains(c.missing, engine::LogLevel::Error)) << c.missing;
        EXPECT_EQ(item.CreatCount(), 0) << c.missing;
    }
}

// ----- the map set-up -----

const char* const kMapJson = R"({
    "name": "MapRoot", "tag": "MapRoot",
    "BattleMapMgr": {"BulletGroupObj": "BulletGroup", "MonsterCageObj": "Cages", "TrapGroupObj": "Traps",
                     "TrapList": ["Traps/Fire", "Traps/Blade", "Traps/Stray"]},
    "children": [
        {"name": "BulletGroup"},
        {"name": "Cages", "children": [
            {"name": "Group1", "children": [
                {"name": "A", "pos": [-8, 0], "MonsterCageItem": {"CageID": 2, "Position": 7, "MonsterImage": "./Look"},
                 "children": [{"name": "Look"}]},
                {"name": "Note"},
                {"name": "B", "pos": [-8, 3], "MonsterCageItem": {"CageID": 2, "Position": 9}}]},
            {"name": "Group2", "children": [
                {"name": "C", "pos": [-8, 6], "MonsterCageItem": {"CageID": 2, "Position": 4}}]}]},
        {"name": "Traps", "children": [
            {"name": "Fire", "pos": [0, 0], "BoxCollider2D": {"size": [3, 1], "isTrigger": true},
             "DiHuoItem": {"TrapID": 80001, "TrapPosition": 1, "ImageGroupObj": "./Flames"},
             "children": [{"name": "Flames"}]},
            {"name": "Blade", "pos": [0, 6], "BoxCollider2D": {"size": [0.6, 0.6], "isTrigger": true},
             "GunDaoItem": {"TrapID": 80001, "TrapPosition": 2, "EndPosition": "Traps/BladeEnd"}},
            {"name": "BladeEnd", "pos": [4, 6]},
            {"name": "Stray", "pos": [0, -6], "BoxCollider2D": {"size": [1, 1], "isTrigger": true},
             "DiHuoItem": {"TrapID": 80001, "TrapPosition": 99}}]}]})";

TEST_F(MapBench, GivenTheMapSetUp_ThenCagesAreNumberedPerGroupUnlessTheMapKeepsTheirPositions) {
    struct Case {
        bool changePosition;
        int a, b, c;
    };
    // Numbering starts from 1 in each group and passes over children that are no cages: A is 1, B
    // is 2 although Note lies between them, and C in the next group is 1 again. With the flag off,
    // the 7, 9 and 4 from the content stay.
    for (const Case& k : {Case{true, 1, 2, 1}, Case{false, 7, 9, 4}}) {
        Node& root = Build(kMapJson);
        // Set before Init, since the numbering is done there.
        Of<BattleMapMgr>(root).ChangePosition = k.changePosition;
        Of<BattleMapMgr>(root).Init(Battle(), &Map());
        const auto position = [&](const char* path) { return Of<MonsterCageItem>(*root.Find(path)).Position; };
        EXPECT_EQ(position("Cages/Group1/A"), k.a) << k.changePosition;
        EXPECT_EQ(position("Cages/Group1/B"), k.b) << k.changePosition;
        EXPECT_EQ(position("Cages/Group2/C"), k.c) << k.changePosition;
        EXPECT_FALSE(root.Find("Cages/Group1/A/Look")->ActiveSelf()) << "the cage's look is hidden";
        engine::App::Get().GetWorld().Destroy(&root);
        // Destruction is deferred, so a frame is run to get rid of this tree before the next one
        // with the same names and tag is built.
        Frames(1);
    }
}

TEST_F(MapBench, GivenTheMapSetUp_ThenTrapsWithARowGetAFighterAndTrapsWithoutOneAreHidden) {
    Node& root = Build(kMapJson);
    BattleMapMgr& map = Of<BattleMapMgr>(root);
    map.Init(Battle(), &Map());
    Node& fire = *root.Find("Traps/Fire");
    Node& blade = *root.Find("Traps/Blade");
    Node& stray = *root.Find("Traps/Stray");
    EXPECT_TRUE(fire.ActiveSelf());
    EXPECT_FALSE(stray.ActiveSelf()) << "no JiGuanCfg row for position 99";
    EXPECT_EQ(Battle().GetEntity(&stray), nullptr);
    ASSERT_EQ(SideCount(EntityType::JiGuan), 2u);
    // The content gives the traps no level, delay or speed; these and the values below come from
    // the JiGuanCfg rows, matched by TrapPosition.
    EXPECT_EQ(Battle().GetEntity(&fire)->Level, 1);
    EXPECT_EQ(Battle().GetEntity(&blade)->Level, 2);
    EXPECT_FLOAT_EQ(Of<DiHuoItem>(fire).DelayTime, 2);
    EXPECT_FLOAT_EQ(Of<GunDaoItem>(blade).MoveSpeed, 2);

    ASSERT_NE(map.AwardItemGroup, nullptr);
    // The pick-up group is not in the content: Init creates it under the map root and hands the
    // same node to the battle.
    EXPECT_EQ(map.AwardItemGroup->Parent(), &root);
    EXPECT_EQ(Battle().AwardItemGroup.Get(), map.AwardItemGroup);
    EXPECT_EQ(Battle().BulletGroupObj.Get(), root.Find("BulletGroup"));
    EXPECT_FALSE(map.AllSwitchesActivated()) << "a map without switches has not thrown them all";
}

TEST_F(MapBench, GivenTheSetUpWithoutAMap_ThenOnlyThePickUpGroupIsMade) {
    Node& root = Build(kMapJson);
    BattleMapMgr& map = Of<BattleMapMgr>(root);
    // With no map there are no rows to look up, so the traps get no fighters and the cage keeps
    // the position written in its content.
    map.Init(Battle(), nullptr);
    Seconds(1);
    ASSERT_NE(map.AwardItemGroup, nullptr);
    EXPECT_EQ(Battle().AwardItemGroup.Get(), map.AwardItemGroup);
    EXPECT_EQ(SideCount(EntityType::JiGuan), 0u);
    EXPECT_EQ(Of<MonsterCageItem>(*root.Find("Cages/Group1/A")).CreatCount(), 0);
    EXPECT_EQ(Of<MonsterCageItem>(*root.Find("Cages/Group1/A")).Position, 7);
}

// ----- traps -----

TEST_F(MapBench, GivenGroundFire_ThenItBurnsAfterTheDelayForOneSecondEveryFourAndHurtsOnlyThePlayer) {
    Node& root = Build(kMapJson);
    Of<BattleMapMgr>(root).Init(Battle(), &Map());
    Node& fire = *root.Find("Traps/Fire");
    EntityPlayer& player = Player({-1.2f, 0});
    // The fire's box is 3 wide, so it reaches from -1.5 to 1.5 and both fighters stand in it. Only
    // their sides can explain why one is hurt and the other is not.
    EntityMonster& monster = Monster(EntityType::Enemy, {1.2f, 0});
    Sharpen(fire, {&player, &monster});
    const float monsterHp = Hp(monster);
    struct Sample {
        double at;
        bool burning;
    };
    // The delay is 2, a burn lasts 1 and the pause 3, which gives burns from 2 to 3, 6 to 7 and 10
    // to 11 seconds. Samples are taken 0.1 s from these edges.
    const Sample samples[] = {{1.9, false}, {2.1, true}, {2.9, true},  {3.1, false}, {5.9, false},
                              {6.1, true},  {6.9, true}, {7.1, false}, {10.1, true}, {11.1, false}};
    double clock = 0;
    float hp = Hp(player);
    for (const Sample& s : samples) {
        Seconds(s.at - clock);
        clock = s.at;
        EXPECT_EQ(Of<DiHuoItem>(fire).Burning(), s.burning) << "at " << s.at << " s";
        EXPECT_EQ(root.Find("Traps/Fire/Flames")->ActiveSelf(), s.burning) << "at " << s.at << " s";
        // Only the first sample within each burn may show a loss. At 2.9 and 6.9 the fire still
        // burns and the player still stands in it, yet health must not have dropped again.
        // Comparing doubles exactly works here because both sides come from the same literals.
        if (s.burning && (s.at == 2.1 || s.at == 6.1 || s.at == 10.1)) {
            EXPECT_LT(Hp(player), hp) << "each burn hurts the player standing in it, at " << s.at << " s";
        } else {
            EXPECT_FLOAT_EQ(Hp(player), hp) << "no hurt outside a burn's start, at " << s.at << " s";
        }
        // Each sample is compared with the one before, not with the starting health, so an earlier
        // hit cannot hide a missing one.
        hp = Hp(player);
    }
    EXPECT_FLOAT_EQ(Hp(monster), monsterHp) << "traps hurt only the player";
}

TEST_F(MapBench, GivenTheBattleOver_WhenGroundFireBurns_ThenItNoLongerHurts) {
    Node& root = Build(kMapJson);
    Of<BattleMapMgr>(root).Init(Battle(), &Map());
    EntityPlayer& player = Player({-1.2f, 0});
    Sharpen(*root.Find("Traps/Fire"), {&player});
    const float hp = Hp(player);
    Battle().GameOver();
    // This is the middle of the first burn, from 2 to 3 seconds: the fire keeps its rhythm after
    // the battle and only the damage stops.
    Seconds(2.5);
    EXPECT_TRUE(Of<DiHuoItem>(*root.Find("Traps/Fire")).Burning());
    EXPECT_FLOAT_EQ(Hp(player), hp);
}

TEST_F(MapBench, GivenARollingBlade_ThenItRunsToItsEndAndBackAndCutsThePlayerItReaches) {
    Node& root = Build(kMapJson);
    Of<BattleMapMgr>(root).Init(Battle(), &Map());
    Node& blade = *root.Find("Traps/Blade");
    // The blade runs from x = 0 to x = 4 at this height, so the player stands in its path.
    EntityPlayer& player = Player({3, 6});
    Sharpen(blade, {&player});
    const float hp = Hp(player);
    Frames(1);
    // A step moves the blade 0.04, so the tolerance of 0.05 below allows for one step more or
    // less.
    Seconds(1);
    EXPECT_NEAR(At(blade).x, 2, 0.05f) << "two units a second";
    // It turns within 0.1 of each end: about 3.9 units a leg, so three turns in the next five seconds.
    float farthest = At(blade).x, nearest = At(blade).x, last = At(blade).x;
    int turns = 0;
    bool outward = true;
    // 250 frames of 0.02 s cover seconds 1 to 6 of the run. At two units a second the turns come
    // near 1.95, 3.85 and 5.75 s, which makes three inside this window.
    for (int frame = 0; frame < 250; ++frame) {
        Frames(1);
        const float x = At(blade).x;
        EXPECT_LE(std::abs(x - last), 2 * 0.02f + 1e-4f) << "never faster than its speed";
        EXPECT_NEAR(At(blade).y, 6, 1e-4f);
        // A turn is a change in the direction of travel. A frame without movement is left out,
        // because it would otherwise look like going back.
        if ((x > last) != outward && x != last) {
            outward = !outward;
            ++turns;
        }
        farthest = std::max(farthest, x);
        // Followed only from the first turn on, so that the lowest position belongs to a return
        // leg.
        if (turns > 0) nearest = std::min(nearest, x);
        last = x;
    }
    EXPECT_EQ(turns, 3);
    EXPECT_GE(farthest, 3.9f);
    EXPECT_LE(farthest, 4.0f);
    EXPECT_LE(nearest, 0.1f);
    EXPECT_GE(nearest, 0.0f);
    EXPECT_LT(Hp(player), hp) << "the blade passed over the player";
}

// ----- switches and obstacles -----

// Records, at each broadcast, whether the map counts all its switches thrown.
struct SwitchWatcher {
    BattleMapMgr* map = nullptr;
    std::vector<bool> seen;
    // The question has to be asked inside the broadcast. Once the frame is over the switch counts
    // as thrown in either case, and the order could no longer be seen.
    void OnActivate(const std::vector<int>&) { seen.push_back(map->AllSwitchesActivated()); }
};

TEST_F(MapBench, GivenSwitches_WhenThePlayerThrowsThem_ThenTheirObstaclesShowAndTheMapCountsThemAllThrown) {
    // S1 names obstacle 5 and S2 names 6, while no switch names 7. Z7 is there to show that an
    // obstacle stays hidden when other ids are broadcast.
    Node& root = Build(R"({"name": "MapRoot", "tag": "MapRoot", "BattleMapMgr": {}, "children": [
        {"name": "S1", "pos": [0, 0], )" +
                       Box(1, 1) + R"(, "ActivateJiGuanItem": {"JiGuanIDList": [5], "OffObj": "./Off", "OnObj": "./On"},
         "children": [{"name": "Off"}, {"name": "On", "active": false}]},
        {"name": "S2", "pos": [4, 0], )" +
                       Box(1, 1) + R"(, "ActivateJiGuanItem": {"JiGuanIDList": [6]}},
        {"name": "Z5", "pos": [0, 8], "ZhangAiItem": {"JiGuanID": 5}},
        {"name": "Z6", "pos": [4, 8], "ZhangAiItem": {"JiGuanID": 6}},
        {"name": "Z7", "pos": [8, 8], "ZhangAiItem": {"JiGuanID": 7}}]})");
    BattleMapMgr& map = Of<BattleMapMgr>(root);
    map.Init(Battle(), &Map());
    SwitchWatcher watcher{&map, {}};
    // The listener points at a local object, so it must be removed before the test returns. The
    // removal below passes a newly made CallBack, which has to match this one by object and
    // method.
    EventCenter::AddListener(EventSysType::ActivateJiGuan,
                             CallBack<std::vector<int>>(&watcher, &SwitchWatcher::OnActivate));
    EntityPlayer& player = Player(kAway);
    Frames(2);
    // One digit for each obstacle in the order Z5, Z6, Z7: "110" means that only Z7 is hidden.
    const auto shown = [&] {
        std::string text;
        for (const char* z : {"Z5", "Z6", "Z7"}) text += root.Find(z)->ActiveSelf() ? "1" : "0";
        return text;
    };
    EXPECT_EQ(shown(), "000") << "obstacles start hidden";
    EXPECT_FALSE(map.AllSwitchesActivated());

    Walk(player, {0, 0});
    Frames(3);
    EXPECT_EQ(shown(), "100");
    EXPECT_TRUE(Of<ActivateJiGuanItem>(*root.Find("S1")).Activated);
    EXPECT_FALSE(root.Find("S1/Off")->ActiveSelf()) << "a thrown switch looks thrown";
    EXPECT_TRUE(root.Find("S1/On")->ActiveSelf());
    EXPECT_FALSE(map.AllSwitchesActivated());

    Walk(player, {4, 0});
    Frames(3);
    EXPECT_EQ(shown(), "110");
    EXPECT_TRUE(map.AllSwitchesActivated());
    // One entry for each switch thrown: S2 was still waiting at the first broadcast, and nothing
    // was left at the second.
    EXPECT_EQ(watcher.seen, (std::vector<bool>{false, true})) << "a switch counts as thrown before it broadcasts";
    EventCenter::RemoveListener(EventSysType::ActivateJiGuan,
                                CallBack<std::vector<int>>(&watcher, &SwitchWatcher::OnActivate));
}

// ----- the escort cart -----

TEST_F(MapBench, GivenTheEscortCart_ThenItRollsOnlyWhileThePlayerIsBesideItAndWinsOnArrival) {
    Node& cart = Build(R"({"name": "Car", "pos": [0, 0], )" + Box(20, 20) +
                       R"(, "CarItem": {"CardPath": ["./P1", "./P2"], "MoveSpeed": 1}, "children": [
        {"name": "P1", "pos": [2, 0]}, {"name": "P2", "pos": [2, 2]}]})");
    // The waypoints are placed by the scene; moving the cart must not carry them along.
    Node& p1 = *cart.FindChild("P1");
    Node& p2 = *cart.FindChild("P2");
    // The second argument keeps the world position, so P1 stays at (2, 0) and P2 at (2, 2). The
    // cart keeps the references it got from the content, although the nodes are no longer its
    // children.
    p1.SetParent(nullptr, true);
    p2.SetParent(nullptr, true);
    EntityPlayer& player = Player(kAway);
    CarItem& car = Of<CarItem>(cart);
    Seconds(1);
    EXPECT_NEAR(At(cart).x, 0, 1e-4f) << "no player, no ride";

    Walk(player, {0, 0});
    // The box reaches 10 units to each side of the cart, so the player stays inside it while the
    // cart rolls about one unit.
    Seconds(1);
    const float rolled = At(cart).x;
    EXPECT_NEAR(rolled, 1, 0.1f);

    Walk(player, kAway);
    Seconds(1);
    EXPECT_NEAR(At(cart).x, rolled, 0.05f) << "it stops as soon as the player steps away";
    EXPECT_FALSE(Data().IsWin());

    Walk(player, {0, 0});
    // The route is 2 units across and 2 up. One is already done, so three seconds remain at speed
    // 1, with 0.2 to spare.
    Seconds(3.2);
    EXPECT_TRUE(car.m_Arrived);
    EXPECT_NEAR(Vec2::Distance(At(cart), {2, 2}), 0, 0.1f);
    EXPECT_TRUE(Data().IsWin()) << "arriving wins the battle";
    EXPECT_NE(Battle().m_BattleState, BattleState::GameOver) << "a won exploration goes on to the exit door";
}

// ----- doors -----

std::string Door(const char* component, const char* extra = "") {
    // `extra` goes between the component's braces, and left empty it gives a component with no
    // fields. Nothing in those fields points to the fill image, so the door has to find it in the
    // tree built here.
    return std::string(R"({"name": "Door", "pos": [0, 0], )") + Box(1, 1) + ", \"" + component + "\": {" + extra +
           R"(}, "children": [{"name": "Canvas", "scale": [0.01, 0.01, 1], "Canvas": {"renderMode": "World"},
              "children": [{"name": "JinDu_Image", "Image": {"sprite": "UI/Common/White"}}]}]})";
}

TEST_F(MapBench, GivenTheExitDoor_WhenThePlayerStandsFiveSeconds_ThenTheBattleEndsAndSteppingOffEarlierResets) {
    Node& door = Build(Door("BattleDoorItem"));
    const engine::Image& fill = *door.Find("Canvas/JinDu_Image")->Get<engine::Image>();
    EntityPlayer& player = Player(kAway);
    Frames(1);
    EXPECT_FLOAT_EQ(fill.FillAmount, 0);

    Walk(player, {0, 0});
    Seconds(4.9);
    EXPECT_NEAR(fill.FillAmount, 4.9f / 5, 0.02f);
    Walk(player, kAway);
    Frames(2);
    EXPECT_FLOAT_EQ(fill.FillAmount, 0) << "stepping off at 4.9 s empties the fill";

    Walk(player, {0, 0});
    // Had the earlier 4.9 seconds been kept, the battle would end after 0.1. It must still be
    // running at 4.5 and be over at 5.1.
    Seconds(4.5);
    EXPECT_NE(Battle().m_BattleState, BattleState::GameOver) << "the count starts again from nothing";
    Seconds(0.6);
    EXPECT_EQ(Battle().m_BattleState, BattleState::GameOver);
    EXPECT_FLOAT_EQ(fill.FillAmount, 1);
}

TEST_F(MapBench, GivenADungeonEntrance_WhenThePlayerStandsFiveSeconds_ThenItsWindowOpensAndTheFillEmpties) {
    std::vector<std::string> opened;
    // The lambda keeps a reference to `opened`, so the callback must not outlive this test.
    FuBenDoorItem::OpenFuBenWnd = [&](const std::string& id) { opened.push_back(id); };
    Node& door = Build(Door("FuBenDoorItem", R"("FuBenID": "FB07")"));
    const engine::Image& fill = *door.Find("Canvas/JinDu_Image")->Get<engine::Image>();
    Player({0, 0});
    Seconds(4.9);
    EXPECT_TRUE(opened.empty());
    Seconds(0.2);
    EXPECT_EQ(opened, std::vector<std::string>{"FB07"});
    // The count restarts at about 5.0 s, so at 5.1 the fill is near 0.1 / 5 = 0.02.
    EXPECT_LT(fill.FillAmount, 0.05f) << "the count and fill start again";
    // The clock is now at 10.1, just after the second opening, and the player has not moved.
    Seconds(5);
    EXPECT_EQ(opened.size(), 2u) << "still standing: it counts again and opens again";
    EXPECT_NE(Battle().m_BattleState, BattleState::GameOver);

    FuBenDoorItem::OpenFuBenWnd = nullptr;
    // The third count ends near 15 s, and this waits until 15.2. With no callback set, the door
    // must log a warning rather than call an empty function.
    Seconds(5.1);
    EXPECT_TRUE(log.Contains("dungeon window is not available", engine::LogLevel::Warn));
}

// ----- fog -----

TEST_F(MapBench, GivenAFogTile_ThenThePlayerABulletOrACastingMonsterClearItButAnIdleMonsterDoesNot) {
    struct Case {
        const char* who;
        bool cleared;
    };
    // What clears the tile depends on who enters: a monster in it needs CanReduceMask, while the
    // player and a bullet do not.
    for (const Case& c :
         {Case{"player", true}, Case{"bullet", true}, Case{"idle monster", false}, Case{"casting monster", true}}) {
        Node& tile = Build(R"({"name": "Mask", "pos": [0, 0], )" + Box(2, 1) + R"(, "MaskItem": {"Image": "./Image"},
            "children": [{"name": "Image", "SpriteRenderer": {"sprite": "UI/Common/White"}}]})");
        const std::string who = c.who;
        Node* subject = nullptr;
        if (who == "player") subject = Player(kAway).Object();
        // The bullet is a bare node that belongs to no fighter, so it can be known only by its
        // tag, its layer and its collider.
        if (who == "bullet")
            subject = &Build(R"({"name": "Bullet", "tag": "Bullet", "layer": "Bullet", "pos": [40, 40],
                                 "CircleCollider2D": {"radius": 0.2, "isTrigger": true}})");
        if (who == "idle monster" || who == "casting monster") {
            EntityMonster& monster = Monster(EntityType::Enemy, kAway);
            monster.CanReduceMask = who == "casting monster";
            subject = monster.Object();
        }
        // One frame with the subject still far away, so that the move to the tile counts as an
        // entry.
        Frames(1);
        subject->SetWorldPosition({0, 0, 0});
        Frames(3);
        EXPECT_EQ(!Of<MaskItem>(tile).m_Shown, c.cleared) << c.who;
        EXPECT_EQ(!tile.Find("Image")->ActiveSelf(), c.cleared) << c.who;
        if (who == "idle monster") {
            // The monster already stands inside, so no new entry will come. The tile has to keep
            // checking those within it, not only those arriving.
            Battle().GetEntity(subject)->CanReduceMask = true;  // it starts casting where it stands
            Frames(2);
            EXPECT_FALSE(Of<MaskItem>(tile).m_Shown) << "a monster that starts casting inside clears it";
        }
        engine::App::Get().GetWorld().Destroy(&tile);
        // Subjects stay in the battle after their case, so each is moved away from both the next
        // tile and the place where the next subject starts.
        subject->SetWorldPosition({-40, -40, 0});
        Frames(1);
    }
}

// ----- pick-ups -----

TEST_F(MapBench, GivenATouchedPickUp_WhenThePlayerRunsOff_ThenItFollowsWhereThePlayerIsNow) {
    EntityPlayer& player = Player(kAway);
    Battle().CreatItem({3, 0}, {{10000011, 1}}, 0);
    Node* group = Battle().AwardItemGroup.Get();
    ASSERT_EQ(group->ChildCount(), 1u);
    Walk(player, {3, -0.45f});  // its body's centre on the pick-up
    Frames(3);
    // It starts flying 0.3 s after the touch; the player keeps running meanwhile.
    Vec2 at{3, -0.45f};
    for (int frame = 0; frame < 100 && group->ChildCount() > 0; ++frame) {
        // The player moves about 0.058 a frame, nearly 3 units a second. In the 0.3 s before the
        // flight begins it gets some 0.87 away, so a pick-up flying to the point of the touch
        // would miss it.
        at += Vec2{0.05f, 0.03f};
        Walk(player, at);
        Frames(1);
    }
    EXPECT_EQ(group->ChildCount(), 0u) << "it caught up with the running player";
    EXPECT_EQ(Battle().GetItemDataDic, (std::map<int, int>{{10000011, 1}}));
}

// ----- ore veins -----

// The veins ask the request layer for their drop; a stand-in server on
// loopback receives the requests and sends the replies a test scripts.
class OreVeinTest : public MapBench {
protected:
    void SetUp() override {
        MapBench::SetUp();
        NetManager& net = NetManager::Instance();
        // NetManager is shared by the whole process, so a connection left by an earlier test is
        // closed before new keys and a new port are set.
        net.Shutdown();
        net.Configure(net_test::kPublicKey, net_test::kSalt, net_test::kIV);
        net.Connect("127.0.0.1", peer.Port());
        // No drop request can be read until both ends hold the same secret key. A failed ASSERT in
        // SetUp keeps the test body from running without a connection.
        ASSERT_TRUE(bot.Until([&] { return net.SecretKey() == peer.SecretToGive; }, 1000, 5)) << "no key exchange";
        // GroupID is the PositionID of the MapResourceCfg row, whose product gives the vein its
        // icon.
        vein = &Build(R"({"name": "Vein", "pos": [0, 0], )" + Box(1, 1) + R"(, "SpriteRenderer": {},
            "KuangShiItem": {"GroupID": 1, "Image": ".", "HpSlider": "./Canvas/HpSlider"},
            "children": [{"name": "Canvas", "scale": [0.01, 0.01, 1], "Canvas": {"renderMode": "World"},
                          "children": [{"name": "HpSlider", "Slider": {"value": 0, "interactable": false}}]}]})");
        item = &Of<KuangShiItem>(*vein);
        item->Init(kMap, Battle());
        player = &Player(kAway);
        Frames(1);
    }
    void TearDown() override {
        NetManager::Instance().Shutdown();
        MapBench::TearDown();
    }

    /// Drop requests the stand-in has received.
    int Asked() {
        return peer.With([&] { return peer.Count(NetWork::ProtocolEnum::MsgKuangShiDrop); });
    }
    /// Waits (real time) for the `n`th drop request.
    bool AskedFor(int n) {
        return peer.WaitFor([&] { return peer.Count(NetWork::ProtocolEnum::MsgKuangShiDrop) >= n; }, 5);
    }
    NetWork::MsgKuangShiDrop LastAsk() {
        // The value is copied inside the call, so the result does not depend on the server's
        // message list. At least one request must have arrived, because `last` is dereferenced
        // without a check; wait with AskedFor first.
        return peer.With([&] {
            const NetWork::MsgBase* last = nullptr;
            for (const auto& got : peer.Messages())
                if (got.msg->ProtoType == NetWork::ProtocolEnum::MsgKuangShiDrop) last = got.msg.get();
            return static_cast<const NetWork::MsgKuangShiDrop&>(*last);
        });
    }
    void Answer(const std::map<int, int>& items) {
        // An empty map is the reply that means nothing was found.
        NetWork::MsgKuangShiDrop reply;
        reply.DropItemDic = items;
        peer.SendMessage(reply);
    }
    bool Until(const std::function<bool()>& done) { return bot.Until(done, 100, 5); }
    engine::Slider& Bar() { return Of<engine::Slider>(*vein->Find("Canvas/HpSlider")); }
    void Mine(double seconds) {
        // Puts the centre of the player's body on the vein. Called again while the player is
        // there, it simply goes on mining.
        Walk(*player, {0, -0.45f});
        Seconds(seconds);
    }

    net_test::TestPeer peer;
    // The scene and the battle own these three objects. After a drop the vein is destroyed and
    // `vein` and `item` dangle, so a test that gets that far must not use them any more.
    Node* vein = nullptr;
    KuangShiItem* item = nullptr;
    EntityPlayer* player = nullptr;
};

TEST_F(OreVeinTest, GivenAVein_WhenThePlayerStandsInItThreeSeconds_ThenItAsksForItsRowsDrop) {
    EXPECT_FALSE(vein->Find("Canvas/HpSlider")->ActiveSelf()) << "the bar waits for the miner";
    EXPECT_EQ(Of<engine::SpriteRenderer>(*vein).SpritePath, "UI/Battle/10050001") << "the product's icon";
    Mine(2.9);
    EXPECT_TRUE(vein->Find("Canvas/HpSlider")->ActiveSelf());
    EXPECT_NEAR(Bar().NormalizedValue(), 2.9f / 3, 0.02f);
    EXPECT_EQ(Asked(), 0);
    Seconds(0.2);
    ASSERT_TRUE(AskedFor(1));
    // The request carries the map's resource id, which has the same value as kMap in these rows,
    // and the vein's position in that group.
    EXPECT_EQ(LastAsk().ResourceID, kMap);
    EXPECT_EQ(LastAsk().PositionID, 1);
    Seconds(1);
    EXPECT_EQ(Asked(), 1) << "mining stopped with the request";
}

TEST_F(OreVeinTest, GivenAVeinHalfMined_WhenThePlayerLeavesAndComesBack_ThenTheTimeMinedIsKept) {
    Mine(2);
    Walk(*player, kAway);
    // Longer than a whole mining, to show that time spent away is neither added nor taken off.
    Seconds(5);
    EXPECT_EQ(Asked(), 0);
    EXPECT_FALSE(item->m_IsCaiJi);
    // 2 and 0.9 seconds stay just below the three needed; the 0.2 that follows makes 3.1.
    Mine(0.9);
    EXPECT_EQ(Asked(), 0);
    Seconds(0.2);
    EXPECT_TRUE(AskedFor(1)) << "two seconds before and one now make the three";
}

TEST_F(OreVeinTest, GivenANoDropReply_ThenTheVeinStaysFullSaysSoAndAsksAgainOnTheNextVisit) {
    Mine(3.1);
    ASSERT_TRUE(AskedFor(1));
    Answer({});
    // The reply comes over a real connection, so its arrival is awaited in the log and not assumed
    // after a number of frames.
    ASSERT_TRUE(Until([&] { return log.Contains(KuangShiItem::kNoDropLog); }));
    Frames(2);
    EXPECT_EQ(TextAt("GameRoot/Canvas/System/DynamicWnd/Band/txtTips"), KuangShiItem::kNoDropTip);
    EXPECT_FALSE(vein->DestroyPending());
    EXPECT_FLOAT_EQ(Bar().NormalizedValue(), 1);

    Walk(*player, kAway);
    Frames(2);
    Walk(*player, {0, -0.45f});
    // Three frames are 0.06 s, far too short for mining anew, so a second request can come only
    // from the time already complete.
    Frames(3);
    EXPECT_TRUE(AskedFor(2)) << "entering again asks again at once";
}

TEST_F(OreVeinTest, GivenADropReply_ThenItsPickUpsLandAroundTheVeinAndTheVeinGoes) {
    // Taken while the vein is alive, because the raw pointer cannot tell that its node is gone,
    // whereas the reference then gives null.
    const engine::NodeRef ref = vein->Ref();
    Mine(3.1);
    ASSERT_TRUE(AskedFor(1));
    // The number is how many pick-ups to lay down: 2 makes two separate ones, and 0 must make none
    // rather than an empty one.
    Answer({{10050001, 2}, {10010001, 0}});
    ASSERT_TRUE(Until([&] { return ref.Get() == nullptr; })) << "the mined vein goes";
    Node* group = Battle().AwardItemGroup.Get();
    ASSERT_EQ(group->ChildCount(), 2u) << "two of the first item, none of the second";
    for (size_t i = 0; i < group->ChildCount(); ++i) {
        const Vec2 at = At(*group->Child(i));
        EXPECT_LE(std::abs(at.x), KuangShiItem::kScatter + 0.05f) << "(pick-ups may have started to fly)";
        EXPECT_LE(std::abs(at.y), KuangShiItem::kScatter + 0.05f);
    }
}

}  // namespace
}  // namespace battletest
