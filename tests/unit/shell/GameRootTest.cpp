// The root of the client: start order, window hiding, the disconnect
// notice, audio and timers on the engine's clock.
#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "base/events/EventCenter.h"
#include "engine/app/EngineComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "shell/audio/AudioSvc.h"
#include "shell/core/GameRoot.h"
#include "shell/scene/GameSys.h"
#include "shell/timer/TimerSvc.h"
#include "shell/window/DiaoXianWnd.h"
#include "shell/window/DynamicWnd.h"
#include "tests/unit/engine/support/TestApp.h"

using engine::LogCapture;
using engine::Node;
using engine::testing::TestApp;

namespace {

// Loads the Boot scene into a small test application and checks what GameRoot and its services do
// as frames pass. The tests run a frame first so that start-up is over before they use the static
// Instance pointers; nodes that start-up should find are added before that frame. Results are read
// from node state, from the captured log and from the entries kept by the recording audio device.
// The last test does without the fixture and builds a bare root by hand.
class GameRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        // EventCenter is shared by all tests in the process, so listeners left by an earlier one
        // must go before this scene adds its own.
        EventCenter::Clear();
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        GameRoot::IsPingTimeOut = false;
        ASSERT_TRUE(app->Scenes().Load("Boot"));
        root = app->GetWorld().FindPath("GameRoot");
        ASSERT_NE(root, nullptr);
    }
    // The flag is static and outlives the fixture, so it is put back even when a test stops
    // halfway with it set.
    void TearDown() override { GameRoot::IsPingTimeOut = false; }

    // Declared before app, so capturing starts before the application is built and ends after it
    // is destroyed; members are destroyed in reverse order.
    LogCapture log;
    TestApp app{engine::Vec2i{270, 480}};  // small: these tests look at state, not pixels
    Node* root = nullptr;
};

// The whole list is compared, so a service that is missing, started twice or started out of turn
// fails the test.
TEST_F(GameRootTest, GivenBootScene_WhenStarted_ThenServicesAndSystemsInitInOrder) {
    app.Frames(1);
    std::vector<std::string> init;
    // Keeps only the start-up lines, so other messages may come between them without upsetting the
    // comparison.
    for (const auto& line : log.Lines())
        if (line.text == "Game Start..." || line.text.starts_with("Init ")) init.push_back(line.text);
    EXPECT_EQ(init, (std::vector<std::string>{"Game Start...", "Init ResSvc...", "Init AudioSvc...", "Init DataSvc...",
                                              "Init LoginSys...", "Init GameSys...", "Init PlotSys...", "Init BuildingSys...", "Init PopUpSys...",
                                              "Init EquipSys...", "Init XiuXingSys...", "Init BattleSys...", "Init MainSys..."}));
    EXPECT_EQ(GameRoot::Instance, root->Get<GameRoot>());
    EXPECT_NE(TimerSvc::Instance, nullptr);
    EXPECT_EQ(GameSys::Instance->audioSvc, AudioSvc::Instance) << "systems hold the services";
}

TEST_F(GameRootTest, GivenStarted_ThenRootSurvivesSceneChanges) {
    app.Frames(1);
    ASSERT_TRUE(app->Scenes().Load("Gallery"));
    app.Frames(1);
    // The same pointer is expected, so the root must be carried over and not rebuilt under the
    // same name.
    EXPECT_EQ(app->GetWorld().FindPath("GameRoot"), root);
}

TEST_F(GameRootTest, WindowsUnderTheCanvasGroupsAreHiddenAtStart) {
    Node* canvas = root->FindChild("Canvas");
    ASSERT_NE(canvas, nullptr);
    // Built before the first frame because the hiding happens at start-up. Group is the first
    // level under the canvas and SomeWnd the second; Inner keeps its own active flag although its
    // parent is switched off.
    Node& group = canvas->CreateChild("Group");
    Node& wnd = group.CreateChild("SomeWnd");
    Node& inner = wnd.CreateChild("Inner");
    app.Frames(1);
    EXPECT_FALSE(wnd.ActiveSelf());
    EXPECT_TRUE(group.ActiveSelf()) << "only the second level is hidden";
    EXPECT_TRUE(inner.ActiveSelf());
}

TEST_F(GameRootTest, DisconnectNoticeFollowsPingTimeOutWithinOneFrame) {
    Node& notice = root->CreateChild("DiaoXianWnd");
    root->Get<GameRoot>()->diaoXianWnd = &notice.Add<DiaoXianWnd>();
    app.Frames(1);
    // Hidden by hand, so that the next frame shows the root leaving a hidden notice alone while
    // the flag is false.
    notice.SetActive(false);
    app.Frames(1);
    EXPECT_FALSE(notice.ActiveSelf());
    GameRoot::IsPingTimeOut = true;
    app.Frames(1);
    EXPECT_TRUE(notice.ActiveSelf());
    GameRoot::IsPingTimeOut = false;
    app.Frames(1);
    EXPECT_FALSE(notice.ActiveSelf());
}

TEST_F(GameRootTest, BackgroundMusicOfTheSameClipDoesNotRestart) {
    app.Frames(1);
    AudioSvc& audio = *AudioSvc::Instance;
    audio.PlayBGMusic("bgLogin", true);
    app.Frames(5);
    // Asking again for the clip that is already current must add no Play entry, so bgLogin appears
    // once and the change to bgMainCity gives the second entry.
    audio.PlayBGMusic("bgLogin", true);
    audio.PlayBGMusic("bgMainCity", true);
    std::vector<std::string> plays;
    for (const auto& e : app.Audio().Entries())
        if (e.kind == engine::RecordingAudioDevice::Entry::Kind::Play) plays.push_back(e.clip);
    EXPECT_EQ(plays, (std::vector<std::string>{"ResAudio/bgLogin", "ResAudio/bgMainCity"}));
    EXPECT_TRUE(audio.bgAudio->Loop);
}

TEST_F(GameRootTest, UiSoundsPlayFromTheStartEachTime) {
    app.Frames(1);
    AudioSvc::Instance->PlayUIAudio("uiClickBtn");
    // Unlike background music, the same clip asked for twice gives two Play entries, even with no
    // frame between the calls.
    AudioSvc::Instance->PlayUIAudio("uiClickBtn");
    int plays = 0;
    for (const auto& e : app.Audio().Entries())
        plays += e.kind == engine::RecordingAudioDevice::Entry::Kind::Play && e.clip == "ResAudio/uiClickBtn";
    EXPECT_EQ(plays, 2);
}

TEST_F(GameRootTest, SoundOnIsFullVolumeAndSoundOffIsSilent) {
    app.Frames(1);
    AudioSvc& audio = *AudioSvc::Instance;
    audio.SetAudioVolume(true);
    EXPECT_FLOAT_EQ(audio.bgAudio->Volume, 1.0f);
    EXPECT_FLOAT_EQ(audio.uiAudio->Volume, 1.0f);
    audio.SetAudioVolume(false);
    EXPECT_FLOAT_EQ(audio.bgAudio->Volume, 0.0f);
    EXPECT_FLOAT_EQ(audio.uiAudio->Volume, 0.0f);
}

TEST_F(GameRootTest, MissingClipIsLoggedAndNothingPlays) {
    app.Frames(1);
    app.Audio().ClearEntries();  // the login window's music
    AudioSvc::Instance->PlayBGMusic("noSuchMusic", true);
    // The error names the full resource path, with ResAudio/ in front of the name passed in.
    EXPECT_TRUE(log.Contains("ResAudio/noSuchMusic", engine::LogLevel::Error));
    EXPECT_TRUE(app.Audio().Entries().empty());
}

TEST_F(GameRootTest, TimerTasksRunOnTheEnginesClock) {
    app.Frames(1);
    int fired = 0;
    // Due once after about 0.667 s: 0.64 s is too early, 0.64 + 0.04 = 0.68 s is past it, and the
    // two further seconds show that it does not repeat.
    TimerSvc::Instance->AddTimeTask([&](int) { ++fired; }, 666.6667, PETimeUnit::Millisecond, 1);
    app.Seconds(0.64);
    EXPECT_EQ(fired, 0);
    app.Seconds(0.04);
    EXPECT_EQ(fired, 1);
    app.Seconds(2);
    EXPECT_EQ(fired, 1);
}

TEST_F(GameRootTest, AThrowingTimerTaskIsLoggedAndTheOthersStillRun) {
    app.Frames(1);
    int ran = 0;
    // With a delay of 0 both tasks are due at once and the throwing one was added first, so the
    // second runs only if the exception is caught for each task separately.
    TimerSvc::Instance->AddTimeTask([](int) { throw std::runtime_error("丹炉炸了"); }, 0);
    TimerSvc::Instance->AddTimeTask([&](int) { ++ran; }, 0);
    app.Frames(2);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains("丹炉炸了", engine::LogLevel::Error));
}

TEST_F(GameRootTest, GameSysListensUntilDestroyed) {
    app.Frames(1);
    EXPECT_NO_THROW(EventCenter::Broadcast(EventSysType::NetShowAllPlotOver));
    app->GetWorld().Destroy(root);
    // The frame lets the clean-up run, so that a failure in it would be in the log before the log
    // is read.
    app.Frames(1);
    EXPECT_FALSE(log.Contains("OnDestroy failed")) << "the listener was there to remove";
    EXPECT_TRUE(app->QuitRequested()) << "the game ends with its root";
}

TEST_F(GameRootTest, TenTipsAddedAtOnceShowOneAfterAnotherForOneAndAHalfSecondsEach) {
    app.Frames(1);
    Node* tip = app->GetWorld().FindPath("GameRoot/Canvas/System/DynamicWnd/Band/txtTips");
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(root->Get<GameRoot>()->dynamicWnd->isOpenWnd) << "opened at start and left open";
    EXPECT_FALSE(tip->ActiveSelf()) << "no tip yet";
    for (int i = 0; i < 10; ++i) GameRoot::AddTips("灵石不足" + std::to_string(i));
    std::vector<std::string> shown;
    // A text is recorded only when it differs from the last one, so a tip that stays for many
    // frames counts once; the number at the end of each text keeps neighbours different. The frame
    // limit ends the loop if the queue gets stuck.
    for (int frame = 0; frame < 800 && shown.size() < 10; ++frame) {
        app.Frames(1);
        const std::string& text = tip->Get<engine::Text>()->GetText();
        if (tip->ActiveSelf() && (shown.empty() || shown.back() != text)) shown.push_back(text);
    }
    ASSERT_EQ(shown.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(shown[i], "灵石不足" + std::to_string(i));
    // The loop stops when the tenth tip appears, so nine full turns have passed and not ten: 0.02
    // + 9 * 1.52 = 13.7 s.
    EXPECT_NEAR(app->GetClock().Time(), 0.02 + 9 * 1.52, 0.1) << "each tip stays 1.5 s, the next comes a frame later";
}

}  // namespace

namespace {

TEST(GameRootBareTest, GivenARootWithoutItsServices_ThenEachMissingOneIsLoggedAndTheGameGoesOn) {
    EventCenter::Clear();
    LogCapture log;
    TestApp app{engine::Vec2i{64, 64}};
    // No scene is loaded, so the root has no services beside it and start-up has to cope with each
    // one being absent.
    app->GetWorld().CreateNode("GameRoot").Add<GameRoot>();
    // The second frame shows that the root also keeps updating after start-up without its
    // services.
    app.Frames(2);
    for (const char* service : {"ResSvc", "AudioSvc", "DataSvc", "TimerSvc", "GameSys"})
        EXPECT_TRUE(log.Contains(std::string("the root object has no ") + service, engine::LogLevel::Error)) << service;
    EXPECT_TRUE(log.Contains("Game Start..."));
}

}  // namespace
