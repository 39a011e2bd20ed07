// The pills and the tribulation played against a real lumt-server (--dev,
// its seeded roll): a new player holding cultivation and tribulation pills
// is raised to the realm's top sub-level with the developer request, opens
// the cultivation panel from the main window, eats pills until the
// sub-level is full, puts a tribulation pill in and attempts the
// tribulation. After each step a fresh login reads back the realm, points,
// satiety, energy, items and recipes the client shows.
#include <map>
#include <string>

#include "res/ResSvc.h"
#include "shell/core/GameRoot.h"
#include "tests/unit/server/e2e/GameClientBench.h"
#include "tests/unit/server/support/ServiceHarness.h"

namespace e2e {
namespace {

constexpr int kPill = 20200012;      // 聚气丹·上: +90 points, 12 satiety, realm 1
constexpr int kDuJieDan = 20300011;  // +10 % tribulation chance, realm 1
constexpr int kTop = 9;              // 练气九重, the first realm's top sub-level
const std::string kAccount = "pills01";
const std::string kWnd = "GameRoot/Canvas/Function/XiuXingWnd";
const std::string kPanel = "GameRoot/Canvas/Function/CharacterMessageWnd";
const std::string kPills = "GameRoot/Canvas/Function/UseDanYaoWnd";
const std::string kDuJie = "GameRoot/Canvas/Function/DuJieWnd";

class PillsE2eTest : public GameClientBench {
protected:
    PillsE2eTest() : GameClientBench({270, 480}) {}

    ServerOptions Starter() {
        ServerOptions options = Options(
            {{"character", {{"starter_items", {{std::to_string(kPill), 8}, {std::to_string(kDuJieDan), 2}}}}}});
        options.Args.push_back("--dev");
        return options;
    }
    static DataSvc& Store() { return *DataSvc::Instance; }
    static NetWork::CharacterData& Hero() { return *Store().CharacterData(); }
    bool Shown(const std::string& path) { return bot.IsActive(path); }
    /// Taps a shown element and lets a frame pass; the frame before lets a row or window opened by the last
    /// tap start listening.
    bool Tap(const std::string& path) {
        app.Frames(1);
        const bool tapped = bot.Click(path);
        app.Frames(1);
        return tapped;
    }
    /// The developer request raises the realm to `level`; the client follows each yes, as the main window does.
    void RaiseTo(int level, ServerProcess& server) {
        while (Hero().Level < level) {
            ASSERT_EQ(First(Await<NetWork::Result>([](auto cb) { ProtocolMgr::GMUpLevel(cb); })),
                      NetWork::Result::Success)
                << server.Log();
            ++Hero().Level;
        }
    }
    /// The pill window, from the main window's cultivation tab and the panel's pill button.
    bool OpenPills() {
        if (!Shown(kPanel) && !Tap("MainWnd.XiuXingToggle")) return false;
        if (!Play([&] { return Shown(kWnd) && Shown(kPanel); })) return false;
        return Tap("CharacterMessageWnd.UseDanYaoButton") && Shown(kPills);
    }
    /// Eats the pill of the window's first row and waits for the server's yes.
    bool Eat(ServerProcess& server) {
        const int held = Store().GetItemNum(kPill);
        EXPECT_TRUE(Tap("UseDanYaoWnd.UseButton[0]"));
        const bool granted = Play([&] { return Store().GetItemNum(kPill) == held - 1; });
        EXPECT_TRUE(granted) << server.Log();
        return granted;
    }
    /// A fresh login reads back what the store holds; the game's client then logs in again (the fresh login
    /// took its session over).
    void ExpectStoreMatchesServer(ServerProcess& server, const char* step) {
        SCOPED_TRACE(step);
        NetManager other;
        ASSERT_TRUE(Connect(other, server)) << server.Log();
        const auto login = Ask(other, server_test::ServiceHarness::PasswordLogin(kAccount, kPassword));
        ASSERT_TRUE(login && login->CharacterData) << server.Log();
        const NetWork::CharacterData& read = *login->CharacterData;
        EXPECT_EQ(read.Level, Hero().Level);
        EXPECT_EQ(read.XiuWeiZhi, Hero().XiuWeiZhi);
        EXPECT_EQ(read.BaoShiDu, Hero().BaoShiDu);
        EXPECT_EQ(read.DuJieTimes, Hero().DuJieTimes);
        EXPECT_EQ(read.Energy, Hero().Energy);
        EXPECT_EQ(ItemsOn(other), HeldItems());
        if (const auto* recipes = Store().PeifangDic()) {
            const auto known = Ask(other, NetWork::MsgGetLianDanPeiFang{});
            ASSERT_TRUE(known) << server.Log();
            EXPECT_EQ(known->PeiFangDic, *recipes);
        }
        other.Shutdown();
        ASSERT_TRUE(LoginAgain(kAccount)) << server.Log();
        ASSERT_TRUE(InScene("DongFu_ZaYi")) << server.Log();
    }
};

TEST_F(PillsE2eTest, APlayerEatsPillsToTheTopSubLevelAndAttemptsTheTribulationWithAPill) {
    ServerProcess server(Starter());
    ASSERT_TRUE(Connect(server));
    Call("login", {kAccount, kPassword, "炼气客"});
    ASSERT_TRUE(InScene("DongFu_ZaYi")) << server.Log();
    RaiseTo(kTop, server);
    ExpectStoreMatchesServer(server, "raised to the top sub-level");

    // One pill, then pills until the sub-level is full: the tribulation is offered instead.
    ASSERT_TRUE(OpenPills());
    ASSERT_TRUE(Eat(server));
    EXPECT_EQ(Hero().XiuWeiZhi, 90);
    EXPECT_EQ(Hero().BaoShiDu, 12);
    ExpectStoreMatchesServer(server, "a pill eaten");
    ASSERT_TRUE(OpenPills());
    const XiuLianCfg& top = *ResSvc::Instance->GetXiuLianCfg(kTop);
    while (Hero().XiuWeiZhi < top.XiuWei) ASSERT_TRUE(Eat(server));
    EXPECT_EQ(Hero().Level, kTop) << "the top sub-level is never passed by pills";
    EXPECT_TRUE(Shown(kPills + "/Panel/DuJieButton"));

    // One tribulation pill put in and the attempt; the seeded roll decides.
    ASSERT_TRUE(Tap("UseDanYaoWnd.DuJieButton"));
    ASSERT_TRUE(Shown(kDuJie));
    ASSERT_TRUE(Tap("DuJieWnd.UseDanYao_Button"));
    EXPECT_EQ(Store().GetItemNum(kDuJieDan), 1) << "a pill put in leaves the inventory";
    EXPECT_EQ(bot.TextOf("DuJieWnd.UseDanYaoNumText").value_or(""), "1 / " + std::to_string(top.DuJieDanNum));
    const int points = Hero().XiuWeiZhi;
    const int energy = Hero().Energy;
    ASSERT_TRUE(Tap("DuJieWnd.DuJieButton"));
    ASSERT_TRUE(Play([&] { return !Shown(kDuJie); })) << server.Log();
    if (Hero().Level == kTop + 1) {
        EXPECT_EQ(Hero().XiuWeiZhi, points - top.XiuWei);
        EXPECT_EQ(Hero().DuJieTimes, 0);
        EXPECT_EQ(Hero().Energy, energy + ResSvc::Instance->GetCharacterAttributeCfg(kTop + 1).Energy -
                                     ResSvc::Instance->GetCharacterAttributeCfg(kTop).Energy);
        if (!ResSvc::Instance->GetCharacterAttributeCfg(kTop + 1).UnLockPeiFang.empty()) {
            ASSERT_TRUE(Play([] { return DataSvc::Instance->PeifangDic() != nullptr; })) << "the recipes are fetched";
        }
    } else {
        EXPECT_EQ(Hero().Level, kTop);
        EXPECT_EQ(Hero().XiuWeiZhi, points);
        EXPECT_EQ(Hero().DuJieTimes, 1);
    }
    EXPECT_EQ(Store().GetItemNum(kDuJieDan), 1) << "the pill put in is spent either way";
    ExpectStoreMatchesServer(server, "the tribulation attempted");
}

}  // namespace
}  // namespace e2e
