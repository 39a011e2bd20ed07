// Anchors, pivot and canvas scaling, checked through screen rectangles.
#include <gtest/gtest.h>

#include "tests/unit/engine/support/TestApp.h"
#include "tests/unit/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Compares rectangles edge by edge with a small tolerance, as scaled layouts yield inexact floats,
// and serves the placement checks below it. Two tables feed anchor setups and screen sizes to
// parameterised tests, which build a new app and canvas per case, run a frame and read the screen
// rectangle. The single tests cover nesting, moves made by game code, rotation and scale, screen
// positions, corners and resizing. Rectangles hold the bottom-left corner plus width and height,
// in screen pixels with y up. Some calls, such as those for corners and resizing, are checked
// without a frame having run.
void ExpectRect(const Rect& got, const Rect& want, float tolerance = 0.01f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.w, want.w, tolerance);
    EXPECT_NEAR(got.h, want.h, tolerance);
}

struct AnchorCase {
    const char* name;
    // The size is added to the span between the anchors, so with equal anchors it is the full size
    // and with stretched ones a difference, often zero or negative. The position is the offset of
    // the pivot from its reference point between the anchors.
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect screen;  // expected on a 1080x1920 screen (scale 1)
};

class AnchorTable : public ::testing::TestWithParam<AnchorCase> {};

// Each case gets its own app, so no node or layout state carries over from one row to the next.
TEST_P(AnchorTable, GivenAnchorsAndPivot_WhenLaidOut_ThenScreenRectMatches) {
    const AnchorCase& c = GetParam();
    TestApp app;
    Canvas& canvas = MakeCanvas(app->GetWorld());
    Node& n = MakeRect(canvas.node(), "N", c.position, c.size, c.anchorMin, c.anchorMax, c.pivot);
    app.Frames();
    ExpectRect(n.Get<RectTransform>()->ScreenRect(), c.screen);
}

// StretchInset traced: the size is 1080 - 40 = 1040 by 1920 - 100 = 1820, the pivot lies at (540,
// 960 - 25) = (540, 935), so the corner is (540 - 520, 935 - 910) = (20, 25). TopLeftCentrePivot:
// the anchor is (0, 1920), the pivot lands at (60, 1880), and half of 100x50 less gives (10,
// 1855).
INSTANTIATE_TEST_SUITE_P(
    RectTransform, AnchorTable,
    ::testing::Values(
        AnchorCase{"Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        AnchorCase{
            "CentreMoved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -40}, {200, 100}, {470, 870, 200, 100}},
        AnchorCase{"BottomLeft", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        AnchorCase{"TopRight", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850, 100, 50}},
        AnchorCase{"TopLeftCentrePivot", {0, 1}, {0, 1}, {0.5f, 0.5f}, {60, -40}, {100, 50}, {10, 1855, 100, 50}},
        AnchorCase{"StretchFull", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
        AnchorCase{"StretchInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -25}, {-40, -100}, {20, 25, 1040, 1820}},
        AnchorCase{"TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {0, 1720, 1080, 200}},
        AnchorCase{"LeftColumn", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {300, 0}, {0, 0, 300, 1920}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScreenCase {
    Vec2i screen;
    float scale;
    // The height is 1920 in each case; the width is the screen width divided by the scale, such as
    // 1080 / 1.21875 = 886.15.
    Vec2 canvasSize;
};

class MatchHeight : public ::testing::TestWithParam<ScreenCase> {};

// Only the height sets the scale: 2340 / 1920 = 1.21875 on a tall phone, 1080 / 1920 = 0.5625 on a
// landscape screen. Narrow screens therefore lose canvas width instead of shrinking the elements.
TEST_P(MatchHeight, GivenScreenSize_ThenScaleIsHeightOver1920_AndWidthFollowsAspect) {
    const ScreenCase& c = GetParam();
    TestApp app(c.screen);
    Canvas& canvas = MakeCanvas(app->GetWorld());
    Node& full = MakeRect(canvas.node(), "Full", {}, {}, {0, 0}, {1, 1});
    Node& corner = MakeRect(canvas.node(), "Corner", {-10, -20}, {100, 50}, {1, 1}, {1, 1}, {1, 1});
    app.Frames();

    // The scale is near 1 and multiplies lengths of up to thousands of units, so it gets a tighter
    // tolerance than the pixel checks.
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas.Size().x, c.canvasSize.x, 0.01f);
    EXPECT_NEAR(canvas.Size().y, c.canvasSize.y, 0.01f);
    ExpectRect(full.Get<RectTransform>()->ScreenRect(),
               {0, 0, static_cast<float>(c.screen.x), static_cast<float>(c.screen.y)});
    // A corner element keeps its reference-pixel margins, scaled.
    const Rect r = corner.Get<RectTransform>()->ScreenRect();
    // At scale 1.21875 the margin of 10 becomes 12.19 pixels, measured from the real screen edge.
    EXPECT_NEAR(r.xMax(), c.screen.x - 10 * c.scale, 0.01f);
    EXPECT_NEAR(r.yMax(), c.screen.y - 20 * c.scale, 0.01f);
    EXPECT_NEAR(r.w, 100 * c.scale, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Canvas, MatchHeight,
                         ::testing::Values(ScreenCase{{1080, 1920}, 1.0f, {1080, 1920}},
                                           ScreenCase{{540, 960}, 0.5f, {1080, 1920}},
                                           ScreenCase{{1080, 2340}, 1.21875f, {886.1538f, 1920}},
                                           ScreenCase{{1440, 2560}, 4.0f / 3.0f, {1080, 1920}},
                                           ScreenCase{{1920, 1080}, 0.5625f, {3413.333f, 1920}}));

TEST(RectTransformTest, GivenNestedParent_ThenChildIsPlacedInParentRect) {
    TestApp app;
    Canvas& canvas = MakeCanvas(app->GetWorld());
    Node& panel = MakeRect(canvas.node(), "Panel", {0, 0}, {400, 600});
    // The anchors span the panel's full width and lower half, 400x300. The size of -20 leaves
    // 380x280, and the pivot in the bottom-left corner, moved by (10, 10), leaves an inset of 10
    // on each side.
    Node& child = MakeRect(panel, "Child", {10, 10}, {-20, -20}, {0, 0}, {1, 0.5f}, {0, 0});
    app.Frames();
    // The panel spans 340..740 x 660..1260; the child fills its lower half, inset.
    ExpectRect(child.Get<RectTransform>()->ScreenRect(), {350, 670, 380, 280});
    // Size is the resolved size, 400 - 20 = 380, and not the -20 stored as the size delta.
    EXPECT_NEAR(child.Get<RectTransform>()->Size().x, 380, 0.01f);
}

TEST(RectTransformTest, GivenNodeMovedByGameCode_ThenAnchoredPositionMovesWithIt) {
    TestApp app;
    Canvas& canvas = MakeCanvas(app->GetWorld());
    Node& n = MakeRect(canvas.node(), "N", {0, 0}, {100, 100});
    // This first layout gives the node its local position. The move below is relative to it, so
    // without this frame there would be no settled position to add to.
    app.Frames();
    n.SetLocalPosition(n.LocalPosition() + Vec3(50, -30, 0));
    app.Frames();
    RectTransform& rt = *n.Get<RectTransform>();
    // The layout has to take the node's move over into the anchored position. If it simply wrote
    // the old position back, the game's move would be lost after one frame.
    EXPECT_EQ(rt.AnchoredPosition, (Vec2{50, -30}));
    ExpectRect(rt.ScreenRect(), {540, 880, 100, 100});
}

TEST(RectTransformTest, GivenRotationAndScale_ThenTheyApplyAroundThePivot) {
    TestApp app;
    Canvas& canvas = MakeCanvas(app->GetWorld());
    Node& turned = MakeRect(canvas.node(), "Turned", {0, 0}, {200, 100});
    turned.SetLocalRotation(90);
    Node& flat = MakeRect(canvas.node(), "Flat", {0, 0}, {100, 50}, {0, 0}, {0, 0}, {0, 0});
    flat.SetLocalScale({2, 2, 0});  // z 0 must not matter
    app.Frames();
    // ScreenRect is the upright box around the turned shape: 200x100 turned by 90 degrees about
    // (540, 960) covers 100x200, starting at (490, 860).
    ExpectRect(turned.Get<RectTransform>()->ScreenRect(), {490, 860, 100, 200});
    // With the pivot in the bottom-left corner, doubling grows the node up and to the right, and
    // the corner stays at (0, 0).
    ExpectRect(flat.Get<RectTransform>()->ScreenRect(), {0, 0, 200, 100});
}

TEST(RectTransformTest, GivenScaleWithZeroZ_ThenTheImageStillDraws) {
    TestApp app;
    Canvas& canvas = MakeCanvas(app->GetWorld());
    Node& n = MakeImage(canvas.node(), "Red", {0, 0}, {100, 100}, Color::Hex(0xff0000));
    // A zero z scale flattens the transform, so it has no 3D inverse; drawing must not depend on
    // one.
    n.SetLocalScale({2, 2, 0});
    app.Frames();
    // Unscaled, the image reaches 50 pixels from the centre, and doubled it reaches 100, so an
    // offset of 80 tells the two apart.
    const Rgba p = app.PixelAt(540 + 80, 960 + 80);  // inside only when scaled
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
}

TEST(RectTransformTest, GivenScreenPosition_WhenSet_ThenPivotLandsThereAndWorldPositionIsScreenPixels) {
    // A height of 2340 gives a scale of 1.21875, so a mix-up of screen pixels and canvas units
    // would give a wrong result, which a scale of 1 would hide.
    TestApp app(Vec2i{1080, 2340});
    Canvas& canvas = MakeCanvas(app->GetWorld());
    Node& panel = MakeRect(canvas.node(), "Panel", {100, 200}, {400, 400});
    Node& knob = MakeRect(panel, "Knob", {0, 0}, {50, 50}, {0, 0}, {0, 0});
    app.Frames();
    RectTransform& rt = *knob.Get<RectTransform>();
    // Has to go back through the scale and the moved parent panel to the knob's own position. The
    // reads that follow come before the next frame, so it must take effect at once.
    rt.SetScreenPosition({300, 400});
    EXPECT_NEAR(rt.ScreenPosition().x, 300, 0.01f);
    EXPECT_NEAR(rt.ScreenPosition().y, 400, 0.01f);
    EXPECT_NEAR(knob.WorldPosition().x, 300, 0.01f);
    EXPECT_NEAR(knob.WorldPosition().y, 400, 0.01f);
    app.Frames();  // and the layout keeps it there
    EXPECT_NEAR(rt.ScreenPosition().x, 300, 0.01f);
    EXPECT_NEAR(rt.ScreenPosition().y, 400, 0.01f);
}

TEST(RectTransformTest, GivenWorldCorners_ThenOrderIsBottomLeftTopLeftTopRightBottomRight) {
    TestApp app;
    Canvas& canvas = MakeCanvas(app->GetWorld());
    Node& n = MakeRect(canvas.node(), "N", {10, 20}, {100, 50}, {0, 0}, {0, 0}, {0, 0});
    // Read with no frame run before, so the call must yield laid-out corners by itself. They go
    // clockwise from the bottom left: right = 10 + 100 = 110 and top = 20 + 50 = 70.
    const auto c = n.Get<RectTransform>()->GetWorldCorners();
    EXPECT_EQ(c[0], (Vec2{10, 20}));
    EXPECT_EQ(c[1], (Vec2{10, 70}));
    EXPECT_EQ(c[2], (Vec2{110, 70}));
    EXPECT_EQ(c[3], (Vec2{110, 20}));
}

TEST(RectTransformTest, GivenSizeWithCurrentAnchors_ThenStretchedAxisKeepsAnchors) {
    TestApp app;
    Canvas& canvas = MakeCanvas(app->GetWorld());
    Node& bar = MakeRect(canvas.node(), "Bar", {}, {0, 100}, {0, 0.5f}, {1, 0.5f});
    RectTransform& rt = *bar.Get<RectTransform>();
    // Axis 0 is horizontal. The anchors already span 1080, so a width of 500 is reached with a
    // size delta of 500 - 1080 = -580 while the anchors stay put.
    rt.SetSizeWithCurrentAnchors(0, 500);
    EXPECT_NEAR(rt.SizeDelta.x, 500 - 1080, 0.01f);
    EXPECT_NEAR(rt.Size().x, 500, 0.01f);
}

}  // namespace
