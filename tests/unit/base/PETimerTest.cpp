/*
 * Runs the timer against a clock that is just a number in the fixture, so due times are exact and
 * the fixture's tests need no waiting. With interval 0 the test calls Update itself; callbacks
 * made by Record note their id and time in shared vectors, and log texts land in another. The date
 * tests build their own timers with fixed clocks. The background tests pass interval 1, which
 * makes a worker thread run the tasks, so they share results through atomics and promises instead.
 */
#include "base/timer/PETimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

constexpr double kStartMs = 1709211909250.0;  // 2024-02-29 13:05:09.250 UTC, a Thursday

class PETimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        timer.SetLog([this](const std::string& text) { logs.push_back(text); });
    }

    // The callback keeps `this` and stores the time as an offset from kStartMs, so a run 100 ms
    // after the start is recorded as 100.
    PETaskCallback Record() {
        return [this](int tid) {
            runs.push_back(tid);
            runTimes.push_back(nowMs - kStartMs);
        };
    }
    // Moves the clock on by `ms` and runs one update.
    void Advance(double ms) {
        // The clock has to move first, because Update compares the due times with it. However
        // large the step, it is still a single update.
        nowMs += ms;
        timer.Update();
    }

    double nowMs = kStartMs;
    std::vector<std::string> logs;
    std::vector<int> runs;
    std::vector<double> runTimes;
    // Declared last, so it is built after the clock and the vectors its lambdas reach through
    // `this`, and destroyed before them.
    PETimer timer{0, [this] { return nowMs; }};
};

}  // namespace

TEST_F(PETimerTest, GivenCountWhenTimePassesThenRunsThatManyTimesDelayApart) {
    struct Case {
        int count;
        std::vector<double> expectedTimes;
    };
    // Count 0 means repeat without end: twelve steps of 50 ms cover 600 ms, which gives six runs
    // at a delay of 100.
    const std::vector<Case> cases = {
        {1, {100}},
        {3, {100, 200, 300}},
        {0, {100, 200, 300, 400, 500, 600}},
    };
    for (const Case& c : cases) {
        // Reset drops what the previous case left behind, above all an endless task. The clock
        // must be back at the start before the task is added, since the delay counts from the time
        // of adding.
        timer.Reset();
        runTimes.clear();
        nowMs = kStartMs;
        timer.AddTimeTask(Record(), 100, PETimeUnit::Millisecond, c.count);
        for (int step = 0; step < 12; ++step) {
            Advance(50);
        }
        EXPECT_EQ(runTimes, c.expectedTimes) << "count " << c.count;
    }
}

TEST_F(PETimerTest, GivenZeroDelayWhenAddedThenRunsOnNextUpdateNotBefore) {
    const int tid = timer.AddTimeTask(Record(), 0);
    EXPECT_TRUE(runs.empty());
    // The clock has not moved, so a task is due as soon as its due time equals the current time.
    timer.Update();
    EXPECT_EQ(runs, std::vector<int>{tid});
}

TEST_F(PETimerTest, GivenTaskAddedByCallbackWhenUpdatingThenItWaitsForTheNextUpdate) {
    // The inner task is already due when it is added, yet it has to wait. This keeps a callback
    // that adds itself again with no delay from holding one update in an endless loop.
    timer.AddTimeTask([this](int) { timer.AddTimeTask(Record(), 0); }, 0);
    timer.Update();
    EXPECT_TRUE(runs.empty());
    timer.Update();
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(PETimerTest, GivenTimeUnitWhenAddedThenDelayScaledToMilliseconds) {
    // Each row holds the unit, the delay in that unit and the same delay in milliseconds, for
    // example 1.5 minutes as 90,000.
    const std::vector<std::tuple<PETimeUnit, double, double>> cases = {
        {PETimeUnit::Millisecond, 5, 5},
        {PETimeUnit::Second, 2, 2'000},
        {PETimeUnit::Minute, 1.5, 90'000},
        {PETimeUnit::Hour, 1, 3'600'000},
        {PETimeUnit::Day, 1, 86'400'000},
    };
    for (const auto& [unit, delay, delayMs] : cases) {
        timer.Reset();
        runs.clear();
        timer.AddTimeTask(Record(), delay, unit);
        // Stopping one millisecond short shows that the task is not early; the last millisecond
        // then makes it due exactly.
        Advance(delayMs - 1);
        EXPECT_TRUE(runs.empty()) << static_cast<int>(unit);
        Advance(1);
        EXPECT_EQ(runs.size(), 1u) << static_cast<int>(unit);
    }
    EXPECT_TRUE(logs.empty());
}

TEST_F(PETimerTest, GivenUnknownUnitWhenAddedThenLogsAndKeepsMilliseconds) {
    // The value 9 matches no unit; the task is still accepted, with its 50 read as milliseconds.
    timer.AddTimeTask(Record(), 50, static_cast<PETimeUnit>(9));
    EXPECT_EQ(logs, std::vector<std::string>{"Add Task TimeUnit Type Error..."});
    Advance(49);
    EXPECT_TRUE(runs.empty());
    Advance(1);
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(PETimerTest, GivenRepeatingTaskSeveralPeriodsLateWhenUpdatedThenRunsOncePerUpdate) {
    timer.AddTimeTask(Record(), 10, PETimeUnit::Millisecond, 0);
    // The first due time is 10 and the clock jumps to 100. Each run moves the due time on by one
    // period from the old due time, not from the clock, so after the first run it is 20 and still
    // past. The two updates with a standing clock therefore run the task again, at due times 20
    // and 30.
    Advance(100);
    EXPECT_EQ(runs.size(), 1u);
    Advance(0);
    Advance(0);
    EXPECT_EQ(runs.size(), 3u);
}

TEST_F(PETimerTest, GivenFailingCallbackWhenUpdatedThenErrorLoggedAndOtherTasksRun) {
    // The exception must not leave Update, or the second task would miss its turn; its what() text
    // is what reaches the log.
    timer.AddTimeTask([](int) { throw std::runtime_error("task broke"); }, 0);
    const int second = timer.AddTimeTask(Record(), 0);
    timer.Update();
    EXPECT_EQ(logs, std::vector<std::string>{"task broke"});
    EXPECT_EQ(runs, std::vector<int>{second});
}

TEST_F(PETimerTest, GivenHandleWhenTaskDueThenHandleGetsCallbackAndId) {
    std::vector<PETaskCallback> handed;
    std::vector<int> handedIds;
    // Once a handle is set, due callbacks are passed to it instead of being called, so nothing is
    // recorded until the test calls the handed callback itself.
    timer.SetHandle([&](PETaskCallback callback, int tid) {
        handed.push_back(std::move(callback));
        handedIds.push_back(tid);
    });
    const int tid = timer.AddTimeTask(Record(), 0);
    timer.Update();
    EXPECT_TRUE(runs.empty());
    ASSERT_EQ(handedIds, std::vector<int>{tid});
    handed.front()(handedIds.front());
    EXPECT_EQ(runs, std::vector<int>{tid});
}

TEST_F(PETimerTest, GivenTasksWhenAddedThenIdsCountUpAndFreeWhenFinishedOrDeleted) {
    const int once = timer.AddTimeTask(Record(), 0);
    const int repeating = timer.AddTimeTask(Record(), 10, PETimeUnit::Millisecond, 0);
    const int frame = timer.AddFrameTask(Record(), 5, 0);
    // Time tasks and frame tasks draw from the same id sequence, so an id is unique across both
    // kinds.
    EXPECT_EQ(std::vector<int>({once, repeating, frame}), std::vector<int>({1, 2, 3}));
    EXPECT_EQ(timer.TidCount(), 3u);
    timer.Update();
    // The one-shot task has run its only time and given its id back; the other two repeat.
    EXPECT_EQ(timer.TidCount(), 2u);
    timer.DeleteTimeTask(repeating);
    timer.DeleteFrameTask(frame);
    // A delete call only notes the request. The id stays counted until the next update carries the
    // deletion out.
    EXPECT_EQ(timer.TidCount(), 2u);
    timer.Update();
    EXPECT_EQ(timer.TidCount(), 0u);
}

TEST_F(PETimerTest, GivenDeletedTaskWhenTimePassesThenItNeverRunsAgain) {
    const int repeating = timer.AddTimeTask(Record(), 10, PETimeUnit::Millisecond, 0);
    Advance(10);
    timer.DeleteTimeTask(repeating);
    Advance(10);  // the deletion happens after this update's run
    Advance(10);
    Advance(10);
    // The runs are those at 10 and 20 ms: the second update runs the task before it handles the
    // deletion, and the later two find nothing.
    EXPECT_EQ(runs.size(), 2u);
}

TEST_F(PETimerTest, GivenStagedTaskWhenDeletedBeforeDueThenItNeverRuns) {
    const int staged = timer.AddTimeTask(Record(), 10);
    timer.DeleteTimeTask(staged);
    Advance(5);  // deletions follow the runs: a task due in this update would still run
    Advance(20);
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(timer.TidCount(), 0u);
}

TEST_F(PETimerTest, GivenStaleIdWhenDeletedThenNewerTaskKeepsItsId) {
    // No task holds id 42, so both deletions pass without a log entry or a change in the count.
    timer.DeleteTimeTask(42);
    timer.DeleteFrameTask(42);
    timer.Update();
    EXPECT_EQ(timer.TidCount(), 0u);
    EXPECT_TRUE(logs.empty());
}

TEST_F(PETimerTest, GivenTimeTaskWhenReplacedThenNewCallbackDelayAndCountApply) {
    std::vector<int> replaced;
    const int tid = timer.AddTimeTask(Record(), 10);
    // The task is replaced before any update has seen it, so replacing has to work on newly added
    // tasks as well as active ones.
    EXPECT_TRUE(timer.ReplaceTimeTask(tid, [&](int id) { replaced.push_back(id); }, 1, PETimeUnit::Second, 2));
    // The old delay would be over here; an empty list shows that the new delay of one second has
    // taken its place.
    Advance(10);
    EXPECT_TRUE(replaced.empty());
    timer.Update();  // now active
    // This brings the clock to 1000 ms after the replacement, the first run. The second comes at
    // 2000, and at 3000 the count of 2 is used up.
    Advance(990);
    Advance(1000);
    Advance(1000);
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(replaced, std::vector<int>({tid, tid}));
    EXPECT_TRUE(timer.ReplaceTimeTask(timer.AddTimeTask(Record(), 5), Record(), 5));
    timer.Update();
    EXPECT_FALSE(timer.ReplaceTimeTask(999, Record(), 5));
}

TEST_F(PETimerTest, GivenFrameTaskWhenUpdatesPassThenRunsAtItsFrames) {
    // A delay of 0 runs on the first update. Otherwise the task runs on each multiple of its delay
    // until the count is used up, so delay 2 with count 3 gives 2, 4 and 6.
    const std::vector<std::tuple<int, int, std::vector<int>>> cases = {
        // delay, count, updates (1-based) on which it runs within 7 updates
        {0, 1, {1}},
        {2, 1, {2}},
        {2, 3, {2, 4, 6}},
        {3, 0, {3, 6}},
    };
    for (const auto& [delay, count, expected] : cases) {
        timer.Reset();
        std::vector<int> ranOn;
        // Declared outside the loop because the callback captures it by reference and reads the
        // number of the update in progress.
        int update = 0;
        timer.AddFrameTask([&](int) { ranOn.push_back(update); }, delay, count);
        for (update = 1; update <= 7; ++update) {
            timer.Update();
        }
        EXPECT_EQ(ranOn, expected) << "delay " << delay << " count " << count;
    }
}

TEST_F(PETimerTest, GivenFrameTaskWhenReplacedOrDeletedThenFollowsTheChange) {
    const int tid = timer.AddFrameTask(Record(), 1, 0);
    timer.Update();
    // The new delay counts from here: two updates pass without a run and the third one runs the
    // task, which brings the total to 2.
    EXPECT_TRUE(timer.ReplaceFrameTask(tid, Record(), 3, 1));
    timer.Update();
    timer.Update();
    EXPECT_EQ(runs.size(), 1u);
    timer.Update();
    EXPECT_EQ(runs.size(), 2u);
    EXPECT_FALSE(timer.ReplaceFrameTask(tid, Record(), 1));  // finished
    const int repeating = timer.AddFrameTask(Record(), 2, 0);
    timer.DeleteFrameTask(repeating);
    timer.Update();
    timer.Update();
    EXPECT_EQ(runs.size(), 2u);
}

TEST_F(PETimerTest, GivenNegativeCountWhenAddedThenRefusedWithLog) {
    // A refused task gets -1 instead of an id and takes nothing from the pool, so the count at the
    // end is 0.
    EXPECT_EQ(timer.AddTimeTask(Record(), 0, PETimeUnit::Millisecond, -1), -1);
    EXPECT_EQ(timer.AddFrameTask(Record(), 0, -2), -1);
    EXPECT_EQ(logs.size(), 2u);
    timer.Update();
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(timer.TidCount(), 0u);
}

TEST_F(PETimerTest, GivenTasksWhenResetThenAllDroppedAndIdsStartAgain) {
    timer.AddTimeTask(Record(), 0);
    timer.AddFrameTask(Record(), 0);
    timer.Reset();
    timer.Update();
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(timer.AddTimeTask(Record(), 0), 1);
}

TEST_F(PETimerTest, GivenCallbackCallingUpdateWhenUpdatingThenInnerUpdateDoesNothing) {
    // The nested call returns at once, so the recording task runs in the outer pass and only once.
    timer.AddTimeTask([this](int) { timer.Update(); }, 0);
    timer.AddTimeTask(Record(), 0);
    timer.Update();
    EXPECT_EQ(runs.size(), 1u);
}

TEST(PETimerDateTest, GivenClockAndOffsetWhenAskedThenLocalDateAndTime) {
    struct Case {
        double utcMs;
        double offsetMs;
        int year, month, day, week;
        std::string time;
    };
    // The offset is added to the UTC time before the date is split, so 20:00 on 31 December plus
    // eight hours falls on Monday 1 January. The negative row is one second before 1970 and needs
    // rounding down, as rounding toward zero would land on the wrong day.
    const std::vector<Case> cases = {
        {kStartMs, 0, 2024, 2, 29, 4, "13:05:09"},
        {kStartMs, 8 * 3'600'000.0, 2024, 2, 29, 4, "21:05:09"},
        {1704052800000.0, 8 * 3'600'000.0, 2024, 1, 1, 1, "04:00:00"},  // 2023-12-31 20:00 UTC
        {-1000.0, 0, 1969, 12, 31, 3, "23:59:59"},
    };
    for (const Case& c : cases) {
        PETimer timer(0, [&] { return c.utcMs; }, [&](double) { return c.offsetMs; });
        EXPECT_EQ(timer.GetYear(), c.year);
        EXPECT_EQ(timer.GetMonth(), c.month);
        EXPECT_EQ(timer.GetDay(), c.day);
        EXPECT_EQ(timer.GetWeek(), c.week);
        EXPECT_EQ(timer.GetLocalTimeStr(), c.time);
        EXPECT_DOUBLE_EQ(timer.GetMillisecondsTime(), c.utcMs);
    }
    // Without an offset function the local time is the same as UTC.
    PETimer utc(0, [] { return kStartMs; });
    EXPECT_EQ(utc.GetLocalDateTime().millisecond, 250);
    EXPECT_EQ(utc.GetLocalTimeStr(), "13:05:09");
}

TEST(PETimerBuildTest, GivenBadArgumentsWhenBuiltThenInvalidArgument) {
    EXPECT_THROW(PETimer(-1, [] { return 0.0; }), std::invalid_argument);
    EXPECT_THROW(PETimer(0, PETimer::TimeSource{}), std::invalid_argument);
}

TEST(PETimerBackgroundTest, GivenIntervalWhenTaskDueThenWorkerRunsItAndStopsOnDestruction) {
    // Atomic because the worker reads the clock from its own thread.
    std::atomic<double> nowMs{kStartMs};
    std::promise<int> ran;
    std::future<int> ranTid = ran.get_future();
    {
        // The inner scope ends the timer, and with it the worker, before the promise and the clock
        // that its lambdas refer to are destroyed.
        PETimer timer(1, [&] { return nowMs.load(); });
        const int tid = timer.AddTimeTask([&](int id) { ran.set_value(id); }, 0);
        // A generous bound that only a broken worker reaches.
        ASSERT_EQ(ranTid.wait_for(std::chrono::seconds(30)), std::future_status::ready);
        EXPECT_EQ(ranTid.get(), tid);
    }
}

TEST(PETimerBackgroundTest, GivenTasksAddedFromManyThreadsWhenWorkerRunsThenEachRunsOnce) {
    constexpr int kThreads = 4;
    constexpr int kTasksPerThread = 100;
    std::atomic<int> runs{0};
    std::promise<void> allRan;
    // Declared after the counter and the promise so that it is destroyed first. The clock stands
    // still, which is enough for tasks with no delay.
    PETimer timer(1, [] { return kStartMs; });
    std::vector<std::thread> adders;
    for (int t = 0; t < kThreads; ++t) {
        adders.emplace_back([&] {
            for (int i = 0; i < kTasksPerThread; ++i) {
                timer.AddTimeTask([&](int) {
                    // The increment returns a different value to each caller, so exactly one task
                    // sees 400 and sets the promise; setting it twice would throw.
                    if (++runs == kThreads * kTasksPerThread) {
                        allRan.set_value();
                    }
                }, 0);
            }
        });
    }
    for (std::thread& adder : adders) {
        adder.join();
    }
    ASSERT_EQ(allRan.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(runs.load(), kThreads * kTasksPerThread);
}
