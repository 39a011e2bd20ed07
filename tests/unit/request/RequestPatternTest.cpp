// What every operation shares: one listener per reply kind (the newest call takes over), no callback
// without a reply, MonsterDrop without a drop table, and the dice room's pushes.
#include "tests/unit/request/RequestBench.h"

using namespace NetWork;
using namespace request_test;
using nlohmann::json;

namespace {

using RequestPatternTest = RequestBench;

// The two replies in the first test differ in the floor alone, so they are of one kind yet land in
// the store under separate floors, 1 and 2.
json ShopFloorReply(int floor) {
    return {{"Result", 0}, {"ShopSellData", {{"ShopType", "Role_BS_DaoJu"}, {"ShopFloor", floor}}}};
}

TEST_F(RequestPatternTest, GivenTwoShopFloorRequests_WhenBothRepliesArrive_ThenBothGoToTheSecondCallersCallback) {
    Recorder first;
    Recorder second;
    ProtocolMgr::GetShopSellData(BuildingType::Role_BS_DaoJu, 1, first);
    ProtocolMgr::GetShopSellData(BuildingType::Role_BS_DaoJu, 2, second);
    ASSERT_NE(NextRequest(), nullptr);
    ASSERT_NE(NextRequest(), nullptr);
    // Both calls were made before this first reply, so the second callback has already replaced
    // the first when floor 1 is answered.
    Reply(ProtocolEnum::MsgGetShopSellData, ShopFloorReply(1));
    Reply(ProtocolEnum::MsgGetShopSellData, ShopFloorReply(2));
    // The second caller gets two runs: one for its own floor 2 and one for floor 1, which the
    // first caller asked for. Waiting for both also gives the zero check on the first recorder its
    // meaning.
    ASSERT_TRUE(Until([&] { return second.Count() == 2; }));
    EXPECT_EQ(first.Count(), 0u);
    EXPECT_NE(store->GetShopSellData(BuildingType::Role_BS_DaoJu, 1), nullptr) << "both replies reach the store";
    EXPECT_NE(store->GetShopSellData(BuildingType::Role_BS_DaoJu, 2), nullptr);
}

TEST_F(RequestPatternTest, GivenAnAnsweredRequest_WhenAnUnaskedReplyOfItsKindComes_ThenTheNewestCallbackRunsAgain) {
    ProtocolMgr::DressEquip(5, recorder);
    ASSERT_NE(NextRequest(), nullptr);
    Reply(ProtocolEnum::MsgDressEquip, {{"Result", 0}, {"Index", 5}});
    // No request precedes this reply. It still reaches the recorder because a listener stays
    // registered after it has run; Result 0 and then 1 tell the two runs apart and show their
    // order.
    Reply(ProtocolEnum::MsgDressEquip, {{"Result", 1}, {"Index", 5}});
    ASSERT_TRUE(Until([&] { return recorder.Count() == 2; }));
    EXPECT_EQ(*recorder.calls, (std::vector<std::string>{"0", "1"}));
}

TEST_F(RequestPatternTest, GivenASentRequest_WhenNoReplyComes_ThenItNeverCallsBack) {
    ProtocolMgr::UseItem(2001, 1, recorder);
    ASSERT_NE(NextRequest(), nullptr);
    Barrier();  // every reply sent before it has been handed over
    EXPECT_EQ(recorder.Count(), 0u);
    // Using one item would leave 2, so a count of 3 shows that sending alone takes nothing from
    // the store.
    EXPECT_EQ(store->GetItemNum(2001), 3);
}

TEST_F(RequestPatternTest, GivenAClosedLine_WhenARequestIsMade_ThenNothingGoesOutAndItNeverCallsBack) {
    NetManager::Instance().Shutdown();
    ProtocolMgr::GetItemData(recorder);
    // There is no reply to wait for here, so a few frames give a stray callback the chance to show
    // itself.
    app.Frames(3);
    EXPECT_EQ(recorder.Count(), 0u);
    EXPECT_EQ(peer.With([&] { return peer.Count(ProtocolEnum::MsgGetItemData); }), 0);
}

TEST_F(RequestPatternTest, GivenAnEmptyRandomID_WhenAMonsterDropIsAsked_ThenNothingIsSentNorListenedFor) {
    ProtocolMgr::MonsterDrop("", recorder);
    // This second request is a marker. If the marker is the first message the peer sees, the empty
    // drop request sent nothing, and no timeout is needed to show it.
    ProtocolMgr::KuangShiDrop(1, 1, Recorder{});
    const MsgBase* sent = NextRequest();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->ProtoType, ProtocolEnum::MsgKuangShiDrop) << "the drop request was never sent";
    Reply(ProtocolEnum::MsgMonsterDrop, {{"DropItemDic", {{"1001", 1}}}});
    Barrier();
    EXPECT_EQ(recorder.Count(), 0u) << "no listener was registered";
}

TEST_F(RequestPatternTest, GivenTheRoomListener_WhenTheServerPushesRooms_ThenEachIsStoredAndTheRoomRefreshes) {
    int refreshes = 0;
    // The store is checked inside the callback because the order shows only there; after the wait
    // the room would be present whichever came first.
    ProtocolMgr::BoBingStartGame([&] {
        ++refreshes;
        EXPECT_NE(store->GetBoBingRoom(), nullptr) << "the room is stored before the refresh";
    });
    Reply(ProtocolEnum::MsgBoBingStartGame, {{"BoBingRoom", {{"RoomID", 5}, {"CurrentPlayerIndex", 1}}}});
    // The same room comes again with the turn moved from 1 to 2, so the final value shows that the
    // later push replaced the earlier one.
    Reply(ProtocolEnum::MsgBoBingStartGame, {{"BoBingRoom", {{"RoomID", 5}, {"CurrentPlayerIndex", 2}}}});
    ASSERT_TRUE(Until([&] { return refreshes == 2; }));
    EXPECT_EQ(store->GetBoBingRoom()->CurrentPlayerIndex, 2);
    EXPECT_EQ(peer.With([&] { return peer.Count(ProtocolEnum::MsgBoBingStartGame); }), 0) << "nothing is sent";
}

TEST_F(RequestPatternTest, GivenALogin_WhenItIsSent_ThenTheLogNamesTheAccountButNeverThePasswordOrToken) {
    net_test::ThreadSafeLog log;
    ProtocolMgr::Login(LoginType::Token, "hero", "secret-pw", recorder);
    ASSERT_NE(NextRequest(), nullptr);
    Reply(ProtocolEnum::MsgLogin, {{"Result", 0}, {"Token", "tok-77"}});
    // The token enters with the reply, so its absence from the log means something only once that
    // reply has been handled.
    ASSERT_TRUE(Until([&] { return recorder.Count() == 1; }));
    // Finding the account line first shows that the log captures this login; the two absence
    // checks would also pass on an empty log.
    EXPECT_TRUE(log.Contains("LoginType:Token  UserName : hero"));
    EXPECT_FALSE(log.Contains("secret-pw"));
    EXPECT_FALSE(log.Contains("tok-77"));
}

TEST_F(RequestPatternTest, GivenTheEchoTest_WhenThePeerEchoes_ThenTheAnswerIsLogged) {
    net_test::ThreadSafeLog log;
    ProtocolMgr::SocketTest();
    const MsgBase* sent = NextRequest();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(static_cast<const MsgTest&>(*sent).ReqContent, "lfcewlllcyn");
    Reply(ProtocolEnum::MsgTest, {{"RecContent", "pong"}});
    // SocketTest takes no callback, so the log is where the answer can be seen.
    EXPECT_TRUE(Until([&] { return log.Contains("测试回调：pong"); }));
}

}  // namespace
