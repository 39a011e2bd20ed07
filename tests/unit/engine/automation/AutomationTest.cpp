// Automation as tests use it: by node path through real hit testing, with
// time moved by frames, simulated seconds or a condition with a real budget.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/automation/Automation.h"
#include "engine/core/Log.h"
#include "engine/render/Camera2D.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/unit/engine/support/TestApp.h"

using namespace engine;
using engine::testing::TestApp;

namespace {

// Drives a small scene the way a player would and checks what the automation reports. The fixture
// builds a canvas with one labelled button that counts its clicks, plus a camera, on a 270 x 480
// screen. Tests name nodes by path and then compare the return value, the click count or the app's
// clock. The frame at the end of the constructor lets the scene settle before the first click.
class AutomationTest : public ::testing::Test {
protected:
    AutomationTest() : app(Vec2i{270, 480}) {
        Node& canvas = app->GetWorld().CreateNode("Canvas");
        canvas.Add<Canvas>();
        button = &AddElement(canvas, "OkButton", {0, 0}, {300, 120});
        button->Add<Image>();
        button->Add<Button>().OnClick.AddListener([this] { ++clicks; });
        Node& label = AddElement(*button, "Label", {0, 0}, {300, 120});
        label.Add<Text>().SetText("确定");
        Node& camera = app->GetWorld().CreateNode("Main Camera");
        camera.Add<Camera2D>().OrthoHalfHeight = 5;
        app.Frames(1);
    }

    static Node& AddElement(Node& parent, const char* name, Vec2 pos, Vec2 size) {
        Node& n = parent.CreateChild(name);
        auto& rect = n.Add<RectTransform>();
        rect.AnchoredPosition = pos;
        rect.SizeDelta = size;
        return n;
    }

    TestApp app;
    // Built from the app, so it has to be declared after it.
    Automation bot{app.app()};
    Node* button = nullptr;
    int clicks = 0;
};

TEST_F(AutomationTest, ClickByPathGoesThroughHitTesting) {
    EXPECT_TRUE(bot.Click("Canvas/OkButton"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(bot.TextOf("Canvas/OkButton/Label"), "确定");
}

TEST_F(AutomationTest, AMaskOnTopTakesTheClick) {
    // The mask is added to the canvas after the button, so it lies on top. It is fully transparent
    // and still takes the click.
    Node& mask = AddElement(*app->GetWorld().FindPath("Canvas"), "MaskCloseButton", {0, 0}, {2000, 4000});
    mask.Add<Image>().SetColor(Color::Clear());
    app.Frames(1);
    // True means the button was found and clicked at, not that it received the click.
    EXPECT_TRUE(bot.Click("Canvas/OkButton"));
    EXPECT_EQ(clicks, 0) << "the full-screen mask lies above the button";
}

TEST_F(AutomationTest, MissingOrHiddenNodesAreRefusedWithAWarning) {
    LogCapture log;
    EXPECT_FALSE(bot.Click("Canvas/NoSuchButton"));
    // An inactive node still exists at its path but cannot be clicked.
    button->SetActive(false);
    EXPECT_FALSE(bot.Click("Canvas/OkButton"));
    EXPECT_FALSE(bot.IsActive("Canvas/OkButton"));
    EXPECT_TRUE(bot.Exists("Canvas/OkButton"));
    EXPECT_TRUE(log.Contains("Canvas/NoSuchButton", LogLevel::Warn));
}

// The view is 10 units high over 480 pixels, so 48 pixels per unit. A height of 2.5 is 120 pixels
// above the centre at 240, which gives 360.
TEST_F(AutomationTest, WorldNodesAreTouchedWhereTheCameraShowsThem) {
    Node& thing = app->GetWorld().CreateNode("Thing");
    thing.SetLocalPosition({0, 2.5f, 0});
    auto p = bot.ScreenPointOf("Thing");
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(p->x, 135, 0.5);
    EXPECT_NEAR(p->y, 360, 0.5) << "a quarter of the screen above the centre";
    thing.SetLocalPosition({0, 50, 0});
    EXPECT_FALSE(bot.ScreenPointOf("Thing").has_value()) << "off screen";
}

TEST_F(AutomationTest, SecondsMoveSimulatedTimeExactly) {
    double start = app->GetClock().Time();
    bot.Seconds(1.5);
    EXPECT_NEAR(app->GetClock().Time() - start, 1.5, 1e-9);
}

TEST_F(AutomationTest, UntilWaitsForAnotherThreadWithinItsRealBudget) {
    std::atomic<bool> answered{false};
    std::thread peer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        answered = true;
    });
    // The first limit is 60 s of simulated time, the second 5 s of real time. Frames alone could
    // use up the 60 s before the peer's 30 real milliseconds have passed.
    bool done = bot.Until([&] { return answered.load(); }, 60.0, 5.0);
    // Joined before the checks, since destroying a running std::thread ends the program and the
    // peer still writes to a local variable.
    peer.join();
    EXPECT_TRUE(done);
    EXPECT_LT(app->GetClock().Time(), 60.0) << "simulated time was held back for the real peer";
}

TEST_F(AutomationTest, UntilGivesUpAtItsSimulatedTimeout) {
    double start = app->GetClock().Time();
    EXPECT_FALSE(bot.Until([] { return false; }, 2.0));
    // The margin allows for the wait ending on a frame step rather than exactly at 2 s.
    EXPECT_NEAR(app->GetClock().Time() - start, 2.0, 0.03);
}

}  // namespace
