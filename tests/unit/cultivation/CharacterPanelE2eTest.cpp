// The character panel against a real lumt-server (--dev, whose developer
// request raises the new player's realm): opened by walking into the
// estate's cultivation hall and tapping it, and by the main window's
// cultivation tab; what it shows is what a fresh login reads back.
#include <map>
#include <string>

#include "cultivation/XiuXingSys.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "estate/scene/BuildingSys.h"
#include "mainscreen/MainSys.h"
#include "res/ResSvc.h"
#include "shell/core/GameRoot.h"
#include "tests/unit/gear/ForgeWalk.h"
#include "tests/unit/server/e2e/GameClientBench.h"
#include "tests/unit/server/support/ServiceHarness.h"

namespace e2e {
namespace {

using engine::Vec2;

const std::string kAccount = "hermit01";
constexpr int kLoginTries = 5;
const char* const kWnd = "GameRoot/Canvas/Function/XiuXingWnd";
const char* const kPanel = "GameRoot/Canvas/Function/CharacterMessageWnd";
const Vec2 kOnThePath{-6, -1.5f};  // in front of the cultivation hall
const Vec2 kHallDoor{-6, 0.6f};

class CharacterPanelE2eTest : public GameClientBench {
protected:
    CharacterPanelE2eTest() : GameClientBench({270, 480}) {}

    ServerOptions DevOptions() {
        ServerOptions options = Options();
        options.Args.push_back("--dev");
        return options;
    }
    bool Shown(const std::string& path) { return bot.IsActive(path); }
    std::string Text(const std::string& path) { return bot.TextOf(path).value_or("<no text>"); }
    bool WalkTo(Vec2 to) {
        const bool arrived = Play([&] { return forge_walk::SteerToward(to); });
        BuildingSys::Instance->SetMoveDir({});
        app.Frames(2);
        return arrived;
    }
    bool LoginAgain() {
        for (int attempt = 0; attempt < kLoginTries; ++attempt) {
            if (!Play([] { return !GameRoot::IsPingTimeOut; })) return false;
            const auto again = Await<NetWork::LoginResult, std::string>(
                [](auto cb) { ProtocolMgr::Login(NetWork::LoginType::Account, kAccount, kPassword, cb); });
            if (again && std::get<0>(*again) == NetWork::LoginResult::Success) return true;
        }
        return false;
    }
    /// The panel shows the character a fresh login reads back, and that login's equipment
    /// list is the store's. The read-back takes the session over, so the client logs in again.
    void ExpectPanelShowsServersCharacter(ServerProcess& server, const char* opening) {
        SCOPED_TRACE(opening);
        NetManager other;
        ASSERT_TRUE(Connect(other, server)) << server.Log();
        const auto login = Ask(other, server_test::ServiceHarness::PasswordLogin(kAccount, kPassword));
        ASSERT_TRUE(login && login->CharacterData) << server.Log();
        const NetWork::CharacterData& read = *login->CharacterData;
        const XiuLianCfg& lv = *ResSvc::Instance->GetXiuLianCfg(read.Level);
        EXPECT_EQ(Text(std::string(kWnd) + "/TopBar/NameText"), read.Name.value_or(""));
        EXPECT_EQ(Text(std::string(kPanel) + "/MessageGroupObj/LevelText"), lv.Name);
        EXPECT_EQ(Text(std::string(kPanel) + "/MessageGroupObj/XiuWeiZhiText"),
                  std::to_string(read.XiuWeiZhi) + " / " + std::to_string(lv.XiuWei));
        const std::string portrait = std::string("UI/Character/") + (read.Sex ? "Boy_" : "Girl_") +
                                     std::to_string(read.LiHui);
        EXPECT_EQ(bot.Find(std::string(kPanel) + "/CharacterImage")->Get<engine::Image>()->SpritePath, portrait);
        const auto pieces = Ask(other, NetWork::MsgGetEquipData{});
        ASSERT_TRUE(pieces) << server.Log();
        EXPECT_EQ(pieces->EquipData, DataSvc::Instance->equipDataDic().value_or(std::map<int, NetWork::EquipData>{}));
        other.Shutdown();
        ASSERT_TRUE(LoginAgain()) << server.Log();
    }
    void ShowEquipPageAndBack() {
        ASSERT_TRUE(bot.Click("CharacterMessageWnd.EquipToggle"));
        ASSERT_TRUE(Play([&] { return Shown(std::string(kPanel) + "/EquipGroupObj"); })) << "the list comes";
        ASSERT_TRUE(bot.Click("CharacterMessageWnd.MessageToggle"));
        app.Frames(1);
    }
};

TEST_F(CharacterPanelE2eTest, ThePanelShowsTheServersCharacterFromTheHallAndFromTheMainWindow) {
    ServerProcess server(DevOptions());
    ASSERT_TRUE(Connect(server));
    Call("login", {kAccount, kPassword, "青云子"});
    ASSERT_TRUE(Play([&] { return app->GetWorld().SceneName() == "DongFu_ZaYi" && BuildingSys::Instance->GetPlayer(); }))
        << server.Log();
    ASSERT_EQ(First(Await<NetWork::Result>([](auto cb) { ProtocolMgr::GMUpLevel(cb); })), NetWork::Result::Success)
        << server.Log();
    DataSvc::Instance->CharacterData()->Level += 1;  // the client follows the server's yes, as the main window does

    // Walked into the cultivation hall and tapped.
    ASSERT_TRUE(WalkTo(kOnThePath));
    ASSERT_TRUE(WalkTo(kHallDoor));
    ASSERT_TRUE(bot.Click("MapRoot/FuDiDoor/ClickObj"));
    ASSERT_TRUE(Play([&] { return Shown(kWnd) && Shown(kPanel); })) << server.Log();
    ShowEquipPageAndBack();
    ExpectPanelShowsServersCharacter(server, "from the hall");
    ASSERT_TRUE(bot.Click("XiuXingWnd.ReturnButton"));
    app.Frames(1);
    ASSERT_FALSE(Shown(kWnd));

    // The main window's cultivation tab.
    ASSERT_TRUE(WalkTo(kOnThePath));
    ASSERT_TRUE(bot.Click("MainWnd.XiuXingToggle"));
    ASSERT_TRUE(Play([&] { return Shown(kWnd) && Shown(kPanel); })) << server.Log();
    ExpectPanelShowsServersCharacter(server, "from the main window");
}

}  // namespace
}  // namespace e2e
