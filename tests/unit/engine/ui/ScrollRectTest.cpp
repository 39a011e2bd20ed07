// Scroll views: clipping to the viewport, dragging with elastic or clamped
// ends, the wheel, inertia and the scrollbar's value.
#include <gtest/gtest.h>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiSystem.h"
#include "tests/unit/engine/support/TestApp.h"
#include "tests/unit/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

// A 400x400 view centred on the canvas (x 340..740, y 760..1160) over a
// column of ten 100-high rows: 1000 units of content, 600 hidden.
class ScrollRectTest : public ::testing::Test {
protected:
    // Builds the window from a description, with the bar wired to the view by name, then adds the
    // rows and runs two frames so that tests start from a settled layout. The content hangs from
    // the view's top edge and its height comes from the fitter, ten rows of 100 making 1000.
    void SetUp() override {
        Node& root = BuildUi(canvas.node(), R"({
            "name": "Window", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                               "sizeDelta": [0, 0]}],
            "children": [
              {"name": "ScrollView", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]},
                  {"type": "Image", "color": "#202020"},
                  {"type": "ScrollRect", "content": "ScrollView/Content", "horizontal": false,
                   "verticalScrollbar": "Scrollbar"}],
               "children": [{"name": "Content", "components": [
                   {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                    "sizeDelta": [0, 0]},
                   {"type": "VerticalLayoutGroup", "childForceExpandWidth": true},
                   {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}]}]},
              {"name": "Scrollbar", "components": [{"type": "RectTransform", "anchoredPosition": [230, 0],
                   "sizeDelta": [40, 400]}, {"type": "Image", "color": "#404040"},
                   {"type": "Scrollbar", "handleRect": "Scrollbar/Handle", "direction": "BottomToTop"}],
               "children": [{"name": "Handle", "components": [{"type": "RectTransform", "sizeDelta": [0, 0]},
                   {"type": "Image"}]}]}
            ]})");
        // The three pointers are plain views of components that the tree owns; they stay good as
        // long as these nodes live.
        scroll = root.Find("ScrollView")->Get<ScrollRect>();
        bar = root.Find("Scrollbar")->Get<Scrollbar>();
        content = scroll->Content();
        // Rows are given a width of 0, because the column group expands them to the width of the
        // content.
        for (int i = 0; i < 10; ++i) MakeImage(content->node(), "Row" + std::to_string(i), {}, {0, 100}, RowColor(i));
        app.Frames(2);
    }
    // Red encodes the row number and blue is always full: row 0 has red 10, row 3 has 70, row 9
    // has 190. One pixel thus tells which row is drawn, or that none is. RowRed must keep the same
    // formula.
    static Color RowColor(int i) { return Color::Hex(0x0000ff | ((20 * i + 10) << 16)); }
    static uint8_t RowRed(int i) { return static_cast<uint8_t>(20 * i + 10); }
    // The content's pivot is its top edge, so this is the distance scrolled: 0 shows the top, 600
    // the bottom, and a negative value is a pull past the top.
    float ContentY() const { return content->AnchoredPosition.y; }
    // Moves the content by exactly to.y - from.y when nothing limits it. The first 20 pixels go
    // into starting the drag and do not scroll, so the end point is shifted by the same 20: from
    // 960 to 1160 the pointer really stops at 1180. With release false the button stays down, and
    // the caller sends the PointerUp.
    void Drag(Vec2 from, Vec2 to, bool release = true) {
        app.PointerDown(from);
        app.Frames();
        app.PointerMove(from + Vec2{0, (to.y > from.y ? 20.0f : -20.0f)});  // past the threshold
        app.Frames();
        app.PointerMove(to + Vec2{0, (to.y > from.y ? 20.0f : -20.0f)});
        app.Frames();
        if (release) {
            app.PointerUp(to + Vec2{0, (to.y > from.y ? 20.0f : -20.0f)});
            app.Frames();
        }
    }

    // Comes before canvas, which is created in this app's world.
    TestApp app;
    Canvas& canvas = MakeCanvas(app->GetWorld());
    ScrollRect* scroll = nullptr;
    Scrollbar* bar = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, GivenNewList_ThenItShowsTheTop_AndTheBarShowsTheVisiblePart) {
    EXPECT_FLOAT_EQ(content->Size().y, 1000);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    EXPECT_FLOAT_EQ(bar->Value(), 1);
    // The bar's size is the visible share, 400 / 1000 = 0.4, which makes the handle 0.4 * 400 =
    // 160 high. A value of 1 means the top, so the handle ends at the bar's upper edge, 1160.
    EXPECT_NEAR(bar->Size(), 0.4f, 1e-5f);
    // The handle covers the top 40 % of the bar.
    const Rect handle = bar->HandleRect()->ScreenRect();
    EXPECT_NEAR(handle.h, 160, 0.01f);
    EXPECT_NEAR(handle.yMax(), 1160, 0.01f);
}

TEST_F(ScrollRectTest, GivenRowsBeyondTheViewport_ThenTheyAreClipped) {
    EXPECT_EQ(app.PixelAt(540, 800)[0], RowRed(3));  // row 3 spans 760..860
    const Rgba below = app.PixelAt(540, 710);        // row 4 would be here
    // Row 4 would show red 90 and blue 255 here, so zero in both channels means that none of it
    // was drawn.
    EXPECT_EQ(below[0], 0);
    EXPECT_EQ(below[2], 0);
}

TEST_F(ScrollRectTest, GivenScrollbarValueSetToZero_ThenTheBottomOfTheListShows) {
    bar->SetValue(0);
    // The content moves inside SetValue, before any frame. The frame below is needed just for the
    // pixel check.
    EXPECT_FLOAT_EQ(ContentY(), 600);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
    app.Frames();
    // Scrolled by 600, the content's top is at 1760, and y = 800 lies 960 below it, in row 9.
    EXPECT_EQ(app.PixelAt(540, 800)[0], RowRed(9));
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(ContentY(), 300);
    // The link works both ways: moving the view also updates the bar, and the two settle on the
    // same value.
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
}

TEST_F(ScrollRectTest, GivenDragUp_ThenContentFollowsThePointer_AndTheBarValueDrops) {
    Drag({540, 960}, {540, 1160}, false);
    EXPECT_FLOAT_EQ(ContentY(), 200);
    // 200 of the 600 hidden units are scrolled, so the value falls from 1 to about 0.667.
    EXPECT_NEAR(bar->Value(), 1 - 200.0f / 600.0f, 1e-4f);
    EXPECT_TRUE(scroll->Dragging());
    app.PointerUp({540, 1180});
    app.Frames();
    EXPECT_FALSE(scroll->Dragging());
}

TEST_F(ScrollRectTest, GivenElasticPullPastTheTop_ThenItGivesLess_AndSpringsBack) {
    Drag({540, 1100}, {540, 900}, false);
    EXPECT_LT(ContentY(), 0);
    // The pointer pulls down by 200 past the end, but elastic movement gives way by less than
    // that.
    EXPECT_GT(ContentY(), -200);
    app.PointerUp({540, 880});
    app.Seconds(1);
    EXPECT_NEAR(ContentY(), 0, 0.5f);
}

TEST_F(ScrollRectTest, GivenClampedMovement_ThenDraggingStopsAtTheEnds) {
    scroll->Movement = MovementType::Clamped;
    Drag({540, 1100}, {540, 900});
    EXPECT_FLOAT_EQ(ContentY(), 0);
    // The drag asks for 1100, far more than the 600 available. The second of waiting shows that
    // leftover speed does not carry the content past the end either.
    Drag({540, 800}, {540, 1900});
    app.Seconds(1);
    EXPECT_FLOAT_EQ(ContentY(), 600);
}

TEST_F(ScrollRectTest, GivenFling_ThenTheContentCoastsAndSettlesInsideItsRange) {
    scroll->Movement = MovementType::Clamped;
    app.PointerDown({540, 800});
    app.Frames();
    for (int step = 1; step <= 4; ++step) {
        // 60 pixels per frame in even steps, so the content still has upward speed when the
        // pointer is released.
        app.PointerMove({540, 800.0f + 60 * step});
        app.Frames();
    }
    app.PointerUp({540, 1040});
    app.Frames();
    const float released = ContentY();
    app.Frames(5);
    EXPECT_GT(ContentY(), released);
    app.Seconds(3);
    // The speed has to come to rest at zero and not just keep shrinking, and the content must not
    // have coasted beyond 600.
    EXPECT_FLOAT_EQ(scroll->Velocity().y, 0);
    EXPECT_LE(ContentY(), 600);
}

TEST_F(ScrollRectTest, GivenWheelTurnedTowardsThePlayer_ThenTheListMovesOnByTheSensitivity) {
    // Calls the UI system directly, so no frame is needed. A turn of -1 scrolls on by 40, and the
    // opposite turn brings the content back to the start.
    app->Ui().Scroll({540, 960}, {0, -1});
    EXPECT_FLOAT_EQ(ContentY(), 40);
    app->Ui().Scroll({540, 960}, {0, 1});
    EXPECT_FLOAT_EQ(ContentY(), 0);
}

TEST_F(ScrollRectTest, GivenScrollbarHandleDragged_ThenTheContentScrolls) {
    const Vec2 grip = bar->HandleRect()->ScreenRect().Center();
    app.PointerDown(grip);
    app.Frames();
    app.PointerMove(grip - Vec2{0, 20});
    app.Frames();
    // The handle is 160 high in a bar of 400, leaving 240 to travel, so 120 is half. Unlike
    // dragging the view, the distance counts from the press point, with nothing taken off for the
    // threshold.
    app.PointerMove(grip - Vec2{0, 120});  // 120 of the 240 the handle can travel
    app.Frames();
    app.PointerUp(grip - Vec2{0, 120});
    app.Frames();
    EXPECT_NEAR(bar->Value(), 0.5f, 1e-4f);
    EXPECT_NEAR(ContentY(), 300, 0.01f);
}

TEST_F(ScrollRectTest, GivenRowsOutsideTheViewport_ThenTheyAreNotHit) {
    // Row 4 lies at this point but is cut off by the viewport, so hit testing has to respect the
    // clipping as drawing does. The window itself has no image, which leaves nothing to hit.
    EXPECT_EQ(app->Ui().RaycastTop({540, 710}), nullptr);
    EXPECT_EQ(app->Ui().RaycastTop({540, 800})->Name(), "Row3");
}

}  // namespace
