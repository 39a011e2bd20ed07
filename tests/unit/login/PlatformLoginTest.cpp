// The platform sign-in and age check of the game on the local platform's
// dialogs, clicked by element name: who is signed in decides between the
// logined callback and the age check, sign-in failures reach the failure
// callback as their texts, and each age-check answer signs the user out, does
// nothing, or sends the game server's platform login (its reply scripted by
// the request bench's peer).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/app/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/localplatform/LocalPlatform.h"
#include "login/LoginSys.h"
#include "login/platform/TapAntiAddictionManager.h"
#include "login/platform/TapLoginManager.h"
#include "net/proto/Messages.h"
#include "tests/unit/request/RequestBench.h"

using namespace NetWork;

namespace {

// Runs the two platform managers and LoginSys on the request bench, which supplies the app, the
// bot, the store and the scripted server peer. A test signs a user in, calls CheckLoginState,
// clicks through the dialogs and then looks at four traces: the recorded callbacks, the log, the
// stored user and the next request sent. The managers are singletons that outlive a test, so Start
// initialises them again each time.
class PlatformLoginTest : public request_test::RequestBench {
protected:
    void SetUp() override { Start({}); }

    // Kept apart from SetUp so that a derived fixture can start with other platform options. The
    // order counts: the bench creates the app, the platform is built on it and made current, and
    // only then are the managers and LoginSys initialised.
    void Start(engine::LocalPlatformOptions options) {
        RequestBench::SetUp();
        engine::RegisterEngineComponents();
        platform = std::make_unique<engine::LocalPlatform>(app.app(), options);
        engine::PlatformAccounts::SetCurrent(platform.get());
        TapLoginManager::Instance().Init();
        // Init also clears hasCheckedAntiAddiction; without that, a check passed in one test would
        // still count in the next.
        TapAntiAddictionManager::Instance().Init();
        loginSys = &app->GetWorld().FindPath("GameRoot")->Add<LoginSys>();
        loginSys->InitSys();
    }
    // The static Instance is cleared so that it does not point at a component of a finished test.
    // The platform goes before the bench because it was built on the bench's app.
    void TearDown() override {
        LoginSys::Instance = nullptr;
        platform.reset();
        RequestBench::TearDown();
    }

    /// Signs `name` in on the platform through its dialog, outside the game's managers.
    void GivenSignedIn(const std::string& name) {
        // Both callbacks do nothing, so this sign-in leaves no entry in calls and no user in the
        // game's store; a later CheckLoginState has to find the user by itself. One frame lets the
        // dialog open, the next completes the sign-in.
        platform->SignIn([](const auto&, const auto&) {});
        app.Frames(1);
        bot.Type("SignInDlg.NameInput", name);
        bot.Click("SignInDlg.SignInButton");
        app.Frames(1);
    }
    /// Runs the managers' sign-in routine, recording each callback as "name:text".
    void CheckLoginState() {
        // The callbacks can run after this function has returned. The closure therefore copies the
        // pointer `which`, which stays valid because it points to a string literal.
        const auto record = [this](const char* which) {
            return [this, which](const std::string& text) { calls.push_back(std::string(which) + ":" + text); };
        };
        TapLoginManager::Instance().CheckLoginState(record("logined"), record("failed"), record("succeeded"));
        app.Frames(2);
    }
    // The callback writes to a local variable by reference, so a frame is run before returning to
    // let the answer arrive while that variable still exists.
    bool SignedIn() {
        std::optional<engine::PlatformUser> current;
        platform->CurrentUser([&](const std::optional<engine::PlatformUser>& user) { current = user; });
        app.Frames(1);
        return current.has_value();
    }
    // The placeholder lets a test compare against "nobody stored" as plain text, without handling
    // a null user.
    std::string StoredUser() const {
        return store->TapTapUser() ? store->TapTapUser()->ObjectId : "<none>";
    }
    /// The client sends nothing more before a marker of its own.
    void ExpectNothingSent() {
        // Silence cannot be waited for, so the client sends a marker message. Requests arrive in
        // order: anything sent earlier would come out of NextRequest in place of MsgTest. The
        // marker is consumed here, which lets a loop call this once for each row.
        ProtocolMgr::SocketTest();
        const MsgBase* next = NextRequest();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->ProtoType, ProtocolEnum::MsgTest) << "nothing is sent to the game server";
    }
    // The local platform derives the user from the name, so a test can work out the expected id
    // without signing in first.
    static std::string IdOf(const std::string& name) { return engine::LocalPlatform::UserNamed(name).ObjectId; }

    engine::LogCapture log;
    std::unique_ptr<engine::LocalPlatform> platform;
    LoginSys* loginSys = nullptr;
    std::vector<std::string> calls;
};

TEST_F(PlatformLoginTest, GivenASignedInUser_WhenTheCheckHasNotPassed_ThenTheAgeCheckStartsForItsProfile) {
    GivenSignedIn("Lin");
    CheckLoginState();
    EXPECT_TRUE(log.Contains("已登录"));
    EXPECT_EQ(StoredUser(), IdOf("Lin"));
    // None of the three callbacks fires: with the check not passed, the age-check dialog takes
    // their place.
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(bot.IsActive("AgeCheckDlg.PlayButton"));
    // The age check runs under an identifier from the user's profile, not under the object id
    // itself. The expected text drops the first six characters of the id and puts "union-" in
    // front of the rest.
    EXPECT_EQ(bot.TextOf("AgeCheckDlg.UserText"), "union-" + IdOf("Lin").substr(6));
}

TEST_F(PlatformLoginTest, GivenASignedInUser_WhenTheCheckPassedInThisRun_ThenLoginedGetsItsId) {
    GivenSignedIn("Lin");
    // Set by hand to stand for a check passed earlier in this run; the sign-in routine then goes
    // straight to the logined callback.
    TapAntiAddictionManager::Instance().hasCheckedAntiAddiction = true;
    CheckLoginState();
    EXPECT_EQ(calls, std::vector<std::string>{"logined:" + IdOf("Lin")});
    EXPECT_FALSE(bot.Exists("PlatformDialogs/AgeCheckDlg"));
}

TEST_F(PlatformLoginTest, GivenNobodySignedIn_WhenANewNameSignsIn_ThenTheUserIsStoredAndCheckedOrPassedOn) {
    for (const bool checked : {false, true}) {
        SCOPED_TRACE(checked ? "check passed" : "check not passed");
        // The flag outlives a turn of the loop, so each turn sets it explicitly. It decides
        // whether the new user goes to the age check or to the succeeded callback; the user is
        // stored in both cases.
        TapAntiAddictionManager::Instance().hasCheckedAntiAddiction = checked;
        calls.clear();
        CheckLoginState();
        EXPECT_TRUE(log.Contains("当前未登录"));
        bot.Type("SignInDlg.NameInput", "云游子");
        bot.Click("SignInDlg.SignInButton");
        app.Frames(2);
        EXPECT_TRUE(log.Contains("login success:" + IdOf("云游子")));
        EXPECT_EQ(StoredUser(), IdOf("云游子"));
        EXPECT_EQ(calls, checked ? std::vector<std::string>{"succeeded:" + IdOf("云游子")} : std::vector<std::string>{});
        EXPECT_EQ(bot.Exists("PlatformDialogs/AgeCheckDlg"), !checked);
        // Ends the age check and signs out, because the next turn must again start with nobody
        // signed in.
        TapAntiAddictionManager::Instance().AntiAddictionExit();
        platform->SignOut();
        app.Frames(1);
    }
}

TEST_F(PlatformLoginTest, GivenTheSignInDialog_WhenCancelled_ThenFailedGetsTheCancelTip) {
    CheckLoginState();
    bot.Click("SignInDlg.CancelButton");
    app.Frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"failed:登录取消"});
    // The platform reports a cancel as an error with code 80002. The player gets a fixed text for
    // it, while the code and the message go only to the log.
    EXPECT_TRUE(log.Contains("encounter exception:80002 message:cancelled"));
    EXPECT_EQ(StoredUser(), "<none>");
}

TEST_F(PlatformLoginTest, GivenASignInAlreadyOpen_WhenAnotherIsAsked_ThenFailedGetsTheErrorCodeText) {
    CheckLoginState();
    // The first call leaves its dialog open, so the second is turned down with 80001. calls holds
    // exactly one entry, which shows that the pending first sign-in received no answer of its own.
    CheckLoginState();
    EXPECT_EQ(calls, std::vector<std::string>{"failed:错误码 tapError.code:80001"});
    EXPECT_TRUE(bot.IsActive("SignInDlg.CancelButton")) << "the first sign-in goes on";
}

class PlatformLoginNoProfileTest : public PlatformLoginTest {
protected:
    void SetUp() override { Start({.ProfileFails = true}); }
};

// The sign-in itself works; the profile is missed only when the age check needs it. No check can
// start then, and the user is signed out instead of staying signed in unchecked.
TEST_F(PlatformLoginNoProfileTest, GivenASignedInUserWithoutProfile_WhenTheAgeCheckWouldStart_ThenTheUserIsSignedOut) {
    GivenSignedIn("Lin");
    CheckLoginState();
    EXPECT_TRUE(log.Contains("获取 Profile 信息出现异常：the profile service did not answer"));
    EXPECT_FALSE(bot.Exists("PlatformDialogs/AgeCheckDlg"));
    EXPECT_FALSE(SignedIn());
}

struct AnswerRow {
    const char* name;
    const char* button;  // null: the code is answered without the dialog
    int code;
    // Whether the platform user is gone after the answer.
    bool signsOut;
    // Whether the handler logs the line it keeps for codes without a reaction of their own.
    bool logsOther;
};

// Leaving, switching account and a failed check sign the user out; the two notices change nothing.
// Code 1050 has no button and stands for a code the handler does not know.
const AnswerRow kAnswerRows[] = {
    {"Leave", "LeaveButton", 1000, true, false},
    {"SwitchAccount", "SwitchAccountButton", 1001, true, false},
    {"CheckFailed", "FailButton", 9002, true, false},
    {"TimeNotice", "TimeNoticeButton", 1100, false, false},
    {"SpendingNotice", "SpendingNoticeButton", 1200, false, false},
    {"OtherCode", nullptr, 1050, false, true},
};

TEST_F(PlatformLoginTest, GivenTheAgeCheck_WhenItAnswersACodeOtherThanPlay_ThenTheRowsReactionFollows) {
    for (const AnswerRow& row : kAnswerRows) {
        SCOPED_TRACE(row.name);
        // Cleared for each row, or the log checks below could pass on lines from an earlier row.
        log.Clear();
        // Repeated for each row, since the first three answers leave nobody signed in.
        GivenSignedIn("Lin");
        CheckLoginState();
        ASSERT_TRUE(bot.Exists("PlatformDialogs/AgeCheckDlg"));
        if (row.button) {
            ASSERT_TRUE(bot.Click(std::string("AgeCheckDlg.") + row.button));
        } else {
            // Calls the manager directly, as the platform would, because no button of the dialog
            // gives this code.
            TapAntiAddictionManager::Instance().AntiAddictionCallBack(row.code, "extra");
        }
        app.Frames(1);
        // Each of these codes is logged at error level, even the notices that have no further
        // effect.
        EXPECT_TRUE(log.Contains("code: " + std::to_string(row.code) + " error Message: ", engine::LogLevel::Error));
        EXPECT_EQ(SignedIn(), !row.signsOut);
        EXPECT_EQ(log.Contains("其他可选回调"), row.logsOther);
        EXPECT_FALSE(TapAntiAddictionManager::Instance().hasCheckedAntiAddiction);
        ExpectNothingSent();
        // Ends this row's age check before the next row opens its own; neither the notices nor the
        // direct call signs the user out.
        TapAntiAddictionManager::Instance().AntiAddictionExit();
        app.Frames(1);
    }
}

struct ServerLoginRow {
    const char* name;
    LoginResult result;
    const char* tip;  // null: the post-login sequence runs
};

// TimeoutToken is not in the table. It has no tip, and the wait in the test below ends only on a
// tip or on the start of the post-login sequence.
const ServerLoginRow kServerLoginRows[] = {
    {"Success", LoginResult::Success, nullptr},
    {"Failed", LoginResult::Failed, "登入失败"},
    {"WrongPwd", LoginResult::WrongPwd, "密码错误"},
    {"UserNotExist", LoginResult::UserNotExist, "用户不存在"},
    {"OnLine", LoginResult::OnLine, "当前账号已在其他地方登录"},
};

// The base is already a gtest fixture, so only the parameter interface is added.
class PlatformServerLoginTest : public PlatformLoginTest, public ::testing::WithParamInterface<ServerLoginRow> {};

TEST_P(PlatformServerLoginTest, GivenTheAgeCheck_WhenPlayIsChosen_ThenThePlatformLoginIsSentAndItsReplyHandled) {
    const ServerLoginRow& row = GetParam();
    GivenSignedIn("Lin");
    CheckLoginState();
    ASSERT_TRUE(bot.Click("AgeCheckDlg.PlayButton"));
    EXPECT_TRUE(TapAntiAddictionManager::Instance().hasCheckedAntiAddiction);

    const MsgBase* sent = NextRequest();
    ASSERT_NE(sent, nullptr) << "no game-server login";
    ASSERT_EQ(sent->ProtoType, ProtocolEnum::MsgLogin);
    const nlohmann::json fields = MessageToJson(*sent);
    EXPECT_EQ(fields.value("LoginType", ""), "TapTap");
    EXPECT_EQ(fields.value("Account", ""), IdOf("Lin"));
    EXPECT_EQ(fields.value("Password", "<none>"), "");
    Reply(ProtocolEnum::MsgLogin, {{"Result", static_cast<int>(row.result)}, {"Token", "tok"}});
    // Two ways to finish: a success drops isEnter to false while the post-login data is awaited,
    // and a refusal logs its tip. A reply that did neither would fail here when the wait runs out.
    ASSERT_TRUE(Until([&] { return !loginSys->isEnter || (row.tip && log.Contains(row.tip)); }));

    EXPECT_EQ(loginSys->isEnter, row.tip != nullptr) << "the post-login sequence runs only on success";
    if (row.tip) {
        EXPECT_TRUE(log.Contains(row.tip, engine::LogLevel::Error));
    }
    // A refusal by the game server does not undo the platform sign-in, in contrast to a failed age
    // check.
    EXPECT_TRUE(SignedIn()) << "the platform user stays signed in";
}

INSTANTIATE_TEST_SUITE_P(Replies, PlatformServerLoginTest, ::testing::ValuesIn(kServerLoginRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Code 500 is the answer for play, given here with nobody signed in and so no stored user to log
// in with. The handler must turn that into a log line, without an exception reaching the caller or
// a login going out.
TEST_F(PlatformLoginTest, GivenThePlayAnswerWithoutAStoredUser_ThenTheHandlerErrorIsLoggedAndNothingSent) {
    TapAntiAddictionManager::Instance().AntiAddictionCallBack(500, "");
    EXPECT_TRUE(log.Contains("防沉迷回调错误 ：", engine::LogLevel::Error));
    ExpectNothingSent();
}

TEST_F(PlatformLoginTest, GivenTheCheckPassed_WhenANewRunStartsOrTheCheckStartsAgain_ThenItCountsNoMore) {
    // Both ways of starting over are tried, and the flag is raised again before each, so the
    // second cannot pass on the reset done by the first. StartAntiAddiction clears it at once,
    // before any answer arrives.
    for (const auto& begin : {std::function<void()>([] { TapAntiAddictionManager::Instance().Init(); }),
                              std::function<void()>([] { TapAntiAddictionManager::Instance().StartAntiAddiction("u"); })}) {
        TapAntiAddictionManager::Instance().hasCheckedAntiAddiction = true;
        begin();
        EXPECT_FALSE(TapAntiAddictionManager::Instance().hasCheckedAntiAddiction);
    }
}

}  // namespace
