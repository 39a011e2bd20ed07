// The control gallery, looked at and used as a player would: its rendered
// picture against the golden one, and its controls driven by pointer and
// keyboard through automation.
#include <gtest/gtest.h>

#include "engine/app/EngineComponents.h"
#include "engine/automation/Automation.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/gallery/TriggerLamp.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/unit/engine/support/Golden.h"
#include "tests/unit/engine/support/TestApp.h"

using namespace engine;
using engine::testing::TestApp;

namespace {

// Loads the gallery scene into a test app and works its controls by node path, as pointer and
// keyboard input. The fixture registers components, loads the scene and runs two frames before a
// test begins. Tests then act through the automation bot or the input queue, let frames pass where
// the effect needs them, and read the state back from the components. This prefix leads to the
// controls on the panel; the trigger area lies outside it.
constexpr const char* kPanel = "Canvas/Panel/";

class GalleryTest : public ::testing::Test {
protected:
    // The size fixes the layout and the picture, so pointer offsets and the golden image depend on
    // it.
    explicit GalleryTest(Vec2i screen = {540, 960}) : app(screen) {}
    void SetUp() override {
        // Component types have to be known before the scene that names them is loaded.
        RegisterEngineComponents();
        ASSERT_TRUE(app->Scenes().Load("Gallery"));
        EXPECT_FALSE(log.Contains("", LogLevel::Error)) << "the gallery loads without errors";
        app.Frames(2);
    }
    template <class T>
    T& On(const std::string& path) {
        // The checks below report a bad path but do not stop the test, so `path` must name a node
        // that carries a T.
        Node* node = bot.Find(kPanel + path);
        EXPECT_NE(node, nullptr) << path;
        T* c = node ? node->Get<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }

    // Declared before the app, so it is already capturing while the app is built and outlives it;
    // the bot comes last because it uses the app.
    LogCapture log;
    TestApp app;
    Automation bot{app.app()};
};

TEST_F(GalleryTest, GivenGallery_WhenRendered_ThenItMatchesTheGoldenPicture) {
    // Together with the two frames from SetUp this makes 60, or 20 ms a frame. Changing either
    // count changes the moment pictured.
    app.Frames(58);  // 1.2 s in: the flame has turned and the probe sits inside the trigger area
    Vec2i size = app->Renderer().OutputSize();
    auto result = engine::testing::CompareWithGolden(app.Capture(), size, "Gallery");
    EXPECT_TRUE(result.ok) << result.report;
}

TEST_F(GalleryTest, ButtonsClickOnlyWhenPressedAndReleasedOnThem) {
    int clicks = 0;
    On<Button>("GoButton").OnClick.AddListener([&] { ++clicks; });
    EXPECT_TRUE(bot.Click(std::string(kPanel) + "GoButton"));
    EXPECT_EQ(clicks, 1);
    // Pressing on the button and releasing far away is a drag, not a click.
    bot.Drag(std::string(kPanel) + "GoButton", {500, 100});
    // Still 1: the count carries over from the click above, so the drag added nothing.
    EXPECT_EQ(clicks, 1);
}

TEST_F(GalleryTest, TogglesInAGroupSwitchTogether) {
    auto& on = On<Toggle>("MusicOn");
    auto& off = On<Toggle>("MusicOff");
    ASSERT_TRUE(on.IsOn());
    bot.Click(std::string(kPanel) + "MusicOff");
    EXPECT_FALSE(on.IsOn());
    EXPECT_TRUE(off.IsOn());
    // A second click on the toggle that is already on would switch it off if it stood alone.
    bot.Click(std::string(kPanel) + "MusicOff");
    EXPECT_TRUE(off.IsOn()) << "the group keeps one toggle on";
}

TEST_F(GalleryTest, TypingChineseIntoTheNameFieldShowsIt) {
    EXPECT_TRUE(bot.Type(std::string(kPanel) + "NameInput", "青云子"));
    EXPECT_EQ(bot.TextOf(std::string(kPanel) + "NameInput"), "青云子");
}

TEST_F(GalleryTest, DraggingTheSliderHandleToTheEndFillsIt) {
    auto& slider = On<Slider>("Slider");
    Node* back = bot.Find(std::string(kPanel) + "Slider");
    ASSERT_NE(back, nullptr);
    // Taken from the slider itself, not the handle, and far to the right, so the drag ends at the
    // maximum.
    Vec2 right = *bot.ScreenPointOf(std::string(kPanel) + "Slider") + Vec2{400, 0};
    bot.Drag(std::string(kPanel) + "Slider/HandleArea/Handle", right);
    EXPECT_FLOAT_EQ(slider.Value(), 100);
}

TEST_F(GalleryTest, DraggingTheListScrollsItAndMovesTheScrollbar) {
    auto& bar = On<Scrollbar>("List/Scrollbar");
    float before = bar.Value();
    std::string entry = std::string(kPanel) + "List/Viewport/Content/ItemGroup[1]";
    Vec2 from = *bot.ScreenPointOf(entry);
    // Screen y grows upwards here, so +150 pushes the entries up.
    bot.Drag(entry, from + Vec2{0, 150}, 6);
    app.Seconds(1);
    EXPECT_LT(bar.Value(), before) << "content moved up, the view went down the list";
}

TEST_F(GalleryTest, TurningTheWheelDownOverTheListScrollsDownIt) {
    auto& bar = On<Scrollbar>("List/Scrollbar");
    float before = bar.Value();
    Vec2 over = *bot.ScreenPointOf(std::string(kPanel) + "List");
    // The event is only queued; the frames that follow deliver it.
    app->GetInput().Push(InputEvent::WheelAt(over, {0, -2}));
    app.Frames(3);
    EXPECT_LT(bar.Value(), before);
}

TEST_F(GalleryTest, TheProbeWalksThroughTheTriggerAreaAndLightsIt) {
    auto* lamp = bot.Find("TriggerZone")->Get<TriggerLamp>();
    ASSERT_NE(lamp, nullptr);
    // The probe moves with time, so these waits must match its path: inside near 1.2 s, out again
    // near 3.7 s.
    app.Seconds(1.2);
    EXPECT_EQ(lamp->Inside(), 1);
    app.Seconds(2.5);
    EXPECT_EQ(lamp->Inside(), 0) << "it walked out again";
    // Inside counts who is there now, while Visits keeps its count after the probe has left.
    EXPECT_GE(lamp->Visits(), 1);
}

}  // namespace
