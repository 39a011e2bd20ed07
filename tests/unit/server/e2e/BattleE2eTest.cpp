// Battles through the client's own requests against lumt-server: a report
// for no battle, and a dungeon battle whose drops survive a server restart
// and whose crafted report is clipped to them, while the win unlocks the
// next difficulty in the server and in the client's store alike. The
// restarted server runs two minutes ahead, so the battle is long enough.
#include <algorithm>

#include "tables/ResSvc.h"
#include "tests/unit/server/e2e/E2eBench.h"
#include "tests/unit/server/support/ServiceHarness.h"

using namespace NetWork;
using namespace e2e;

namespace {

const std::string kAccount = "Swordsman";
constexpr int kStones = 10010001;
constexpr int kOre = 10050001;
using ItemMap = ProtocolMgr::ItemMap;

class BattleE2eTest : public E2eBench {
protected:
    // The client reads the shipped tables too: a won report looks its map up to advance the right progress.
    void SetUp() override {
        E2eBench::SetUp();
        ASSERT_TRUE(app->GetWorld().CreateNode("Tables").Add<ResSvc>().InitSvc());
    }
    void TearDown() override {
        E2eBench::TearDown();
        ResSvc::Instance = nullptr;
    }

    /// A new character on server, with its items and the dungeon FB01 loaded into the store.
    void NewFighter(ServerProcess& server) {
        ASSERT_TRUE(Connect(server)) << server.Log();
        ASSERT_EQ(Register(kAccount, registrationCode), RegisterResult::Success) << server.Log();
        ASSERT_EQ(CreateCharacter("剑客"), true) << server.Log();
        ASSERT_EQ(First(Await<Result>([](auto cb) { ProtocolMgr::GetItemData(cb); })), Result::Success);
        ASSERT_EQ(First(Await<Result>([](auto cb) { ProtocolMgr::GetMapData(cb); })), Result::Success);
        ASSERT_EQ(First(Await<Result>([](auto cb) { ProtocolMgr::GetFuBenData("FB01", cb); })), Result::Success);
    }
    std::optional<Result> ReportBattle(bool won, int mapId, const ItemMap& items) {
        return First(Await<Result>([&](auto cb) { ProtocolMgr::BattleGameOver(won, mapId, items, cb); }));
    }
};

TEST_F(BattleE2eTest, GivenNoBattle_WhenTheClientReportsAWin_ThenItIsALossWithNothingCredited) {
    ServerProcess server(Options());
    NewFighter(server);
    MsgBattleGameOver report;
    report.MapID = 10101;
    report.GameResult = true;
    report.ItemDic = {{kStones, 500}};
    const auto raw = Ask(net, report);
    ASSERT_TRUE(raw) << server.Log();
    EXPECT_EQ(raw->Result, Result::Success);
    EXPECT_FALSE(raw->GameResult);
    EXPECT_EQ(raw->ItemList, ItemList{});

    EXPECT_EQ(ReportBattle(true, 10101, {{kStones, 500}}), Result::Success);
    EXPECT_EQ(store->GetItemNum(kStones), 0);
    EXPECT_EQ(store->GetMapData()->ShenYuanMapDic.at(ShenYuanType::NanJiang), 1) << "no floor was won";
}

TEST_F(BattleE2eTest, GivenADungeonBattleAcrossARestart_WhenTheClientReportsACraftedWin_ThenBothSidesAgree) {
    ServerProcess server(Options());
    NewFighter(server);
    ASSERT_EQ(First(Await<Result>([](auto cb) { ProtocolMgr::ChallengeFuBen("FB01", 1, cb); })), Result::Success);
    const auto ore = First(Await<ItemMap>([](auto cb) { ProtocolMgr::KuangShiDrop(5003, 1, cb); }));
    ASSERT_TRUE(ore && ore->count(kOre)) << server.Log();
    const int mined = ore->at(kOre);
    ASSERT_TRUE(First(Await<ItemMap>([](auto cb) { ProtocolMgr::MonsterDrop("DROP_FBB", cb); })));  // the boss

    ASSERT_EQ(server.Stop(), 0) << server.Log();
    ServerOptions ahead = Options();
    ahead.Args.insert(ahead.Args.end(), {"--clock-offset", "120"});
    ahead.DataDir = server.DataDir();
    ServerProcess later(ahead);
    net.Shutdown();
    ASSERT_TRUE(Connect(later)) << later.Log();
    ASSERT_EQ(Login(LoginType::Phone, kAccount, kPassword), LoginResult::Success) << later.Log();

    // The client adds the map's award (300 stones, a pill) to what it picked up; this one claims far more.
    EXPECT_EQ(ReportBattle(true, 30101, {{kOre, 999}, {kStones, 99'999}}), Result::Success) << later.Log();
    EXPECT_EQ(store->GetItemNum(kOre), mined);
    EXPECT_EQ(store->GetItemNum(kStones), 300);
    const FuBenData* dungeon = store->GetFuBenData("FB01");
    ASSERT_NE(dungeon, nullptr);
    EXPECT_EQ(dungeon->UnLockHardLevel, 2);
    EXPECT_EQ(dungeon->ChallengeCount, 1);

    NetManager other;
    ASSERT_TRUE(Connect(other, later)) << later.Log();
    const auto login = Ask(other, server_test::ServiceHarness::PasswordLogin(kAccount, kPassword));
    ASSERT_TRUE(login && login->Result == LoginResult::Success) << later.Log();
    MsgGetFuBenData fetch;
    fetch.FuBenID = "FB01";
    const auto stored = Ask(other, fetch);
    ASSERT_TRUE(stored && stored->FuBenData) << later.Log();
    EXPECT_EQ(stored->FuBenData->UnLockHardLevel, dungeon->UnLockHardLevel);
    EXPECT_EQ(stored->FuBenData->ChallengeCount, dungeon->ChallengeCount);
    const auto items = Ask(other, MsgGetItemData{});
    ASSERT_TRUE(items) << later.Log();
    std::map<int, int> held;
    for (const ItemData& item : items->ItemData) held[item.ItemID] = item.Num;
    std::map<int, int> mirrored;
    for (const auto& [id, item] : *store->GetItemDataList())
        if (item.Num > 0) mirrored[id] = item.Num;
    EXPECT_EQ(held, mirrored);
    other.Shutdown();
}

}  // namespace
