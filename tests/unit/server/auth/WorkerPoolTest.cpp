// The worker pool: jobs off the caller's thread, a throwing job ending only
// itself, and queued jobs finished on destruction.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "server/auth/WorkerPool.h"

namespace {

TEST(WorkerPoolTest, GivenTwoWorkersWhenTwoJobsWaitForEachOtherThenBothRunAtOnceOffTheCallersThread) {
    WorkerPool pool(2);
    EXPECT_EQ(pool.ThreadCount(), 2u);
    std::promise<std::thread::id> first;
    std::promise<std::thread::id> second;
    std::shared_future<std::thread::id> firstRan = first.get_future().share();
    pool.Post([&] { first.set_value(std::this_thread::get_id()); });
    // Waits for the first job: it can finish only when another worker runs the first.
    pool.Post([&, firstRan] {
        firstRan.wait();
        second.set_value(std::this_thread::get_id());
    });
    const std::thread::id a = firstRan.get();
    const std::thread::id b = second.get_future().get();
    EXPECT_NE(a, std::this_thread::get_id());
    EXPECT_NE(b, std::this_thread::get_id());
}

TEST(WorkerPoolTest, GivenZeroThreadsWhenStartedThenOnePerHardwareThread) {
    const WorkerPool pool(0);
    EXPECT_EQ(pool.ThreadCount(), std::max(1u, std::thread::hardware_concurrency()));
}

TEST(WorkerPoolTest, GivenThrowingJobWhenRunThenLoggedAndTheWorkerGoesOn) {
    const engine::LogCapture log;
    WorkerPool pool(1);
    std::promise<void> after;
    pool.Post([] { throw std::runtime_error("hash failed"); });
    pool.Post([] { throw 7; });
    pool.Post([&] { after.set_value(); });
    after.get_future().get();
    EXPECT_TRUE(log.Contains("hash failed", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("unknown exception", engine::LogLevel::Error));
}

TEST(WorkerPoolTest, GivenQueuedJobsWhenPoolIsDestroyedThenEveryJobRunsFirst) {
    std::atomic<int> ran{0};
    std::promise<void> gate;
    {
        WorkerPool pool(1);
        const std::shared_future<void> open = gate.get_future().share();
        pool.Post([open] { open.wait(); });
        for (int i = 0; i < 20; ++i) pool.Post([&ran] { ++ran; });
        pool.Post([&pool, &ran] { pool.Post([&ran] { ran += 100; }); });  // a job that posts one more
        gate.set_value();
    }
    EXPECT_EQ(ran.load(), 120);
}

}  // namespace
