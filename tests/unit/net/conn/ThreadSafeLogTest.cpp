// The log capture the network tests read while server and connection
// threads write: it may be made and dropped while another thread logs.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "engine/core/Log.h"
#include "tests/unit/net/conn/NetTestSupport.h"

namespace {

TEST(ThreadSafeLogTest, GivenAThreadLoggingAllTheTime_WhenCapturesComeAndGo_ThenEachSeesTheLinesAfterIt) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);  // the lines are for the captures, not the console
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        while (!stop) engine::Log::Info("event=tick");
    });
    for (int i = 0; i < 20000; ++i) {
        // On the heap, as a test fixture is: its memory is not zeroed before the members are made.
        auto log = std::make_unique<net_test::ThreadSafeLog>();
        engine::Log::Info("event=mine n=" + std::to_string(i));
        EXPECT_TRUE(log->Contains("event=mine n=" + std::to_string(i)));
    }
    stop = true;
    writer.join();
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
}

}  // namespace
