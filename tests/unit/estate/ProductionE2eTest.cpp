// The estate's production played against a real lumt-server started with
// --dev: a new player, raised to the second field's realm by the developer
// requests, walks onto the field's marker until it is paid and unlocked and
// the field is planted, walks over ripe herbs, chops a tree with the main
// window's button and picks up its wood, and unloads both at the storages.
// After each step a fresh login reads back what the client's store holds.
#include "engine/scene/World.h"
#include "estate/production/LingCaoItem.h"
#include "estate/production/LingShuItem.h"
#include "estate/scene/BuildingSys.h"
#include "estate/scene/YangChengMgr.h"
#include "request/ProtocolMgr.h"
#include "tests/unit/server/e2e/GameClientBench.h"

namespace e2e {
namespace {

using engine::Vec2;
using NetWork::BaseResType;

constexpr int kStones = 10010001;
constexpr int kWood = 10040001;
constexpr float kReached = 0.08f;
// Where the walker's feet go for its collider to be in each place.
const Vec2 kField1{-6, -8.35f};
const Vec2 kAcrossField0From{-8.6f, -8.35f};
const Vec2 kAcrossField0To{-7.4f, -8.35f};
const Vec2 kTree1{4, -9.55f};
const Vec2 kWoodStorage{3, -4.85f};
const Vec2 kHerbStorage{-3, -4.85f};
const Vec2 kCrossing{0, -6.5f};  // the path between the storages and the fields

class ProductionE2eTest : public GameClientBench {
protected:
    ProductionE2eTest() : GameClientBench({540, 960}) {}

    ServerOptions DevOptions() {
        ServerOptions options = Options(
            {{"character", {{"starter_items", {{std::to_string(kStones), 500}, {std::to_string(kWood), 50}}}}}});
        options.Args.push_back("--dev");
        return options;
    }
    Vec2 Walker() { return BuildingSys::Instance->GetPlayerPos(); }
    /// Walks straight to `to` with the move direction, as the wheel steers, and stops there.
    bool WalkTo(Vec2 to) {
        const bool reached = Play([&] {
            const Vec2 gap = to - Walker();
            BuildingSys::Instance->SetMoveDir(gap.Length() < kReached ? Vec2{} : gap);
            return gap.Length() < kReached;
        });
        BuildingSys::Instance->SetMoveDir({});
        return reached;
    }
    /// The developer's realm raise, on the server and in the store.
    void RaiseLevel(int times) {
        for (int i = 0; i < times; ++i) {
            ASSERT_TRUE(Await<NetWork::Result>([](auto cb) { ProtocolMgr::GMUpLevel(cb); }));
            ++DataSvc::Instance->CharacterData()->Level;
        }
    }
    int Carried(BaseResType type) { return DataSvc::Instance->GetPlayerGetItemCount(type); }
    int Plants(const std::string& field) {
        int plants = 0;
        app->GetWorld().FindPath("MapRoot/" + field)->ForEach([&](engine::Node& n) {
            plants += n.Get<LingCaoItem>() != nullptr;
        });
        return plants;
    }
    /// What a fresh login finds: the items and the herb plots. It logs in again on the game's own
    /// connection (a login elsewhere would log the game out) and reads the replies by hand, past the store.
    std::pair<std::map<int, int>, NetWork::PlotData> ReadBack() {
        NetManager& line = NetManager::Instance();
        NetWork::MsgLogin login;
        login.LoginType = NetWork::LoginType::Account;
        login.Account = "gatherer1";
        login.Password = kPassword;
        const auto again = Ask(line, login);
        EXPECT_TRUE(again && again->Result == NetWork::LoginResult::Success);
        NetWork::MsgGetPlotData plots;
        plots.BaseResType = BaseResType::LingCao;
        const auto reply = Ask(line, plots);
        return {ItemsOn(line), reply && reply->PlotData ? *reply->PlotData : NetWork::PlotData{}};
    }
    void ExpectServerHoldsTheStore() {
        const auto [items, herbs] = ReadBack();
        EXPECT_EQ(items, HeldItems());
        const NetWork::PlotData& mine = *DataSvc::Instance->GetPlotData(BaseResType::LingCao);
        EXPECT_EQ(herbs.CurrentUnLockPosition, mine.CurrentUnLockPosition);
        EXPECT_EQ(herbs.PlotItemLockDic, mine.PlotItemLockDic);
        EXPECT_EQ(herbs.ConsumeItemDic, mine.ConsumeItemDic);
    }
};

TEST_F(ProductionE2eTest, APlayerUnlocksAFieldGathersHerbsChopsATreeAndUnloadsBothIntoTheStorages) {
    ServerProcess server(DevOptions());
    ASSERT_TRUE(Connect(server));
    Call("login", {"gatherer1", kPassword, "采药人"});
    ASSERT_TRUE(
        Play([&] { return app->GetWorld().SceneName() == "DongFu_ZaYi" && BuildingSys::Instance->GetPlayer(); }));
    ASSERT_EQ(DataSvc::Instance->GetPlotData(BaseResType::LingCao)->CurrentUnLockPosition, 1) << "field 0 comes open";
    RaiseLevel(2);  // field 1 wants realm level 3

    // Field 1: 200 stones and 20 wood, fed a piece a frame after the first second.
    ASSERT_TRUE(WalkTo(kCrossing));
    ASSERT_TRUE(WalkTo(kField1));
    ASSERT_TRUE(Play([&] { return Plants("LingTian1") == 16; })) << server.Log();
    EXPECT_EQ(DataSvc::Instance->GetItemNum(kStones), 300);
    EXPECT_EQ(DataSvc::Instance->GetItemNum(kWood), 30);
    ExpectServerHoldsTheStore();

    // Herbs: the middle rows of field 0, ripe three seconds after the scene loaded.
    ASSERT_TRUE(WalkTo(kAcrossField0From));
    ASSERT_TRUE(WalkTo(kAcrossField0To));
    const int herbs = Carried(BaseResType::LingCao);
    EXPECT_GE(herbs, 4);

    // A tree: chopped with the main window's button until it falls, its wood flying to the walker.
    ASSERT_TRUE(WalkTo(kCrossing));
    ASSERT_TRUE(WalkTo(kTree1));
    LingShuItem& tree = *app->GetWorld().FindPath("MapRoot/Tree1")->Get<LingShuItem>();
    ASSERT_TRUE(Play([&] { return bot.IsActive("MainWnd.KanShuButton"); }));
    for (int chop = 0; chop < 5 && tree.IsChengShu && tree.CurrentHp > 0; ++chop) {
        ASSERT_TRUE(bot.Click("MainWnd.KanShuButton"));
        bot.Seconds(LingShuItem::kCooldownSec + 0.05);
    }
    ASSERT_TRUE(Play([&] { return Carried(BaseResType::LingMu) >= 5; }));
    bot.Seconds(1);
    const int wood = Carried(BaseResType::LingMu);
    EXPECT_LE(wood, 11);

    // Unloading: the wood storage, then the herb storage, each reported when the walker has none left.
    ASSERT_TRUE(WalkTo(kWoodStorage));
    ASSERT_TRUE(Play([&] { return Carried(BaseResType::LingMu) == 0; }));
    ASSERT_TRUE(WalkTo(kHerbStorage));
    int herbReports = 0;  // the herbs' report re-checks the main tasks on the server's yes
    BuildingSys::CheckTaskOver = [&] { ++herbReports; };
    ASSERT_TRUE(Play([&] { return herbReports == 1; })) << "the server's yes to the herbs' report" << server.Log();
    BuildingSys::CheckTaskOver = nullptr;
    EXPECT_EQ(DataSvc::Instance->GetItemNum(kWood), 30 + wood);
    EXPECT_EQ(DataSvc::Instance->GetItemNum(10030001), herbs);
    ExpectServerHoldsTheStore();
}

}  // namespace
}  // namespace e2e
