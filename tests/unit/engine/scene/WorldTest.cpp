// Lifecycle, finding and destroying nodes, driven by a bare World and Clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Points at the running test's call list. SetUp sets it and TearDown clears it, so probes need no
// reference to the fixture.
std::vector<std::string>* g_Calls = nullptr;

struct Probe : Component {
    std::string id;
    explicit Probe(std::string name = "p") : id(std::move(name)) {}
    void Note(const char* what) {
        // The fixture's world is destroyed after TearDown, when the pointer is already null. The
        // check keeps a hook that runs that late from writing through it.
        if (g_Calls) g_Calls->push_back(id + ":" + what);
    }
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update(float) override { Note("Update"); }
    void FixedUpdate(float) override { Note("Fixed"); }
    void OnEnable() override { Note("Enable"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }
};

// Throws on every update, to show what one failing component does to the others.
struct Thrower : Component {
    void Update(float) override { throw std::runtime_error("boom"); }
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { g_Calls = &calls; }
    void TearDown() override { g_Calls = nullptr; }

    // One frame in the app's order, without input, physics or rendering.
    void Frame(double dt = 0.02) {
        // The clock moves before anything reads it. Pending Starts are flushed ahead of Update,
        // which gives a component its Start before its first Update, and destroys are processed
        // when nothing else in the frame needs the nodes.
        clock.Advance(dt);
        world.FlushStarts();
        world.Update(static_cast<float>(dt));
        world.RunRoutines();
        world.ProcessDestroys();
    }

    std::vector<std::string> calls;
    Clock clock{1'700'000'000'000};
    // Built from the clock, so it must be declared after it. Members are destroyed in reverse
    // order, so the world also goes before the clock.
    World world{clock};
};

TEST_F(WorldTest, GivenActiveNode_WhenComponentAdded_ThenAwakeNowAndStartBeforeFirstUpdate) {
    Node& n = world.CreateNode("A");
    n.Add<Probe>("a");
    // Awake and Enable are already noted before any frame has run, so they happen inside Add.
    // Start and Update wait for the frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Awake", "a:Enable"}));
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Awake", "a:Enable", "a:Start", "a:Update"}));
}

TEST_F(WorldTest, GivenInactiveNode_ThenNothingRunsUntilActivated_AndDestroySkipsUnwokenComponents) {
    Node& n = world.CreateNode("Wnd");
    // Deactivated before the component is added, otherwise Add would call Awake and Enable at
    // once.
    n.SetActive(false);
    n.Add<Probe>("w");
    Frame();
    EXPECT_TRUE(calls.empty());

    world.Destroy(&n);
    Frame();
    EXPECT_TRUE(calls.empty()) << "OnDestroy runs only if Awake ran";
}

TEST_F(WorldTest, GivenParentDeactivated_ThenChildrenDisableAndStopUpdating) {
    Node& parent = world.CreateNode("P");
    Node& child = parent.CreateChild("C");
    child.Add<Probe>("c");
    Frame();
    calls.clear();
    parent.SetActive(false);
    // ActiveSelf is the node's own switch, while ActiveInHierarchy also depends on its ancestors.
    // Only the parent's switch was turned off, so the two differ here.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"c:Disable"}));
    calls.clear();
    parent.SetActive(true);
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"c:Enable", "c:Update"})) << "Start runs once only";
}

TEST_F(WorldTest, UpdatesRunInComponentCreationOrder) {
    Node& b = world.CreateNode("B");
    Node& a = world.CreateNode("A");
    // The adds alternate between the nodes on purpose. Going node by node would give first, third,
    // second, while creation order gives first, second, third.
    b.Add<Probe>("first");
    a.Add<Probe>("second");
    b.Add<Probe>("third");
    Frame();
    // Drops the Awake, Enable and Start notes of the first frame, so that the second frame shows
    // updates alone.
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"first:Update", "second:Update", "third:Update"}));
}

TEST_F(WorldTest, GivenThrowingUpdate_ThenErrorIsLoggedAndOtherComponentsStillRun) {
    LogCapture log;
    Node& n = world.CreateNode("N");
    // Added before the probe, so its exception comes first in update order. The probe's Update is
    // reached only if the world catches the exception per component and carries on.
    n.Add<Thrower>();
    n.Add<Probe>("after");
    Frame();
    EXPECT_TRUE(log.Contains("boom", LogLevel::Error));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "after:Update"), calls.end());
}

TEST_F(WorldTest, DestroyIsDeferredToTheEndOfTheFrame_AndWeakRefsReportGone) {
    Node& n = world.CreateNode("N");
    Node& child = n.CreateChild("Child");
    child.Add<Probe>("c");
    NodeRef ref = n.Ref(), childRef = child.Ref();
    Frame();
    // Destroy only marks the node here. The next Frame removes it in ProcessDestroys, together
    // with its child, which is why both references are checked after that call.
    world.Destroy(&n);
    EXPECT_TRUE(ref.Alive()) << "still there until the frame ends";
    EXPECT_EQ(world.FindPath("N"), nullptr) << "but no longer found";
    Frame();
    EXPECT_FALSE(ref.Alive());
    EXPECT_FALSE(childRef.Alive());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "c:Destroy"), calls.end());
}

TEST_F(WorldTest, DelayedDestroyWaitsForGameTime) {
    Node& n = world.CreateNode("N");
    NodeRef ref = n.Ref();
    world.Destroy(&n, 1.0);
    // 49 frames of 0.02 s make 0.98 s, so the node must still be alive. The 50th brings the clock
    // to 1.0 s and the node goes in that same frame.
    for (int i = 0; i < 49; ++i) Frame();
    EXPECT_TRUE(ref.Alive());
    Frame();
    EXPECT_FALSE(ref.Alive());
}

TEST_F(WorldTest, KeptRootsSurviveSceneReplacement) {
    Node& root = world.CreateNode("GameRoot");
    world.KeepAcrossLoads(root);
    Node& old = world.CreateNode("OldScene");
    NodeRef oldRef = old.Ref();
    std::vector<std::unique_ptr<Node>> scene;
    // The new scene's nodes are built outside the world and handed over by moving their
    // unique_ptrs, so the world owns them afterwards.
    scene.push_back(std::make_unique<Node>("NewScene"));
    world.ReplaceScene(std::move(scene), "X0");
    // The old root is checked only after a full frame, which gives a deferred destroy its chance
    // to run.
    Frame();
    EXPECT_FALSE(oldRef.Alive());
    EXPECT_NE(world.FindPath("GameRoot"), nullptr);
    EXPECT_NE(world.FindPath("NewScene"), nullptr);
    EXPECT_EQ(world.SceneName(), "X0");
}

TEST_F(WorldTest, FindWithTagSkipsInactiveNodes_FindPathFindsThem) {
    Node& a = world.CreateNode("A");
    Node& hidden = a.CreateChild("Hidden");
    hidden.SetTag("MapRoot");
    hidden.SetActive(false);
    // The tag search passes over the inactive node, but the path search still returns it. Code
    // that must reach a hidden node therefore has to use its path.
    EXPECT_EQ(world.FindWithTag("MapRoot"), nullptr);
    EXPECT_EQ(world.FindPath("A/Hidden"), &hidden);
    hidden.SetActive(true);
    EXPECT_EQ(world.FindWithTag("MapRoot"), &hidden);
}

TEST_F(WorldTest, ReparentingToNullMakesATopLevelNodeAndCyclesAreRefused) {
    Node& a = world.CreateNode("A");
    Node& b = a.CreateChild("B");
    // B is already a child of A, so this would close a loop. The call leaves A where it was, under
    // the scene root.
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), &world.SceneRoot()) << "a node never goes under its own child";
    // A null parent means the top level of the scene, not a detached node, so the path is now
    // plain "B" rather than "A/B".
    b.SetParent(nullptr);
    EXPECT_EQ(world.FindPath("B"), &b);
    EXPECT_EQ(a.ChildCount(), 0u);
}

TEST_F(WorldTest, QuitRunsDestroyForSceneThenKeptRoots) {
    Node& kept = world.CreateNode("Kept");
    kept.Add<Probe>("kept");
    world.KeepAcrossLoads(kept);
    // The kept node was created first but must be destroyed last, so the expected order can't come
    // from creation order.
    world.CreateNode("Scene").Add<Probe>("scene");
    Frame();
    calls.clear();
    world.Quit();
    std::vector<std::string> destroys;
    for (auto& c : calls)
        if (c.ends_with("Destroy")) destroys.push_back(c);
    EXPECT_EQ(destroys, (std::vector<std::string>{"scene:Destroy", "kept:Destroy"}));
}

// ----- paths and transforms -----

TEST(NodeTest, FindByPathWithSiblingIndex) {
    Node root("Root");
    Node& content = root.CreateChild("ContentObj");
    content.CreateChild("ItemGroup");
    Node& second = content.CreateChild("ItemGroup");
    Node& third = content.CreateChild("ItemGroup");
    third.CreateChild("Text");
    struct Case { const char* path; Node* expected; };
    // Indexes count from zero, so [1] is the second ItemGroup and [2] the third. With three of
    // them, [3] is out of range and gives null, as does an index that isn't a number.
    Case cases[] = {
        {"ContentObj/ItemGroup[1]", &second},
        {"ContentObj/ItemGroup[2]", &third},
        {"ContentObj/ItemGroup[2]/Text", third.Child(0)},
        {"ContentObj/ItemGroup[3]", nullptr},
        {"ContentObj/Missing", nullptr},
        {"ContentObj/ItemGroup[x]", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(root.Find(c.path), c.expected) << c.path;
}

TEST(NodeTest, WorldTransformsComposeAndReparentingCanKeepWorldPlacement) {
    Node root("Root");
    Node& a = root.CreateChild("A");
    a.SetLocalPosition({10, 0, 0});
    a.SetLocalRotation(90);
    a.SetLocalScale({2, 2, 1});
    Node& b = a.CreateChild("B");
    b.SetLocalPosition({1, 0, 0});
    // Scale applies first, then rotation, then position: (1, 0) doubles to (2, 0), turns 90
    // degrees to (0, 2) and moves by (10, 0) to (10, 2).
    Vec3 w = b.WorldPosition();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);

    Node& other = root.CreateChild("Other");
    other.SetLocalPosition({-5, -5, 0});
    // To stay at (10, 2) under a parent at (-5, -5), the local position has to be recomputed as
    // (15, 7).
    b.SetParent(&other, /*keepWorld=*/true);
    EXPECT_NEAR(b.WorldPosition().x, 10, 1e-4);
    EXPECT_NEAR(b.WorldPosition().y, 2, 1e-4);
    EXPECT_EQ(b.Parent(), &other);
}

TEST(NodeTest, ZeroZScaleStillTransformsInTwoDimensions) {
    Node root("Root");
    // A zero z scale makes a full 3D matrix impossible to invert, yet x and y must still work: (1,
    // 1) scales to (2, 3).
    root.SetLocalScale({2, 3, 0});
    Node& c = root.CreateChild("C");
    c.SetLocalPosition({1, 1, 0});
    EXPECT_NEAR(c.WorldPosition().x, 2, 1e-5);
    EXPECT_NEAR(c.WorldPosition().y, 3, 1e-5);
}

TEST(NodeTest, FaceTowardsAndRotateAround) {
    Node n("N");
    // Angles are in degrees, counter-clockwise from the x axis, so a target straight above the
    // node gives 90.
    n.FaceTowards({0, 5}, 0);
    EXPECT_NEAR(n.LocalRotation(), 90, 1e-4);
    n.SetLocalPosition({1, 0, 0});
    n.SetLocalRotation(0);
    // A quarter turn about the origin carries (1, 0) to (0, 1). The node's own rotation turns by
    // the same 90 degrees.
    n.RotateAround({0, 0}, 90);
    EXPECT_NEAR(n.WorldPosition().x, 0, 1e-5);
    EXPECT_NEAR(n.WorldPosition().y, 1, 1e-5);
    EXPECT_NEAR(n.LocalRotation(), 90, 1e-4);
}

}  // namespace
