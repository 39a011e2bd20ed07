// The login window and the creation window on the boot scene, without a
// server: the agreement gate, the account button of each build, the
// post-login count of what the store lacks, the portraits and the name tips.
#include <optional>

#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "base/core/Constants.h"
#include "base/events/EventCenter.h"
#include "engine/app/EngineComponents.h"
#include "engine/automation/Automation.h"
#include "engine/content/SceneLoader.h"
#include "engine/localplatform/LocalPlatform.h"
#include "engine/platform/DeviceSettings.h"
#include "engine/ui/Toggle.h"
#include "login/CreateCharacterWnd.h"
#include "login/LoginFailureTip.h"
#include "login/LoginSys.h"
#include "login/LoginWnd.h"
#include "shell/core/GameRoot.h"
#include "state/DataSvc.h"
#include "tests/unit/engine/support/TestApp.h"

using engine::testing::TestApp;
using engine::testing::TestAppOptions;

namespace {

constexpr const char* kLoginWnd = "GameRoot/Canvas/Base/LoginWnd";
constexpr const char* kAgreeFirst = "请先同意《隐私协议》";

// The package id is what the window uses to tell one build from another, so each bench sets it
// here, before the app exists.
TestAppOptions Build(const std::string& packageId) {
    TestAppOptions options;
    options.screen = {270, 480};  // small: these tests look at state, not pixels
    options.packageId = packageId;
    return options;
}

// Holds the app, the bot and the optional platform, and deliberately does not derive from
// ::testing::Test. The fixtures below add either Test or TestWithParam beside it, and a gtest base
// here would give them Test twice.
class LoginBench {
protected:
    /// A run of the build `packageId`, with the device's platform when `platform`.
    explicit LoginBench(const std::string& packageId, bool platform = true) : app(Build(packageId)) {
        // The platform is built on the running app, and the pointer handed to SetCurrent leads
        // into the optional's own storage, so it holds only while m_Platform is neither reset nor
        // refilled. Without a platform SetCurrent is not called at all.
        if (platform) {
            m_Platform.emplace(app.app());
            engine::PlatformAccounts::SetCurrent(&*m_Platform);
        }
    }

    // Clears what the process shares first: event listeners and the ping flag outlive a single
    // test. The component types are registered before the scene loads. A failed load is a fatal
    // failure inside SetUp, so gtest skips the test body instead of letting it run on a null
    // LoginSys.
    void Boot() {
        EventCenter::Clear();
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        GameRoot::IsPingTimeOut = false;
        ASSERT_TRUE(app->Scenes().Load("Boot"));
        app.Frames(1);
    }
    /// The floating tip the last action raised (then waits for it to go).
    std::string Tip() {
        // The text is read before the two-second wait, while the tip is still up. The wait matters
        // when two actions in a row raise the same text, as in the loop over both login buttons:
        // without it the second check could pass on the first tip.
        app.Frames(2);
        const std::string text = bot.TextOf("DynamicWnd.txtTips").value_or("");
        app.Seconds(2);
        return text;
    }
    bool Shown(const std::string& element) { return bot.IsActive(element); }
    LoginWnd& Wnd() { return *LoginSys::Instance->loginWnd; }

    // Declared before bot and m_Platform because both are constructed from app.app(). Members are
    // destroyed in reverse order, so the app also outlives them.
    TestApp app;
    engine::Automation bot{app.app()};

private:
    std::optional<engine::LocalPlatform> m_Platform;
};

class LoginWndTest : public LoginBench, public ::testing::Test {
protected:
    LoginWndTest() : LoginBench(LoginWnd::kGeneralBuild) {}
    void SetUp() override { Boot(); }
};

// ----- the agreement -----

TEST_F(LoginWndTest, GivenAFirstRun_TheAgreementShowsAndEveryLoginPathWaitsForIt) {
    ASSERT_TRUE(Shown(kLoginWnd));
    EXPECT_TRUE(Shown("LoginWnd.YinSiGroup"));
    // The fallback is -1, so reading 0 proves that opening the window wrote the setting, and not
    // merely that the key is absent.
    EXPECT_EQ(app->Settings().GetInt("AgreeYinSi", -1), 0);
    EXPECT_EQ(bot.TextOf("LoginWnd.BanBenText").value_or(""), "当前版本:" + Constants::BanBen);

    ASSERT_TRUE(bot.Click("LoginWnd.JuJueButton"));
    EXPECT_FALSE(Shown("LoginWnd.YinSiGroup"));
    for (const char* path : {"LoginWnd.AccountButton", "LoginWnd.TapTapButton"}) {
        ASSERT_TRUE(bot.Click(path));
        EXPECT_EQ(Tip(), kAgreeFirst) << path;
    }
    EXPECT_FALSE(Shown("LoginWnd.LoginGroupObj"));

    // The refusal above hid the agreement, so the text button has to bring it back before
    // TongYiButton can be clicked.
    ASSERT_TRUE(bot.Click("LoginWnd.YinSiTextButton"));
    ASSERT_TRUE(bot.Click("LoginWnd.TongYiButton"));
    EXPECT_FALSE(Shown("LoginWnd.YinSiGroup"));
    EXPECT_TRUE(Wnd().YinSiToggle->IsOn());
    EXPECT_EQ(app->Settings().GetInt("AgreeYinSi"), 1);
    ASSERT_TRUE(bot.Click("LoginWnd.AccountButton"));
    EXPECT_TRUE(Shown("LoginWnd.LoginGroupObj"));
    EXPECT_FALSE(Shown("LoginWnd.ChooseLoginTypeObj"));

    // Refused again: logging in is refused, registering is not.
    ASSERT_TRUE(bot.Click("LoginWnd.YinSiTextButton"));
    ASSERT_TRUE(bot.Click("LoginWnd.JuJueButton"));
    EXPECT_FALSE(Wnd().YinSiToggle->IsOn());
    // Both fields are still empty here. btnEnter answers with the agreement tip, so it tests the
    // agreement before the fields; btnRegister answers with the empty-field tip, so it got past
    // the agreement.
    ASSERT_TRUE(bot.Click("LoginWnd.btnEnter"));
    EXPECT_EQ(Tip(), kAgreeFirst);
    ASSERT_TRUE(bot.Click("LoginWnd.btnRegister"));
    EXPECT_EQ(Tip(), "账号或密码为空");
}

// Closes and reopens the window within one run, so the choice has to come from what the first
// opening left behind. EnterLogin must also lead back to the choice of login type.
TEST_F(LoginWndTest, GivenAnAcceptedAgreement_TheNextOpeningLeavesItHidden) {
    ASSERT_TRUE(bot.Click("LoginWnd.TongYiButton"));
    LoginSys::Instance->SetLoginWndStage(false);
    LoginSys::Instance->EnterLogin();
    EXPECT_FALSE(Shown("LoginWnd.YinSiGroup"));
    EXPECT_TRUE(Shown("LoginWnd.ChooseLoginTypeObj"));
}

// ----- the builds -----

struct BuildRow {
    std::string packageId;
    bool platform;  // the run has a platform to sign in on
    bool accountButton;
};

// gtest sets the parameter before it constructs the fixture, and GetParam is static, so it can
// already be used to initialise the LoginBench base.
class LoginBuildTest : public LoginBench, public ::testing::TestWithParam<BuildRow> {
protected:
    LoginBuildTest() : LoginBench(GetParam().packageId, GetParam().platform) {}
    void SetUp() override { Boot(); }
};

// The two buttons are decided separately: the account button by the package id, the platform
// button by whether a platform is current.
TEST_P(LoginBuildTest, TheAccountButtonShowsOnTheGeneralBuildAndThePlatformButtonWithAPlatform) {
    EXPECT_EQ(Shown("LoginWnd.AccountButton"), GetParam().accountButton);
    EXPECT_EQ(Shown("LoginWnd.TapTapButton"), GetParam().platform);
}

// The last row is an id that belongs to neither named build; it gets the account button just as
// the general build does.
INSTANTIATE_TEST_SUITE_P(Builds, LoginBuildTest,
                         ::testing::Values(BuildRow{"com.ozy.lumt", false, true},
                                           BuildRow{"game.taptap.ozy.lumt", true, false},
                                           BuildRow{"org.example.other", false, true}));

// ----- after the login -----

struct StoreRow {
    const char* name;
    // Runs after GiveCharacter and fills the part of the store that this row treats as already
    // loaded.
    std::function<void(DataSvc&)> given;
    // The number of replies the login must then wait for, compared with m_DataCount.
    int requests;
};

// LoginWndTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test.
class PostLoginTest : public LoginWndTest, public ::testing::WithParamInterface<StoreRow> {};

// Each row needs a character, because without one the login goes to the opening battle and asks
// for no data.
void GiveCharacter(DataSvc& store) {
    NetWork::CharacterData character;
    character.CharacterId = 7;
    character.Name = "云游";
    character.Level = 1;
    character.StayScene = NetWork::StayScene::DongFu;
    store.SetCharacterData(character);
}

// Empty lists and default objects are enough: the login asks whether something was stored, not
// whether it has content. The six single setters and the two plots, one for each resource type,
// make up the 8 requests of the "Empty" row; "GearOnly" fills two of them, which leaves 6.
void GiveEverything(DataSvc& store) {
    store.SetItemDataList({});
    store.SetEquipDataList({});
    store.SetFaBaoDataList({});
    store.SetShangDianData({});
    for (NetWork::BaseResType type : {NetWork::BaseResType::LingCao, NetWork::BaseResType::DuanZaoFangHuoYuan}) {
        NetWork::PlotData plot;
        plot.ResType = type;
        store.SetPlotData(plot);
    }
    store.SetMainTaskData({});
    store.SetTaskCollectData({});
}

TEST_P(PostLoginTest, OnlyWhatTheStoreLacksIsAskedFor) {
    DataSvc& store = *DataSvc::Instance;
    GiveCharacter(store);
    GetParam().given(store);
    LoginSys::Instance->LoginSuccessHandle(false);
    // Read before a frame runs, so this is the full count of requests just made. isEnter is false
    // at this point even when nothing is missing, because entry happens on a later frame. With no
    // server to reply, the count cannot fall, so rows with requests stay at the window.
    EXPECT_EQ(LoginSys::Instance->m_DataCount, GetParam().requests);
    EXPECT_FALSE(LoginSys::Instance->isEnter);
    app.Frames(1);
    EXPECT_EQ(LoginSys::Instance->isEnter, GetParam().requests == 0) << "entry waits for every reply";
    EXPECT_EQ(Shown(kLoginWnd), GetParam().requests > 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, PostLoginTest,
                         ::testing::Values(StoreRow{"Empty", [](DataSvc&) {}, 8},
                                           StoreRow{"GearOnly",
                                                    [](DataSvc& s) {
                                                        s.SetEquipDataList({});
                                                        s.SetFaBaoDataList({});
                                                    },
                                                    6},
                                           StoreRow{"Everything", GiveEverything, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginWndTest, GivenNoCharacter_TheLoginStartsTheOpeningBattleAsTheElder) {
    LoginSys::Instance->LoginSuccessHandle(false);
    // No frame has run yet. With a character the flag would be false here until the data is
    // complete; without one there is nothing to wait for.
    EXPECT_TRUE(LoginSys::Instance->isEnter) << "no entry without a character";
    EXPECT_FALSE(Shown(kLoginWnd));
    // rfind with position 0 is a prefix test: it can match only at the start of the scene name.
    ASSERT_TRUE(bot.Until([&] { return app->GetWorld().SceneName().rfind("Battle_", 0) == 0; }, 10));
}

// ----- the creation window -----

class CreateCharacterWndTest : public LoginWndTest {
protected:
    // The base SetUp comes first, since it loads the scene that LoginSys::Instance lives in.
    // Opening the window also resets the portrait and the sex, which the first test relies on.
    void SetUp() override {
        LoginWndTest::SetUp();
        LoginSys::Instance->SetLoginWndStage(false);
        Wnd().SetWndState(true);
    }
    // Hides LoginBench::Wnd, so in this fixture Wnd() means the creation window.
    CreateCharacterWnd& Wnd() { return *LoginSys::Instance->createCharacterWnd; }
};

TEST_F(CreateCharacterWndTest, ThePortraitWrapsAtBothEndsAndSwitchingSexKeepsItsNumber) {
    EXPECT_TRUE(Wnd().m_CurrentSex);
    EXPECT_EQ(Wnd().m_LiHui, 0);
    std::vector<int> seen;
    // Portraits are numbered 0 to 2. Three steps forward give 1, 2, 0 and three steps back give 2,
    // 1, 0, so both ends are crossed and the count is back at 0.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(bot.Click("CreateCharacterWnd.NextLiHuiButton"));
        seen.push_back(Wnd().m_LiHui);
    }
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(bot.Click("CreateCharacterWnd.LastLiHuiButton"));
        seen.push_back(Wnd().m_LiHui);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 2, 1, 0}));
    // One step back from 0 wraps to 2. A number other than 0 is needed here, or a toggle that
    // reset the portrait would go unnoticed.
    ASSERT_TRUE(bot.Click("CreateCharacterWnd.LastLiHuiButton"));
    ASSERT_TRUE(bot.Click("CreateCharacterWnd.GirlToggle"));
    EXPECT_FALSE(Wnd().m_CurrentSex);
    EXPECT_EQ(Wnd().m_LiHui, 2);
    ASSERT_TRUE(bot.Click("CreateCharacterWnd.BoyToggle"));
    EXPECT_TRUE(Wnd().m_CurrentSex);
    EXPECT_EQ(Wnd().m_LiHui, 2);

    // The window is already open; showing it again is enough to reset the portrait from 2 to 0.
    Wnd().SetWndState(true);
    EXPECT_EQ(Wnd().m_LiHui, 0) << "each opening starts over";
    EXPECT_TRUE(Wnd().m_CurrentSex);
}

TEST_F(CreateCharacterWndTest, AnEmptyNameIsRefusedByBothButtons) {
    for (const char* path : {"CreateCharacterWnd.CheckNameButton", "CreateCharacterWnd.CreateButton"}) {
        ASSERT_TRUE(bot.Click(path));
        EXPECT_EQ(Tip(), "道号不能为空") << path;
    }
}

}  // namespace

namespace {

// ----- the login's answers -----

TEST(LoginFailureTipTest, EveryRefusalHasItsTipAndATimedOutTokenSaysNothing) {
    using NetWork::LoginResult;
    // nullopt means that no tip is shown. Success and TimeoutToken are the two such results, and
    // both must stay distinct from a result with a text.
    const std::pair<LoginResult, std::optional<std::string>> cases[] = {
        {LoginResult::Success, std::nullopt},
        {LoginResult::Failed, "登入失败"},
        {LoginResult::WrongPwd, "密码错误"},
        {LoginResult::UserNotExist, "用户不存在"},
        {LoginResult::OnLine, "当前账号已在其他地方登录"},
        {LoginResult::TimeoutToken, std::nullopt},
    };
    for (const auto& [result, tip] : cases) EXPECT_EQ(LoginFailureTip(result), tip) << static_cast<int>(result);
}

}  // namespace
