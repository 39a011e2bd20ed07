// The character side through the client's own requests: name checks and
// creation against a name another player holds, then the loads the client
// makes after login, bringing what a new character owns, a scene change,
// and a hard restart of the server that keeps all of it.
#include <algorithm>

#include "net/proto/MessageCodec.h"
#include "tests/unit/server/e2e/E2eBench.h"
#include "tests/unit/server/support/ServiceHarness.h"

using namespace NetWork;
using namespace e2e;

namespace {

const std::string kAccount = "Wanderer";
const std::string kHero = "云游子";

class CharacterE2eTest : public E2eBench {};

// Another client's character named Elder sets the scene, then the main client tests names against
// it. Each answer is an optional, so a reply that never comes equals neither true nor false and
// fails the expectation instead of passing as a refusal.
TEST_F(CharacterE2eTest, GivenANameAnotherPlayerHolds_WhenTheClientChecksAndCreates_ThenOnlyAFreeNameIsTaken) {
    // Five name checks run in quick succession below; allowing 100 a second keeps the rate limit
    // from deciding any of their answers.
    ServerProcess server(Options({{"character", {{"name_checks_per_second", 100}}}}));
    ASSERT_TRUE(Connect(server)) << server.Log();
    NetManager other;
    ASSERT_TRUE(Connect(other, server)) << server.Log();
    const auto registered = Ask(other, RegistrationOf("Elder", registrationCode));
    ASSERT_TRUE(registered && registered->Result == RegisterResult::Success) << server.Log();
    MsgCreateCharacter elder;
    elder.CharacterName = "Elder";
    const auto created = Ask(other, elder);
    ASSERT_TRUE(created && created->Result) << server.Log();

    ASSERT_EQ(Register(kAccount, registrationCode), RegisterResult::Success) << server.Log();
    // The first two rows show that a held name is refused in any letter case. Nobody in this test
    // creates the third name, so that refusal comes from the server's own rules and not from a
    // clash with a player.
    const struct {
        const char* name;
        bool free;
    } checks[] = {{"Elder", false}, {"eLDER", false}, {"白眉长老", false}, {"Pilgrim", true}};
    for (const auto& check : checks) EXPECT_EQ(CheckName(check.name), check.free) << check.name;

    EXPECT_EQ(CreateCharacter("ELDER"), false);
    // A refused creation must leave the store without a character, or the client would carry on
    // with one the server does not have.
    EXPECT_EQ(store->CharacterData(), nullptr);
    EXPECT_EQ(CreateCharacter("Pilgrim"), true) << server.Log();
    ASSERT_NE(store->CharacterData(), nullptr);
    EXPECT_EQ(store->CharacterData()->Name, "Pilgrim");
    // The player's own name counts as held too, again whatever its case.
    EXPECT_EQ(CheckName("pilgrim"), false) << "now held";
    other.Shutdown();
}

// Runs in three stages: the new character's fields, the loads that fill the rest of the store,
// then a comparison of the character record before and after a restart.
TEST_F(CharacterE2eTest, GivenANewCharacter_WhenTheClientLoadsItsData_ThenItOwnsTheStartAndARestartKeepsIt) {
    ServerProcess server(Options());
    ASSERT_TRUE(Connect(server)) << server.Log();
    ASSERT_EQ(Register(kAccount, registrationCode), RegisterResult::Success) << server.Log();
    ASSERT_EQ(CreateCharacter(kHero), true) << server.Log();

    const CharacterData* hero = store->CharacterData();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->Name, kHero);
    EXPECT_EQ(hero->Level, 1);
    EXPECT_EQ(hero->ZhiWu, ZhiWuType::ZaYi);
    // This 1 and the true below are the values the bench's CreateCharacter passes for every
    // character.
    EXPECT_EQ(hero->LiHui, 1);
    EXPECT_TRUE(hero->Sex);
    EXPECT_EQ(hero->StayScene, StayScene::DongFu);
    // The expected energy comes from the level 1 row of the shipped table, so a change to that
    // table does not break the test.
    EXPECT_EQ(hero->Energy, server_test::ShippedTables().GetCharacterAttributeCfg(1).Energy);
    for (const BuildingType storage : {BuildingType::LingTianCangKu, BuildingType::LingMuCangKu})
        EXPECT_TRUE(std::any_of(hero->BuildingList.begin(), hero->BuildingList.end(),
                                [&](const BuildingData& b) { return b.BuildingType == storage; }))
            << "building " << static_cast<int>(storage);

    // The loads of the login sequence, in its order.
    EXPECT_EQ(First(Await<Result>([](auto cb) { ProtocolMgr::GetEquipData(cb); })), Result::Success);
    EXPECT_EQ(store->GetEquipDataList(), std::vector<EquipData>{});
    EXPECT_EQ(First(Await<Result>([](auto cb) { ProtocolMgr::GetFaBaoData(cb); })), Result::Success);
    EXPECT_EQ(store->GetFaBaoDataList(), std::vector<FaBaoData>{});
    EXPECT_EQ(First(Await<Result>([](auto cb) { ProtocolMgr::GetItemData(cb); })), Result::Success);
    // Only the presence of the list is checked, which leaves the starting items free to change.
    EXPECT_NE(store->GetItemDataList(), nullptr);
    EXPECT_EQ(First(Await<Result>([](auto cb) { ProtocolMgr::GetShangDianData(cb); })), Result::Success);
    const ShangDianData* shop = store->GetShangDianData();
    ASSERT_NE(shop, nullptr);
    // With nothing guarded or robbed yet, both floors hold -1, so 0 would not pass for "none".
    EXPECT_EQ(shop->GuardFloor, -1);
    EXPECT_EQ(shop->RobShopFloor, -1);
    EXPECT_EQ(shop->GuardShopType, GuardShopType::NotGuardShop);
    EXPECT_GT(shop->CanGuardCount, 0);
    EXPECT_GT(shop->RodCount, 0);
    for (const BaseResType kind : {BaseResType::LingCao, BaseResType::LingMu, BaseResType::DuanZaoFangHuoYuan}) {
        // This callback carries a bool where most of the other loads carry a Result. Each kind is
        // fetched by its own request, and the record is then looked up under that same kind.
        EXPECT_EQ(First(Await<bool>([kind](auto cb) { ProtocolMgr::GetPlotData(kind, cb); })), true);
        const PlotData* plot = store->GetPlotData(kind);
        ASSERT_NE(plot, nullptr) << static_cast<int>(kind);
        EXPECT_EQ(plot->ResType, kind);
    }
    EXPECT_EQ(First(Await<Result>([](auto cb) { ProtocolMgr::GetMainTaskData(cb); })), Result::Success);
    ASSERT_NE(store->GetMainTaskData(), nullptr);
    EXPECT_NE(store->GetMainTaskData()->TaskID, 0);
    EXPECT_EQ(store->GetMainTaskData()->TaskState, TaskState::UnGet);
    // Two optionals are nested here: the outer one is empty when no reply came, the inner one when
    // the reply brought no data. The outer one has to be asserted before the inner one is read.
    const auto tasks =
        First(Await<std::optional<TaskCollectData>>([](auto cb) { ProtocolMgr::GetTaskCollectData(cb); }));
    ASSERT_TRUE(tasks);
    EXPECT_TRUE(tasks->has_value());
    EXPECT_NE(store->GetTaskCollectData(), nullptr);

    const auto moved =
        Await<Result, engine::Vec2>([](auto cb) { ProtocolMgr::ChangeStayScene(StayScene::ZongMen, cb); });
    ASSERT_TRUE(moved);
    EXPECT_EQ(std::get<0>(*moved), Result::Success);
    // A copy, not a pointer into the store: the login after the restart changes the store's
    // record, and a pointer would then compare the new record with itself.
    const CharacterData before = *store->CharacterData();
    EXPECT_EQ(before.StayScene, StayScene::ZongMen);

    // The server goes down while the client is still connected, so the client has no chance to
    // sign off first. The old connection is shut down before Connect, which takes a non-empty
    // session key as its sign of success.
    ASSERT_TRUE(server.Restart()) << server.Log();
    net.Shutdown();
    ASSERT_TRUE(Connect(server)) << server.Log();
    ASSERT_EQ(Login(LoginType::Phone, kAccount, kPassword), LoginResult::Success) << server.Log();
    CharacterData after = *store->CharacterData();
    after.Logindate = before.Logindate;  // this login's
    // Comparing the whole record covers the scene change as well, since before was copied after
    // the move to ZongMen.
    EXPECT_EQ(RecordToJson(after), RecordToJson(before));
}

}  // namespace
