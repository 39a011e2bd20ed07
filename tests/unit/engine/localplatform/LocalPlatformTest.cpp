// The local platform as a player meets it: the sign-in dialog's choices by
// element name, the user remembered by the next run on the same data folder,
// sign-out, the profile, and the age-check dialog's answers.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>
#include <string>

#include "engine/app/EngineComponents.h"
#include "engine/automation/Automation.h"
#include "engine/localplatform/LocalPlatform.h"
#include "tests/unit/engine/support/TestApp.h"
#include "tests/unit/platform/PlatformTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Plays the local platform through its dialogs: a PlatformRun starts an app on a data folder, and
// the tests type and click by element name, then let a frame pass for the answer. Runs on the same
// folder share what it remembers, which is how a restart is imitated. For that, each run sits in
// its own scope and ends before the next begins. Requests answer through callbacks, so the tests
// store the answer and check it after the frame.
TestAppOptions OptionsFor(const std::string& dataDir) {
    TestAppOptions options;
    options.dataDir = dataDir;
    return options;
}

/// One run of the app on the test's data folder, with the local platform installed.
struct PlatformRun {
    explicit PlatformRun(const std::string& dataDir, LocalPlatformOptions options = {})
        : app(OptionsFor(dataDir)), platform(app.app(), options) {
        RegisterEngineComponents();
        PlatformAccounts::SetCurrent(&platform);
        platform.Init({"client", "token", "https://platform.invalid"});
    }

    /// The current user as the platform answers it a frame later.
    std::optional<PlatformUser> Current() {
        // Two layers: the outer one is empty until the callback runs, the inner one is empty when
        // nobody is signed in.
        std::optional<std::optional<PlatformUser>> got;
        platform.CurrentUser([&](const std::optional<PlatformUser>& user) { got = user; });
        EXPECT_FALSE(got) << "answered inside the call";
        app.Frames(1);
        EXPECT_TRUE(got) << "no answer";
        // A missing answer has already been recorded as a failure, so it can be returned as nobody
        // signed in.
        return got.value_or(std::nullopt);
    }

    // The order matters: the platform and the bot are both built from the app, so it must be
    // constructed first and destroyed last.
    TestApp app;
    LocalPlatform platform;
    Automation bot{app.app()};
};

/// What a sign-in answered.
struct SignInResult {
    // Tells a cancel, which answers without a user, from a callback that never ran.
    bool answered = false;
    std::optional<PlatformUser> user;
    PlatformError error;
};

class LocalPlatformTest : public ::testing::Test {
protected:
    /// Remembers `name` as a user of an earlier run, signed out since.
    void RememberSignedOut(const std::string& name) {
        // This run ends with the function, so its app is gone before the test opens the folder
        // again.
        PlatformRun earlier(dir());
        SignInResult result = SignInWith(earlier, [&] {
            earlier.bot.Type("SignInDlg.NameInput", name);
            earlier.bot.Click("SignInDlg.SignInButton");
        });
        ASSERT_TRUE(result.user);
        earlier.platform.SignOut();
    }

    // The request needs one frame to show the dialog, and the choice needs another to close it and
    // deliver the answer. `choose` must therefore act on the same run and leave the dialog
    // answered.
    static SignInResult SignInWith(PlatformRun& run, const std::function<void()>& choose) {
        SignInResult result;
        run.platform.SignIn([&](const std::optional<PlatformUser>& user, const PlatformError& error) {
            result = {true, user, error};
        });
        run.app.Frames(1);
        EXPECT_TRUE(run.bot.IsActive("SignInDlg.CancelButton")) << "the dialog shows";
        choose();
        run.app.Frames(1);
        EXPECT_FALSE(run.bot.Exists("PlatformDialogs/SignInDlg")) << "the dialog closes with its answer";
        return result;
    }

    std::string dir() const { return files.Path().string(); }

    platform_test::TempDir files;
};

struct SignInRow {
    const char* name;
    std::function<void(Automation&)> choose;
    std::optional<std::string> nickname;  // none: refused
    int errorCode = 0;
};

// The remembered user comes first, while 阿青 is the only name in the folder and so must be User0.
// The next row adds a second name.
const SignInRow kSignInRows[] = {
    {"RememberedUser", [](Automation& bot) { bot.Click("SignInDlg.User0"); }, "阿青"},
    {"NewName",
     [](Automation& bot) {
         bot.Type("SignInDlg.NameInput", "云游子");
         bot.Click("SignInDlg.SignInButton");
     },
     "云游子"},
    {"Cancel", [](Automation& bot) { bot.Click("SignInDlg.CancelButton"); }, std::nullopt, kPlatformSignInCancelled},
};

TEST_F(LocalPlatformTest, GivenARememberedUser_WhenTheSignInDialogIsAnswered_ThenEachChoiceAnswersItsUserOrTheCancel) {
    RememberSignedOut("阿青");
    for (const SignInRow& row : kSignInRows) {
        SCOPED_TRACE(row.name);
        PlatformRun run(dir());
        EXPECT_EQ(run.bot.TextOf("PlatformDialogs/SignInDlg/Panel/Users/User0/Text"), std::nullopt) << "no dialog before the sign-in";
        const SignInResult result = SignInWith(run, [&] { row.choose(run.bot); });
        ASSERT_TRUE(result.answered);
        // Must stop the test on a mismatch, because the user is dereferenced below whenever the
        // row has a nickname.
        ASSERT_EQ(result.user.has_value(), row.nickname.has_value());
        EXPECT_EQ(result.error.Code, row.errorCode);
        if (!row.nickname) {
            EXPECT_EQ(result.error.Message, "cancelled");
            EXPECT_EQ(run.Current(), std::nullopt) << "a cancel signs nobody in";
            continue;
        }
        EXPECT_EQ(result.user->Nickname, *row.nickname);
        // The id follows from the name alone, so it can be worked out here without asking the run.
        EXPECT_EQ(result.user->ObjectId, LocalPlatform::UserNamed(*row.nickname).ObjectId);
        EXPECT_EQ(run.Current()->ObjectId, result.user->ObjectId);
        run.platform.SignOut();  // the next row starts signed out again
    }
}

TEST_F(LocalPlatformTest, GivenASignIn_WhenTheAppRunsAgainOnTheSameDataFolder_ThenTheUserIsStillSignedInUntilSignOut) {
    std::string objectId;
    {
        PlatformRun first(dir());
        EXPECT_EQ(first.Current(), std::nullopt);
        const SignInResult result = SignInWith(first, [&] {
            first.bot.Type("SignInDlg.NameInput", "Lin");
            first.bot.Click("SignInDlg.SignInButton");
        });
        ASSERT_TRUE(result.user);
        objectId = result.user->ObjectId;
    }
    {
        PlatformRun second(dir());
        const auto user = second.Current();
        ASSERT_TRUE(user) << "remembered by the data folder";
        EXPECT_EQ(user->ObjectId, objectId);
        EXPECT_EQ(user->Nickname, "Lin");
        // The avatar is the first character of the nickname.
        EXPECT_EQ(user->Avatar, "L");
        second.platform.SignOut();
        EXPECT_EQ(second.Current(), std::nullopt);
    }
    PlatformRun third(dir());
    EXPECT_EQ(third.Current(), std::nullopt) << "the sign-out is remembered too";
    // The answer does not matter here. The dialog is opened only to read its list of users.
    third.platform.SignIn([](const auto&, const auto&) {});
    third.app.Frames(1);
    // The button's text is the avatar, two spaces and the nickname.
    EXPECT_EQ(third.bot.TextOf("PlatformDialogs/SignInDlg/Panel/Users/User0/Text"), "L  Lin") << "the user is still offered";
}

TEST(LocalPlatformIds, GivenNames_ThenIdsAreStableDistinctAndPrintable) {
    EXPECT_EQ(LocalPlatform::UserNamed("阿青").ObjectId, LocalPlatform::UserNamed("阿青").ObjectId);
    // The two names differ only in their second character.
    EXPECT_NE(LocalPlatform::UserNamed("阿青").ObjectId, LocalPlatform::UserNamed("阿清").ObjectId);
    const std::string id = LocalPlatform::UserNamed("阿青").ObjectId;
    EXPECT_EQ(id.rfind("local-", 0), 0u);
    // The prefix "local-" has 6 characters and 16 more follow, 22 in all.
    EXPECT_EQ(id.size(), 6u + 16u);
    // 阿 takes three bytes in UTF-8, so the avatar must be cut by character and not by byte.
    EXPECT_EQ(LocalPlatform::UserNamed("阿青").Avatar, "阿");
}

TEST_F(LocalPlatformTest, GivenEachProfileCase_ThenTheProfileOrItsFailureArrivesAFrameLater) {
    struct Row {
        const char* name;
        bool signedIn;
        bool profileFails;
    };
    for (const Row& row : {Row{"SignedIn", true, false}, Row{"NobodySignedIn", false, false},
                           Row{"ProfileFails", true, true}}) {
        SCOPED_TRACE(row.name);
        // A fresh folder for each row, or the sign-in of the first row would be remembered in the
        // row where nobody is signed in.
        platform_test::TempDir folder;
        PlatformRun run(folder.Path().string(), LocalPlatformOptions{.ProfileFails = row.profileFails});
        if (row.signedIn) {
            SignInWith(run, [&] {
                run.bot.Type("SignInDlg.NameInput", "Lin");
                run.bot.Click("SignInDlg.SignInButton");
            });
        }
        // The outer layer says whether the callback ran, the inner one whether it brought a
        // profile.
        std::optional<std::optional<PlatformProfile>> got;
        std::string error;
        run.platform.Profile([&](const std::optional<PlatformProfile>& profile, const std::string& why) {
            got = profile;
            error = why;
        });
        EXPECT_FALSE(got);
        run.app.Frames(1);
        ASSERT_TRUE(got);
        const bool expected = row.signedIn && !row.profileFails;
        EXPECT_EQ(got->has_value(), expected);
        // The error text is empty exactly when a profile arrives, so the two never come together.
        EXPECT_EQ(error.empty(), expected);
        if (expected) {
            // Dropping the 6 characters of "local-" leaves the 16 that both ids share.
            EXPECT_EQ((*got)->UnionId, "union-" + LocalPlatform::UserNamed("Lin").ObjectId.substr(6));
        }
    }
}

struct AgeCheckRow {
    const char* button;
    int code;
    bool closes;
};

// The first four choices end the check. The two notices report a code but leave the dialog open.
const AgeCheckRow kAgeCheckRows[] = {
    {"PlayButton", 500, true},          {"LeaveButton", 1000, true},
    {"SwitchAccountButton", 1001, true}, {"FailButton", 9002, true},
    {"TimeNoticeButton", 1100, false},   {"SpendingNoticeButton", 1200, false},
};

TEST_F(LocalPlatformTest, GivenTheAgeCheckDialog_WhenEachChoiceIsClicked_ThenItAnswersItsCode) {
    PlatformRun run(dir());
    std::vector<int> codes;
    // Registered once, this callback serves every check started below, so the codes are cleared
    // before each round.
    run.platform.InitAgeCheck("client", true, [&](int code, const std::string& text) {
        EXPECT_FALSE(text.empty());
        codes.push_back(code);
    });
    for (const AgeCheckRow& row : kAgeCheckRows) {
        SCOPED_TRACE(row.button);
        codes.clear();
        run.platform.StartAgeCheck("union-1");
        run.app.Frames(1);
        EXPECT_EQ(run.bot.TextOf("AgeCheckDlg.UserText"), "union-1");
        ASSERT_TRUE(run.bot.Click(std::string("AgeCheckDlg.") + row.button));
        run.app.Frames(1);
        // Comparing the whole list also catches a click that answers twice.
        EXPECT_EQ(codes, std::vector<int>{row.code});
        EXPECT_EQ(run.bot.Exists("PlatformDialogs/AgeCheckDlg"), !row.closes) << "notices keep the check open";
        // Called for every row: it closes the dialog the notices left open, and it must also do no
        // harm when the choice has closed it already.
        run.platform.ExitAgeCheck();
        run.app.Frames(1);
        EXPECT_FALSE(run.bot.Exists("PlatformDialogs/AgeCheckDlg"));
    }
}

TEST_F(LocalPlatformTest, GivenNoSwitchAccountChoice_ThenTheDialogHidesIt) {
    PlatformRun run(dir());
    run.platform.InitAgeCheck("client", false, [](int, const std::string&) {});
    run.platform.StartAgeCheck("union-1");
    run.app.Frames(1);
    // Shows that the dialog is up. Without it, the check for the hidden button would pass with no
    // dialog at all.
    EXPECT_TRUE(run.bot.IsActive("AgeCheckDlg.PlayButton"));
    EXPECT_FALSE(run.bot.IsActive("AgeCheckDlg.SwitchAccountButton"));
}

}  // namespace
