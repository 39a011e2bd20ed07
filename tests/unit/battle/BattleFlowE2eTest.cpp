// Battles played through against a real lumt-server, as a player: from the
// estate into the Black Wind Cave dungeon, fought by the automatic casting,
// out through the exit door, the server's verdict and rewards in the result
// window, and back to the estate where the battle started; then a defeat
// the same way (leaving before the goal). A fresh login reads back the
// items the client shows.
#include "battle/entity/EntityPlayer.h"
#include "battle/flow/BattleSys.h"
#include "battle/hud/GameOverWnd.h"
#include "battle/map/DoorItems.h"
#include "engine/render/Camera2D.h"
#include "engine/scene/World.h"
#include "estate/scene/BuildingSys.h"
#include "shell/core/GameRoot.h"
#include "tests/unit/server/e2e/GameClientBench.h"

namespace e2e {
namespace {

using engine::Key;
using engine::Vec2;

constexpr const char* kDungeon = "30101";
constexpr const char* kResult = "GameRoot/Canvas/Function/GameOverWnd";
constexpr const char* kHud = "GameRoot/Canvas/Base/PlayerCtrlWnd";
// Game seconds the automatic fight may take to reach the goal, and real seconds it may run.
constexpr double kFightSec = 240;
constexpr double kFightRealSec = 60;
// How close the player walks to a monster before the casting takes over.
constexpr float kCloseEnough = 2.5f;

class BattleFlowE2eTest : public GameClientBench {
protected:
    // A small screen: the fight runs a few thousand rendered frames.
    BattleFlowE2eTest() : GameClientBench({270, 480}) {}

    void TearDown() override {
        for (Key key : {Key::Left, Key::Right, Key::Up, Key::Down}) bot.SetKey(key, false);
        E2eBench::TearDown();
    }

    BattlerMgr& Battle() { return *BattleSys::Instance->battlerMgr; }
    bool InEstate() {
        return Play([&] {
            return app->GetWorld().SceneName() == "DongFu_ZaYi" && bot.IsActive("GameRoot/Canvas/Base/MainWnd");
        });
    }
    /// Into the dungeon through the server, until its fighters act.
    bool EnterDungeon() {
        Call("battle", {kDungeon});
        return Play([&] {
            return BattleSys::Instance->battlerMgr && Battle().m_BattleState == BattleState::UnderWay &&
                   app->GetWorld().SceneName().rfind("Battle_", 0) == 0;
        });
    }
    Vec2 PlayerAt() { return Battle().entitySelfPlayer->Position(); }
    Vec2 DoorAt() {
        engine::Node* door = nullptr;
        app->GetWorld().SceneRoot().ForEach([&](engine::Node& n) {
            if (n.Get<BattleDoorItem>()) door = &n;
        });
        return door ? door->WorldPosition().xy() : Vec2{};
    }
    /// Holds the arrow keys toward `to` until within `near` of it.
    void SteerTo(Vec2 to, float near) {
        const Vec2 d = to - PlayerAt();
        const bool far = d.Length() > near;
        bot.SetKey(Key::Right, far && d.x > 0.25f);
        bot.SetKey(Key::Left, far && d.x < -0.25f);
        bot.SetKey(Key::Up, far && d.y > 0.25f);
        bot.SetKey(Key::Down, far && d.y < -0.25f);
    }
    void LetGo() {
        for (Key key : {Key::Left, Key::Right, Key::Up, Key::Down}) bot.SetKey(key, false);
    }
    /// Walks up to the nearest monster and lets the automatic casting fight, until the goal is reached.
    bool FightToTheGoal() {
        const bool won = bot.Until(
            [&] {
                if (DataSvc::Instance->IsWin() || !Battle().entitySelfPlayer->Alive()) return true;
                const auto& enemies = Battle().EntityList(EntityType::Enemy);
                const EntityBase* nearest = nullptr;
                for (const EntityBase* e : enemies)
                    if (!nearest || (e->Position() - PlayerAt()).Length() < (nearest->Position() - PlayerAt()).Length())
                        nearest = e;
                if (nearest)
                    SteerTo(nearest->Position(), kCloseEnough);
                else
                    LetGo();
                return false;
            },
            kFightSec, kFightRealSec);
        LetGo();
        return won && DataSvc::Instance->IsWin();
    }
    /// Steers with the arrow keys to the exit door and stands in it until the result window opens.
    bool LeaveByTheDoor() {
        const Vec2 door = DoorAt();
        const bool left = Play([&] {
            if (bot.IsActive(kResult)) return true;
            SteerTo(door, 0.3f);
            return false;
        });
        LetGo();
        return left;
    }
    /// How many of the result window's item cells show.
    size_t ShownCells() {
        size_t shown = 0;
        engine::Node* content = BattleSys::Instance->gameOverWnd->GetItemGroupContent;
        for (size_t i = 0; content && i < content->ChildCount(); ++i) shown += content->Child(i)->ActiveSelf();
        return shown;
    }
    std::map<int, int> ReadBack(ServerProcess& server) {
        NetManager fresh;
        if (!Connect(fresh, server)) return {};
        NetWork::MsgLogin login;
        login.LoginType = NetWork::LoginType::Account;
        login.Account = account;
        login.Password = kPassword;
        if (!Ask(fresh, login)) return {};
        std::map<int, int> items = ItemsOn(fresh);
        fresh.Shutdown();
        return items;
    }

    std::string account = "fighter01";
};

TEST_F(BattleFlowE2eTest, ADungeonWonAutomaticallyShowsTheServersRewardsAndALossOnlyWhatItKept) {
    // A character with a sword, an armour and a treasure to fight with.
    ServerProcess server(
        Options({{"battle", {{"min_seconds", 0}}},
                 {"character", {{"starter_items", {{"40111003", 1}, {"40211003", 1}, {"50100055", 1}}}}}}));
    ASSERT_TRUE(Connect(server));
    Call("login", {account, kPassword, "青云子"});
    ASSERT_TRUE(InEstate());
    const Vec2 stood = BuildingSys::Instance->GetPlayerPos();
    const std::map<int, int> before = HeldItems();

    ASSERT_TRUE(EnterDungeon()) << server.Log();
    app.Frames(2);
    EXPECT_GT(engine::Camera2D::Main()->node().WorldPosition().y, PlayerAt().y + 1)
        << "the battle's own camera keeps its view on the map, not the estate's going away";
    EXPECT_EQ(Battle().entitySelfPlayer->skillDataList.size(), 2u) << "the sword's skill and the treasure's";
    EXPECT_TRUE(bot.IsActive(kHud));
    EXPECT_FALSE(bot.IsActive("GameRoot/Canvas/Base/MainWnd"));
    EXPECT_EQ(bot.TextOf("PlayerCtrlWnd.TaskTipText").value_or(""), "任务目标：击杀 黑风山魈");
    // The player walks; the automatic casting fights.
    ASSERT_TRUE(FightToTheGoal()) << "the goal was never reached; kills " << Battle().m_KillMonsterCount
                                  << ", player alive " << Battle().entitySelfPlayer->Alive();
    ASSERT_TRUE(LeaveByTheDoor());
    ASSERT_TRUE(Play([&] { return bot.IsActive("GameOverWnd.SuccessImage"); }));
    EXPECT_FALSE(bot.IsActive("GameOverWnd.FailImage"));
    EXPECT_FALSE(bot.IsActive(kHud));
    const std::map<int, int> won = DataSvc::Instance->BattleGetDataList();
    EXPECT_FALSE(won.empty()) << "the map's award at least";
    EXPECT_EQ(ShownCells(), won.size());
    for (const auto& [item, count] : won)
        EXPECT_LE(count, Battle().GetItemDataDic[item]) << "never more than the client claimed, item " << item;
    for (const auto& [item, count] : won)
        EXPECT_EQ(HeldItems()[item] - (before.count(item) ? before.at(item) : 0), count) << "item " << item;

    ASSERT_TRUE(bot.Click("GameOverWnd.CloseButton"));
    ASSERT_TRUE(InEstate());
    EXPECT_LT((BuildingSys::Instance->GetPlayerPos() - stood).Length(), 0.5f) << "back where the battle started";

    // A defeat: every skill to manual, straight out through the door before the goal.
    ASSERT_TRUE(EnterDungeon()) << server.Log();
    ASSERT_TRUE(bot.Click("PlayerCtrlWnd.YiJianToggle"));
    EXPECT_EQ(bot.TextOf("PlayerCtrlWnd.YiJianTipText").value_or(""), "恢复");
    ASSERT_TRUE(LeaveByTheDoor());
    ASSERT_TRUE(Play([&] { return bot.IsActive("GameOverWnd.FailImage"); }));
    EXPECT_FALSE(bot.IsActive("GameOverWnd.SuccessImage"));
    EXPECT_FALSE(DataSvc::Instance->IsWin());
    EXPECT_EQ(ShownCells(), DataSvc::Instance->BattleGetDataList().size());
    ASSERT_TRUE(bot.Click("GameOverWnd.CloseButton"));
    ASSERT_TRUE(InEstate());
    // A fresh login (which takes the account over) finds the bag the client shows.
    EXPECT_EQ(HeldItems(), ReadBack(server));
}

}  // namespace
}  // namespace e2e
