// The platform build's way in against a real server that accepts platform
// logins: sign in on the local platform's dialog by element names, answer
// the age check with "play", and the game server admits the platform user.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineComponents.h"
#include "engine/automation/Automation.h"
#include "engine/localplatform/LocalPlatform.h"
#include "engine/platform/DeviceSettings.h"
#include "login/platform/TapAntiAddictionManager.h"
#include "login/platform/TapLoginManager.h"
#include "tests/unit/server/e2e/E2eBench.h"

using namespace e2e;

namespace {

class PlatformLoginE2eTest : public E2eBench {
protected:
    void SetUp() override {
        E2eBench::SetUp();
        engine::RegisterEngineComponents();
        platform = std::make_unique<engine::LocalPlatform>(app.app());
        engine::PlatformAccounts::SetCurrent(platform.get());
        TapLoginManager::Instance().Init();
        TapAntiAddictionManager::Instance().Init();
    }
    void TearDown() override {
        platform.reset();
        E2eBench::TearDown();
    }

    /// Waits as Until does, running the app's frames too: the dialogs and the platform's answers live there.
    bool UntilShown(const std::function<bool()>& done) {
        return Until([&] {
            app.Frames(1);
            return done();
        });
    }

    std::unique_ptr<engine::LocalPlatform> platform;
    engine::Automation bot{app.app()};
};

TEST_F(PlatformLoginE2eTest, GivenAPlatformServer_WhenTheUserSignsInAndMayPlay_ThenTheGameServerLogsThePlatformUserIn) {
    ServerOptions options = Options();
    options.Args.push_back("--allow-platform-login");
    ServerProcess server(options);
    ASSERT_TRUE(Connect(server)) << server.Log();

    std::vector<std::string> failures;
    TapLoginManager::Instance().CheckLoginState([](const std::string&) {},
                                                [&](const std::string& text) { failures.push_back(text); },
                                                [](const std::string&) {});
    ASSERT_TRUE(UntilShown([&] { return bot.IsActive("SignInDlg.SignInButton"); }));
    ASSERT_TRUE(bot.Type("SignInDlg.NameInput", "云游子"));
    ASSERT_TRUE(bot.Click("SignInDlg.SignInButton"));
    ASSERT_TRUE(UntilShown([&] { return bot.IsActive("AgeCheckDlg.PlayButton"); }));
    ASSERT_TRUE(bot.Click("AgeCheckDlg.PlayButton"));

    // The platform login keeps the account and the token the re-login uses.
    const std::string objectId = engine::LocalPlatform::UserNamed("云游子").ObjectId;
    ASSERT_TRUE(UntilShown([&] { return engine::App::Get().Settings().GetString("Acct") == objectId; })) << server.Log();
    EXPECT_TRUE(failures.empty());
    EXPECT_TRUE(TapAntiAddictionManager::Instance().hasCheckedAntiAddiction);
    EXPECT_EQ(store->TapTapUser()->ObjectId, objectId);
}

}  // namespace
