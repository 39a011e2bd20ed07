// The headless backend as the app sees it: size and fixed frame time from
// the options, injected input, recorded text input, bad options refused, and
// its renderer, sound device and clock current only while the app lives.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer2D.h"
#include "tests/unit/engine/support/TestApp.h"

using namespace engine;
using engine::testing::TestApp;

// Drives the headless backend in two ways: bare from MakeHeadlessBackend, and inside a TestApp
// whose backend the tests steer between frames. The options fix the screen size and the frame
// step, and each frame moves the app's clock on by that step. Injected events wait in the backend
// until a frame runs and then show in the app's Input for that frame. The renderer, sound device
// and clock are also reachable through static Current() calls, shared state that must be null
// again once the app is destroyed.
TEST(HeadlessBackendTest, GivenATallScreenAndSlowFrames_WhenFramesRun_ThenSizeAndClockFollowTheOptions) {
    TestApp t(Vec2i{1080, 2340}, 0.05);
    EXPECT_EQ(t->ScreenSize(), (Vec2i{1080, 2340}));
    EXPECT_EQ(t->Renderer().OutputSize(), (Vec2i{1080, 2340}));
    EXPECT_TRUE(t.Backend().Headless());
    t.Frames(4);
    EXPECT_NEAR(t->GetClock().Time(), 0.2, 1e-12);
    EXPECT_EQ(t->GetClock().FrameCount(), 4u);
    EXPECT_EQ(t.Backend().PresentedFrames(), 4);
    t.Backend().SetFrameDt(0.5);
    // At a step of 0.5 one second is two frames, so the clock goes from 0.2 to 1.2: a new step
    // changes later frames only.
    t.Seconds(1.0);
    EXPECT_NEAR(t->GetClock().Time(), 1.2, 1e-12);
}

TEST(HeadlessBackendTest, GivenBadOptions_WhenCreated_ThenTheyAreRefused) {
    struct Case { Vec2i size; double dt; };
    // Each case breaks one rule and keeps the rest valid: zero width, negative height, zero step,
    // negative step.
    for (const Case& c : {Case{{0, 100}, 0.02}, Case{{100, -1}, 0.02}, Case{{100, 100}, 0}, Case{{100, 100}, -0.1}}) {
        HeadlessOptions options;
        options.screenSize = c.size;
        options.frameDtSec = c.dt;
        EXPECT_THROW(MakeHeadlessBackend(options), std::invalid_argument) << c.size.x << "x" << c.size.y << " " << c.dt;
    }
    auto backend = MakeHeadlessBackend();
    // A refused step must leave the old one in place, so the default of 0.02 still stands
    // afterwards.
    EXPECT_THROW(backend->SetFrameDt(0), std::invalid_argument);
    EXPECT_EQ(backend->NextFrameDt(), 0.02);
    EXPECT_EQ(backend->ScreenSize(), (Vec2i{1080, 1920}));
}

TEST(HeadlessBackendTest, GivenInjectedEvents_WhenAFrameRuns_ThenInputSeesThemInOrderOnce) {
    TestApp t;
    t.PointerDown({100, 200});
    t.Backend().Inject(InputEvent::KeyEvent(InputEvent::Type::KeyDown, Key::Left));
    t.Frames();
    const Input& input = t->GetInput();
    EXPECT_TRUE(input.PointerDown());
    EXPECT_EQ(input.PointerPosition(), (Vec2{100, 200}));
    EXPECT_EQ(input.Axis("Horizontal"), -1);
    ASSERT_EQ(input.FrameEvents().size(), 2u);
    t.Frames();
    EXPECT_TRUE(input.FrameEvents().empty());
    EXPECT_TRUE(input.PointerHeld());
    // No Frames call follows, so the check below relies on Type running the frame itself.
    t.Type("灵石");
    ASSERT_EQ(input.FrameEvents().size(), 1u);
    EXPECT_EQ(input.FrameEvents()[0].text, "灵石");
}

TEST(HeadlessBackendTest, GivenTextInput_WhenStartedAndStopped_ThenTheRectangleIsRecorded) {
    auto backend = MakeHeadlessBackend();
    EXPECT_FALSE(backend->TextInputRect());
    backend->StartTextInput({10, 20, 300, 60});
    EXPECT_EQ(backend->TextInputRect(), (Rect{10, 20, 300, 60}));
    backend->StopTextInput();
    EXPECT_FALSE(backend->TextInputRect());
}

TEST(HeadlessBackendTest, GivenAnApp_WhenItGoes_ThenItsRendererAudioAndClockAreNoLongerCurrent) {
    {
        // The inner scope destroys the app before the null checks below.
        TestApp t;
        EXPECT_EQ(Renderer2D::Current(), &t->Renderer());
        EXPECT_EQ(AudioDevice::Current(), &t->Audio());
        EXPECT_EQ(Clock::Current(), &t->GetClock());
        EXPECT_EQ(Renderer2D::CurrentOutputSize(), t->ScreenSize());
    }
    EXPECT_EQ(Renderer2D::Current(), nullptr);
    EXPECT_EQ(AudioDevice::Current(), nullptr);
    EXPECT_EQ(Clock::Current(), nullptr);
    // With no renderer current the size falls back to 1080 by 1920, the same as the default
    // options give.
    EXPECT_EQ(Renderer2D::CurrentOutputSize(), (Vec2i{1080, 1920}));
}
