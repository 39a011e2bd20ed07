// The client's start-up connect: the server chosen by the package
// identifier (or --server), the key exchange pumped by the root every frame,
// further attempts while the server is not up yet, and no attempt at all for
// an identifier the build does not know.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "app/GameComponents.h"
#include "base/config/LaunchOptions.h"
#include "base/events/EventCenter.h"
#include "engine/app/EngineComponents.h"
#include "engine/automation/Automation.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Log.h"
#include "net/conn/NetManager.h"
#include "shell/core/GameRoot.h"
#include "tests/unit/engine/support/TestApp.h"
#include "tests/unit/net/conn/TestPeer.h"
#include "tests/unit/server/e2e/ServerProcess.h"

using namespace net_test;

namespace {

// Members go in reverse order, so the peer joins its thread before the app is destroyed, and the
// log is the last to go.
class StartConnectTest : public ::testing::Test {
protected:
    // Fills launch without publishing it, so a test can still change the server or the package
    // list before Start().
    void SetUp() override {
        EventCenter::Clear();
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        GameRoot::IsPingTimeOut = false;
        std::string error;
        const auto build = BuildSettings::Read(LUMT_BUILD_SETTINGS, error);
        ASSERT_TRUE(build) << error;
        launch.build = *build;
        // These three must match the peer's. With another cipher or key the peer could not read
        // the key exchange, would drop the frame and would send no reply.
        launch.build.Salt = kSalt;  // the peer's cipher
        launch.build.IV = kIV;
        launch.build.PublicKey = kPublicKey;
    }
    void TearDown() override {
        // The manager outlives the fixture, so its connection is ended here or it would reach into
        // the next test.
        NetManager::Instance().Shutdown();
        LaunchOptions::Set({});
        GameRoot::IsPingTimeOut = false;
    }
    // The options must be set before Boot loads, because the root picks its server from them as it
    // starts.
    void Start() {
        LaunchOptions::Set(launch);
        ASSERT_TRUE(app->Scenes().Load("Boot"));
        app.Frames(1);
    }

    ThreadSafeLog log;
    engine::testing::TestApp app;
    TestPeer peer;
    LaunchOptions launch;
};

TEST_F(StartConnectTest, GivenKnownPackageAndServerOverride_WhenStarted_ThenTheRootConnectsAndTheKeyExchangeCompletes) {
    launch.serverOverride = ServerAddress{"127.0.0.1", static_cast<std::uint16_t>(peer.Port())};
    Start();
    engine::Automation automation(app.app());
    // The flag is also false before an attempt begins, so Connected() is needed to prove that the
    // exchange finished.
    ASSERT_TRUE(automation.Until([&] { return !GameRoot::IsPingTimeOut && NetManager::Instance().Connected(); }, 5.0, 2.0));
    EXPECT_EQ(peer.With([&] { return peer.Count(NetWork::ProtocolEnum::MsgSecret); }), 1);
}

TEST_F(StartConnectTest, GivenNoServerYet_WhenStarted_ThenTheRootKeepsTryingAndConnectsOnceItListens) {
    const int port = e2e::FreeLoopbackPort();
    launch.serverOverride = ServerAddress{"127.0.0.1", static_cast<std::uint16_t>(port)};
    auto failures = std::make_shared<std::atomic<int>>(0);  // the listener outlives the test body
    // Subscribed before Start() so that the failure of the very first attempt is counted.
    NetManager::Instance().AddEventListener(NetEvent::ConnectFail, [failures](const std::string&) { ++*failures; });
    Start();
    engine::Automation automation(app.app());
    ASSERT_TRUE(automation.Until([&] { return *failures == 2; }, 10.0, 60.0)) << "at start, then about 1 s later";
    EXPECT_TRUE(GameRoot::IsPingTimeOut) << "the notice stays up meanwhile";

    // Listens on the port that refused the client until now; the fixture's own peer sits on
    // another port and plays no part.
    TestPeer late(port);
    ASSERT_TRUE(
        automation.Until([&] { return !GameRoot::IsPingTimeOut && NetManager::Instance().Connected(); }, 10.0, 60.0));
    EXPECT_EQ(late.With([&] { return late.Count(NetWork::ProtocolEnum::MsgSecret); }), 1);
    // Still 2, so the next attempt after the second failure is the one that got through.
    EXPECT_EQ(*failures, 2);
}

TEST_F(StartConnectTest, GivenUnknownPackage_WhenStarted_ThenNoConnectionIsAttempted) {
    launch.build.Servers.erase("com.ozy.lumt");  // the test app's identifier
    // The override points at a listening peer, so a wrongly made attempt would show up as a
    // connection.
    launch.serverOverride = ServerAddress{"127.0.0.1", static_cast<std::uint16_t>(peer.Port())};
    Start();
    app.Frames(3);
    EXPECT_FALSE(GameRoot::IsPingTimeOut) << "the notice stays hidden";
    EXPECT_FALSE(peer.WaitFor([&] { return peer.Connections() > 0; }, 0.1));
}

// The override replaces the address of a known package; it does not make an unknown one known.
TEST(LaunchOptions, GivenPackageIdentifiers_ThenTheServerIsTheBuildsOrTheOverrideOrNone) {
    LaunchOptions options;
    options.build.Servers = {{"com.ozy.lumt", "10.0.0.7"}};
    options.build.Port = 7777;
    EXPECT_EQ(options.ServerFor("com.ozy.lumt")->host, "10.0.0.7");
    EXPECT_EQ(options.ServerFor("com.ozy.lumt")->port, 7777);
    options.serverOverride = ServerAddress{"127.0.0.1", 40001};
    EXPECT_EQ(options.ServerFor("com.ozy.lumt")->port, 40001);
    EXPECT_FALSE(options.ServerFor("com.other.game").has_value());
}

}  // namespace
