// The way in against a real lumt-server, as a player: a new account ticks
// the agreement, registers, fights the opening battle as the elder (the
// automatic casting wins it), is refused a name another player goes by,
// creates a character and stands in the estate; a wrong password and an
// unknown account are told so at the window.
#include "engine/platform/DeviceSettings.h"
#include "engine/platform/SecretStore.h"
#include "engine/scene/World.h"
#include "engine/ui/InputField.h"
#include "login/CreateCharacterWnd.h"
#include "login/LoginSys.h"
#include "login/LoginWnd.h"
#include "shell/core/GameRoot.h"
#include "tests/unit/server/e2e/GameClientBench.h"
#include "tests/unit/server/support/ServiceHarness.h"

namespace e2e {
namespace {

// Game seconds the opening battle may take, and real seconds it may run.
constexpr double kFightSec = 240;
constexpr double kFightRealSec = 60;

class LoginE2eTest : public GameClientBench {
protected:
    LoginE2eTest() : GameClientBench({270, 480}) {}

    /// Agrees, opens the account panel and types the account and the password.
    void TypeAccount(const std::string& name, const std::string& password) {
        if (bot.IsActive("LoginWnd.YinSiGroup")) {
            ASSERT_TRUE(bot.Click("LoginWnd.TongYiButton"));
        }
        if (!bot.IsActive("LoginWnd.LoginGroupObj")) {
            ASSERT_TRUE(bot.Click("LoginWnd.AccountButton"));
        }
        LoginWnd& wnd = *LoginSys::Instance->loginWnd;
        wnd.iptAcct->SetText("");
        wnd.iptPass->SetText("");
        ASSERT_TRUE(bot.Type("LoginWnd.iptAcct", name));
        ASSERT_TRUE(bot.Type("LoginWnd.iptPass", password));
    }
    bool TipShows(const std::string& text) {
        return Play([&] { return bot.TextOf("DynamicWnd.txtTips").value_or("") == text; });
    }
    bool InEstate() {
        return Play([&] {
            return app->GetWorld().SceneName() == "DongFu_ZaYi" && bot.IsActive("GameRoot/Canvas/Base/MainWnd");
        });
    }

    /// Another player, on a connection of its own, who already goes by `name`.
    void Rival(ServerProcess& server, const std::string& account, const std::string& name) {
        ASSERT_TRUE(RegisterElsewhere(server, account) == NetWork::RegisterResult::Success);
        NetManager other;
        ASSERT_TRUE(Connect(other, server));
        ASSERT_TRUE(Ask(other, server_test::ServiceHarness::PasswordLogin(account, kPassword)));
        NetWork::MsgCreateCharacter create;
        create.CharacterName = name;
        const auto made = Ask(other, create);
        ASSERT_TRUE(made && made->Result);
        other.Shutdown();
        // The flag is shared by every connection of the process: the other one's end raised it.
        GameRoot::IsPingTimeOut = false;
        app.Frames(1);
    }
};

TEST_F(LoginE2eTest, ANewPlayerRegistersWinsTheOpeningBattleCreatesACharacterAndStandsInTheEstate) {
    ServerProcess server(Options());
    ASSERT_TRUE(Connect(server));
    Rival(server, "rival01", "白鹤子");
    TypeAccount("newcomer01", kPassword);
    ASSERT_TRUE(bot.Click("LoginWnd.btnRegister"));
    ASSERT_TRUE(Play([&] { return app->GetWorld().SceneName().rfind("Battle_", 0) == 0; })) << server.Log();
    EXPECT_FALSE(bot.IsActive("GameRoot/Canvas/Base/LoginWnd"));
    // Nobody steers: the elder's automatic casting wins and the creation window opens.
    ASSERT_TRUE(bot.Until([&] { return bot.IsActive("GameRoot/Canvas/Function/CreateCharacterWnd"); }, kFightSec,
                          kFightRealSec));

    // A name another player goes by is refused, at the check and at the creation.
    ASSERT_TRUE(bot.Type("CreateCharacterWnd.NameInPutField", "白鹤子"));
    ASSERT_TRUE(bot.Click("CreateCharacterWnd.CheckNameButton"));
    EXPECT_TRUE(TipShows("该道号已存在"));
    ASSERT_TRUE(bot.Click("CreateCharacterWnd.CreateButton"));
    EXPECT_TRUE(TipShows("该道号已存在"));
    EXPECT_TRUE(bot.IsActive("GameRoot/Canvas/Function/CreateCharacterWnd"));
    LoginSys::Instance->createCharacterWnd->NameInPutField->SetText("");
    ASSERT_TRUE(bot.Type("CreateCharacterWnd.NameInPutField", "青云子"));
    ASSERT_TRUE(bot.Click("CreateCharacterWnd.CheckNameButton"));
    EXPECT_TRUE(TipShows("该道号可以使用"));
    ASSERT_TRUE(bot.Click("CreateCharacterWnd.CreateButton"));
    ASSERT_TRUE(InEstate()) << server.Log();
    EXPECT_FALSE(bot.IsActive("GameRoot/Canvas/Function/CreateCharacterWnd"));
    ASSERT_TRUE(DataSvc::Instance->CharacterData());
    EXPECT_EQ(DataSvc::Instance->CharacterData()->Name.value_or(""), "青云子");

    // The account stays on the device; the secrets only in the protected store.
    EXPECT_EQ(app->Settings().GetString("Acct"), "newcomer01");
    EXPECT_FALSE(app->Settings().Has("Pass"));
    EXPECT_EQ(app->Secrets().Get("Pass"), kPassword);
    EXPECT_TRUE(app->Secrets().Get("token").has_value());
    EXPECT_FALSE(clientLog.Contains(kPassword));
}

TEST_F(LoginE2eTest, AWrongPasswordAndAnUnknownAccountShowTheirTipsAndTheRightOneGetsIn) {
    ServerProcess server(Options());
    ASSERT_TRUE(Connect(server));
    ASSERT_TRUE(RegisterElsewhere(server, "returning01") == NetWork::RegisterResult::Success);
    // The flag is shared by every connection of the process: the other one's end raised it.
    GameRoot::IsPingTimeOut = false;
    app.Frames(1);
    const struct {
        const char* account;
        const char* password;
        const char* tip;
    } refused[] = {{"returning01", "not-the-password", "密码错误"}, {"nobody-here", kPassword.c_str(), "用户不存在"}};
    for (const auto& c : refused) {
        TypeAccount(c.account, c.password);
        ASSERT_TRUE(bot.Click("LoginWnd.btnEnter"));
        EXPECT_TRUE(TipShows(c.tip)) << c.account;
        EXPECT_TRUE(bot.IsActive("GameRoot/Canvas/Base/LoginWnd")) << "a refused login stays at the window";
    }
    // The account has no character yet: the right password leads into the opening battle.
    TypeAccount("returning01", kPassword);
    ASSERT_TRUE(bot.Click("LoginWnd.btnEnter"));
    ASSERT_TRUE(Play([&] { return app->GetWorld().SceneName().rfind("Battle_", 0) == 0; })) << server.Log();
}

}  // namespace
}  // namespace e2e
