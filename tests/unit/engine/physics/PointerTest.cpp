// World pointer events through the camera, and point queries.
#include "tests/unit/engine/physics/PhysicsFixture.h"

#include "engine/render/Camera2D.h"
#include "engine/scene/Layers.h"

namespace engine::testing {
namespace {

// Sends pointer input in screen pixels and checks which world callbacks the nodes hear. A test
// picks a world point, Px turns it into a pixel, and the next frame maps it back through the
// camera, finds the collider there and reports to its node, whose CallbackLog writes the line that
// Steps returns. Px assumes the camera at the origin, where SetUp leaves it. The last test skips
// the pointer and asks the physics directly.
class PointerTest : public PhysicsFixture {
protected:
    void SetUp() override {
        camera = &world().CreateNode("camera");
        camera->Add<Camera2D>();  // 100 x 200 pixels, 20 pixels per unit, centred on the camera
    }
    /// Screen pixel of a world point.
    static Vec2 Px(Vec2 world) { return {50 + world.x * 20, 100 + world.y * 20}; }

    Node* camera = nullptr;
};

TEST_F(PointerTest, GivenMousePointer_WhenItMovesOverAColliderAndAway_ThenEnterThenExit) {
    LoggedBox("house", {1, 1});
    app.PointerMove(Px({-2, -2}));
    EXPECT_EQ(Steps(), Lines{});
    app.PointerMove(Px({1.2f, 0.8f}));
    EXPECT_EQ(Steps(), Lines{"house pointer-enter"});
    // Still inside the house, which spans 0.5 to 1.5 on both axes, so moving within it brings no
    // second enter.
    app.PointerMove(Px({0.9f, 1.1f}));
    EXPECT_EQ(Steps(), Lines{});
    app.PointerMove(Px({3, 3}));
    EXPECT_EQ(Steps(), Lines{"house pointer-exit"});
}

TEST_F(PointerTest, GivenTouch_WhenPressedAndReleasedOnACollider_ThenEnterAndUpAsButton) {
    LoggedBox("house", {1, 1});
    // No move comes before the press, as with a finger: the press itself has to bring the enter.
    app.PointerDown(Px({1, 1}));
    EXPECT_EQ(Steps(), Lines{"house pointer-enter"});
    app.PointerUp(Px({1, 1}));
    EXPECT_EQ(Steps(), Lines{"house pointer-up-as-button"});
}

TEST_F(PointerTest, GivenPress_WhenReleasedElsewhereOrOnAnother_ThenNoUpAsButton) {
    LoggedBox("a", {1, 1});
    LoggedBox("b", {-1, -1});
    app.PointerDown(Px({1, 1}));
    app.PointerMove(Px({-1, -1}));
    app.PointerUp(Px({-1, -1}));
    // Three inputs went in before a single frame, and the result shows each handled in turn rather
    // than just the last position.
    EXPECT_EQ(Steps(), (Lines{"a pointer-enter", "a pointer-exit", "b pointer-enter"}));

    // Pressed on nothing, released on b.
    app.PointerDown(Px({4, 4}));
    app.PointerUp(Px({-1, -1}));
    // The pointer was still over b from the release before, so pressing on empty ground exits b
    // and releasing enters it again. A button-up needs the press on the same node.
    EXPECT_EQ(Steps(), (Lines{"b pointer-exit", "b pointer-enter"}));
}

TEST_F(PointerTest, GivenStillPointer_WhenTheCameraMoves_ThenWhatIsUnderItChanges) {
    LoggedBox("house", {1, 1});
    app.PointerMove(Px({0, 0}));
    EXPECT_EQ(Steps(), Lines{});
    camera->SetLocalPosition({1, 1, 0});  // the centre of the screen now shows (1, 1)
    // No pointer input came since the last frame, so the hover must be worked out afresh from the
    // resting pixel and the new camera position.
    EXPECT_EQ(Steps(), Lines{"house pointer-enter"});
}

TEST_F(PointerTest, GivenHoveredNode_WhenItIsDeactivated_ThenItHearsTheExit) {
    Node& house = LoggedBox("house", {1, 1});
    app.PointerMove(Px({1, 1}));
    Steps();
    house.SetActive(false);
    // Steps clears the log before it runs the frame, so this exit comes during the frame and not
    // inside SetActive.
    EXPECT_EQ(Steps(), Lines{"house pointer-exit"});
}

TEST_F(PointerTest, GivenNoCamera_WhenThePointerMoves_ThenNothingIsHit) {
    LoggedBox("house", {0, 0});
    camera->SetActive(false);
    app.PointerDown(Px({0, 0}));
    app.PointerUp(Px({0, 0}));
    EXPECT_EQ(Steps(), Lines{});
}

TEST_F(PointerTest, GivenShapesAndLayers_WhenPointsAreQueried_ThenExactlyTheLiveCollidersContainingThemAnswer) {
    const int ground = Layers::Index("TestGround");
    Node& box = Box("box", {0, 0}, {2, 2});
    Node& circle = world().CreateNode("circle");
    circle.SetLocalPosition({1, 0, 0});
    circle.Add<CircleCollider2D>().SetRadius(0.5f);
    circle.SetLayer(ground);
    // An L: the square (2..4, 0..2) without its upper right quarter.
    Node& ell = world().CreateNode("ell");
    ell.Add<PolygonCollider2D>().SetPoints({{2, 0}, {4, 0}, {4, 1}, {3, 1}, {3, 2}, {2, 2}});
    Node& off = Box("off", {0, 0});
    off.Get<Collider2D>()->SetEnabled(false);

    Collider2D* boxC = box.Get<Collider2D>();
    Collider2D* circleC = circle.Get<Collider2D>();
    Collider2D* ellC = ell.Get<Collider2D>();
    struct Case {
        Vec2 point;
        uint32_t mask;
        std::vector<Collider2D*> expected;
    };
    // The vectors are compared in order, box before circle. Point (1.4, 0.4) lies inside the
    // circle's bounding square but about 0.57 from its centre, beyond the radius of 0.5, so the
    // true shape has to be tested.
    const Case cases[] = {
        {{0.9f, 0}, ~0u, {boxC, circleC}},
        {{0.9f, 0}, ~(1u << ground), {boxC}},
        {{1.4f, 0}, 1u << ground, {circleC}},
        {{1.4f, 0.4f}, ~0u, {}},
        {{2.5f, 1.5f}, ~0u, {ellC}},
        {{3.5f, 0.5f}, ~0u, {ellC}},
        {{3.5f, 1.5f}, ~0u, {}},  // the missing quarter
        {{-5, -5}, ~0u, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(physics().OverlapPoint(c.point, c.mask), c.expected);
    }

    // Queries see nodes where code has just put them.
    box.SetLocalPosition({10, 10, 0});
    // No frame runs between the move and the query, so the query itself must take in the new
    // position. The box now spans 9 to 11 on both axes.
    EXPECT_EQ(physics().OverlapPoint({10.5f, 10.5f}), std::vector<Collider2D*>{boxC});
}

}  // namespace
}  // namespace engine::testing
