// The main window as a player meets it on a tall phone: the movement wheel
// under the finger, the stored movement and sound settings.
#include <gtest/gtest.h>

#include "engine/platform/DeviceSettings.h"
#include "engine/render/Camera2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "estate/scene/BuildingSys.h"
#include "login/LoginSys.h"
#include "mainscreen/MainSys.h"
#include "mainscreen/MainWnd.h"
#include "mainscreen/TopResWnd.h"
#include "state/DataSvc.h"
#include "tests/unit/shell/ShellTestSupport.h"

namespace {

using engine::Vec2;

// Drives the main window of a booted app through pointer events and named nodes, then checks the
// window's fields, the stored settings and the walker's position. The fixture brings up the main
// window in place of the login window and runs one frame before each test. Input takes effect in
// frames, so the tests run at least one between a gesture and its check, apart from the ground
// tap, whose target is read at once.
class MainWndTest : public shelltest::BootTest {
protected:
    MainWndTest() : BootTest({1080, 2340}) {}
    void SetUp() override {
        BootTest::SetUp();
        // A fatal failure here skips the test body, so the tests use wnd without checking it
        // again.
        ASSERT_NE(MainSys::Instance, nullptr);
        wnd = MainSys::Instance->mainWnd;
        ASSERT_NE(wnd, nullptr);
        // As after a login: the login window has given way to the estate.
        LoginSys::Instance->SetLoginWndStage(false);
        MainSys::Instance->SetMainWndStage(true);
        app.Frames(1);
    }

    Vec2 ScreenOf(engine::Node* n) { return n->Get<engine::RectTransform>()->ScreenPosition(); }
    // The extra frame lets the window react to the click before the caller looks. A failed click
    // marks the test as failed but returns only from this helper, so the caller's next lines still
    // run.
    void Tap(const std::string& path) {
        ASSERT_TRUE(bot.Click(path)) << path;
        app.Frames(1);
    }

    MainWnd* wnd = nullptr;
};

const std::string kWnd = "GameRoot/Canvas/Base/MainWnd/";

TEST_F(MainWndTest, TheWheelFollowsTheFingerAndItsKnobStaysWithinTheRadiusOfTheScreen) {
    // The radius scales with the screen height: 80 * 2340 / 1920 = 97.5 pixels.
    EXPECT_FLOAT_EQ(wnd->pointDis, 97.5f) << "80 on a 1920-pixel-high screen, 2340 here";
    EXPECT_FALSE(wnd->imgDirBg->ActiveSelf());
    const Vec2 start{400, 700};
    app.PointerDown(start);
    app.Frames(1);
    EXPECT_TRUE(wnd->imgDirBg->ActiveSelf());
    EXPECT_TRUE(wnd->imgDirPoint->ActiveSelf());
    app.PointerMove(start + Vec2{100, 0});
    app.Frames(1);
    // The finger ends 200 pixels from where it went down, about twice the radius. The direction
    // stays at unit length and the knob stops at x = 497.5, while the finger is at 600.
    app.PointerMove(start + Vec2{200, 0});
    app.Frames(2);
    EXPECT_NEAR(wnd->currentDir.x, 1, 1e-4f);
    EXPECT_NEAR(wnd->currentDir.y, 0, 1e-4f);
    const Vec2 knob = ScreenOf(wnd->imgDirPoint);
    EXPECT_NEAR(knob.x - start.x, 97.5f, 0.6f);
    EXPECT_NEAR(knob.y, start.y, 0.6f);
    app.PointerUp(start + Vec2{200, 0});
    app.Frames(1);
    EXPECT_FALSE(wnd->imgDirBg->ActiveSelf());
    // Letting go must clear the direction as well as hide the wheel, since a direction left over
    // would still read as movement.
    EXPECT_EQ(wnd->currentDir, Vec2{});
}

TEST_F(MainWndTest, TheMovementModeAndTheSoundAreStoredOnTheDevice) {
    engine::DeviceSettings& settings = app->Settings();
    // SetUp has already opened the window, and that opening wrote both defaults, so they are
    // present before the first tap.
    EXPECT_EQ(settings.GetString("MoveType"), "Drag") << "missing: stored as the wheel";
    EXPECT_EQ(settings.GetString("Audio"), "Open") << "missing: stored as on";
    EXPECT_EQ(bot.TextOf(kWnd + "MoveTypeToggle/MoveYypeText"), "轮盘");
    EXPECT_TRUE(wnd->DownBottomPinObj->ActiveSelf());
    Tap(kWnd + "MoveTypeToggle");
    EXPECT_TRUE(wnd->ClickMove);
    EXPECT_EQ(settings.GetString("MoveType"), "Click");
    EXPECT_EQ(bot.TextOf(kWnd + "MoveTypeToggle/MoveYypeText"), "点击");
    EXPECT_FALSE(wnd->DownBottomPinObj->ActiveSelf()) << "no wheel while walking to taps";
    Tap(kWnd + "SettingToggle");
    EXPECT_EQ(settings.GetString("Audio"), "Close");
    // Reopened, the window keeps the stored mode.
    MainSys::Instance->SetMainWndStage(false);
    // Opening reads the stored mode and sets the toggle to match. The mode must come through that
    // unchanged: if setting the toggle counted as a tap, ClickMove would flip back to false.
    MainSys::Instance->SetMainWndStage(true);
    app.Frames(1);
    EXPECT_TRUE(wnd->ClickMove);
    EXPECT_TRUE(wnd->MoveTypeToggle->IsOn());
}

TEST_F(MainWndTest, InClickModeTheWalkerGoesToTheTappedGroundAndStopsWithinHalfAUnit) {
    NetWork::CharacterData character;
    character.Name = "青云子";
    character.StayScene = NetWork::StayScene::DongFu;
    DataSvc::Instance->SetCharacterData(character);
    bool ready = false;
    BuildingSys::Instance->EnterScene([&] { ready = true; });
    // The scene reports through the callback some frames later. The loop gives it at most 300
    // frames, so a scene that never loads fails the test instead of hanging it.
    for (int i = 0; i < 300 && !ready; ++i) app.Frames(1);
    ASSERT_TRUE(ready);
    Tap(kWnd + "MoveTypeToggle");
    // In wheel mode the tap below would not set a walking target, so the rest of the test depends
    // on this.
    ASSERT_TRUE(wnd->ClickMove);
    const Vec2 start = BuildingSys::Instance->GetPlayerPos();
    // A point of ground three units right of the walker, in screen pixels.
    const engine::Camera2D* camera = engine::Camera2D::Main();
    ASSERT_NE(camera, nullptr);
    const Vec2 target = start + Vec2{3, 0};
    // The world point is turned into pixels for the tap and back into a target by the window,
    // hence the 0.05 tolerance on the result.
    app.Click(camera->WorldToScreenPoint({target, 0}));
    EXPECT_NEAR(wnd->MoveTargerPos.x, target.x, 0.05f);
    EXPECT_NE(app->GetWorld().FindPath("MapRoot/MoveEffectGroup")->ChildCount(), 0u) << "a marker where it was tapped";
    app.Seconds(2);
    const Vec2 end = BuildingSys::Instance->GetPlayerPos();
    // The walker starts 3 units away and halts once it is less than 0.5 from the target. The last
    // step may carry it a little inside the circle, so distances from 0.3 to 0.6 pass, which means
    // a walk of about 2.4 to 2.7 units.
    EXPECT_LT(Vec2::Distance(end, target), 0.5f + 0.1f);
    EXPECT_GT(Vec2::Distance(end, target), 0.3f) << "it stops on entering the half-unit circle, not at the point";
    app.Seconds(0.5);
    // Exact equality is intended: a walker that had merely slowed down or was circling the target
    // would have moved in this half second.
    EXPECT_EQ(BuildingSys::Instance->GetPlayerPos(), end);
}

TEST_F(MainWndTest, TheResourceBarShowsOneSlotPerItemAndEmptiesTheCallersListOnClosing) {
    std::vector<int> ids{10010001, 10020001};
    // The bar keeps the pointer and clears the vector on closing, so the list must live until
    // then, and a caller that needs the ids afterwards has to keep its own copy.
    MainSys::Instance->SetTopResWndStage(true, &ids);
    app.Frames(1);
    const std::string bar = "GameRoot/Canvas/Base/TopResWnd/GroupObj/";
    EXPECT_TRUE(bot.IsActive(bar + "Slot0"));
    EXPECT_TRUE(bot.IsActive(bar + "Slot1"));
    EXPECT_FALSE(bot.IsActive(bar + "Slot2"));
    // Slots follow the order of the list, so the second id gives Slot1 its icon.
    EXPECT_EQ(bot.Find(bar + "Slot1/Res_Image")->Get<engine::Image>()->SpritePath, "UI/Icon/10020001");
    EXPECT_EQ(bot.TextOf(bar + "Slot0/Num_Text"), "0");
    MainSys::Instance->SetTopResWndStage(false);
    EXPECT_TRUE(ids.empty()) << "the bar empties the list it was given";
}

}  // namespace
