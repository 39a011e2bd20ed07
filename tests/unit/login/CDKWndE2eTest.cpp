// The redeem-code window against a real lumt-server, as a player uses it:
// empty redeems send nothing, a code added with --add-cdk fills the store
// and shows the reward list and the server's tip, and a second use is
// refused with the server's tip while the window stays. A fresh login reads
// back the items the client shows.
#include <cstdlib>
#include <map>
#include <string>

#include "engine/scene/World.h"
#include "engine/ui/InputField.h"
#include "login/cdk/CDKWnd.h"
#include "mainscreen/MainSys.h"
#include "shell/core/GameRoot.h"
#include "tests/unit/server/e2e/GameClientBench.h"

namespace e2e {
namespace {

constexpr int kStones = 10010001;
constexpr int kSword = 40111001;
constexpr const char* kCode = "WELCOME";
constexpr const char* kWnd = "GameRoot/Canvas/Function/CDKWnd";
constexpr const char* kRewards = "GameRoot/Canvas/Popup/GetItemWnd";
constexpr const char* kTip = "GameRoot/Canvas/System/DynamicWnd/Band/txtTips";
// The server refuses every try after this many failures; empty redeems must not count.
constexpr int kFailuresBeforeThrottle = 5;

class CDKWndE2eTest : public GameClientBench {
protected:
    CDKWndE2eTest() : GameClientBench({270, 480}) {}

    /// Registers and logs in a new character through the game's own entry, until the estate shows.
    bool EnterEstate() {
        if (calls.calls.at("login")({account, kPassword, "青云子"}).has_value()) return false;
        return Play([&] { return bot.IsActive("GameRoot/Canvas/Base/MainWnd"); });
    }
    /// Waits until the floating tip shows `text` (tips queue up, one at a time).
    bool TipShows(const std::string& text) {
        return Play([&] { return bot.IsActive(kTip) && bot.TextOf(kTip).value_or("") == text; });
    }
    void Redeem(const std::string& code) {
        ASSERT_TRUE(bot.Type("CDKWnd.CDKInputField", code));
        ASSERT_TRUE(bot.Click("CDKWnd.DuiHuanButton"));
    }
    size_t RewardCells() {
        size_t shown = 0;
        engine::Node* content = bot.Find("GetItemWnd.ContentObj");
        for (size_t i = 0; content && i < content->ChildCount(); ++i) shown += content->Child(i)->ActiveSelf();
        return shown;
    }

    std::string account = "redeemer01";
};

TEST_F(CDKWndE2eTest, ACodeRedeemsOnceThroughTheWindowAndASecondUseIsRefusedWithTheServersTip) {
    ServerProcess server(Options());
    const std::string add = std::string(LUMT_SERVER_BIN) + " --data-dir " + server.DataDir().string() + " --add-cdk " +
                            kCode + " '" + std::to_string(kStones) + "_100;" + std::to_string(kSword) +
                            "_1' > /dev/null";
    ASSERT_EQ(std::system(add.c_str()), 0);
    ASSERT_TRUE(Connect(server));
    ASSERT_TRUE(EnterEstate()) << server.Log();
    const std::map<int, int> before = HeldItems();

    MainSys::Instance->SetCDKWndStage(true);
    ASSERT_TRUE(bot.IsActive(kWnd));
    for (int i = 0; i < kFailuresBeforeThrottle; ++i) ASSERT_TRUE(bot.Click("CDKWnd.DuiHuanButton"));
    EXPECT_EQ(bot.TextOf(kTip).value_or(""), CDKWnd::kEmptyCodeTip);

    // Had the empty redeems reached the server, it would now refuse every try.
    Redeem(kCode);
    ASSERT_TRUE(Play([&] { return !bot.IsActive(kWnd); })) << server.Log();
    EXPECT_TRUE(bot.IsActive(kRewards));
    EXPECT_EQ(RewardCells(), 2u) << "the stones and the sword";
    std::map<int, int> gained = before;
    gained[kStones] += 100;
    EXPECT_EQ(HeldItems(), gained);
    EXPECT_TRUE(TipShows("兑换成功"));

    bot.ClickAt({8, 8});  // the dim area beside the reward panel
    ASSERT_FALSE(bot.IsActive(kRewards));
    MainSys::Instance->SetCDKWndStage(true);
    EXPECT_EQ(MainSys::Instance->cdkWnd->CDKInputField->GetText(), "") << "each opening starts empty";
    Redeem(kCode);
    EXPECT_TRUE(TipShows("兑换码已使用")) << server.Log();
    EXPECT_TRUE(bot.IsActive(kWnd)) << "a refused code leaves the window open";
    EXPECT_EQ(HeldItems(), gained);

    NetManager fresh;
    ASSERT_TRUE(Connect(fresh, server));
    NetWork::MsgLogin login;
    login.LoginType = NetWork::LoginType::Account;
    login.Account = account;
    login.Password = kPassword;
    ASSERT_TRUE(Ask(fresh, login));
    EXPECT_EQ(ItemsOn(fresh), gained);
    fresh.Shutdown();
}

}  // namespace
}  // namespace e2e
