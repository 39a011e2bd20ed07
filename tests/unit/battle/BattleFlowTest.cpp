// The battle from start to end on the shipped battle scenes, without a
// server: the three starts, the goal line of every goal kind, the survival
// countdown, victory and defeat, the story hooks and a second battle on the
// same manager. What the server answers to a report is in BattleFlowE2eTest.
#include <functional>
#include <string>
#include <vector>

#include "base/events/EventCenter.h"
#include "battle/entity/EntityPlayer.h"
#include "battle/entity/EntitySoloPlayer.h"
#include "battle/flow/BattleSys.h"
#include "battle/map/BattleMapMgr.h"
#include "battle/map/JiGuanItems.h"
#include "engine/render/Camera2D.h"
#include "engine/scene/World.h"
#include "res/ResSvc.h"
#include "state/DataSvc.h"
#include "tests/unit/battle/BattleBench.h"

namespace battletest {
namespace {

using NetWork::FangAnItem;

constexpr int kWolf = 20001;  // the story map's monster
constexpr int kSpider = 20002;
// The skill expected in the first slot when the plan names no weapon.
constexpr int kBareHands = 40100011;
// The award string in MapRow spells this same ID, "10010001_100", so the two have to change
// together.
constexpr int kStones = 10010001;
constexpr const char* kGoalLine = "PlayerCtrlWnd.TaskTipText";

/// A test map on `scene` with the story map's one-wolf cages, goal `goal` and an award of 100 stones.
std::string MapRow(int id, const std::string& goal, const std::string& scene = "Battle_Plot", int type = 1) {
    // The row is joined from raw string pieces and the arguments go in unescaped, so a quote or
    // backslash in `goal` or `scene` would break the JSON.
    return R"({"ID": )" + std::to_string(id) + R"(, "Name": "试炼", "MapType": )" + std::to_string(type) +
           R"(, "Area": 0, "Floor": 0, "SceneName": ")" + scene +
           R"(", "MapLevel": 1, "MapMonster": 40001, "MonsterLevel": 1, "MapResource": 5003, "Beizhu": "",
              "EnterCondition": "", "SuccessCondition": ")" +
           goal + R"(", "Introduce": "", "Award": "10010001_100", "FirstAward": "", "PlayPlot": ""})";
}

class BattleFlowTest : public BattleBench {
protected:
    // The character's level of 30 is checked again later, on the fighter that the abyss map
    // spawns.
    void SetUp() override {
        BattleBench::SetUp();
        NetWork::CharacterData character;
        character.Name = "青云子";
        character.Level = 30;
        Data().SetCharacterData(character);
        // The goal string starts with its kind: "3_2" is two kills of anything, "4_20001_2" two
        // kills of monster 20001, "1" the convoy, "2_60" sixty seconds of survival and "5" every
        // switch. Only the last one needs another scene, because its test looks for switches in
        // the map.
        AddRows({{"MapCfg",
                  {MapRow(90000003, "3_2"), MapRow(90000004, "4_20001_1"), MapRow(90000005, "4_20001_2"),
                   MapRow(90000001, "1"), MapRow(90000002, "2_60"), MapRow(90000006, "5", "Battle_FuBen01"),
                   MapRow(90000007, "3_1")}}});
    }

    BattleSys& Sys() { return *BattleSys::Instance; }
    // The state is Start while an opening story plays, UnderWay while the fighters act and
    // GameOver once the battle has ended.
    bool UnderWay() { return Battle().m_BattleState == BattleState::UnderWay; }
    /// Starts an exploration battle and runs frames until its fighters act.
    void Explore(int mapID, const FangAnItem& plan = {}) {
        // The fighters do not act as soon as StartBattle returns, so frames are run until they do;
        // the limit turns a battle that never begins into a failure instead of an endless wait.
        Sys().StartBattle(mapID, plan);
        ASSERT_TRUE(bot.Until([&] { return UnderWay(); }, 10)) << "map " << mapID << " never began";
    }
    std::string GoalLine() { return TextAt(kGoalLine); }
    const MonsterCfg& MonsterRow(int id) { return ResSvc::Instance->GetMonsterCfg(id); }
    std::string Name(int id) { return MonsterRow(id).Name; }
};

// ----- the goal line -----

struct GoalCase {
    const char* name;
    int map;
    std::string first;
    std::vector<int> kills;  // monster ids killed, in order
    std::string after;       // the line after them
    // Whether the win flag is set after the last kill; the battle itself goes on either way.
    bool won;
};

// The cases share one world, and each Explore starts over a battle that is still under way. A
// count or win flag left from the case before would therefore show up in the next one: the spider
// case expects no win straight after a case that was won.
TEST_F(BattleFlowTest, TheGoalLineStartsAndCountsByTheMapsGoal) {
    // Read from the table, so the expected lines follow a renamed monster.
    const std::string wolf = Name(kWolf);
    const std::vector<GoalCase> cases = {
        {"kill count", 90000003, "任务目标：击杀 0 / 2个敌人", {kWolf}, "任务目标：击杀 1 / 2个敌人", false},
        {"kill count reached",
         90000003,
         "任务目标：击杀 0 / 2个敌人",
         {kWolf, kSpider},
         "任务目标：击杀 2 / 2个敌人",
         true},
        {"one named monster: short line, counting after the kill",
         90000004,
         "任务目标：击杀 " + wolf,
         {kWolf},
         "任务目标：击杀 1/1个" + wolf,
         true},
        {"other monsters leave the named goal's line",
         90000004,
         "任务目标：击杀 " + wolf,
         {kSpider},
         "任务目标：击杀 " + wolf,
         false},
        {"several of a named monster",
         90000005,
         "任务目标：击杀 0/2个" + wolf,
         {kWolf},
         "任务目标：击杀 1/2个" + wolf,
         false},
        {"the convoy", 90000001, "任务目标：运送车队到指定位置", {kWolf}, "任务目标：运送车队到指定位置", false},
        {"the mechanisms", 90000006, "任务目标：激活所有机关", {kWolf}, "任务目标：激活所有机关", false},
    };
    for (const GoalCase& c : cases) {
        SCOPED_TRACE(c.name);
        Explore(c.map);
        EXPECT_TRUE(Shown(kGoalLine));
        EXPECT_EQ(GoalLine(), c.first);
        // A kill is reported with the monster's table row, so nobody has to be fought. No frame
        // runs between the kills and the checks, which means killMonster itself must update the
        // line, the count and the win flag, and no spawned monster can die meanwhile and disturb
        // the numbers.
        for (int id : c.kills) Battle().killMonster(MonsterRow(id));
        EXPECT_EQ(GoalLine(), c.after);
        EXPECT_EQ(Data().IsWin(), c.won);
        EXPECT_TRUE(UnderWay()) << "a reached goal waits for the exit door";
        // The total also counts kills the goal ignores: a spider on the wolf map makes it 1 while
        // the goal line stays as it was.
        EXPECT_EQ(Battle().m_KillMonsterCount, static_cast<int>(c.kills.size()));
    }
}

TEST_F(BattleFlowTest, TheSurvivalCountdownCountsDownInGameSecondsAndWinsWhenNothingRemains) {
    Explore(90000002);
    // Sixty seconds are written with minutes and seconds; below a minute the minutes part is
    // dropped, as the next check shows.
    EXPECT_EQ(GoalLine(), "任务目标：生存 1分 0秒");
    Seconds(1.0);
    EXPECT_EQ(GoalLine(), "任务目标：生存 59秒");
    // The last seconds, without playing the minute between.
    Battle().m_SurvivalTime = 57;
    // m_SurvivalTime is the time already survived, not the time left. From 57 one second leads to
    // 58, and 60 - 58 leaves the 2 shown; at 59 one second is left, and at 60 the goal is reached.
    Seconds(1.0);
    EXPECT_EQ(GoalLine(), "任务目标：生存 2秒");
    Seconds(1.0);
    EXPECT_EQ(GoalLine(), "任务目标：生存 1秒");
    EXPECT_FALSE(Data().IsWin());
    Seconds(1.0);
    EXPECT_TRUE(Data().IsWin());
    EXPECT_FALSE(Battle().SurvivalRunning());
    EXPECT_TRUE(UnderWay()) << "the battle goes on until the player leaves";
}

// ----- victory and defeat -----

TEST_F(BattleFlowTest, DyingAfterTheGoalIsADefeatWithoutTheMapsAward) {
    // This map's goal is "3_1", so a single kill of any monster reaches it.
    Explore(90000007);
    Battle().killMonster(MonsterRow(kWolf));
    ASSERT_TRUE(Data().IsWin());
    EntityPlayer& player = *Battle().entitySelfPlayer;
    // The death is staged by hand, so no enemy has to land a blow. It comes after the win flag was
    // set and must take it back.
    player.damageUnit.CurrentHp = 0;
    player.SetDie();
    EXPECT_FALSE(Data().IsWin());
    EXPECT_EQ(Battle().m_BattleState, BattleState::GameOver);
    // The item must be missing from the collected ones altogether, since nothing was picked up in
    // this battle either.
    EXPECT_EQ(Battle().GetItemDataDic.count(kStones), 0u) << "no award for a defeat";
}

TEST_F(BattleFlowTest, LeavingByTheDoorAfterTheGoalClaimsTheAwardAndBeforeItIsADefeat) {
    Explore(90000007);
    Battle().GetItem(kStones, 3);
    Battle().killMonster(MonsterRow(kWolf));
    // GameOver stands for walking through the exit door, so no path to the door has to be played.
    Sys().GameOver();
    EXPECT_TRUE(Data().IsWin());
    EXPECT_EQ(Battle().GetItemDataDic.at(kStones), 103) << "the picked-up stones and the map's award";
    EXPECT_EQ(Battle().m_BattleState, BattleState::GameOver);

    // The second battle must begin with nothing collected: had the 103 stones of the first been
    // kept, the three picked up here would make 106.
    Explore(90000007);
    Battle().GetItem(kStones, 3);
    Sys().GameOver();
    EXPECT_FALSE(Data().IsWin());
    EXPECT_EQ(Battle().GetItemDataDic.at(kStones), 3) << "a defeat still reports what was collected";
}

TEST_F(BattleFlowTest, ThrowingEverySwitchOfAMechanismMapReachesItsGoal) {
    Explore(90000006);
    ASSERT_NE(Battle().battleMapMgr, nullptr);
    engine::Node* root = app->GetWorld().FindWithTag(BattleMapMgr::kTag);
    // The switches are gathered before the first one is thrown, so the loop below walks a fixed
    // list whatever a throw changes in the scene.
    std::vector<engine::Node*> switches;
    root->ForEach([&](engine::Node& n) {
        if (n.Get<ActivateJiGuanItem>()) switches.push_back(&n);
    });
    ASSERT_FALSE(switches.empty()) << "the dungeon map carries a switch";
    for (engine::Node* s : switches) {
        // Checked before each throw, so the goal may be reached by the last switch only and not by
        // an earlier one.
        EXPECT_FALSE(Data().IsWin());
        // Standing on a switch throws it; the 0.3 seconds that follow give the game frames in
        // which to notice the player there.
        Battle().entitySelfPlayer->Object()->SetWorldPosition(s->WorldPosition());
        Seconds(0.3);
    }
    EXPECT_TRUE(Battle().battleMapMgr->AllSwitchesActivated());
    EXPECT_TRUE(Data().IsWin());
    EXPECT_TRUE(UnderWay()) << "the exit door ends it, as on other maps";
}

// ----- the view -----

TEST_F(BattleFlowTest, TheCameraFollowsThePlayerButNeverShowsBeyondTheMap) {
    Explore(90000003);
    Frames(1);
    const BattleMapMgr& map = *Battle().battleMapMgr;
    ASSERT_LT(map.ViewMin.y, map.ViewMax.y) << "the scene sets its view area";
    engine::Camera2D& camera = *engine::Camera2D::Main();
    const engine::Vec2i screen = app->ScreenSize();
    // Half of what the camera sees, in world units. The width follows from the screen's shape: at
    // 540 × 960 it is 0.5625 of the height.
    const engine::Vec2 half{camera.OrthoHalfHeight * static_cast<float>(screen.x) / static_cast<float>(screen.y),
                            camera.OrthoHalfHeight};
    // The whole visible rectangle has to lie in the view area, not just its centre. The small
    // tolerance absorbs float rounding when the view rests exactly against an edge.
    const auto inside = [&] {
        const engine::Vec2 at = camera.node().WorldPosition().xy();
        return at.x - half.x >= map.ViewMin.x - 1e-3f && at.x + half.x <= map.ViewMax.x + 1e-3f &&
               at.y - half.y >= map.ViewMin.y - 1e-3f && at.y + half.y <= map.ViewMax.y + 1e-3f;
    };
    EXPECT_TRUE(inside()) << "at the spawn by the bottom wall";
    // A view centred on the spawn would reach below the map, so it is held higher than the player.
    EXPECT_GT(camera.node().WorldPosition().y, BattlerMgr::kPlayerSpawn.y) << "the view starts above the player";

    EntityPlayer& player = *Battle().entitySelfPlayer;
    const float before = camera.node().WorldPosition().y;
    player.Object()->SetWorldPosition({0, 12, 0});
    // The direction stays set through the jump to the corner as well, so the fighter is still
    // pushing upwards while the view is held at the edge.
    Sys().SetMoveDir({0, 1});
    Seconds(0.5);
    EXPECT_GT(camera.node().WorldPosition().y, before + 5) << "it follows the player up the map";
    // With the player on the very corner of the view area, a centred camera would show half a
    // screen of nothing on both axes.
    player.Object()->SetWorldPosition({map.ViewMax.x, map.ViewMax.y, 0});
    Seconds(0.2);
    Sys().SetMoveDir({});
    EXPECT_TRUE(inside()) << "in the far corner";
}

// ----- the player's loadout -----

TEST_F(BattleFlowTest, APlanWithoutAWeaponFightsBareHandedWithItsTreasuresSkills) {
    NetWork::FaBaoData gourd;
    gourd.ItemID = 50100055;
    gourd.Index = 7;
    Data().SetFaBaoDataList({{7, gourd}});
    FangAnItem plan;
    // The plan maps a treasure's own Index to a slot: treasure 7 goes to slot 1, so its skill
    // comes second, behind the bare-handed one in slot 0.
    plan.FangAnByFaBaoDic = {{7, 1}};
    Explore(90000003, plan);
    const std::vector<SkillData>& skills = Battle().entitySelfPlayer->skillDataList;
    ASSERT_EQ(skills.size(), 2u);
    EXPECT_EQ(skills[0].SkillCfg->ID, kBareHands);
    EXPECT_EQ(skills[1].SkillCfg->ID, ResSvc::Instance->GetFaBaoCfg(50100055).Skill);
    EXPECT_EQ(skills[1].Index, 1);
    EXPECT_EQ(Battle().entitySelfPlayer->Level, 30) << "an abyss map fights at the character's level";
    // An exact comparison works because Explore returns as soon as the fighters may act, before
    // the player has walked anywhere.
    EXPECT_EQ(Battle().entitySelfPlayer->Position(), BattlerMgr::kPlayerSpawn);
}

TEST_F(BattleFlowTest, ASecondBattleReusesTheBattleRootAndStartsEmpty) {
    Explore(90000003);
    // The address is kept to show later that the same manager runs the second battle.
    BattlerMgr* first = &Battle();
    Battle().killMonster(MonsterRow(kWolf));
    Battle().GetItem(kStones, 2);
    Sys().GameOver();

    Explore(90000004);
    engine::Node* gameRoot = app->GetWorld().FindPath("GameRoot");
    int roots = 0;
    // The children are counted by name, each match adding 1, because a lookup by path would find
    // one root and not reveal a second.
    for (size_t i = 0; i < gameRoot->ChildCount(); ++i) roots += gameRoot->Child(i)->Name() == BattlerMgr::kRootName;
    EXPECT_EQ(roots, 1);
    EXPECT_EQ(Sys().battlerMgr, first);
    EXPECT_EQ(Battle().m_KillMonsterCount, 0);
    EXPECT_TRUE(Battle().m_KillMonsterIDDic.empty());
    EXPECT_TRUE(Battle().GetItemDataDic.empty());
    EXPECT_EQ(Battle().EntityList(EntityType::Teammate).size(), 1u) << "only the new player";
    EXPECT_FALSE(Data().IsWin());
}

// ----- the story battle and the shop battle -----

TEST_F(BattleFlowTest, AStoryBattleWaitsForItsOpeningStoryAndPlaysTheClosingOneWithoutAReport) {
    std::vector<int> played;
    std::function<void()> overAction;
    // The hook is static and its lambda refers to this test's local variables, so it has to be
    // cleared before they go out of scope; the last line does that.
    BattlerMgr::PlayPlot = [&](int plot, std::function<void()> action) {
        played.push_back(plot);
        // The closing story's action is kept instead of run, so that the state between the end of
        // the fight and the end of the story can be examined.
        if (plot == 102) overAction = std::move(action);
    };
    bool over = false;
    NetWork::CharacterBattleItem elder;
    elder.Level = 20;
    elder.Name = "白眉长老";
    Sys().StartPlotBattle(40001, elder, {}, [&] { over = true; });
    ASSERT_TRUE(bot.Until([&] { return !played.empty(); }, 10));
    EXPECT_EQ(played, std::vector<int>{101});
    // Two seconds of frames without the story's end show that the battle really waits and is not
    // just slow to begin.
    Seconds(2);
    EXPECT_EQ(Battle().m_BattleState, BattleState::Start) << "nobody acts during the opening story";
    EXPECT_FALSE(Shown(kGoalLine));
    // The broadcast alone starts the fight: the state is checked right after it, with no frame
    // between.
    EventCenter::Broadcast(EventSysType::ShowPlotOver);
    EXPECT_TRUE(UnderWay());
    EXPECT_EQ(Battle().entitySelfPlayer->Level, 20);

    // The story map's goal: three wolves.
    for (int i = 0; i < 2; ++i) Battle().killMonster(MonsterRow(kWolf));
    EXPECT_TRUE(UnderWay());
    // The third kill ends a story battle at once, whereas an exploration battle with a reached
    // goal waits for the door.
    Battle().killMonster(MonsterRow(kWolf));
    EXPECT_EQ(Battle().m_BattleState, BattleState::GameOver);
    EXPECT_TRUE(Data().IsWin());
    EXPECT_EQ(played, (std::vector<int>{101, 102}));
    ASSERT_TRUE(overAction);
    overAction();
    EXPECT_TRUE(over);
    EXPECT_FALSE(Shown("GameRoot/Canvas/Base/PlayerCtrlWnd"));
    EXPECT_FALSE(Shown("GameRoot/Canvas/Function/GameOverWnd")) << "a story battle has no result window";
    BattlerMgr::PlayPlot = nullptr;
}

TEST_F(BattleFlowTest, TheOpeningStoryBattleIsFoughtByTheElderUntilTheClosingStory) {
    std::vector<int> played;
    // Here the stories end the moment they begin: the action runs inside the hook, and for the
    // opening one the broadcast that starts the fight follows.
    BattlerMgr::PlayPlot = [&](int plot, std::function<void()> action) {
        played.push_back(plot);
        if (action) action();
        if (plot == 101) EventCenter::Broadcast(EventSysType::ShowPlotOver);
    };
    bool over = false;
    NetWork::CharacterBattleItem elder;
    elder.Level = 20;
    elder.Name = "白眉长老";
    Sys().StartPlotBattle(40001, elder, {}, [&] { over = true; });
    // No kill is reported by hand in this test; the elder has to win the fight alone, hence the
    // generous limit.
    ASSERT_TRUE(bot.Until([&] { return over; }, 90)) << "kills " << Battle().m_KillMonsterCount;
    EXPECT_EQ(played, (std::vector<int>{101, 102}));
    EXPECT_EQ(Battle().m_KillMonsterCount, 3) << "the map's three wolves";
    EXPECT_TRUE(Battle().entitySelfPlayer->Alive());
    BattlerMgr::PlayPlot = nullptr;
}

TEST_F(BattleFlowTest, TheShopBattlePutsBothFightersInTheArenaWithoutAGoalLine) {
    NetWork::CharacterBattleItem own, rival;
    own.Level = 10;
    own.Name = "青云子";
    rival.Level = 12;
    rival.Name = "赤霞";
    Sys().StartSolo(own, rival);
    ASSERT_TRUE(bot.Until([&] { return UnderWay(); }, 10));
    EXPECT_EQ(app->GetWorld().SceneName(), "Battle_Solo");
    // Each side must hold one fighter, so a leftover or a doubled spawn fails the size checks
    // before the first element is read.
    const auto& mates = Battle().EntityList(EntityType::Teammate);
    const auto& enemies = Battle().EntityList(EntityType::Enemy);
    ASSERT_EQ(mates.size(), 1u);
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(mates[0]->Object()->Name(), "Teammate");
    EXPECT_EQ(enemies[0]->Object()->Name(), "Enemy");
    EXPECT_EQ(enemies[0]->Level, 12);
    EXPECT_FALSE(Shown(kGoalLine));
    EXPECT_TRUE(Shown("GameRoot/Canvas/Base/PlayerCtrlWnd"));
}

}  // namespace
}  // namespace battletest
