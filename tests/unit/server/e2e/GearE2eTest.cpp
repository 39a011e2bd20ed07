// Equipment, treasures, the forge and loadout plans through the client's own
// requests against a lumt-server process: after each success the client's
// store holds what the server stored, read back by a second client's login.
#include <map>

#include "app/GameComponents.h"
#include "base/core/PathDefine.h"
#include "engine/app/EngineComponents.h"
#include "engine/automation/Automation.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "res/ResSvc.h"
#include "shell/item/ItemGroup.h"
#include "tests/unit/server/e2e/E2eBench.h"
#include "tests/unit/server/support/ServiceHarness.h"

using namespace NetWork;
using namespace e2e;

namespace {

// NewSmith registers this account and ExpectStoreEqualsServer logs in to it a second time, so both
// must use the same name.
const std::string kAccount = "Smith";
constexpr int kStone = 10010001;
constexpr int kIron = 10050001;
constexpr int kBag = 20500011;
constexpr int kSeal = 20100061;

using ItemMap = ProtocolMgr::ItemMap;

// The client reads the shipped tables too: opening a bag looks up its seal cost.
class GearE2eTest : public TablesE2eBench {
protected:
    /// Starter pieces in item order: swords 1-2, bow 3, armour 4; treasures 1 (feijian), 2 (leihuo), 3 (feijian).
    ServerOptions GearOptions() {
        // Equipment and treasures are numbered separately, each from 1, which is why piece 1 is a
        // sword and treasure 1 a feijian. The tests address pieces by these numbers, so adding or
        // reordering starter gear shifts them. The two bags and two seals are just enough for the
        // forge test to end with none of either.
        return Options({{"character",
                         {{"starter_items",
                           {{"40111001", 2}, {"40112002", 1}, {"40211001", 1}, {"50100011", 1}, {"50100021", 1},
                            {"50100055", 1}, {std::to_string(kStone), 1000}, {std::to_string(kIron), 20},
                            {std::to_string(kBag), 2}, {std::to_string(kSeal), 2}}}}}});
    }
    // Brings the fixture's client to the state both tests start from: connected, registered, with
    // a character and its data loaded into the store. It returns void because gtest's ASSERT
    // macros need that.
    void NewSmith(ServerProcess& server) {
        ASSERT_TRUE(Connect(server)) << server.Log();
        ASSERT_EQ(Register(kAccount, registrationCode), RegisterResult::Success) << server.Log();
        ASSERT_EQ(CreateCharacter("铁匠"), true) << server.Log();
        // The three requests share one signature, so a single loop can load items, equipment and
        // treasures. ExpectStoreEqualsServer dereferences the item list without a check and relies
        // on this step.
        for (const auto load : {&ProtocolMgr::GetItemData, &ProtocolMgr::GetEquipData, &ProtocolMgr::GetFaBaoData})
            ASSERT_EQ(First(Await<Result>([load](auto cb) { load(cb); })), Result::Success) << server.Log();
        // The dungeon request also takes an ID, so it stays outside the loop. The plan comparison
        // later reads this same dungeon from the store.
        ASSERT_EQ(First(Await<Result>([](auto cb) { ProtocolMgr::GetFuBenData("FB01", cb); })), Result::Success);
    }
    // Sends one request whose callback carries only a Result. An empty optional equals neither
    // Success nor Failed, so an expected refusal cannot be met by a missing answer. Requests that
    // report a second value go through Await directly.
    std::optional<Result> Do(const std::function<void(ProtocolMgr::ResultCallBack)>& op) {
        return First(Await<Result>([&](auto cb) { op(cb); }));
    }
    /// What a second client reads after logging in to the same account equals the client's store.
    void ExpectStoreEqualsServer(ServerProcess& server) {
        // The second client has its own NetManager, and the checks below read its replies
        // directly, so the expected values come from the server and not from the store under test.
        NetManager other;
        ASSERT_TRUE(Connect(other, server)) << server.Log();
        const auto login = Ask(other, server_test::ServiceHarness::PasswordLogin(kAccount, kPassword));
        ASSERT_TRUE(login && login->Result == LoginResult::Success) << server.Log();

        const auto equips = Ask(other, MsgGetEquipData{});
        ASSERT_TRUE(equips) << server.Log();
        std::map<int, EquipData> mirroredEquips;
        // The store returns a vector and the reply holds a map, so the pieces are keyed by Index
        // first and their order in the store does not matter. A list that was never loaded counts
        // as empty.
        for (const EquipData& piece : store->GetEquipDataList().value_or(std::vector<EquipData>{}))
            mirroredEquips[piece.Index] = piece;
        EXPECT_EQ(equips->EquipData, mirroredEquips);

        const auto treasures = Ask(other, MsgGetFaBaoData{});
        ASSERT_TRUE(treasures) << server.Log();
        std::map<int, FaBaoData> mirroredFaBaos;
        for (const FaBaoData& treasure : store->GetFaBaoDataList().value_or(std::vector<FaBaoData>{}))
            mirroredFaBaos[treasure.Index] = treasure;
        EXPECT_EQ(treasures->FaBaoData, mirroredFaBaos);

        const auto items = Ask(other, MsgGetItemData{});
        ASSERT_TRUE(items) << server.Log();
        std::map<int, int> held;
        for (const ItemData& item : items->ItemData) held[item.ItemID] = item.Num;
        std::map<int, int> mirrored;
        // Items used up may stay in the store with a count of 0, so they are left out here. The
        // server's side is not filtered, so a zero entry in its reply would fail the comparison.
        for (const auto& [id, item] : *store->GetItemDataList())
            if (item.Num > 0) mirrored[id] = item.Num;
        EXPECT_EQ(held, mirrored);

        MsgGetFuBenData fetch;
        fetch.FuBenID = "FB01";
        const auto dungeon = Ask(other, fetch);
        ASSERT_TRUE(dungeon && dungeon->FuBenData) << server.Log();
        EXPECT_EQ(dungeon->FuBenData->FangAnItemList, store->GetFuBenData("FB01")->FangAnItemList);
        other.Shutdown();
    }
};

// Each step builds on the one before. Piece 1 is worn, piece 2 is refused, and the swap leaves
// piece 3 worn, since bow and swords share the weapon slot. Refused steps matter too: the closing
// comparison would show a store that changed although the server said no.
TEST_F(GearE2eTest, GivenStarterGear_WhenTheClientWearsLocksAndUpgrades_ThenTheServerHoldsTheSame) {
    ServerProcess server(GearOptions());
    NewSmith(server);
    EXPECT_EQ(Do([](auto cb) { ProtocolMgr::DressEquip(1, cb); }), Result::Success) << server.Log();
    EXPECT_EQ(Do([](auto cb) { ProtocolMgr::DressEquip(2, cb); }), Result::Failed) << "the weapon slot is taken";
    EXPECT_EQ(Do([](auto cb) { ProtocolMgr::ChangeEquip(1, 3, cb); }), Result::Success);
    EXPECT_EQ(Do([](auto cb) { ProtocolMgr::DressEquip(4, cb); }), Result::Success);
    EXPECT_EQ(Do([](auto cb) { ProtocolMgr::UnfixEquip(4, cb); }), Result::Success);
    EXPECT_EQ(Do([](auto cb) { ProtocolMgr::ClickNewEquip(2, cb); }), Result::Success);
    const auto locked = Await<Result, bool>([](auto cb) { ProtocolMgr::LockEquip(2, cb); });
    ASSERT_TRUE(locked);
    EXPECT_EQ(*locked, std::make_tuple(Result::Success, true));
    // One level for piece 3 costs 50 of the 1000 starter stones and 1 of the 20 iron, and takes it
    // to level 2.
    const ItemMap cost = {{kStone, 50}, {kIron, 1}};
    EXPECT_EQ(Do([&](auto cb) { ProtocolMgr::UpEquipLevel(3, cost, cb); }), Result::Success);
    EXPECT_EQ(store->GetEquipItem(3).Level, 2);

    EXPECT_EQ(Do([](auto cb) { ProtocolMgr::DressFaBao(1, 0, cb); }), Result::Success);
    // Position 1 is free, but treasure 3 is of the same kind as the worn treasure 1. The swap that
    // follows succeeds because treasure 1 leaves as 3 comes in, and treasure 2, of another kind,
    // then fits position 1.
    EXPECT_EQ(Do([](auto cb) { ProtocolMgr::DressFaBao(3, 1, cb); }), Result::Failed) << "a feijian is worn";
    EXPECT_EQ(Do([](auto cb) { ProtocolMgr::ChangeFaBao(1, 3, 0, cb); }), Result::Success);
    EXPECT_EQ(Do([](auto cb) { ProtocolMgr::DressFaBao(2, 1, cb); }), Result::Success);
    EXPECT_EQ(Do([](auto cb) { ProtocolMgr::UnfixFaBao(2, cb); }), Result::Success);
    EXPECT_EQ(Do([](auto cb) { ProtocolMgr::ClickNewFaBao(1, cb); }), Result::Success);
    const auto lockedFaBao = Await<Result, bool>([](auto cb) { ProtocolMgr::LockFaBao(1, cb); });
    ASSERT_TRUE(lockedFaBao);
    EXPECT_EQ(std::get<0>(*lockedFaBao), Result::Success);
    ExpectStoreEqualsServer(server);
}

TEST_F(GearE2eTest, GivenANewPiece_WhenItsCellIsTappedToWearIt_ThenTheMarkGoesOnlyWhenTheServerAgrees) {
    ServerProcess server(GearOptions());
    NewSmith(server);
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    engine::Node& canvas = app->GetWorld().CreateNode("Canvas");
    canvas.Add<engine::Canvas>();
    engine::Automation bot(app.app());
    auto tapCellOf = [&](const EquipData& piece) -> ItemGroup& {
        engine::Node* node = ResSvc::Instance->LoadTemplate(PathDefine::ItemGroup, true, &canvas);
        EXPECT_NE(node, nullptr);
        auto& cell = *node->Get<ItemGroup>();
        cell.Init(piece, *ResSvc::Instance->GetItemCfg(piece.ItemID), nullptr, false, ClickItemType::EquipWnd);
        app.Frames(1);
        EXPECT_TRUE(cell.NewItemObj->ActiveSelf());
        EXPECT_TRUE(bot.Click(node->Path() + "/ClickButton"));
        return cell;
    };

    const EquipData piece = store->GetEquipItem(2);
    ASSERT_TRUE(piece.NewItem) << "a starter piece is new";
    ItemGroup& seen = tapCellOf(piece);
    ASSERT_TRUE(Until([&] { return !seen.NewItemObj->ActiveSelf(); })) << server.Log();
    EXPECT_FALSE(store->GetEquipItem(2).NewItem);

    EquipData unknown = piece;
    unknown.Index = 999;
    seen.node().SetName("Seen");  // the next cell is found by its own path
    ItemGroup& refused = tapCellOf(unknown);
    // Replies come in order: once a later request is answered, so is the refused one.
    EXPECT_EQ(Do([](auto cb) { ProtocolMgr::GetItemData(cb); }), Result::Success);
    EXPECT_TRUE(refused.NewItemObj->ActiveSelf()) << "a failed reply leaves the mark";
    ExpectStoreEqualsServer(server);
}

TEST_F(GearE2eTest, GivenTheForge_WhenTheClientForgesResolvesOpensBagsAndEditsAPlan_ThenTheServerHoldsTheSame) {
    ServerProcess server(GearOptions());
    NewSmith(server);
    // Two swords come out, so the answer maps their item ID to 2.
    const auto forged = Await<Result, ItemMap>([](auto cb) { ProtocolMgr::DuanZaoEquip({{1, 2}, {2, 0}}, cb); });
    ASSERT_TRUE(forged) << server.Log();
    EXPECT_EQ(*forged, std::make_tuple(Result::Success, ItemMap{{40111001, 2}}));
    const auto refused = Await<Result, ItemMap>([](auto cb) { ProtocolMgr::DuanZaoEquip({{11, 1}}, cb); });
    ASSERT_TRUE(refused);
    EXPECT_EQ(std::get<0>(*refused), Result::Failed) << "tier 2 needs a second fire source";
    // The forging window sets the materials aside itself when they are chosen.
    store->ReduceItem(kIron, 6);
    // These amounts pay for the two swords, 3 iron and 100 stones each, and leave 14 iron and 800
    // stones. The refused forging costs nothing. Without both reductions the store would still
    // show materials the server has spent.
    store->ReduceItem(kStone, 200);

    const std::string dungeon = "FB01";
    // The last argument of the equipment calls below is the plan: pieces 1 and 2 go to plan 0,
    // piece 4 to plan 1.
    EXPECT_EQ(Do([&](auto cb) { ProtocolMgr::AddFuBenFangAn(dungeon, 1, cb); }), Result::Success);
    EXPECT_EQ(Do([&](auto cb) { ProtocolMgr::DressFuBenEquip(1, dungeon, 1, 0, cb); }), Result::Success);
    EXPECT_EQ(Do([&](auto cb) { ProtocolMgr::ChangeFuBenEquip(1, 2, dungeon, 1, 0, cb); }), Result::Success);
    EXPECT_EQ(Do([&](auto cb) { ProtocolMgr::DressFuBenEquip(4, dungeon, 1, 1, cb); }), Result::Success);
    EXPECT_EQ(Do([&](auto cb) { ProtocolMgr::MsgUnfixFuBenEquip(4, dungeon, 1, 1, cb); }), Result::Success);
    EXPECT_EQ(Do([&](auto cb) { ProtocolMgr::DressFuBenFaBao(1, 0, dungeon, 1, 0, cb); }), Result::Success);
    // Positions count from 0, so 2 is the first one out of range.
    EXPECT_EQ(Do([&](auto cb) { ProtocolMgr::DressFuBenFaBao(2, 2, dungeon, 1, 0, cb); }), Result::Failed)
        << "the difficulty has two treasure positions";
    EXPECT_EQ(Do([&](auto cb) { ProtocolMgr::ChangeFuBenFaBao(1, 3, 0, dungeon, 1, 0, cb); }), Result::Success);
    EXPECT_EQ(Do([&](auto cb) { ProtocolMgr::DressFuBenFaBao(2, 1, dungeon, 1, 0, cb); }), Result::Success);
    EXPECT_EQ(Do([&](auto cb) { ProtocolMgr::UnfixFuBenFaBao(2, dungeon, 1, 0, cb); }), Result::Success);

    // Resolving piece 2 (in plan 0) takes it out of the plan on the server; the client drops it when the plan is
    // next shown, as the dungeon window does.
    ProtocolMgr::EquipMap tray = {{40111001, {store->GetEquipItem(2)}}};
    // The tray is filled first because GetEquipItem looks the piece up in the store, which loses
    // it here.
    store->ReductEquipData(store->GetEquipItem(2));
    const auto resolved = Await<Result, ItemMap>([&](auto cb) { ProtocolMgr::ResolveEquip(tray, cb); });
    ASSERT_TRUE(resolved) << server.Log();
    // Resolving a sword gives back less than the 3 iron and 100 stones that forging one took.
    EXPECT_EQ(*resolved, std::make_tuple(Result::Success, ItemMap{{kIron, 2}, {kStone, 50}}));
    // The server has already dropped piece 2 from plan 0, so the plan comparison at the end would
    // fail without this.
    store->RemoveFuBenEquipList(dungeon, 1, 0, 2);

    // Two bags use up two seals. What the bags hold is not pinned here; the final comparison
    // checks it against the server.
    const auto opened = Await<Result, std::optional<ItemMap>>([](auto cb) { ProtocolMgr::UnlockQianKunDai(kBag, 2, cb); });
    ASSERT_TRUE(opened) << server.Log();
    EXPECT_EQ(std::get<0>(*opened), Result::Success);
    EXPECT_EQ(store->GetItemNum(kBag), 0);
    EXPECT_EQ(store->GetItemNum(kSeal), 0);
    ExpectStoreEqualsServer(server);
}

}  // namespace
