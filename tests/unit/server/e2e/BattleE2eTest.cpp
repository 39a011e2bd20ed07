// Battles through the client's own requests against lumt-server: a report
// for no battle; a dungeon battle whose drops survive a server restart and
// whose crafted report is clipped to them, while the win unlocks the next
// difficulty in the server and in the client's store alike (the restarted
// server runs two minutes ahead, so the battle is long enough); and the
// abyss cave, whose floors open only as they are won, on both sides.
#include <algorithm>
#include <map>

#include "tests/unit/server/e2e/E2eBench.h"
#include "tests/unit/server/support/ServiceHarness.h"

using namespace NetWork;
using namespace e2e;

namespace {

const std::string kAccount = "Swordsman";
constexpr int kStones = 10010001;
constexpr int kOre = 10050001;
// The first two floors of the southern cave (NanJiang): floor 1 asks for five kills.
constexpr int kNanJiang1 = 10101;
constexpr int kNanJiang2 = 10102;
using ItemMap = ProtocolMgr::ItemMap;

// The client reads the shipped tables too: a won report looks its map up to advance the right progress.
class BattleE2eTest : public TablesE2eBench {
protected:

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
        return First(Await<Result, bool, ItemMap>([&](auto cb) { ProtocolMgr::BattleGameOver(won, mapId, items, cb); }));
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
    auto boss = First(Await<ItemMap>([](auto cb) { ProtocolMgr::MonsterDrop("DROP_FBB", cb); }));
    ASSERT_TRUE(boss) << server.Log();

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
    EXPECT_EQ(store->GetItemNum(kOre), mined + (*boss)[kOre]);
    EXPECT_EQ(store->GetItemNum(kStones), 300 + (*boss)[kStones]);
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
    EXPECT_EQ(ItemsOn(other), StoreItems());
    other.Shutdown();
}

TEST_F(BattleE2eTest, GivenTheFirstCaveFloor_WhenChallengedAndWon_ThenTheFloorAdvancesInTheStoreAndOnTheServer) {
    ServerProcess server(Options({{"battle", {{"min_seconds", 0}}}}));
    NewFighter(server);
    const auto challenge = [](int mapId) {
        return [mapId](auto cb) { ProtocolMgr::ChallengeShenYuan(mapId, cb); };
    };
    const auto floor = [&] { return store->GetMapData()->ShenYuanMapDic.at(ShenYuanType::NanJiang); };
    ASSERT_EQ(floor(), 1);
    EXPECT_EQ(First(Await<Result>(challenge(kNanJiang2))), Result::Failed) << "floor 2 is not reached yet";
    EXPECT_EQ(First(Await<Result>(challenge(30101))), Result::Failed) << "a dungeon map is no cave floor";

    // Floor 1 asks for five kills; a win reported after four is not accepted, by the server nor by the client.
    ItemMap picked;
    const auto kill = [&] {
        const auto drop = First(Await<ItemMap>([](auto cb) { ProtocolMgr::MonsterDrop("DROP_SY", cb); }));
        ASSERT_TRUE(drop) << server.Log();
        for (const auto& [item, count] : *drop) picked[item] += count;
    };
    ASSERT_EQ(First(Await<Result>(challenge(kNanJiang1))), Result::Success) << server.Log();
    for (int i = 0; i < 4; ++i) kill();
    EXPECT_EQ(ReportBattle(true, kNanJiang1, picked), Result::Success);
    EXPECT_EQ(floor(), 1);
    EXPECT_EQ(First(Await<Result>(challenge(kNanJiang2))), Result::Failed) << "the refused win reached nothing";
    std::map<int, int> earned(picked.begin(), picked.end());  // the pick-ups are credited all the same

    picked.clear();
    ASSERT_EQ(First(Await<Result>(challenge(kNanJiang1))), Result::Success) << server.Log();
    for (int i = 0; i < 5; ++i) kill();
    ItemMap claimed = picked;  // what was picked up and the map's award, as the client reports it
    claimed[kStones] += 100;
    claimed[kOre] += 2;
    EXPECT_EQ(ReportBattle(true, kNanJiang1, claimed), Result::Success) << server.Log();
    EXPECT_EQ(floor(), 2);
    for (const auto& [item, count] : claimed) earned[item] += count;
    EXPECT_EQ(StoreItems(), earned);
    EXPECT_EQ(First(Await<Result>(challenge(kNanJiang2))), Result::Success) << "the server reached floor 2 too";

    NetManager other;
    ASSERT_TRUE(Connect(other, server)) << server.Log();
    const auto login = Ask(other, server_test::ServiceHarness::PasswordLogin(kAccount, kPassword));
    ASSERT_TRUE(login && login->Result == LoginResult::Success) << server.Log();
    const auto stored = Ask(other, MsgGetMapData{});
    ASSERT_TRUE(stored && stored->MapData) << server.Log();
    EXPECT_EQ(stored->MapData->ShenYuanMapDic, store->GetMapData()->ShenYuanMapDic);
    EXPECT_EQ(ItemsOn(other), StoreItems());
    other.Shutdown();
}

}  // namespace
