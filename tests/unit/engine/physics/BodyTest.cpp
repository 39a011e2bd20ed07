// Bodies: velocity moves the node, code moves the body, solid colliders
// block dynamic bodies, and implicit bodies stay where code puts them.
#include "tests/unit/engine/physics/PhysicsFixture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine::testing {
namespace {

using BodyTest = PhysicsFixture;

// Builds small scenes on the shared fixture, runs the app for a stretch of time, then compares
// node positions and body velocities with what the motion should give. Data goes both ways: a
// body's velocity ends up in the node's world position, and a position that code writes on a node
// ends up in the physics, where point queries find it. Expected places are mostly worked out from
// speed, time and the near face of a wall. The last test leaves the fixture out and owns its
// physics and world itself, because it has to end them in a chosen order.
Vec2 At(const Node& n) { return n.WorldPosition().xy(); }

TEST_F(BodyTest, GivenBodyWithVelocity_WhenOneSecondRuns_ThenTheNodeFollowsIt) {
    for (BodyType type : {BodyType::Dynamic, BodyType::Kinematic}) {
        SCOPED_TRACE(static_cast<int>(type));
        Node& parent = world().CreateNode("parent");
        // The offset shows that the result is written back in world terms: the child starts at
        // world (10, 0), and one second at (1, 2) brings it to (11, 2). The z of 3 comes from the
        // parent and must survive, since the physics moves x and y alone.
        parent.SetLocalPosition({10, 0, 3});
        Node& monster = parent.CreateChild("monster");
        auto& body = monster.Add<RigidBody2D>();
        body.SetType(type);
        monster.Add<CircleCollider2D>();
        body.SetVelocity({1, 2});
        app.Seconds(1.0);
        EXPECT_NEAR(At(monster).x, 11, 1e-3);
        EXPECT_NEAR(At(monster).y, 2, 1e-3);
        EXPECT_FLOAT_EQ(monster.WorldPosition().z, 3);
        EXPECT_NEAR(body.Velocity().x, 1, 1e-5);
        world().Destroy(&parent);
        // The destroy is carried out within a frame, so this one clears the first pair of nodes
        // away before the next body type gets its turn.
        app.Frames(1);
    }
}

TEST_F(BodyTest, GivenDampedBody_WhenTimePasses_ThenItSlowsDown) {
    Node& n = world().CreateNode("n");
    auto& body = n.Add<RigidBody2D>();
    body.SetLinearDamping(2);
    body.SetVelocity({4, 0});
    app.Seconds(1.0);
    // Exponential decay at rate 2 would leave about 4 * 0.135 = 0.54 after one second. The loose
    // bounds accept that without fixing the exact formula a step uses.
    EXPECT_LT(body.Velocity().x, 1.0f);
    EXPECT_GT(body.Velocity().x, 0.0f);
}

TEST_F(BodyTest, GivenVelocitySetBeforeTheNodeIsLive_WhenItGoesLive_ThenTheBodyStartsWithIt) {
    auto tree = std::make_unique<Node>("late");
    auto& body = tree->Add<RigidBody2D>();
    body.SetVelocity({0, -3});
    // The node is in no world yet, so the component itself has to hold the velocity until there is
    // a body to give it to.
    EXPECT_FLOAT_EQ(body.Velocity().y, -3);
    // Adopt takes over the pointer, not a copy of the node, so the `body` reference taken above
    // stays valid.
    Node& n = world().Adopt(std::move(tree));
    app.Seconds(1.0);
    EXPECT_NEAR(At(n).y, -3, 1e-3);

    // Switched off and on, the body keeps its velocity.
    n.SetActive(false);
    EXPECT_FLOAT_EQ(body.Velocity().y, -3);
    n.SetActive(true);
    EXPECT_FLOAT_EQ(body.Velocity().y, -3);
}

TEST_F(BodyTest, GivenSolidWall_WhenADynamicBodyRunsIntoIt_ThenItStopsAtTheWall) {
    Box("wall", {3, 0}, {1, 10}, false);  // faces x = 2.5
    Node& ball = world().CreateNode("ball");
    ball.Add<CircleCollider2D>().SetRadius(0.5f);
    ball.Add<RigidBody2D>().SetVelocity({5, 0});
    app.Seconds(2.0);
    // The ball's radius of 0.5 against the face at 2.5 stops its centre at 2.0, while free flight
    // would reach 10. The lower bound below makes sure that it did arrive.
    EXPECT_LT(At(ball).x, 2.0f + 0.02f);
    EXPECT_GT(At(ball).x, 1.9f);
}

TEST_F(BodyTest, GivenPlayerMovedByCodeIntoAWall_WhenStepsRun_ThenThePhysicsPushesItBackOut) {
    Box("wall", {3, 0}, {1, 10}, false);
    Node& player = world().CreateNode("player");
    player.Add<CircleCollider2D>().SetRadius(0.5f);
    player.Add<RigidBody2D>();
    for (int i = 0; i < 100; ++i) {  // 5 units per second toward the wall, as a joystick would
        player.Translate({0.1f, 0});
        app.Frames(1);
    }
    // The margin is wider than in the check further down, because each frame moves the player
    // another 0.1 into the wall before the step pushes back.
    EXPECT_LT(At(player).x, 2.0f + 0.05f);
    EXPECT_GT(At(player).x, 1.8f);
    // Left alone it comes fully out.
    app.Frames(10);
    EXPECT_LT(At(player).x, 2.0f + 0.02f);
}

TEST_F(BodyTest, GivenColliderWithoutBody_WhenCodeMovesItIntoAWall_ThenItStaysWhereCodePutsIt) {
    Box("wall", {3, 0}, {1, 10}, false);
    Node& cart = Box("cart", {0, 0}, {1, 1}, false);
    // The cart now spans 2.3 to 3.3 and so overlaps the wall by 0.8. Both are solid, but the cart
    // has no RigidBody2D, so the position must come back exactly as written.
    cart.SetLocalPosition({2.8f, 0, 0});
    app.Frames(3);
    EXPECT_FLOAT_EQ(At(cart).x, 2.8f);
}

TEST_F(BodyTest, GivenStaticBody_WhenStepsRun_ThenItNeverMovesUnlessCodeMovesIt) {
    Node& post = world().CreateNode("post");
    auto& body = post.Add<RigidBody2D>();
    body.SetType(BodyType::Static);
    post.Add<BoxCollider2D>();
    body.SetVelocity({3, 0});
    app.Frames(5);
    EXPECT_FLOAT_EQ(At(post).x, 0);
    post.SetLocalPosition({1, 1, 0});
    app.Frames(2);
    EXPECT_FLOAT_EQ(At(post).x, 1);
    // At (1, 1) the unit box spans 0.5 to 1.5 and contains this point; at its old place it ended
    // at 0.5. The hit shows that the collider moved along with the node.
    EXPECT_EQ(physics().OverlapPoint({1.4f, 1.4f}).size(), 1u);
}

TEST_F(BodyTest, GivenBodyTypeChangedAtRunTime_WhenStepsRun_ThenTheNewTypeHolds) {
    Node& n = world().CreateNode("n");
    auto& body = n.Add<RigidBody2D>();
    body.SetVelocity({1, 0});
    app.Seconds(0.5);
    body.SetType(BodyType::Static);
    // Read right after the switch and before another step, so any later drift shows up as a
    // difference. Half a second at speed 1 gives the 0.5 expected below.
    const float stoppedAt = At(n).x;
    app.Seconds(0.5);
    EXPECT_FLOAT_EQ(At(n).x, stoppedAt);
    EXPECT_NEAR(stoppedAt, 0.5f, 1e-3);
}

TEST_F(BodyTest, GivenNodeAtNotANumber_WhenStepsRun_ThenItIsToldOnceAndTheRestGoesOn) {
    LogCapture capture;
    Node& broken = Box("broken", {0, 0});
    Node& fine = world().CreateNode("fine");
    fine.Add<RigidBody2D>().SetVelocity({1, 0});
    broken.SetLocalPosition({std::nanf(""), 0, 0});
    app.Seconds(1.0);
    EXPECT_NEAR(At(fine).x, 1, 1e-3);
    // A second holds many steps with the node still at the bad position, so a count of one shows
    // that the message isn't repeated at each step.
    EXPECT_EQ(std::count_if(capture.Lines().begin(), capture.Lines().end(),
                            [](const LogCapture::Line& l) { return l.text.find("not a number") != std::string::npos; }),
              1);
    // A finite position is enough to bring the collider back: after one frame a query finds it
    // there.
    broken.SetLocalPosition({2, 2, 0});
    app.Frames(1);
    EXPECT_EQ(physics().OverlapPoint({2, 2}).size(), 1u);
}

// Without an app: the physics and a world side by side, the physics going first.
TEST(PhysicsLifetimeTest, GivenPhysicsGoneBeforeTheWorld_WhenTheWorldTearsDown_ThenNothingReachesIt) {
    Clock clock{1'700'000'000'000};
    auto physics = std::make_unique<Physics2D>();
    World bareWorld{clock};
    Node& n = bareWorld.CreateNode("n");
    auto& body = n.Add<RigidBody2D>();
    n.Add<BoxCollider2D>();
    body.SetVelocity({2, 0});
    physics->Step(0.02f);
    // The physics goes while the world, node and components still exist, the reverse of the usual
    // nesting. From here on the components must manage without it: the collider reports that it
    // isn't live, and the velocity still reads 2.
    physics.reset();
    EXPECT_FALSE(n.Get<Collider2D>()->Live());
    EXPECT_FLOAT_EQ(body.Velocity().x, 2);
    // Deactivation, and then the world's own teardown at the end of the scope, run the components'
    // leaving code with no physics left to call.
    n.SetActive(false);
}

}  // namespace
}  // namespace engine::testing
