// Routines: waits in frames, seconds and conditions; stopping by handle,
// by deactivation and by destroy.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

struct Runner : Component {
    // Collects what the routines did, in order. A step appears only once the code before it in the
    // coroutine has run.
    std::vector<std::string> steps;
    Routine Seconds() {
        steps.push_back("begin");
        co_await WaitSeconds{1.5};
        steps.push_back("after 1.5s");
    }
    Routine Frames() {
        co_await WaitFrames{2};
        steps.push_back("after 2 frames");
    }
    // The pointer is copied into the condition, so the bool it points to must outlive the wait.
    Routine Until(const bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        steps.push_back("flag");
    }
    Routine Throws() {
        co_await WaitFrames{1};
        throw std::runtime_error("routine broke");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // Game time moves first, so waits checked in RunRoutines see the new time. Destroys come last,
    // so a node marked during the frame is still there for its updates.
    void Frame() {
        clock.Advance(0.02);
        world.FlushStarts();
        world.Update(0.02f);
        world.RunRoutines();
        world.ProcessDestroys();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Each member is built from the one above it, so the declaration order must stay: clock,
    // world, node, runner.
    Clock clock{0};
    World world{clock};
    Node& node = world.CreateNode("N");
    Runner& runner = node.Add<Runner>();
};

TEST_F(RoutineTest, WaitSecondsCountsGameTime) {
    RoutineHandle h = runner.StartRoutine(runner.Seconds());
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"begin"})) << "runs to its first wait at once";
    // 74 frames of 0.02 s make 1.48 s, just short of the wait. The 75th reaches 1.5 s and lets the
    // routine finish.
    Frames(74);
    EXPECT_TRUE(h.Running());
    Frames(1);
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(runner.steps.back(), "after 1.5s");
}

TEST_F(RoutineTest, WaitFramesAndWaitUntil) {
    bool flag = false;
    runner.StartRoutine(runner.Frames());
    runner.StartRoutine(runner.Until(&flag));
    Frames(1);
    EXPECT_TRUE(runner.steps.empty());
    Frames(1);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"after 2 frames"}));
    flag = true;
    Frames(1);
    EXPECT_EQ(runner.steps.back(), "flag");
}

TEST_F(RoutineTest, StoppedByHandleByDeactivationAndByDestroy) {
    RoutineHandle byHandle = runner.StartRoutine(runner.Seconds());
    byHandle.Stop();
    EXPECT_FALSE(byHandle.Running());

    RoutineHandle byHide = runner.StartRoutine(runner.Seconds());
    node.SetActive(false);
    EXPECT_FALSE(byHide.Running());
    node.SetActive(true);

    RoutineHandle byDestroy = runner.StartRoutine(runner.Seconds());
    world.Destroy(&node);
    Frames(100);
    EXPECT_FALSE(byDestroy.Running());
}

TEST_F(RoutineTest, AfterRunsOnceAndAThrowingRoutineIsLogged) {
    int fired = 0;
    // 0.1 s is five frames. Running ten leaves five more in which a second call would show up in
    // the count.
    runner.After(0.1, [&] { ++fired; });
    LogCapture log;
    runner.StartRoutine(runner.Throws());
    Frames(10);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(log.Contains("routine broke", LogLevel::Error));
}

}  // namespace
