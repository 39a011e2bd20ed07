// Scenes by name: at once, in the background with progress, superseded,
// missing or broken (the old scene stays), and the kept roots untouched;
// a scene file that is another name of a scene.
#include <gtest/gtest.h>

#include "engine/automation/Automation.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "tests/unit/engine/support/TestApp.h"

using namespace engine;
using engine::testing::TestApp;

namespace {

// Loads scenes by name into a 64 by 64 test app, then looks up node paths in its world to see
// which scene is live. RoomA stands for LoaderTestA and RoomB for LoaderTestB, so most tests load
// A first and then check whether the next request replaced it. Direct loads report through their
// return value, background loads through the operation and a callback, and WaitFor keeps the app
// going until the operation is done.
class SceneLoaderTest : public ::testing::Test {
protected:
    SceneLoaderTest() : app(Vec2i{64, 64}) {}
    World& world() { return app->GetWorld(); }
    bool Has(const char* path) { return world().FindPath(path) != nullptr; }
    // The file is read on a worker thread: wait for it in real time, not frames.
    void WaitFor(const AsyncOperation& op) {
        // Nothing is asserted here, so each test must check the operation or its callback's result
        // after the wait.
        Automation(app.app()).Until([&] { return op.Done(); }, 60.0, 10.0);
    }

    TestApp app;
};

TEST_F(SceneLoaderTest, LoadReplacesTheSceneButKeepsKeptRoots) {
    Node& kept = world().CreateNode("GameRoot");
    // GameRoot belongs to no scene file, and this mark is what lets it outlive both loads below.
    world().KeepAcrossLoads(kept);
    ASSERT_TRUE(app->Scenes().Load("LoaderTestA"));
    EXPECT_TRUE(Has("RoomA/Chair"));
    ASSERT_TRUE(app->Scenes().Load("LoaderTestB"));
    // The old scene is only required to be gone after a frame, not as soon as Load returns.
    app.Frames(1);
    EXPECT_FALSE(Has("RoomA"));
    EXPECT_TRUE(Has("RoomB"));
    EXPECT_TRUE(Has("Garden"));
    EXPECT_TRUE(Has("GameRoot"));
    EXPECT_EQ(world().SceneName(), "LoaderTestB");
}

TEST_F(SceneLoaderTest, MissingOrBrokenScenesKeepTheCurrentOne) {
    ASSERT_TRUE(app->Scenes().Load("LoaderTestA"));
    // Capturing starts after the good load, so the messages matched below come from the failing
    // ones.
    LogCapture log;
    EXPECT_FALSE(app->Scenes().Load("NoSuchScene"));
    EXPECT_FALSE(app->Scenes().Load("LoaderTestBroken"));
    app.Frames(1);
    EXPECT_TRUE(Has("RoomA"));
    EXPECT_TRUE(log.Contains("scene NoSuchScene not found", LogLevel::Error));
    EXPECT_TRUE(log.Contains("unknown component type NoSuchThing", LogLevel::Error));
}

TEST_F(SceneLoaderTest, AsyncLoadReportsProgressAndCompletesOnTheMainThread) {
    ASSERT_TRUE(app->Scenes().Load("LoaderTestA"));
    int called = 0;
    auto op = app->Scenes().LoadAsync("LoaderTestB", [&](bool ok) {
        EXPECT_TRUE(ok);
        EXPECT_TRUE(Has("RoomB")) << "the scene is live when the callback runs";
        ++called;
    });
    // No frame has run since the request, so the operation must be pending here, yet its progress
    // is already above zero.
    EXPECT_FALSE(op->Done());
    EXPECT_GT(op->Progress(), 0.0f);
    EXPECT_TRUE(app->Scenes().Loading());
    WaitFor(*op);
    EXPECT_TRUE(op->Done());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(called, 1);
    app.Frames(1);
    EXPECT_FALSE(Has("RoomA"));
}

TEST_F(SceneLoaderTest, ANewerAsyncLoadSupersedesTheOlder) {
    int first = 0, second = 0;
    auto older = app->Scenes().LoadAsync("LoaderTestA", [&](bool) { ++first; });
    auto newer = app->Scenes().LoadAsync("LoaderTestB", [&](bool) { ++second; });
    // Wait on the newer operation: the superseded one never becomes done and never calls back, as
    // the checks below require.
    WaitFor(*newer);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(older->Done());
    EXPECT_FALSE(Has("RoomA"));
}

TEST_F(SceneLoaderTest, GivenASceneNamedBySameAs_WhenLoadedEitherWay_ThenTheNamedSceneIsLiveUnderItsOwnName) {
    // The second name takes two steps to reach LoaderTestB, so a chain must be followed to its
    // end.
    for (const char* alias : {"LoaderTestAlias", "LoaderTestAliasOfAlias"}) {
        SCOPED_TRACE(alias);
        ASSERT_TRUE(app->Scenes().Load("LoaderTestA"));
        ASSERT_TRUE(app->Scenes().Load(alias));
        app.Frames(1);
        EXPECT_TRUE(Has("RoomB"));
        EXPECT_FALSE(Has("RoomA"));
        EXPECT_EQ(world().SceneName(), "LoaderTestB");

        // Going back to A makes sure that the RoomB found below comes from the background load.
        ASSERT_TRUE(app->Scenes().Load("LoaderTestA"));
        bool result = false;
        auto op = app->Scenes().LoadAsync(alias, [&](bool ok) { result = ok; });
        WaitFor(*op);
        EXPECT_TRUE(result);
        EXPECT_TRUE(Has("RoomB"));
        EXPECT_EQ(world().SceneName(), "LoaderTestB");
    }
}

TEST_F(SceneLoaderTest, GivenASameAsThatLoopsNamesNothingOrHasNodes_ThenTheCurrentSceneStaysAndTheLogSaysWhy) {
    struct Case {
        const char* scene;
        const char* logged;
    };
    for (const Case& c : {Case{"LoaderTestLoop", "scene LoaderTestLoop: \"sameAs\" goes round in a loop"},
                          Case{"LoaderTestAliasOfNothing", "scene NoSuchScene not found (named by LoaderTestAliasOfNothing)"},
                          Case{"LoaderTestAliasWithNodes", "has nothing else (found \"nodes\")"}}) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(app->Scenes().Load("LoaderTestA"));
        LogCapture log;
        EXPECT_FALSE(app->Scenes().Load(c.scene));
        app.Frames(1);
        EXPECT_TRUE(Has("RoomA"));
        EXPECT_TRUE(log.Contains(c.logged, LogLevel::Error)) << c.logged;
    }
}

TEST_F(SceneLoaderTest, AFailedAsyncLoadSaysSo) {
    // Starts as true, so only a callback that reports failure can turn it false.
    bool result = true;
    auto op = app->Scenes().LoadAsync("NoSuchScene", [&](bool ok) { result = ok; });
    WaitFor(*op);
    EXPECT_TRUE(op->Failed());
    EXPECT_FALSE(result);
}

}  // namespace
