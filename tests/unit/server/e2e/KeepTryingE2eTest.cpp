// The client while its server is down for a while: it keeps trying on the
// game clock, here kept level with real time since the server is real, and
// is logged in again with its token soon after the server is back, with no
// click.
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "tests/unit/server/e2e/E2eBench.h"

using namespace NetWork;
using namespace e2e;

namespace {

using RealClock = std::chrono::steady_clock;

double SecondsSince(RealClock::time_point start) {
    return std::chrono::duration<double>(RealClock::now() - start).count();
}

class KeepTryingE2eTest : public E2eBench {
protected:
    // Runs frames, each followed by the client's main-thread step as the root runs it, with game time kept
    // level with real time, until done holds or budgetSec of real time pass.
    bool InRealTime(const std::function<bool()>& done, double budgetSec) {
        const auto start = RealClock::now();
        const double gameStart = app->GetClock().Time();
        for (;;) {
            const double elapsed = SecondsSince(start);
            while (app->GetClock().Time() - gameStart < elapsed) {
                app.Frames(1);
                net.Update();
            }
            if (done()) return true;
            if (elapsed >= budgetSec) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_F(KeepTryingE2eTest,
       GivenALoggedInClient_WhenTheServerIsKilledAndBackSixSecondsLater_ThenItIsLoggedInAgainWithinTwoSeconds) {
    // Waits short enough that an attempt soon follows the server's return; the shipped ones are tested on
    // the game clock alone.
    clientSettings.RetryFirstSec = 0.25;
    clientSettings.RetryMaxSec = 0.5;
    ServerProcess server(Options(nlohmann::json::object(), FreeLoopbackPort()));
    ASSERT_TRUE(Connect(server)) << server.Log();
    ASSERT_EQ(Register("Drifter", registrationCode), RegisterResult::Success) << server.Log();
    ASSERT_EQ(Login(LoginType::Phone, "Drifter", kPassword), LoginResult::Success) << server.Log();
    auto failures = std::make_shared<std::atomic<int>>(0);  // the listener outlives the test body
    net.AddEventListener(NetEvent::ConnectFail, [failures](const std::string&) { ++*failures; });

    server.Kill();
    // The first check would otherwise come before the client has read the connection's end.
    ASSERT_TRUE(InRealTime([&] { return !net.Connected(); }, kBudgetSec)) << "the client sees its server go";
    EXPECT_FALSE(InRealTime([&] { return net.Connected(); }, 6.0));
    EXPECT_GE(*failures, 5) << "the client kept trying while the server was down";
    EXPECT_FALSE(clientLog.Contains("重新连接成功"));

    ASSERT_TRUE(server.Start()) << server.Log();
    const auto back = RealClock::now();
    // The token login's reply Success is what the re-login logs.
    ASSERT_TRUE(InRealTime([&] { return clientLog.Contains("重新连接成功"); }, kBudgetSec)) << server.Log();
    EXPECT_LE(SecondsSince(back), 2.0);
    EXPECT_TRUE(server.WaitForCount("event=login ", 3)) << "the registration, the login and the token login\n"
                                                        << server.Log();
    EXPECT_EQ(CheckName("清风明月"), true) << "only a logged-in connection may check names\n" << server.Log();
}

}  // namespace
