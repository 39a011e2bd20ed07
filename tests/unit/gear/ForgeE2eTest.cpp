// The forge played through against a real lumt-server (--dev, whose
// developer requests hand the new player the materials): into the forge by
// the forge hall window's button, a fire lit, a sword forged on the anvil
// and shown after the forging, resolved again at the forge hall, and a
// spirit bag unsealed at the workbench. After each step a fresh login reads
// back what the client's store holds.
#include <map>
#include <string>

#include "engine/scene/World.h"
#include "estate/scene/BuildingSys.h"
#include "shell/core/GameRoot.h"
#include "shell/item/ItemGroup.h"
#include "tests/unit/gear/ForgeWalk.h"
#include "tests/unit/server/e2e/GameClientBench.h"
#include "tests/unit/server/support/ServiceHarness.h"

namespace e2e {
namespace {

using engine::Vec2;
using namespace forge_walk;
using NetWork::EquipData;

constexpr int kXuanTie = 10050001;
constexpr int kLingShi = 10010001;
constexpr int kBag = 20500011;
constexpr int kStone = 20100061;
const std::string kAccount = "forger01";
const char* const kAward = "GameRoot/Canvas/Popup/GetItemWnd";

class ForgeE2eTest : public GameClientBench {
protected:
    ForgeE2eTest() : GameClientBench({270, 480}) {}

    ServerOptions DevOptions() {
        ServerOptions options = Options();
        options.Args.push_back("--dev");
        return options;
    }
    bool Shown(const std::string& path) { return bot.IsActive(path); }
    bool InScene(const std::string& name) {
        return Play([&] { return app->GetWorld().SceneName() == name && BuildingSys::Instance->GetPlayer(); });
    }
    /// Walks the character to `to` in a straight line, as the wheel would, and stops there.
    bool WalkTo(Vec2 to) {
        const bool arrived = Play([&] { return forge_walk::SteerToward(to); });
        BuildingSys::Instance->SetMoveDir({});
        app.Frames(2);
        return arrived;
    }
    /// Closes the reward list by a tap beside its panel, once it shows.
    bool AwardShownAndClosed() {
        if (!Play([&] { return Shown(kAward); })) return false;
        bot.ClickAt({135, 476});
        app.Frames(1);
        return !Shown(kAward);
    }
    /// The first shown cell of `list` holding a piece of equipment.
    std::string FirstPieceCell(const std::string& list) {
        engine::Node* content = bot.Find(list);
        for (size_t i = 0; content && i < content->ChildCount(); ++i) {
            const auto* cell = content->Child(i)->Get<ItemGroup>();
            if (cell && cell->m_EquipItem && content->Child(i)->ActiveSelf())
                return list + "/ItemGroup[" + std::to_string(i) + "]/ClickButton";
        }
        return "<no piece in " + list + ">";
    }
    /// A fresh login to the same account reads back the store's items and pieces. It takes the account's
    /// session over (and its token), so the game's client then logs in again as the player would.
    void ExpectStoreMatchesServer(ServerProcess& server, const char* step) {
        SCOPED_TRACE(step);
        NetManager other;
        ASSERT_TRUE(Connect(other, server)) << server.Log();
        ASSERT_TRUE(Ask(other, server_test::ServiceHarness::PasswordLogin(kAccount, kPassword)));
        EXPECT_EQ(ItemsOn(other), HeldItems());
        const auto pieces = Ask(other, NetWork::MsgGetEquipData{});
        ASSERT_TRUE(pieces) << server.Log();
        EXPECT_EQ(pieces->EquipData, DataSvc::Instance->equipDataDic().value_or(std::map<int, EquipData>{}));
        other.Shutdown();
        ASSERT_TRUE(LoginAgain(kAccount)) << server.Log();
    }
};

TEST_F(ForgeE2eTest, ANewPlayerForgesASwordResolvesItAndUnsealsASpiritBag) {
    ServerProcess server(DevOptions());
    ASSERT_TRUE(Connect(server));
    Call("login", {kAccount, kPassword, "铁匠"});
    ASSERT_TRUE(InScene("DongFu_ZaYi")) << server.Log();
    const ProtocolMgr::ItemMap grant = {{kXuanTie, 6}, {kLingShi, 300}, {kBag, 2}, {kStone, 2}};
    ASSERT_EQ(First(Await<NetWork::Result>([&](auto cb) { ProtocolMgr::GMGetItem(grant, cb); })),
              NetWork::Result::Success)
        << server.Log();
    const std::map<int, int> granted = HeldItems();

    // The forge hall, as its building's entrance opens it, and its way into the forge.
    ASSERT_TRUE(BuildingSys::Instance->RunBuildingFunction(NetWork::BuildingType::LianQiGe, true));
    ASSERT_TRUE(bot.Click("DuanZaoFangWnd.DuanZaoButton"));
    ASSERT_TRUE(InScene("DuanZaoFang")) << server.Log();

    // One fire (a new player has one unlocked), the anvil, one sword.
    ASSERT_TRUE(WalkTo(kFire[0]));
    ASSERT_TRUE(WalkTo(kBelowAnvil));
    ASSERT_TRUE(WalkTo(kAnvil));
    ASSERT_TRUE(Shown("GameRoot/Canvas/Function/DuanZaoEquipWnd"));
    ASSERT_TRUE(bot.Click("DuanZaoChooseItem.AddNumButton"));
    ASSERT_TRUE(bot.Click("DuanZaoEquipWnd.StartDuanZaoButton"));
    ASSERT_TRUE(Play([] { return DataSvc::Instance->equipDataDic() && !DataSvc::Instance->equipDataDic()->empty(); }))
        << server.Log();
    EXPECT_FALSE(Shown(kAward)) << "the forging plays first";
    ASSERT_TRUE(AwardShownAndClosed());
    EXPECT_EQ(HeldItems()[kXuanTie], granted.at(kXuanTie) - 3);
    ExpectStoreMatchesServer(server, "forged");

    // Resolving the sword at the forge hall.
    ASSERT_TRUE(BuildingSys::Instance->RunBuildingFunction(NetWork::BuildingType::LianQiGe, true));
    ASSERT_TRUE(bot.Click("DuanZaoFangWnd.OpenResolveButton"));
    ASSERT_TRUE(
        bot.Click(FirstPieceCell("GameRoot/Canvas/Function/DuanZaoFangWnd/ResolveEquipObj/Panel/Knapsack/"
                                 "Viewport/ContentObj")));
    EXPECT_EQ(bot.TextOf("DuanZaoFangWnd.LingShiText"), "  +  50");
    ASSERT_TRUE(bot.Click("DuanZaoFangWnd.ResolveButton"));
    ASSERT_TRUE(AwardShownAndClosed()) << server.Log();
    EXPECT_TRUE(DataSvc::Instance->equipDataDic()->empty());
    ExpectStoreMatchesServer(server, "resolved");

    // A spirit bag at the workbench.
    ASSERT_TRUE(WalkTo(kBelowAnvil));
    ASSERT_TRUE(WalkTo(kBench));
    ASSERT_TRUE(bot.Click("DuanZaoFangWorkWnd.QianKunDaiButton"));
    ASSERT_TRUE(
        bot.Click("GameRoot/Canvas/Function/DuanZaoFangWorkWnd/OpenQianKunDaiObj/Panel/Bags/Viewport/ContentObj/"
                  "ItemGroup/ClickButton"));
    ASSERT_TRUE(bot.Click("DuanZaoFangWorkWnd.OpenQianKunDaiButton"));
    ASSERT_TRUE(AwardShownAndClosed()) << server.Log();
    EXPECT_EQ(HeldItems()[kBag], 1);
    EXPECT_EQ(HeldItems()[kStone], 1);
    ExpectStoreMatchesServer(server, "unsealed");
}

}  // namespace
}  // namespace e2e
