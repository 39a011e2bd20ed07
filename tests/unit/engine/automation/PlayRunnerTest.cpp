// Play scripts run on a small scene (tests/data/Scenes/PlayFixture.json) on
// the headless backend: each command's effect as a player would see it, the
// failures named by line, and the targets scripts and tests share.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/app/EngineComponents.h"
#include "engine/automation/PlayRunner.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/unit/engine/physics/PhysicsFixture.h"
#include "tests/unit/engine/support/TestApp.h"
#include "tests/unit/platform/PlatformTestSupport.h"

using namespace engine;
using engine::testing::TestApp;

namespace {

// Counts the frames the Left key is held in and the presses of Return.
struct KeyWatcher : Component {
    // Held and pressed are counted differently: KeyHeld adds one for each frame the key stays
    // down, KeyDown one for the press itself.
    void Update(float) override {
        const Input& input = App::Get().GetInput();
        heldFrames += input.KeyHeld(Key::Left) ? 1 : 0;
        returns += input.KeyDown(Key::Return) ? 1 : 0;
    }
    int heldFrames = 0;
    int returns = 0;
};

// Shows a node once `delaySec` of game time has passed.
struct ShowLater : Component {
    ShowLater(Node& shown, double delaySec) : target(shown), delay(delaySec) {}
    void Start() override {
        // The delay counts from Start, not from the creation of the component. The callback uses
        // this and target when it fires, so both must still exist then.
        After(delay, [this] { target.SetActive(true); });
    }
    Node& target;
    double delay;
};

class PlayRunnerTest : public ::testing::Test {
protected:
    // The component types are registered before the load, because the scene file names them. The
    // two frames run the scene before a test touches it, so game time has already moved and tests
    // compare it with their own starting value.
    void SetUp() override {
        RegisterEngineComponents();
        ASSERT_TRUE(app->Scenes().Load("PlayFixture"));
        EXPECT_FALSE(log.Contains("", LogLevel::Error)) << "the fixture loads without errors";
        app.Frames(2);
        bot.Find("LoginWnd.btnEnter")->Get<Button>()->OnClick.AddListener([this] { ++clicks; });
    }

    // Runs a script; the failure's message, or "" when it ran to its end.
    std::string Play(std::string_view text) {
        // A script that does not parse is reported with the prefix "not run: ", which keeps it
        // apart from a command that failed while running. A new PlayRunner is made on each call,
        // but app, out and options live on, so a later call continues from the state the earlier
        // one left.
        PlayFailure failure;
        auto script = PlayScript::Parse(text, failure);
        if (!script) return "not run: " + failure.Message();
        auto result = PlayRunner(app.app(), out, options).Run(*script);
        return result ? result->Message() : "";
    }

    double Time() { return app->GetClock().Time(); }

    // Members are built in this order. The log listens before the app is made, and bot needs the
    // app.
    LogCapture log;
    TestApp app{Vec2i{540, 960}};  // half the reference canvas
    Automation bot{app.app()};
    // Tests fill this in before calling Play, for example with a folder for screenshots or with
    // named calls.
    PlayOptions options;
    std::ostringstream out;
    int clicks = 0;
};

TEST_F(PlayRunnerTest, GivenClick_ThenTheButtonIsPressedThroughHitTestingAndTheCommandPrinted) {
    EXPECT_EQ(Play("click LoginWnd.btnEnter"), "");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(out.str(), "> click LoginWnd.btnEnter\n");
}

TEST_F(PlayRunnerTest, GivenPressThenRelease_ThenTheClickComesOnTheRelease) {
    // Press and release are sent by two separate runs, so the pointer must stay down in the app
    // between them.
    EXPECT_EQ(Play("press LoginWnd.btnEnter"), "");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Play("release LoginWnd.btnEnter"), "");
    EXPECT_EQ(clicks, 1);
}

TEST_F(PlayRunnerTest, GivenDrag_ThenItMovesByReferencePixelsAtTheCanvasScale) {
    // 800 reference pixels wide: pressing in the middle sets 50, and 200
    // reference pixels (100 screen pixels here) to the right add a quarter.
    EXPECT_EQ(Play("drag LoginWnd.Volume 200 0"), "");
    EXPECT_FLOAT_EQ(bot.Find("LoginWnd.Volume")->Get<Slider>()->Value(), 75);
}

TEST_F(PlayRunnerTest, GivenType_ThenTheFieldShowsTheWholeRestOfTheLine) {
    // The # here is typed text. In most other commands a # after a blank would start a comment.
    EXPECT_EQ(Play("type LoginWnd.inputName 青云子 #1"), "");
    EXPECT_EQ(bot.TextOf("LoginWnd.inputName"), "青云子 #1");
}

TEST_F(PlayRunnerTest, GivenHoldAndLet_ThenTheKeyIsHeldInBetween) {
    auto& keys = app->GetWorld().CreateNode("Keys").Add<KeyWatcher>();
    // hold runs a frame of its own, so the key is down for 1 + 5 = 6 frames, and the three frames
    // after let add none. The key command counts as a single press.
    EXPECT_EQ(Play("hold Left\nframes 5\nlet Left\nframes 3\nkey Return"), "");
    EXPECT_EQ(keys.heldFrames, 6) << "the frame of hold and the five after it";
    EXPECT_EQ(keys.returns, 1);
}

TEST_F(PlayRunnerTest, GivenFramesAndSeconds_ThenTheFixedClockMovesByThem) {
    const double start = Time();
    EXPECT_EQ(Play("frames 10"), "");
    EXPECT_NEAR(Time() - start, 0.2, 1e-9) << "ten frames of 0.02 s";
    // 1.5 s is 75 frames of 0.02 s. Added to the ten frames before, the clock has moved 0.2 + 1.5
    // = 1.7 s since start.
    EXPECT_EQ(Play("seconds 1.5"), "");
    EXPECT_NEAR(Time() - start, 1.7, 1e-9);
}

TEST_F(PlayRunnerTest, GivenWait_ThenItRunsFramesUntilTheStateHolds) {
    Node& tips = *bot.Find("Canvas/TipsWnd");
    // The timer shows the window, while the script waits for the text inside it. The state
    // therefore depends on the parents as well as on the node itself.
    app->GetWorld().CreateNode("Timer").Add<ShowLater>(tips, 1.0);
    const double start = Time();
    EXPECT_EQ(Play("wait TipsWnd.txtTips active"), "");
    EXPECT_GE(Time() - start, 1.0);
    EXPECT_LT(Time() - start, 1.1) << "it stops as soon as the state holds";
}

TEST_F(PlayRunnerTest, GivenAStateThatNeverComes_ThenWaitFailsAfterItsRealTimeLimit) {
    EXPECT_EQ(Play("frames 1\nwait LoginWnd.btnEnter gone 0.2"),
              "line 2: still not so after 0.2 s: LoginWnd.btnEnter still exists");
}

TEST_F(PlayRunnerTest, GivenExpect_ThenEachStateIsCheckedAtOnce) {
    const std::pair<const char*, const char*> cases[] = {
        {"expect LoginWnd.btnEnter active", ""},
        {"expect LoginWnd.btnEnter inactive", "line 1: LoginWnd.btnEnter is active"},
        {"expect TipsWnd.txtTips inactive", ""},
        {"expect TipsWnd.txtTips active", "line 1: TipsWnd.txtTips is inactive"},
        {"expect Canvas/TipsWnd exists", ""},
        {"expect LoginWnd.btnGone exists", "line 1: no node LoginWnd.btnGone"},
        {"expect LoginWnd.btnGone gone", ""},
        {"expect LoginWnd.btnEnter gone", "line 1: LoginWnd.btnEnter still exists"},
        {"expect LoginWnd.Label text=进入", ""},
        {"expect LoginWnd.Label text=进", "line 1: LoginWnd.Label shows \"进入\""},
        {"expect TipsWnd.txtTips contains=灵力", ""},
        {"expect TipsWnd.txtTips contains=法力", "line 1: TipsWnd.txtTips shows \"灵力不足\""},
        {"expect LoginWnd.btnEnter text=进入", "line 1: LoginWnd.btnEnter shows no text"},
        {"expect LoginWnd.btnGone text=进入", "line 1: no node LoginWnd.btnGone"},
        {"expect LoginWnd.btnGone inactive", "line 1: no node LoginWnd.btnGone"},
    };
    for (const auto& [script, want] : cases) EXPECT_EQ(Play(script), want) << script;
}

TEST_F(PlayRunnerTest, GivenScreenshot_ThenAPngIsWrittenIntoTheShotsFolder) {
    platform_test::TempDir dir;
    options.shotsDir = (dir.Path() / "shots").string();
    // The first name gets its .png added, the second keeps the one it has. The folders shots and
    // later do not exist yet and are made on the way.
    EXPECT_EQ(Play("screenshot first\nscreenshot later/second.png"), "");
    for (const char* name : {"shots/first.png", "shots/later/second.png"}) {
        std::ifstream png(dir.Path() / name, std::ios::binary);
        // Zero-filled, so a file that is missing or too short gives zeros and fails the
        // comparison.
        char signature[4] = {};
        png.read(signature, 4);
        EXPECT_EQ(std::string(signature, 4), "\x89PNG") << name;
    }
}

TEST_F(PlayRunnerTest, GivenDump_ThenEachNodeOfTheSubtreeIsPrintedWithItsPath) {
    EXPECT_EQ(Play("dump LoginWnd.btnEnter"), "");
    EXPECT_EQ(out.str(),
              "> dump LoginWnd.btnEnter\n"
              "Canvas/LoginWnd/btnEnter active (270, 780)\n"
              "Canvas/LoginWnd/btnEnter/Label active (270, 780) \"进入\"\n");
    // Empties the stream, otherwise the second dump would be checked together with the first.
    out.str("");
    EXPECT_EQ(Play("dump"), "");
    const std::string all = out.str();
    // The leading line break ties each path to the start of a line, so a longer path that merely
    // ends the same way does not match. Inactive nodes are listed too.
    EXPECT_NE(all.find("\nMain Camera active (0, 0)\n"), std::string::npos) << all;
    EXPECT_NE(all.find("\nCanvas/TipsWnd/txtTips inactive"), std::string::npos) << all;
}

TEST_F(PlayRunnerTest, GivenEcho_ThenItsTextIsPrinted) {
    EXPECT_EQ(Play("echo 登录 # step one"), "");
    // The text appears twice: once in the printed command and once as the output of echo.
    EXPECT_EQ(out.str(), "> echo 登录 # step one\n登录 # step one\n");
}

TEST_F(PlayRunnerTest, GivenAMissingTarget_ThenTheScriptStopsThereNamingTheLine) {
    EXPECT_EQ(Play("frames 1\n# the next one is not there\nclick LoginWnd.btnMissing\nclick LoginWnd.btnEnter"),
              "line 3: no node LoginWnd.btnMissing");
    EXPECT_EQ(clicks, 0) << "nothing after the failure runs";
    // A node that exists but cannot be clicked gets a different message from one that is not
    // there.
    EXPECT_EQ(Play("click TipsWnd.txtTips"), "line 1: TipsWnd.txtTips is hidden or off screen");
    EXPECT_EQ(Play("dump NoWnd.nothing"), "line 1: no node NoWnd.nothing");
}

TEST_F(PlayRunnerTest, GivenAQuitOnTheWay_ThenTheNextCommandFails) {
    // This listener joins the one from SetUp. The request to quit stays with the app, so the next
    // Play fails at its first command, whereas the click that caused it still succeeds.
    bot.Find("LoginWnd.btnEnter")->Get<Button>()->OnClick.AddListener([this] { app->RequestQuit(); });
    EXPECT_EQ(Play("click LoginWnd.btnEnter"), "") << "a quit by the last command ends the script as it should";
    EXPECT_EQ(Play("frames 1"), "line 1: the app was asked to quit");
}

TEST_F(PlayRunnerTest, GivenAWorldObject_ThenAClickReachesItsColliderThroughTheCamera) {
    std::vector<std::string> lines;
    bot.Find("Stone")->Add<engine::testing::CallbackLog>(lines);
    EXPECT_EQ(Play("click Stone"), "");
    // The whole list is compared, so the order counts and a further logged callback would fail the
    // test.
    EXPECT_EQ(lines, (std::vector<std::string>{"Stone pointer-enter", "Stone pointer-up-as-button"}));
}

TEST_F(PlayRunnerTest, GivenTargets_ThenPathsAndWindowDotElementNameTheirNodes) {
    // Label[n] counts matches from 0 in depth-first order, and a target without an index means the
    // first. With three labels under LoginWnd, index 3 finds nothing. A target that names no node
    // gives nullopt, which differs from an empty text.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"LoginWnd.Label", "进入"},   // the first Label under LoginWnd, depth first
        {"LoginWnd.Label[1]", "一"},  // then the Rows' labels in order
        {"LoginWnd.Label[2]", "二"},
        {"LoginWnd.Label[3]", std::nullopt},
        {"Canvas.txtTips", "灵力不足"},           // inactive nodes count too
        {"Canvas/LoginWnd/Row[1]/Label", "二"},   // a path
        {"Canvas/LoginWnd.Label", std::nullopt},  // a '/' always makes a path
        {"NoWnd.Label", std::nullopt},
        {"Label", std::nullopt},  // a bare name is top-level
    };
    for (const auto& [target, text] : cases) EXPECT_EQ(bot.TextOf(target), text) << target;
}

TEST_F(PlayRunnerTest, GivenTheSameWindowKeptAcrossLoads_ThenTheKeptOneComesFirst) {
    Node& kept = app->GetWorld().CreateNode("Kept");
    kept.CreateChild("LoginWnd").CreateChild("Label").Add<Text>().SetText("留");
    // There are now two windows named LoginWnd. The kept one is found first although it was
    // created after the scene's own.
    app->GetWorld().KeepAcrossLoads(kept);
    EXPECT_EQ(bot.TextOf("LoginWnd.Label"), "留");
}

}  // namespace

namespace {

TEST_F(PlayRunnerTest, GivenCall_ThenTheAppsCommandRunsWithItsArgumentsAndItsFailureStopsTheScript) {
    std::vector<std::string> seen;
    // A call receives the words after its name. It returns nullopt on success, or a message that
    // becomes the script's failure.
    options.calls["remember"] = [&](const std::vector<std::string>& args) -> std::optional<std::string> {
        seen = args;
        return std::nullopt;
    };
    options.calls["refuse"] = [](const std::vector<std::string>&) -> std::optional<std::string> {
        return "not today";
    };
    EXPECT_EQ(Play("call remember walker \"lotus pond\"\n"), "");
    // The quotes group two words into one argument and are not part of it.
    EXPECT_EQ(seen, (std::vector<std::string>{"walker", "lotus pond"}));
    EXPECT_EQ(Play("echo one\ncall refuse\necho two\n"), "line 2: not today");
    EXPECT_EQ(Play("call nobody\n"), "line 1: no call named nobody");
    // A call without a name fails in parsing, before a command runs. Comparing the first 7
    // characters leaves the wording of the reason open.
    EXPECT_EQ(Play("call\n").substr(0, 7), "not run");
}

}  // namespace
