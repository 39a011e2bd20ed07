// Hit testing and pointer event routing through real input: events pushed
// into the app's input, then whole frames.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/Camera2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "tests/unit/engine/support/TestApp.h"
#include "tests/unit/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Drives presses, moves and releases through a real app and checks which node is hit and which
// handlers are told. Hit tests go straight to RaycastTop and need no frame, while pointer events
// are queued on the app and take effect when frames run, so tests put Frames between the steps of
// a gesture. Buttons count clicks through listeners, and PointerProbe components record the names
// of the events that reach them, in order. Points are screen pixels with y up, and (540, 960) is
// the middle of the default screen.
class PointerRoutingTest : public ::testing::Test {
protected:
    // Fetched through the app on each call, so the fixture keeps no pointer to the UI system.
    UiSystem& Ui() { return app->Ui(); }
    Node* HitAt(Vec2 px) { return Ui().RaycastTop(px); }

    // Has to be declared before canvas, whose initialiser uses this app's world.
    TestApp app;
    Canvas& canvas = MakeCanvas(app->GetWorld());
};

TEST_F(PointerRoutingTest, GivenOverlappingSiblings_ThenTheLaterSiblingIsHit_UntilReordered) {
    Node& first = MakeImage(canvas.node(), "First", {0, 0}, {200, 200});
    Node& second = MakeImage(canvas.node(), "Second", {50, 0}, {200, 200});
    // First spans x 440..640 and Second 490..690, so 560 lies in both and 460 in First alone.
    // Later siblings are on top.
    EXPECT_EQ(HitAt({560, 960}), &second);
    EXPECT_EQ(HitAt({460, 960}), &first);  // only the first covers it
    second.SetSiblingIndex(0);
    // No frame has run since the reorder, so the hit test has to read the current sibling order
    // and not one kept from the last frame.
    EXPECT_EQ(HitAt({560, 960}), &first);
}

TEST_F(PointerRoutingTest, GivenFullScreenTransparentMask_ThenNothingBelowIsHitOrClicked) {
    Node& buttonNode = MakeImage(canvas.node(), "Button", {0, 0}, {200, 100});
    int clicks = 0;
    buttonNode.Add<Button>().OnClick.AddListener([&] { ++clicks; });
    // Anchors from corner to corner with no size of its own stretch the mask over the whole
    // canvas, wherever the button is.
    Node& mask = MakeRect(canvas.node(), "MaskCloseButton", {}, {}, {0, 0}, {1, 1});
    // Alpha plays no part in hit testing: a fully clear image still takes the hit as long as it is
    // a raycast target.
    mask.Add<Image>().SetColor(Color::Clear());

    app.Click({540, 960});
    EXPECT_EQ(HitAt({540, 960}), &mask);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(Ui().IsPointerOverUi());

    mask.SetActive(false);
    // The same click at the same point now reaches the button, which shows that the mask alone was
    // stopping it.
    app.Click({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, GivenInactiveOrNonTargetGraphics_ThenHitsPassThroughToWhatIsBelow) {
    Node& below = MakeImage(canvas.node(), "Below", {0, 0}, {300, 300});
    Node& hidden = MakeImage(canvas.node(), "Hidden", {0, 0}, {300, 300});
    hidden.SetActive(false);
    Node& label = MakeImage(canvas.node(), "Label", {0, 0}, {300, 300});
    // A graphic that is no raycast target is passed over, though it is active and is the topmost
    // of the three here.
    label.Get<Image>()->RaycastTarget = false;
    EXPECT_EQ(HitAt({540, 960}), &below);
    EXPECT_EQ(HitAt({10, 10}), nullptr);
}

TEST_F(PointerRoutingTest, GivenCanvasesOfDifferentOrder_ThenTheHigherOrderIsOnTop_WhateverTheHierarchy) {
    Canvas& top = MakeCanvas(app->GetWorld(), "Top", 5);
    top.node().SetSiblingIndex(0);  // earlier in the hierarchy, still on top
    MakeImage(canvas.node(), "Low", {0, 0}, {200, 200});
    Node& high = MakeImage(top.node(), "High", {0, 0}, {200, 200});
    EXPECT_EQ(HitAt({540, 960}), &high);
    // Sorting is also looked up at hit time: with -1 this canvas falls below the other one at
    // once, without a frame in between.
    top.SortingOrder = -1;
    EXPECT_EQ(HitAt({540, 960})->Name(), "Low");
}

TEST_F(PointerRoutingTest, GivenWorldCanvas_ThenItIsHitThroughTheCamera_BelowScreenCanvases) {
    Node& cam = app->GetWorld().CreateNode("Camera");
    cam.Add<Camera2D>();  // half height 5: 192 pixels per world unit on 1920
    Node& worldUi = app->GetWorld().CreateNode("WorldUi");
    // One world unit is 1920 / 10 = 192 pixels, so (1, 2) appears at (540 + 192, 960 + 384) =
    // (732, 1344).
    worldUi.SetLocalPosition({1, 2, 0});
    // Scale 0.01 turns the 100-unit bar into one world unit, 192 pixels wide, spanning x 636..828.
    // The zero z scale must not spoil the conversion from screen to canvas.
    worldUi.SetLocalScale({0.01f, 0.01f, 0});
    worldUi.Add<RectTransform>().SizeDelta = {100, 100};
    worldUi.Add<Canvas>().Mode = RenderMode::World;
    Node& bar = MakeImage(worldUi, "Bar", {0, 0}, {100, 100});

    EXPECT_EQ(HitAt({540 + 192, 960 + 384}), &bar);
    // x = 832 is 4 pixels past the bar's right edge at 828, so a size that is slightly too large
    // would show up here.
    EXPECT_EQ(HitAt({540 + 192 + 100, 960 + 384}), nullptr);
    const Rect r = bar.Get<RectTransform>()->ScreenRect();
    EXPECT_NEAR(r.w, 192, 0.01f);
    EXPECT_NEAR(r.Center().x, 732, 0.01f);

    Node& cover = MakeImage(canvas.node(), "Cover", {0, 0}, {1080, 1920});
    // A screen canvas wins over a world canvas at the same point, even though the bar was hit
    // there a moment ago.
    EXPECT_EQ(HitAt({540 + 192, 960 + 384}), &cover);
}

TEST_F(PointerRoutingTest, GivenClickOnChildWithoutHandler_ThenItBubblesToTheNearestAncestorButton) {
    Node& buttonNode = MakeImage(canvas.node(), "Button", {0, 0}, {300, 300});
    int clicks = 0;
    buttonNode.Add<Button>().OnClick.AddListener([&] { ++clicks; });
    // The icon lies on top of the button's centre and becomes the hit node. Having no click
    // handler, it passes the click up to its parent.
    MakeImage(buttonNode, "Icon", {0, 0}, {100, 100});
    app.Click({540, 960});
    EXPECT_EQ(clicks, 1);
}

struct MoveCase {
    const char* name;
    // The limit is 10 and inclusive: 8 still clicks, exactly 10 already drags.
    float moveRef;  // reference pixels moved before release
    bool clicks;
};

class ClickOrDrag : public ::testing::TestWithParam<MoveCase> {};

// A press ends as either a click or a drag, so both are checked as opposites. The app is built
// here rather than in the fixture because the test needs a half-size screen: if the threshold were
// counted in screen pixels, the AtThreshold case would move just 5 and wrongly click.
TEST_P(ClickOrDrag, GivenPressMovedBy_ThenClickOnlyBelowTheThreshold) {
    const MoveCase& c = GetParam();
    TestApp app(Vec2i{540, 960});  // half scale: 10 reference pixels are 5 screen pixels
    Canvas& canvas = MakeCanvas(app->GetWorld());
    // At half scale the target is 300 pixels wide, so the longest move, 20 pixels, ends inside it.
    // A missing click therefore comes from the distance and not from leaving the target.
    Node& target = MakeImage(canvas.node(), "Target", {0, 0}, {600, 600});
    auto& probe = target.Add<PointerProbe>();
    const Vec2 at = CentreOf(target);
    app.PointerDown(at);
    app.Frames();
    app.PointerMove(at + Vec2{c.moveRef * 0.5f, 0});
    app.Frames();
    app.PointerUp(at + Vec2{c.moveRef * 0.5f, 0});
    app.Frames();
    const bool clicked = std::find(probe.events.begin(), probe.events.end(), "Click") != probe.events.end();
    const bool dragged = std::find(probe.events.begin(), probe.events.end(), "BeginDrag") != probe.events.end();
    EXPECT_EQ(clicked, c.clicks);
    EXPECT_EQ(dragged, !c.clicks);
}

INSTANTIATE_TEST_SUITE_P(PointerRouting, ClickOrDrag,
                         ::testing::Values(MoveCase{"Still", 0, true}, MoveCase{"Jitter", 8, true},
                                           MoveCase{"AtThreshold", 10, false}, MoveCase{"Swipe", 40, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerRoutingTest, GivenPressThenPointerLeaves_ThenDragAndUpStillGoToThePressedElement) {
    Node& target = MakeImage(canvas.node(), "Target", {0, 0}, {100, 100});
    auto& probe = target.Add<PointerProbe>();
    MakeImage(canvas.node(), "Elsewhere", {300, 0}, {100, 100}).Add<PointerProbe>();
    app.PointerDown({540, 960});
    app.Frames();
    app.PointerMove({700, 960});
    // Two moves are queued within one frame, and each yields its own Drag. The second ends over
    // Elsewhere, which spans x 790..890.
    app.PointerMove({840, 960});
    app.Frames();
    app.PointerUp({840, 960});
    app.Frames();
    // The first move both begins the drag and counts as a Drag. Up comes before EndDrag, and there
    // is no Click because the press became a drag.
    EXPECT_EQ(probe.events, (std::vector<std::string>{"Down", "BeginDrag", "Drag", "Drag", "Up", "EndDrag"}));
    EXPECT_EQ(probe.last.pressPosition, (Vec2{540, 960}));
    // The drag flag is still set in the last event delivered, so an EndDrag handler can rely on
    // it.
    EXPECT_TRUE(probe.last.dragging);
    const auto* other = canvas.node().FindChild("Elsewhere")->Get<PointerProbe>();
    EXPECT_TRUE(other->events.empty());
}

TEST_F(PointerRoutingTest, GivenPressOnOneElementAndReleaseOnAnother_ThenNoClick) {
    Node& a = MakeImage(canvas.node(), "A", {0, 0}, {100, 100});
    auto& probeA = a.Add<PointerProbe>(kPointerDown | kPointerUp | kPointerClick);
    Node& b = MakeImage(canvas.node(), "B", {8, 0}, {100, 100});  // overlaps A's right part
    b.SetSiblingIndex(0);                                         // below A
    auto& probeB = b.Add<PointerProbe>(kPointerDown | kPointerUp | kPointerClick);
    app.PointerDown({585, 960});  // A (490..590) lies on top of B (498..598)
    app.Frames();
    app.PointerUp({593, 960});  // 8 px: still a click, but over B only
    app.Frames();
    // The release goes to the pressed node A, but a click also needs the pointer to be over A at
    // that moment, and 593 is past its edge at 590. B was never pressed, so it is told nothing,
    // not even the Up.
    EXPECT_EQ(probeA.events, (std::vector<std::string>{"Down", "Up"}));
    EXPECT_TRUE(probeB.events.empty());
}

TEST_F(PointerRoutingTest, GivenDragInsideAButtonUnderADragHandler_ThenTheAncestorTakesTheDrag) {
    Node& list = MakeImage(canvas.node(), "List", {0, 0}, {600, 600});
    // The probe listens for drag events alone, so the press itself belongs to the button.
    auto& listProbe = list.Add<PointerProbe>(kBeginDrag | kDrag | kEndDrag);
    Node& row = MakeImage(list, "Row", {0, 0}, {400, 100});
    int clicks = 0;
    Button& button = row.Add<Button>();
    button.OnClick.AddListener([&] { ++clicks; });
    app.PointerDown({540, 960});
    app.Frames();
    EXPECT_TRUE(button.IsPressed());
    // 100 pixels is well past the threshold. The button handles presses but no drags, so the drag
    // goes up to the list, and the press no longer counts as a click.
    app.PointerMove({540, 1060});
    app.Frames();
    app.PointerUp({540, 1060});
    app.Frames();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(listProbe.events, (std::vector<std::string>{"BeginDrag", "Drag", "EndDrag"}));
}

TEST_F(PointerRoutingTest, GivenHandlerThatThrows_ThenItIsLoggedAndTheNextPressStillWorks) {
    Node& n = MakeImage(canvas.node(), "Bad", {0, 0}, {200, 200});
    int clicks = 0;
    Button& button = n.Add<Button>();
    // Registered first on purpose: the second listener has to run in spite of this exception, in
    // the same click.
    button.OnClick.AddListener([] { throw std::runtime_error("broken handler"); });
    button.OnClick.AddListener([&] { ++clicks; });
    // Has to exist before the clicks, so that the error is logged while it is capturing.
    LogCapture log;
    app.Click({540, 960});
    app.Click({540, 960});
    EXPECT_TRUE(log.Contains("broken handler", LogLevel::Error));
    // One count per click shows both that the later listener still ran and that the failed first
    // click left no press state behind to block the second.
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerRoutingTest, GivenPointerOffEveryTarget_ThenNotOverUi) {
    MakeImage(canvas.node(), "Panel", {0, 0}, {200, 200});
    app.PointerMove({10, 10});
    app.Frames();
    // The over-UI state is brought up to date by a frame, so each move is followed by Frames
    // before it is read.
    EXPECT_FALSE(Ui().IsPointerOverUi());
    app.PointerMove({540, 960});
    app.Frames();
    EXPECT_TRUE(Ui().IsPointerOverUi());
}

TEST_F(PointerRoutingTest, GivenButtonNotInteractable_ThenClickDoesNothingAndTintIsDisabled) {
    Node& n = MakeImage(canvas.node(), "B", {0, 0}, {200, 200});
    Button& button = n.Add<Button>();
    int clicks = 0;
    button.OnClick.AddListener([&] { ++clicks; });
    button.SetInteractable(false);
    app.Click({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(n.Get<Image>()->DrawColor(), button.DisabledColor);
    button.SetInteractable(true);
    app.PointerDown({540, 960});
    app.Frames();
    EXPECT_EQ(n.Get<Image>()->DrawColor(), button.PressedColor);
    app.PointerUp({540, 960});
    app.Frames();
    // Just the second press counts: the click made while the button was disabled is dropped and
    // not delivered once it is enabled again.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(n.Get<Image>()->DrawColor(), Color::White());
}

}  // namespace
