// The character side through the game service, with each reply passed
// through the wire codec so the test sees what the client decodes.
#include <gtest/gtest.h>

#include <string>

#include "net/proto/MessageCodec.h"
#include "tests/unit/server/support/ServiceHarness.h"

using namespace NetWork;
using server_test::ServiceHarness;

namespace {

/// msg as the client receives it: encoded, then decoded into a fresh message.
template <class M>
M OverWire(const M& msg) {
    // DecodeMessage is told which kind to expect and reports failure through an empty result with
    // an Error text. A failure is thrown because ASSERT macros only compile in functions returning
    // void; gtest reports the exception as a failure of the running test.
    const auto bytes = EncodeMessage(msg);
    auto decoded = DecodeMessage(M::kKind, bytes);
    if (!decoded) throw std::runtime_error(decoded.Error);
    // The downcast holds because the bytes were decoded as M::kKind. The return by value copies
    // the message out before decoded, which owns it, is destroyed.
    return static_cast<const M&>(*decoded.Message);
}

MsgCheckName Check(const std::string& name) {
    MsgCheckName request;
    request.CharacterName = name;
    return request;
}

// Sex is fixed because no test here varies it. The tests send lihui 0 and 2 as accepted values and
// 3 as a refused one.
MsgCreateCharacter Create(const std::string& name, int lihui = 0) {
    MsgCreateCharacter request;
    request.CharacterName = name;
    request.Sex = true;
    request.LiHui = lihui;
    return request;
}

// gtest builds a new fixture object for each test, so each test starts with its own harness and
// may count rows in the character table without regard to the others.
class PlayerHandlersTest : public ::testing::Test {
protected:
    /// A registered connection that has created the character name.
    std::uint64_t Player(const std::string& account, const std::string& name) {
        // Register alone leaves a connection with an account but no character, and loads still
        // fail in that phase. The creation on the same session is what moves it into play, so the
        // session returned here can be asked for character data at once.
        const auto session = h.Register(account);
        const auto reply = h.Ask(session, Create(name));
        if (!reply || !reply->Result) throw std::runtime_error("creating " + name + " failed");
        return session;
    }
    // A missing reply, a taken name, an invalid name and a throttled check all come out as false.
    // A test that expects true must therefore keep clear of the throttle first.
    bool NameFree(std::uint64_t session, const std::string& name) {
        const auto reply = h.Ask(session, Check(name));
        return reply && reply->Result;
    }

    ServiceHarness h;
};

TEST_F(PlayerHandlersTest, GivenNames_WhenChecked_ThenOnlyValidFreeNamesPass) {
    // Alice is created on another account, so the refusal of "aLICE" below shows that names are
    // compared across accounts and without regard to case.
    Player("owner1", "Alice");
    const auto session = h.Register("checker");
    struct Case {
        const char* name;
        bool free;
    };
    // The two long names have 12 and 13 characters and mark both sides of the length limit. The
    // last row differs from the accepted "Bob" only by its leading space.
    const Case cases[] = {
        {"Bob", true},
        {"aLICE", false},  // taken in another case
        {"白眉长老", false},
        {"商店守卫", false},  // the built-in fighters
        {"一二三四五六七八九十一二", true},
        {"一二三四五六七八九十一二三", false},
        {"", false},
        {" Bob", false},
    };
    for (const Case& c : cases) {
        // The new offset is built on the current one, so the steps add up: 1000 ms before the
        // first check, 2000 before the second, and so on. Without the step, the third check within
        // a second would be refused whatever its name.
        h.Clock().SetOffsetMs(h.Clock().OffsetMs() + 1000);  // past the throttle
        EXPECT_EQ(NameFree(session, c.name), c.free) << c.name;
    }
}

TEST_F(PlayerHandlersTest, GivenThreeChecksInOneSecond_ThenTheThirdIsRefusedUntilTheSecondPasses) {
    const auto session = h.Register("checker");
    // All three requests go out before a reply is read and without moving the clock, so they fall
    // into the same throttle window.
    for (int i = 0; i < 3; ++i) h.Send(session, Check("Bob"));
    std::vector<bool> results;
    for (int i = 0; i < 3; ++i) {
        const auto reply = h.Sink().Next(session);
        ASSERT_TRUE(reply);
        results.push_back(static_cast<const MsgCheckName&>(*reply).Result);
    }
    // Comparing the whole vector also fixes the order: the two accepted checks answer first and
    // the refusal comes last. "Bob" is free throughout, so only the throttle can turn the third
    // one down.
    EXPECT_EQ(results, (std::vector<bool>{true, true, false}));
    // At 2000 ms the window is over, and the refused check has not locked the connection out.
    h.Clock().SetOffsetMs(2000);
    EXPECT_TRUE(NameFree(session, "Bob"));
}

TEST_F(PlayerHandlersTest, GivenAccount_WhenCreating_ThenTheCharacterComesBackAndTheConnectionPlays) {
    const auto session = h.Register("maker");
    // The same load is asked again after the creation and then succeeds. The pair shows that
    // creating a character changes the phase of this very connection, with no second login.
    EXPECT_EQ(h.Ask(session, MsgGetEquipData{})->Result, Result::Failed) << "no loads before a character exists";
    const auto reply = h.Ask(session, Create("青云子", 2));
    ASSERT_TRUE(reply);
    const MsgCreateCharacter seen = OverWire(*reply);
    EXPECT_TRUE(seen.Result);
    ASSERT_TRUE(seen.CharacterData);
    EXPECT_EQ(seen.CharacterData->Name, "青云子");
    EXPECT_EQ(seen.CharacterData->LiHui, 2);
    EXPECT_EQ(seen.CharacterData->StayScene, StayScene::DongFu);
    EXPECT_FALSE(seen.CharacterData->BuildingList.empty());
    EXPECT_EQ(h.Ask(session, MsgGetEquipData{})->Result, Result::Success);

    // The second name is new and valid, so the refusal comes from the account already having a
    // character. The row count below confirms that nothing was inserted.
    EXPECT_FALSE(h.Ask(session, Create("另一个"))->Result) << "a second character is refused";
    EXPECT_EQ(h.Peek().QueryInt("SELECT count(*) FROM character"), 1);
}

TEST_F(PlayerHandlersTest, GivenBadCreations_ThenEachIsRefusedAndNothingIsStored) {
    // Alice's row is the baseline for the count further down: it must still be 1 after four
    // refusals, on two different connections.
    Player("owner1", "Alice");
    const auto session = h.Register("maker");
    EXPECT_FALSE(h.Ask(session, Create("ALICE"))->Result);
    // The name is valid and only lihui 3 is at fault. The last line creates Carol with lihui 0,
    // which also shows that the refused attempt did not reserve the name.
    EXPECT_FALSE(h.Ask(session, Create("Carol", 3))->Result);
    EXPECT_FALSE(h.Ask(session, Create("白眉长老"))->Result);
    EXPECT_FALSE(h.Ask(h.Open(), Create("Dave"))->Result) << "not logged in";
    EXPECT_EQ(h.Peek().QueryInt("SELECT count(*) FROM character"), 1);
    EXPECT_TRUE(h.Ask(session, Create("Carol"))->Result) << "the connection is still usable";
}

TEST_F(PlayerHandlersTest, GivenNewCharacter_ThenThePostLoginLoadsArriveInTheShapeTheClientNeeds) {
    const auto session = Player("loader", "Alice");

    // Ask returns an owning pointer that dies at the end of this statement. OverWire hands back a
    // copy, so the decoded reply stays usable afterwards.
    const MsgGetEquipData equips = OverWire(*h.Ask(session, MsgGetEquipData{}));
    EXPECT_EQ(equips.Result, Result::Success);
    EXPECT_TRUE(equips.EquipData.empty());
    EXPECT_EQ(OverWire(*h.Ask(session, MsgGetFaBaoData{})).Result, Result::Success);
    EXPECT_EQ(OverWire(*h.Ask(session, MsgGetItemData{})).Result, Result::Success);

    const MsgGetShangDianData shop = OverWire(*h.Ask(session, MsgGetShangDianData{}));
    EXPECT_EQ(shop.Result, Result::Success);
    ASSERT_TRUE(shop.ShangDianData);
    // -1 stands for no floor. The guard and robbery tests find the same value in the record once a
    // guard has collected its award or a fight has ended.
    EXPECT_EQ(shop.ShangDianData->GuardFloor, -1);
    EXPECT_EQ(shop.ShangDianData->RobShopFloor, -1);
    EXPECT_EQ(shop.ShangDianData->CanGuardCount, 3);

    for (const BaseResType kind : {BaseResType::LingCao, BaseResType::DuanZaoFangHuoYuan}) {
        MsgGetPlotData ask;
        ask.BaseResType = kind;
        const MsgGetPlotData plot = OverWire(*h.Ask(session, ask));
        ASSERT_TRUE(plot.PlotData) << static_cast<int>(kind);
        // The whole map is compared because an entry with key 0 would be lost if the codec treated
        // the default key as absent.
        EXPECT_EQ(plot.PlotData->PlotItemLockDic, (std::map<int, bool>{{0, true}})) << "key 0 still arrives";
    }
    MsgGetPlotData unknown;
    // The cast sends a number that the server has no plot for. It still answers, with PlotData
    // unset, so the client is not left waiting.
    unknown.BaseResType = static_cast<BaseResType>(7);
    EXPECT_FALSE(OverWire(*h.Ask(session, unknown)).PlotData);

    const MsgGetMainTaskData task = OverWire(*h.Ask(session, MsgGetMainTaskData{}));
    ASSERT_TRUE(task.MainTaskData);
    EXPECT_EQ(task.MainTaskData->TaskID, 1001);
    EXPECT_EQ(task.MainTaskData->TaskState, TaskState::UnGet);
    // With a character the data is present even though nothing has been counted yet. A connection
    // without one gets it unset, as the wrong-phase test checks.
    EXPECT_TRUE(OverWire(*h.Ask(session, MsgGetTaskCollectData{})).TaskCollectData) << "always present";
}

TEST_F(PlayerHandlersTest, GivenGrantedPieces_ThenTheirIndexKeysSurviveTheWire) {
    ServerSettings settings;
    settings.Character.StarterItems = {{40700015, 2}};
    // Starter items are a server setting, so this test runs its own harness built from changed
    // settings and leaves the fixture's h alone.
    ServiceHarness starter(settings);
    const auto session = starter.Register("gifted");
    ASSERT_TRUE(starter.Ask(session, Create("Alice"))->Result);
    const MsgGetEquipData equips = OverWire(*starter.Ask(session, MsgGetEquipData{}));
    // A count of 2 for this item becomes two separate pieces, not one entry with a count. Their
    // keys start at 1, and each key must equal the Index inside its piece after decoding.
    ASSERT_EQ(equips.EquipData.size(), 2u);
    EXPECT_EQ(equips.EquipData.at(1).Index, 1);
    EXPECT_EQ(equips.EquipData.at(2).Index, 2);
}

TEST_F(PlayerHandlersTest, GivenScenes_ThenValidOnesAreStoredExceptTheDiceHall) {
    const auto session = Player("walker", "Alice");
    // The query has no WHERE clause and relies on the test having created exactly one character.
    const auto scene = [&] { return h.Peek().QueryInt("SELECT stay_scene FROM character"); };
    // Taking an int lets the test send values that the StayScene enumeration may not name.
    const auto change = [&](int value) {
        MsgChangeStayScene request;
        request.StayScene = static_cast<StayScene>(value);
        return h.Ask(session, request)->Result;
    };
    EXPECT_EQ(change(3), Result::Success);
    EXPECT_EQ(scene(), 3);
    // This request is answered with success although the stored scene stays 3, so a success reply
    // alone does not prove that the scene was written.
    EXPECT_EQ(change(1002), Result::Success);
    EXPECT_EQ(scene(), 3) << "the dice hall is never stored";
    EXPECT_EQ(change(1001), Result::Success);
    EXPECT_EQ(scene(), 1001);
    // A refused scene leaves the last stored one in place: after 3, 1002, 1001 and 7 the column
    // reads 1001.
    EXPECT_EQ(change(7), Result::Failed);
    EXPECT_EQ(scene(), 1001);
}

TEST_F(PlayerHandlersTest, GivenWrongPhase_ThenTheKindsFailureComesBack) {
    // This connection has been opened but not registered, the earliest phase tried here. The
    // second half of the test uses an account without a character.
    const auto keyed = h.Open();
    EXPECT_FALSE(h.Ask(keyed, Check("Bob"))->Result);
    EXPECT_EQ(h.Ask(keyed, MsgGetShangDianData{})->Result, Result::Failed);

    const auto account = h.Register("story");
    MsgMonsterDrop drop;
    // A refusal has no common form: it is a false Result for a name check, Result::Failed for a
    // load, an empty dictionary for drops and an unset optional for the task data. Each reply must
    // be tested in the form of its own kind.
    drop.RandomID = "40001";
    const auto storyDrop = h.Ask(account, drop);
    ASSERT_TRUE(storyDrop);
    EXPECT_TRUE(storyDrop->DropItemDic.empty()) << "the opening battle drops nothing";
    EXPECT_TRUE(h.Ask(account, MsgKuangShiDrop{})->DropItemDic.empty());
    EXPECT_FALSE(h.Ask(account, MsgGetTaskCollectData{})->TaskCollectData);

    ASSERT_TRUE(h.Ask(account, Create("Alice"))->Result);
    // The connection is playing now, so the creation that succeeded one line earlier is itself out
    // of phase.
    EXPECT_FALSE(h.Ask(account, Create("Bob"))->Result);
}

TEST_F(PlayerHandlersTest, GivenOtherLoads_ThenCavesDungeonsRecipesAndSectArrive) {
    const auto session = Player("explorer", "Alice");
    const MsgGetMapData map = OverWire(*h.Ask(session, MsgGetMapData{}));
    ASSERT_TRUE(map.MapData);
    EXPECT_EQ(map.MapData->ShenYuanMapDic.size(), 4u);

    MsgGetFuBenData fuben;
    fuben.FuBenID = "FB02";
    // The first fetch creates the record: one fuben row and three fangan rows. The second fetch
    // below must leave the three fangan rows as they are.
    const MsgGetFuBenData known = OverWire(*h.Ask(session, fuben));
    EXPECT_EQ(known.Result, Result::Success);
    ASSERT_TRUE(known.FuBenData);
    EXPECT_EQ(known.FuBenData->FangAnItemList.size(), 3u);
    EXPECT_EQ(known.FuBenData->FangAnItemList.at(1).size(), 1u) << "plan 0 arrives as an entry";
    EXPECT_EQ(h.Peek().QueryInt("SELECT count(*) FROM fuben"), 1);
    EXPECT_TRUE(h.Ask(session, fuben)->FuBenData) << "a second fetch reads the stored record";
    EXPECT_EQ(h.Peek().QueryInt("SELECT count(*) FROM fangan"), 3);
    // The request object is reused with another id. The refusal carries that id back, so the reply
    // can be matched to what was asked.
    fuben.FuBenID = "FB99";
    const auto unknown = h.Ask(session, fuben);
    EXPECT_EQ(unknown->Result, Result::Failed);
    EXPECT_EQ(unknown->FuBenID, "FB99");

    const MsgGetLianDanPeiFang recipes = OverWire(*h.Ask(session, MsgGetLianDanPeiFang{}));
    EXPECT_EQ(recipes.PeiFangDic.at(DanYaoType::XiuWeiDan), (std::vector<int>{1}));

    const MsgGetZongMenMessage sect = OverWire(*h.Ask(session, MsgGetZongMenMessage{}));
    ASSERT_TRUE(sect.ZongMenMessageData);
    EXPECT_EQ(sect.ZongMenMessageData->ZhiYeDic.size(), 5u) << "ZhanXiu, key 0, arrives too";
}

}  // namespace
