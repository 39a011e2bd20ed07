// Trigger enter/stay/exit between colliders that code moves, static
// triggers and bodies: order, both sides, step time, layers, and exits when
// a collider leaves by deactivation, destruction or its own switch.
#include "tests/unit/engine/physics/PhysicsFixture.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/Layers.h"

namespace engine::testing {
namespace {

using TriggerTest = PhysicsFixture;

// Overlaps colliders and compares the logged callbacks, usually line by line, so the order is part
// of what is checked. A pair speaks in the order its colliders went live, and the step that brings
// the enter brings the first stay too. Box2D makes no contact between two static bodies; in the
// tests that expect a pair, one side has a RigidBody2D or was moved by code. Steps clears the log
// before its frames, so tests that expect a callback outside a frame clear it themselves and read
// it directly.
const Lines kBothStay{"mover stay zone", "zone stay mover"};

TEST_F(TriggerTest, GivenNodeMovedByCode_WhenItCrossesAStaticTrigger_ThenEnterStaysExitInOrder) {
    Node& mover = LoggedBox("mover", {-5, 0});
    LoggedBox("zone", {0, 0});
    EXPECT_EQ(Steps(), Lines{});

    mover.SetLocalPosition({0.5f, 0, 0});
    EXPECT_EQ(Steps(), (Lines{"mover enter zone", "zone enter mover", "mover stay zone", "zone stay mover"}));
    EXPECT_EQ(Steps(), kBothStay);
    mover.SetLocalPosition({-0.2f, 0.3f, 0});
    // The boxes still overlap after this move, so the pair goes on as the same contact, with no
    // exit and no new enter.
    EXPECT_EQ(Steps(), kBothStay);

    mover.SetLocalPosition({5, 0, 0});
    EXPECT_EQ(Steps(), (Lines{"mover exit zone", "zone exit mover"}));
    EXPECT_EQ(Steps(3), Lines{});
    // Silence alone could hide a pair that is still kept, so the count is checked as well.
    EXPECT_EQ(physics().TriggerPairCount(), 0u);
}

TEST_F(TriggerTest, GivenTouchingPair_WhenFramesRunSeveralSteps_ThenEveryStepStaysWithTheStepTime) {
    app.Backend().SetFrameDt(0.05);  // two steps in most frames
    Node& a = LoggedBox("a", {0, 0});
    LoggedBox("b", {0.5f, 0});
    a.SetLocalPosition({0.1f, 0, 0});
    app.Seconds(1.0);
    const auto& dts = a.Get<CallbackLog>()->stayDts;
    // One second is 20 frames of 0.05 but 50 steps of 0.02. Stay is therefore counted per step,
    // and its dt is the step time, not the frame time.
    EXPECT_EQ(dts.size(), 50u);
    for (float dt : dts) EXPECT_FLOAT_EQ(dt, 0.02f);
}

TEST_F(TriggerTest, GivenTwoNodes_WhenTheyTouch_ThenEachHearsTheOthersColliderTagAndLayer) {
    const int entity = Layers::Index("Entity");
    Node& player = LoggedBox("player", {0, 0});
    player.SetTag("Player");
    player.SetLayer(entity);
    Node& door = LoggedBox("door", {0.5f, 0});
    door.SetTag("Door");
    player.SetLocalPosition({0.1f, 0, 0});
    Steps();

    const CallbackLog& heardByPlayer = *player.Get<CallbackLog>();
    const CallbackLog& heardByDoor = *door.Get<CallbackLog>();
    // By now the log holds the details of the stay that followed the enter. Self and other are
    // swapped between the two sides, so each node finds its own collider in `self`.
    EXPECT_EQ(heardByPlayer.lastSelf, player.Get<Collider2D>());
    EXPECT_EQ(heardByPlayer.lastOther, door.Get<Collider2D>());
    EXPECT_EQ(heardByPlayer.lastOtherRef, door.Ref());
    EXPECT_EQ(heardByPlayer.lastOtherTag, "Door");
    // The door was never given a layer, so this is the default one.
    EXPECT_EQ(heardByPlayer.lastOtherLayer, 0);
    EXPECT_EQ(heardByDoor.lastSelf, door.Get<Collider2D>());
    EXPECT_EQ(heardByDoor.lastOtherTag, "Player");
    EXPECT_EQ(heardByDoor.lastOtherLayer, entity);
}

TEST_F(TriggerTest, GivenAnyKindOfBody_WhenItOverlapsAStaticTrigger_ThenBothEnter) {
    struct Case {
        const char* what;
        bool explicitBody;
        BodyType type;
    };
    // The type in the first case is a filler: without an explicit body it isn't applied, and it
    // just has to differ from Kinematic for the check below.
    for (const Case& c : {Case{"implicit body", false, BodyType::Static}, Case{"dynamic", true, BodyType::Dynamic},
                          Case{"kinematic moved by code", true, BodyType::Kinematic}}) {
        SCOPED_TRACE(c.what);
        Node& mover = LoggedBox("mover", {-5, 0});
        if (c.explicitBody) mover.Add<RigidBody2D>().SetType(c.type);
        Node& zone = LoggedBox("zone", {0, 0});
        Steps();
        mover.SetLocalPosition({0.5f, 0, 0});
        const Lines lines = Steps();
        if (c.type == BodyType::Kinematic)  // Box2D: kinematic bodies never meet static ones
            EXPECT_EQ(lines, Lines{});
        else
            EXPECT_EQ(std::vector(lines.begin(), lines.begin() + 2), (Lines{"mover enter zone", "zone enter mover"}));
        world().Destroy(&mover);
        world().Destroy(&zone);
        // Lets the destroys happen, so that the next case starts without the old nodes. The exits
        // logged here are cleared by the next Steps.
        Steps();
    }
}

TEST_F(TriggerTest, GivenSolidAndTriggerColliders_WhenTheyOverlap_ThenOnlyPairsWithATriggerReport) {
    Node& a = LoggedBox("a", {0, 0}, {1, 1}, false);
    LoggedBox("solidB", {0.5f, 0}, {1, 1}, false);
    LoggedBox("triggerC", {-0.5f, 0}, {1, 1}, true);
    a.SetLocalPosition({0.01f, 0, 0});
    const Lines lines = Steps();
    EXPECT_EQ(std::vector(lines.begin(), lines.begin() + 2), (Lines{"a enter triggerC", "triggerC enter a"}));
    // a and solidB do overlap, but neither is a trigger, so the pair must not show up in any line.
    for (const std::string& line : lines) EXPECT_EQ(line.find("solidB"), std::string::npos) << line;
}

TEST_F(TriggerTest, GivenLayerPairSwitchedOff_WhenNodesOverlap_ThenNothingUntilSwitchedOnAgain) {
    const int bullets = Layers::Index("TestBullet"), walls = Layers::Index("TestWall");
    Node& bullet = LoggedBox("bullet", {-5, 0});
    bullet.SetLayer(bullets);
    Node& wall = LoggedBox("wall", {0, 0});
    wall.SetLayer(walls);
    physics().SetLayerCollision(bullets, walls, false);
    // The order of the two layers is reversed on purpose: a pair is the same either way round. The
    // next line checks that a layer's pairing with itself is untouched.
    EXPECT_FALSE(physics().LayersCollide(walls, bullets));
    EXPECT_TRUE(physics().LayersCollide(bullets, bullets));

    bullet.SetLocalPosition({0, 0, 0});
    EXPECT_EQ(Steps(2), Lines{});

    physics().SetLayerCollision(walls, bullets, true);
    // Nothing has moved since the switch, so a pair that already overlaps must be picked up by the
    // layer change alone. Switching it off again below ends the running contact at the next step.
    EXPECT_EQ(First(Steps()), "bullet enter wall");
    physics().SetLayerCollision(bullets, walls, false);
    EXPECT_EQ(Steps(), (Lines{"bullet exit wall", "wall exit bullet"}));

    // The node's layer counts as it is at each step.
    bullet.SetLayer(0);
    EXPECT_EQ(First(Steps()), "bullet enter wall");
    physics().SetLayerCollision(bullets, walls, true);
}

TEST_F(TriggerTest, GivenTouchingPair_WhenOneNodeIsDeactivated_ThenBothExitAtOnceAndEnterAgainOnReturn) {
    Node& a = LoggedBox("a", {0, 0});
    a.Add<RigidBody2D>();
    LoggedBox("b", {0.5f, 0});
    Steps();

    log.clear();
    a.SetActive(false);
    // Read without running a frame: the exits are sent from within SetActive, to both sides,
    // including the node that is leaving.
    EXPECT_EQ(log, (Lines{"a exit b", "b exit a"}));
    EXPECT_EQ(Steps(2), Lines{});

    // Back as a new collider: pairs go in the order their colliders went live, so b speaks first.
    a.SetActive(true);
    EXPECT_EQ(Steps(), (Lines{"b enter a", "a enter b", "b stay a", "a stay b"}));
}

TEST_F(TriggerTest, GivenTouchingPair_WhenOneNodeIsDestroyed_ThenTheOtherExitsAndNothingReachesTheGoneNode) {
    Node& doomed = LoggedBox("doomed", {0, 0});
    Node& child = doomed.CreateChild("child");
    // The child has a collider of its own, so destroying the parent ends two contacts and the
    // other node must hear two exits.
    child.Add<CircleCollider2D>().SetTrigger(true);
    child.Add<CallbackLog>(log);
    LoggedBox("stays", {0.5f, 0});
    doomed.SetLocalPosition({0.1f, 0, 0});
    Steps();

    // Taken while the node still exists. After the destroy the `doomed` reference would dangle,
    // whereas a NodeRef can still be asked whether its node is alive.
    const NodeRef ref = doomed.Ref();
    world().Destroy(&doomed);
    // The frame's step still runs before the destroy; the exits come with it.
    const Lines lines = Steps();
    EXPECT_FALSE(ref.Alive());
    // The step before the destroy logs its stays first, so the exits are the last two lines. Both
    // are spoken by the node that remains.
    EXPECT_EQ(std::vector(lines.end() - 2, lines.end()), (Lines{"stays exit doomed", "stays exit child"}));
    EXPECT_EQ(Steps(3), Lines{});
    EXPECT_EQ(physics().TriggerPairCount(), 0u);
    // The one body left belongs to "stays"; those of the parent and the child are gone.
    EXPECT_EQ(physics().BodyCount(), 1u);
}

// Destroys its own node on the first contact, as a pick-up does.
struct PickUp : Component {
    // Destroy just marks the node here: it is still there when the handler returns and goes later
    // in the frame.
    void OnTriggerEnter(const Contact&) override {
        node().GetWorld()->Destroy(&node());
    }
};

TEST_F(TriggerTest, GivenHandlerDestroyingItsNode_WhenMoreStepsRunInTheFrame_ThenItHearsNoMoreAndTheOtherExits) {
    app.Backend().SetFrameDt(0.1);  // five steps before the destroy happens
    Node& player = LoggedBox("player", {-5, 0});
    Node& piece = Box("piece", {0, 0});
    // PickUp comes before the log on purpose. The destroy is already asked for when the log's turn
    // comes, and it must still hear this same enter.
    piece.Add<PickUp>();
    piece.Add<CallbackLog>(log);
    player.SetLocalPosition({0, 0, 0});
    const NodeRef ref = piece.Ref();

    log.clear();
    app.Frames(1);
    EXPECT_FALSE(ref.Alive());
    Lines expected{"player enter piece", "piece enter player"};
    // 0.1 / 0.02 = 5 steps, each with a stay for the player. The piece logs none, because a node
    // waiting to be destroyed gets no further callbacks, and the player's exit comes once it is
    // really gone.
    for (int step = 0; step < 5; ++step) expected.push_back("player stay piece");
    expected.push_back("player exit piece");
    EXPECT_EQ(log, expected);
    EXPECT_EQ(Steps(), Lines{});
}

struct Thrower : Component {
    void OnTriggerEnter(const Contact&) override { throw std::runtime_error("broken handler"); }
};

TEST_F(TriggerTest, GivenHandlerThatThrows_WhenTriggered_ThenItIsLoggedAndTheOthersStillHear) {
    LogCapture capture;
    Node& a = Box("a", {-5, 0});
    // Added before the log, so the exception strikes first and the component after it on the same
    // node must still be called.
    a.Add<Thrower>();
    a.Add<CallbackLog>(log);
    LoggedBox("b", {0, 0});
    a.SetLocalPosition({0, 0, 0});
    EXPECT_EQ(Steps(), (Lines{"a enter b", "b enter a", "a stay b", "b stay a"}));
    // The log entry names the callback and the node and carries the exception's own text, which
    // together lead to the faulty handler.
    EXPECT_TRUE(capture.Contains("OnTriggerEnter on a", LogLevel::Error));
    EXPECT_TRUE(capture.Contains("broken handler", LogLevel::Error));
}

// Switches another node off while hearing an enter.
struct SwitchOff : Component {
    // A NodeRef rather than a pointer, so Get can answer null when the node is gone by the time
    // the handler runs.
    NodeRef target;
    void OnTriggerEnter(const Contact&) override {
        if (Node* n = target.Get()) n->SetActive(false);
    }
};

TEST_F(TriggerTest, GivenHandlerDeactivatingTheOtherNode_WhenTheyEnter_ThenTheOtherGetsNoEnterAfterItsExit) {
    Node& a = Box("a", {-5, 0});
    Node& b = LoggedBox("b", {0, 0});
    a.Add<SwitchOff>().target = b.Ref();
    a.SetLocalPosition({0, 0, 0});
    const Lines lines = Steps();
    // a went live first and hears the enter first. Its handler switches b off, which sends b's
    // exit at once, while b's own enter is still waiting its turn. That enter must then be
    // dropped, or b would believe it is still touching a.
    EXPECT_EQ(lines, (Lines{"b exit a"}));
    EXPECT_EQ(Steps(), Lines{});
}

TEST_F(TriggerTest, GivenCollider_WhenSwitchedOffAndOn_ThenExitsAtOnceAndEntersAtTheNextStep) {
    Node& fire = LoggedBox("fire", {0, 0});
    LoggedBox("player", {0.5f, 0}).Add<RigidBody2D>();
    Steps();
    Collider2D& collider = *fire.Get<Collider2D>();

    log.clear();
    collider.SetEnabled(false);
    // Switching the collider off sends the exits straight away, as deactivating the node does,
    // with no step in between.
    EXPECT_EQ(log, (Lines{"fire exit player", "player exit fire"}));
    EXPECT_FALSE(collider.Live());
    EXPECT_EQ(Steps(), Lines{});

    collider.SetEnabled(true);
    EXPECT_TRUE(collider.Live());
    // The player speaks first now, because the fire's collider went live again after the player's.
    EXPECT_EQ(First(Steps()), "player enter fire");

    // Switched off while its node is inactive: stays off when the node returns.
    fire.SetActive(false);
    collider.SetEnabled(false);
    fire.SetActive(true);
    // A collider is live when both its node is active and its own switch is on, so the returning
    // node doesn't override the switch.
    EXPECT_FALSE(collider.Live());
    EXPECT_EQ(Steps(), Lines{});
}

TEST_F(TriggerTest, GivenTriggerChildOfABody_WhenItOverlapsItsOwnBody_ThenTheyNeverTouch) {
    Node& fighter = LoggedBox("fighter", {0, 0}, {1, 1}, false);
    fighter.Add<RigidBody2D>();
    Node& aura = fighter.CreateChild("aura");
    aura.Add<CircleCollider2D>().SetTrigger(true);
    aura.Add<CallbackLog>(log);
    LoggedBox("other", {0.5f, 0});
    fighter.SetLocalPosition({0.1f, 0, 0});
    // Other lines are welcome here, since "other" overlaps the fighter too. What must be absent is
    // an enter between the aura and the fighter, whose colliders belong to the same body.
    for (const std::string& line : Steps(2)) {
        EXPECT_EQ(line.find("aura enter fighter"), std::string::npos);
        EXPECT_EQ(line.find("fighter enter aura"), std::string::npos);
    }
}

TEST_F(TriggerTest, GivenTriggerScaledByItsParent_WhenAnotherNodeComesNear_ThenTheWorldScaleCounts) {
    Node& parent = world().CreateNode("parent");
    Node& zone = parent.CreateChild("zone");
    zone.Add<BoxCollider2D>().SetTrigger(true);  // 1 x 1
    zone.Add<CallbackLog>(log);
    LoggedBox("probe", {1.2f, 0}, {0.2f, 0.2f}).Add<RigidBody2D>();
    // The probe's left edge is at 1.2 - 0.1 = 1.1 and the zone ends at 0.5, so they are apart.
    EXPECT_EQ(Steps(), Lines{});

    parent.SetLocalScale({3, 1, 1});  // now 3 x 1: reaches x = 1.5
    // The scale was set on the parent, not on the zone or its collider, so the shape has to follow
    // the world scale by itself.
    EXPECT_EQ(First(Steps()), "zone enter probe");
    zone.Get<BoxCollider2D>()->SetSize({0.5f, 1});  // 1.5 x 1: back out of reach
    // Half of 1.5 is 0.75, short of the probe's edge at 1.1. A new size replaces the shape of a
    // collider in use, and the contact it had ends with proper exits on both sides.
    EXPECT_EQ(Steps(), (Lines{"zone exit probe", "probe exit zone"}));
}

}  // namespace
}  // namespace engine::testing
