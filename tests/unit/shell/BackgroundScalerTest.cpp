// The background fitter covers the canvas, keeping the picture's aspect:
// by width on a wider canvas, by height on a narrower or equal one.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/ui/BackgroundScaler.h"
#include "tests/unit/engine/support/TestApp.h"

using namespace engine;
using engine::testing::TestApp;

namespace {

struct Case {
    const char* name;
    Vec2i screen;     // pixels; the canvas is 1920 units tall
    Vec2 picture;     // the picture's own size
    bool useScale;
    Vec2 size;        // expected rectangle size
    float scale;      // expected uniform scale (1 when resizing)
};

class BackgroundScalerTest : public ::testing::TestWithParam<Case> {};

TEST_P(BackgroundScalerTest, CoversTheCanvas) {
    const Case& c = GetParam();
    TestApp app(c.screen);
    Node& root = app->GetWorld().CreateNode("GameRoot");
    root.SetTag("GameRoot");
    Node& canvasNode = root.CreateChild("Canvas");
    canvasNode.Add<Canvas>();
    Node& background = canvasNode.CreateChild("Background");
    auto& rect = background.Add<RectTransform>();
    rect.SizeDelta = c.picture;
    rect.AnchoredPosition = {30, -40};
    auto& scaler = background.Add<BackgroundScaler>();
    scaler.isUseScale = c.useScale;
    app.Frames(1);

    EXPECT_NEAR(rect.SizeDelta.x, c.size.x, 0.5) << c.name;
    EXPECT_NEAR(rect.SizeDelta.y, c.size.y, 0.5) << c.name;
    EXPECT_NEAR(background.LocalScale().x, c.scale, 1e-4) << c.name;
    EXPECT_NEAR(background.LocalScale().y, c.scale, 1e-4) << c.name;
    if (c.useScale) {
        EXPECT_EQ(background.LocalScale().z, 0) << "scaled (factor, factor, 0)";
    }
    EXPECT_EQ(rect.AnchoredPosition, (Vec2{0, 0})) << "centred";
}

// Canvas 1080 x 1920 on a 9:16 screen; 1080 x 2340 gives a narrower canvas
// (886 x 1920); 1440 x 1920 a wider one (1440 x 1920).
INSTANTIATE_TEST_SUITE_P(
    Aspects, BackgroundScalerTest,
    ::testing::Values(Case{"wider canvas fits by width", {1440, 1920}, {1080, 1920}, false, {1440, 2560}, 1},
                      Case{"narrower canvas fits by height", {1080, 2340}, {1080, 1920}, false, {1080, 1920}, 1},
                      Case{"equal aspect fits by height", {540, 960}, {540, 960}, false, {1080, 1920}, 1},
                      Case{"wider canvas scales by width", {1440, 1920}, {540, 960}, true, {540, 960}, 1440.0f / 540},
                      Case{"narrower canvas scales by height", {1080, 2340}, {1080, 1920}, true, {1080, 1920}, 1}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(BackgroundScalerNoCanvas, WithoutAnyCanvasItDoesNothing) {
    TestApp app(Vec2i{100, 100});
    Node& background = app->GetWorld().CreateNode("Background");
    auto& rect = background.Add<RectTransform>();
    rect.SizeDelta = {10, 20};
    background.Add<BackgroundScaler>();
    app.Frames(1);
    EXPECT_EQ(rect.SizeDelta, (Vec2{10, 20}));
}

}  // namespace
