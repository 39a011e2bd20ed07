// The connection manager against an in-process peer over loopback: key
// exchange and key choice, framing in both directions, every failure that
// closes the line, the write queue, the heartbeat on moved time, reconnects
// with the token re-login, the attempts on the game clock while no peer
// listens, and the reachability watcher.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

#include "base/core/Constants.h"
#include "engine/automation/Automation.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceSettings.h"
#include "engine/platform/SecretStore.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "net/conn/NetManager.h"
#include "request/ProtocolMgr.h"
#include "shell/core/GameRoot.h"
#include "tests/unit/engine/support/TestApp.h"
#include "tests/unit/net/conn/TestPeer.h"
#include "tests/unit/server/e2e/ServerProcess.h"

using engine::LogLevel;
using NetWork::MsgBase;
using NetWork::ProtocolEnum;
using namespace net_test;

namespace {

class NetManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameRoot::IsPingTimeOut = false;
        net.Configure(kPublicKey, kSalt, kIV, NetSettings{64 * 1024});
        net.SetTokenLogin(&ProtocolMgr::ReLogin);
        net.AddEventListener(NetEvent::Close, [this](const std::string& text) {
            std::lock_guard lock(eventLock);
            closes.push_back(text);
        });
    }
    void TearDown() override {
        net.Shutdown();
        GameRoot::IsPingTimeOut = false;
    }

    // Runs the main-thread step until done holds (read under the peer's lock), within a real-time budget.
    bool Pump(const std::function<bool()>& done, double budgetSec = 2.0) {
        // Each round runs one Update and then tests the condition, so a condition that already
        // holds still costs one frame.
        return Poll([&] {
            net.Update();
            return peer.With(done);
        }, budgetSec);
    }
    /// Waits (in real time, up to budgetSec) without running any frame.
    static bool Poll(const std::function<bool()>& done, double budgetSec = 2.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(budgetSec);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One last look after the deadline, as the condition may have come true during the final
        // sleep. It also means that done runs at least once, even with no budget.
        return done();
    }
    void ConnectKeyed() {
        net.Connect("127.0.0.1", peer.Port());
        // Waits for the manager to hold the peer's key, not just for an open socket, so what a
        // test sends next goes out under the new key.
        ASSERT_TRUE(Pump([&] { return net.SecretKey() == peer.SecretToGive; })) << "no key exchange";
    }
    std::vector<std::string> Closes() {
        // Returns a copy, so the caller can compare it without holding the lock.
        std::lock_guard lock(eventLock);
        return closes;
    }
    // Dispatched replies of kind, counted by a listener.
    int& Listen(ProtocolEnum kind) {
        // A std::map keeps references to its values valid when other kinds are added, so both the
        // listener and the caller may hold on to this one.
        int& count = dispatched[kind];
        net.AddProtoListener(kind, [&count](MsgBase&) { ++count; });
        return count;
    }

    // Declared first and so destroyed last: the log sink is still there while the app and the peer
    // are torn down.
    ThreadSafeLog log;
    engine::testing::TestApp app;
    TestPeer peer;
    NetManager& net = NetManager::Instance();  // the request layer sends through the one instance
    // Guards closes, which the listener fills and the tests read from different threads.
    std::mutex eventLock;
    std::vector<std::string> closes;
    std::map<ProtocolEnum, int> dispatched;
};

TEST_F(NetManagerTest, GivenPeer_WhenConnected_ThenKeyExchangeGoesFirstUnderThePublicKeyAndTheKeySwitches) {
    net.Connect("127.0.0.1", peer.Port());
    // Checked before any Update, so Connect itself must raise the flag; the key exchange then
    // clears it.
    EXPECT_TRUE(GameRoot::IsPingTimeOut) << "the notice is up from the start of the attempt";
    ASSERT_TRUE(Pump([&] { return net.SecretKey() == peer.SecretToGive; }));
    EXPECT_FALSE(GameRoot::IsPingTimeOut);
    EXPECT_TRUE(log.Contains("获取秘钥："));
    EXPECT_FALSE(log.Contains(peer.SecretToGive)) << "the key itself is never logged";

    net.SendMessage(NetWork::MsgPing{});
    // Two messages are expected: the key request sent by the manager itself, then the ping.
    ASSERT_TRUE(Pump([&] { return peer.Messages().size() == 2; }));
    peer.With([&] {
        const auto& first = static_cast<const NetWork::MsgSecret&>(*peer.Messages()[0].msg);
        EXPECT_EQ(first.ProtoType, ProtocolEnum::MsgSecret);
        EXPECT_EQ(first.BanBenHao, Constants::BanBen);
        // The request leaves the key field unset; the peer's reply fills it.
        EXPECT_FALSE(first.Srcret.has_value());
        EXPECT_EQ(peer.Messages()[0].key, kPublicKey);
        EXPECT_EQ(peer.Messages()[1].key, peer.SecretToGive) << "after the reply every body uses the new key";
        return 0;
    });
}

TEST_F(NetManagerTest, GivenKeyedLine_WhenThePeerDrops_ThenItClosesReconnectsNextFrameAndStartsWithThePublicKeyAgain) {
    ConnectKeyed();
    peer.Drop();
    ASSERT_TRUE(Pump([&] { return peer.Count(ProtocolEnum::MsgSecret, 2) == 1; }));
    // Exactly one close event, although the line has been opened again by now.
    EXPECT_EQ(Closes(), std::vector<std::string>{"True"});
    EXPECT_TRUE(log.Contains("Close Socket"));
    peer.With([&] {
        EXPECT_EQ(peer.Messages().back().key, kPublicKey);
        return 0;
    });
    EXPECT_EQ(peer.With([&] { return peer.Count(ProtocolEnum::MsgLogin); }), 0) << "no stored token, no re-login";
}

TEST_F(NetManagerTest, GivenStoredToken_WhenReconnected_ThenTheTokenLoginGoesOutOnceUnderTheNewKey) {
    // The re-login takes the account from the settings and the token from the secret store, so
    // both are filled before connecting.
    app->Settings().SetString("Acct", "hero");
    ASSERT_TRUE(app->Secrets().Set("token", "tok-5f1d"));
    ConnectKeyed();
    EXPECT_EQ(peer.With([&] { return peer.Count(ProtocolEnum::MsgLogin); }), 0) << "the first connect logs in by hand";

    peer.Drop();
    ASSERT_TRUE(Pump([&] { return peer.Count(ProtocolEnum::MsgLogin, 2) == 1; }));
    peer.With([&] {
        const auto& login = static_cast<const NetWork::MsgLogin&>(*peer.Messages().back().msg);
        EXPECT_EQ(login.Account, "hero");
        EXPECT_EQ(login.Password, "tok-5f1d");
        EXPECT_EQ(login.LoginType, NetWork::LoginType::Token);
        EXPECT_EQ(peer.Messages().back().key, peer.SecretToGive);
        return 0;
    });
    NetWork::MsgLogin reply;
    reply.Result = NetWork::LoginResult::Success;
    peer.SendMessage(reply);
    // The success text is logged at error level, so the level is part of the check.
    ASSERT_TRUE(Pump([&] { return log.Contains("重新连接成功", LogLevel::Error); }));
    // A negative check: Pump keeps running frames for 0.1 s and must run out of time without
    // seeing a second login.
    EXPECT_FALSE(Pump([&] { return peer.Count(ProtocolEnum::MsgLogin) > 1; }, 0.1)) << "once only";
    EXPECT_FALSE(log.Contains("tok-5f1d")) << "the token is never logged";
}

TEST_F(NetManagerTest, GivenFramesJoinedSplitAndLarge_ThenEachIsDeliveredIntactOneMessagePerFrame) {
    ConnectKeyed();
    std::vector<std::string> accounts;
    net.AddProtoListener(ProtocolEnum::MsgLogin, [&](MsgBase& msg) {
        // The first letter is enough to tell the four messages apart, since each is filled with
        // its own.
        accounts.push_back(static_cast<NetWork::MsgLogin&>(msg).Account.value_or("").substr(0, 1));
    });
    const FrameCodec codec(Cipher(), 1u << 20);
    Bytes two = codec.Frame(LoginOfSize(3, 'a'), peer.SecretToGive);
    const Bytes second = codec.Frame(LoginOfSize(5, 'b'), peer.SecretToGive);
    two.insert(two.end(), second.begin(), second.end());
    peer.Send(two);
    const Bytes split = codec.Frame(LoginOfSize(300, 'c'), peer.SecretToGive);
    // Cuts after three bytes, inside the four-byte frame length, so the manager must wait before
    // it even knows the size.
    peer.Send(Bytes(split.begin(), split.begin() + 3));
    peer.Send(Bytes(split.begin() + 3, split.begin() + 100));
    peer.Send(Bytes(split.begin() + 100, split.end()));
    peer.Send(codec.Frame(LoginOfSize(20000, 'd'), peer.SecretToGive));  // grows the 1 KiB buffer

    // Wait until all four are decoded, then count what each frame delivers.
    ASSERT_TRUE(Pump([&] { return net.PendingMessages() == 4 || accounts.size() == 4; }));
    std::size_t before = accounts.size();
    // The bound of 400 frames ends the loop if a message never comes; the list below then fails
    // the test.
    for (int frame = 0; frame < 400 && accounts.size() < 4; ++frame) {
        net.Update();
        EXPECT_LE(accounts.size() - before, 1U) << "at most one message per frame";
        before = accounts.size();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(accounts, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(NetManagerTest, GivenTwoRequestsOfOneKind_ThenBothRepliesGoToTheNewerListener) {
    ConnectKeyed();
    int first = 0;
    net.AddProtoListener(ProtocolEnum::MsgLogin, [&](MsgBase&) { ++first; });
    int& second = Listen(ProtocolEnum::MsgLogin);
    peer.SendMessage(NetWork::MsgLogin{});
    peer.SendMessage(NetWork::MsgLogin{});
    ASSERT_TRUE(Pump([&] { return second == 2; }));
    // Adding a listener replaces the earlier one of that kind, so the first gets neither reply.
    EXPECT_EQ(first, 0);
}

TEST_F(NetManagerTest, GivenAFrameNamedPingWhoseBodySaysSecret_ThenItIsABadFrameAndNoListenerSeesIt) {
    ConnectKeyed();
    int& secrets = Listen(ProtocolEnum::MsgSecret);
    int& pongs = Listen(ProtocolEnum::MsgPing);
    NetWork::MsgSecret forged;
    forged.Srcret = "the-man-in-the-middle";
    peer.Send(ForgedFrame("MsgPing", forged, peer.SecretToGive));
    ASSERT_TRUE(Pump([&] { return !Closes().empty(); }));
    EXPECT_TRUE(log.Contains("body kind MsgSecret (1) differs from the named kind MsgPing (2)", LogLevel::Error));
    EXPECT_EQ(secrets, 0);
    EXPECT_EQ(pongs, 0);
    EXPECT_NE(net.SecretKey(), *forged.Srcret);
}

// One way for the peer to break the line, with the log text and the close text it must lead to.
struct BadInput {
    const char* name;
    std::function<Bytes()> bytes;  // empty: the peer closes the line instead
    const char* log;
    const char* closeText;
};

class NetManagerBadInputTest : public NetManagerTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(NetManagerBadInputTest, GivenBadInputFromThePeer_ThenTheLineClosesAndTheNextFrameReconnects) {
    ConnectKeyed();
    if (GetParam().bytes) {
        peer.Send(GetParam().bytes());
    } else {
        peer.Drop();
    }
    // Pump runs the Update that reconnects. Waiting for the key request as well as the connection
    // shows that the new line is in use.
    ASSERT_TRUE(Pump([&] { return peer.Connections() == 2 && peer.Count(ProtocolEnum::MsgSecret, 2) == 1; }));
    if (*GetParam().log) {
        EXPECT_TRUE(log.Contains(GetParam().log, LogLevel::Error));
    }
    EXPECT_EQ(Closes(), std::vector<std::string>{GetParam().closeText});
}

// The garbage body is 32 bytes, two whole cipher blocks, so its length alone does not give it
// away. LengthOverTheCap announces 65537 bytes but sends 64 in total, so the line must close on
// the announced length.
INSTANTIATE_TEST_SUITE_P(
    Cases, NetManagerBadInputTest,
    ::testing::Values(
        BadInput{"UnknownName", [] { return RawFrame("MsgNope", Bytes(16, 7)); }, "OnReceiveData MsgBase.DecodeName fail", "True"},
        BadInput{"GarbageBody", [] { return RawFrame("MsgLogin", Bytes(32, 7)); }, "接收协议内容解析出错   MsgLogin", "True"},
        BadInput{"ZeroLengthBody", [] { return RawFrame("MsgLogin", {}); }, "协议解密出错，数据长度为0", "True"},
        BadInput{"LengthOverTheCap", [] { Bytes f; AppendU32(f, 64 * 1024 + 1); f.resize(64); return f; },
                 "OnReceiveData frame too long: 65537 bytes (limit 65536)", "True"},
        BadInput{"PeerCloses", nullptr, "", "True"}),
    [](const auto& info) { return std::string(info.param.name); });

// Frames too big for the loopback's socket buffers, so writes can only go out in parts.
constexpr std::size_t kHugeFrame = 8 * 1024 * 1024;

TEST_F(NetManagerTest, GivenThreeFramesQueuedBehindAPartialWrite_ThenTheyGoOutWholeAndInOrder) {
    ConnectKeyed();
    // With the peer not reading, the socket buffers fill up and the first frame is stuck half
    // written while the other two queue behind it.
    peer.SetReading(false);
    for (char fill : {'x', 'y', 'z'}) net.SendMessage(LoginOfSize(kHugeFrame, fill));
    peer.SetReading(true);
    ASSERT_TRUE(Pump([&] { return peer.Count(ProtocolEnum::MsgLogin) == 3; }, 5.0));
    peer.With([&] {
        std::string order;
        for (const auto& r : peer.Messages())
            if (r.msg->ProtoType == ProtocolEnum::MsgLogin) {
                const auto& login = static_cast<const NetWork::MsgLogin&>(*r.msg);
                // Compares the full 8 MiB of text, so a lost, repeated or interleaved part would
                // show, not just a wrong order.
                EXPECT_EQ(login, LoginOfSize(kHugeFrame, login.Account->at(0)));
                order += login.Account->at(0);
            }
        EXPECT_EQ(order, "xyz");
        return 0;
    });
}

TEST_F(NetManagerTest, GivenFramesQueued_WhenCloseIsAsked_ThenSendsAreRefusedAndTheCloseWaitsForTheWrites) {
    ConnectKeyed();
    peer.SetReading(false);
    net.SendMessage(LoginOfSize(kHugeFrame, 'q'));
    net.SendMessage(LoginOfSize(kHugeFrame, 'r'));
    // Asks for a close while two large frames are still unsent. It must refuse new messages from
    // now on but let the queued ones finish.
    net.Close(true);
    net.SendMessage(NetWork::MsgPing{});
    EXPECT_TRUE(log.Contains("正在关闭连接中，无法发送消息", LogLevel::Error));
    EXPECT_TRUE(Closes().empty()) << "the close waits for the queued frames";

    peer.SetReading(true);
    // Both frames must arrive and the close must follow, with no second call to Close.
    ASSERT_TRUE(Pump([&] { return peer.Count(ProtocolEnum::MsgLogin) == 2 && log.Contains("Close Socket"); }, 5.0));
    EXPECT_EQ(Closes(), std::vector<std::string>{"True"});
    // The refused ping was dropped and not queued for later.
    EXPECT_EQ(peer.With([&] { return peer.Count(ProtocolEnum::MsgPing); }), 0);
}

TEST_F(NetManagerTest, GivenKeyedLine_WhenThirtyOneSecondsPass_ThenAPingGoesOutAndItsPongKeepsTheLine) {
    ConnectKeyed();
    // The shift is in milliseconds. 30 s is right on the limit and must not send a ping; one more
    // second makes 31 and must.
    app->GetClock().ShiftEpoch(30'000);
    EXPECT_FALSE(peer.WaitFor([&] { return peer.Count(ProtocolEnum::MsgPing) > 0; }, 0.2)) << "30 s is not more than 30";
    app->GetClock().ShiftEpoch(1'000);
    ASSERT_TRUE(Pump([&] { return peer.Count(ProtocolEnum::MsgPing) == 1; }));
    ASSERT_TRUE(Pump([&] { return net.PendingMessages() == 0; })) << "the pong is consumed by the worker";
    app->GetClock().ShiftEpoch(40'000);  // 71 s since connect, 40 s since the pong
    // The wait is counted from the pong: 40 s is past the 30 s ping limit but within the 60 s
    // timeout, while 71 s since connecting would have closed the line.
    ASSERT_TRUE(Pump([&] { return peer.Count(ProtocolEnum::MsgPing) == 2; }));
    EXPECT_TRUE(Closes().empty());
}

TEST_F(NetManagerTest, GivenNoPong_WhenSixtyOneSecondsPass_ThenTheHeartbeatClosesTheLine) {
    // Set before connecting, so the heartbeat never sees a pong and time runs from the start of
    // the line.
    peer.AnswerPings = false;
    ConnectKeyed();
    app->GetClock().ShiftEpoch(60'000);
    EXPECT_FALSE(peer.WaitFor([&] { return peer.Closed() > 0; }, 0.2)) << "60 s is not more than 60";
    app->GetClock().ShiftEpoch(1'000);
    // The heartbeat closes the line on its own thread. No frame runs while we
    // wait (a frame would reconnect and a new key exchange would clear the flag).
    ASSERT_TRUE(Poll([&] { return peer.With([&] { return peer.Closed() == 1; }) && log.Contains("Close Socket"); }));
    EXPECT_TRUE(GameRoot::IsPingTimeOut);
    EXPECT_TRUE(log.Contains("心跳超时", LogLevel::Error));
    // The heartbeat close reports False, unlike a drop by the peer or Close(true), which report
    // True.
    EXPECT_EQ(Closes(), std::vector<std::string>{"False"});
}

// An empty component, needed because StartRoutine is called on one.
struct RoutineHost : engine::Component {};

TEST_F(NetManagerTest, GivenKeyedLine_WhenTheNetworkChanges_ThenTheWatcherReconnectsWithinASecond) {
    ConnectKeyed();
    RoutineHost& host = app->GetWorld().CreateNode("Host").Add<RoutineHost>();
    host.StartRoutine(net.CheckNet());
    // Lets one frame pass on the old network before it changes.
    app.Frames(1);
    app->HeadlessReachability()->Set(engine::NetworkReachability::ViaCarrierData);
    engine::Automation automation(app.app());
    const double start = app->GetClock().Time();
    // The watcher notices within about a second of game time and drops the
    // line. A write still in flight finishes first on the I/O thread, so the
    // close is awaited in real time with the game clock held at 1.5 s. (The
    // close event is what is watched: the disconnect flag may already be down
    // again when a fast reconnect follows.) ...
    ASSERT_TRUE(automation.Until([&] {
        net.Update();
        return !Closes().empty() || app->GetClock().Time() - start >= 1.5;
    }, 3.0, 30.0));
    // The extra 0.1 s allows for the last frame stepping past the 1.5 s limit.
    EXPECT_LE(app->GetClock().Time() - start, 1.5 + 0.1);
    EXPECT_TRUE(Poll([&] { return !Closes().empty(); }, 30.0)) << "the line was never dropped";
    // ... and the new line's key exchange then takes whatever real time the
    // machine needs.
    ASSERT_TRUE(automation.Until([&] {
        net.Update();
        return peer.With([&] { return peer.Count(ProtocolEnum::MsgSecret, 2) == 1; });
    }, 60.0, 30.0));
}

TEST_F(NetManagerTest, GivenConnectInFlightOrOpen_WhenConnectIsCalledAgain_ThenItIsRefusedWithItsText) {
    net.Connect("127.0.0.1", peer.Port());
    // Called with no Update in between, while the first attempt is still under way. The later call
    // meets an open line instead, and that one must log its refusal.
    net.Connect("127.0.0.1", peer.Port());
    ASSERT_TRUE(Pump([&] { return net.Connected() && peer.Connections() == 1; }));
    net.Connect("127.0.0.1", peer.Port());
    EXPECT_TRUE(log.Contains("连接失败，已经连接了！", LogLevel::Error));
    // One connection at the peer shows that neither extra call opened another.
    EXPECT_EQ(peer.With([&] { return peer.Connections(); }), 1);
}

TEST_F(NetManagerTest, GivenNoServer_WhenConnecting_ThenTheFailureIsLoggedAndSendsAreDropped) {
    int port = 0;
    {
        TestPeer gone;
        port = gone.Port();
    }
    net.Connect("127.0.0.1", port);
    ASSERT_TRUE(Pump([&] { return log.Contains("socket connect fail:", LogLevel::Error); }));
    EXPECT_FALSE(net.Connected());
    EXPECT_TRUE(GameRoot::IsPingTimeOut);
    net.SendMessage(NetWork::MsgPing{});  // dropped silently
    EXPECT_FALSE(log.Contains("SendMessage error:"));
}

// ----- keeping trying -----

// The test app's frame, seconds of game time.
constexpr double kFrameSec = 0.02;

// A port where a peer comes and goes, and the game time of every connect
// attempt's outcome. Time moves a frame at a time; after each frame the test
// waits in real time for an attempt on its way to end, so each outcome lands
// on the game time of its attempt and the waits between attempts are exact.
class KeepTryingTest : public NetManagerTest {
protected:
    void SetUp() override {
        NetManagerTest::SetUp();
        ListenForOutcomes();
    }
    void ListenForOutcomes() {
        net.AddEventListener(NetEvent::ConnectFail, [this](const std::string&) { Note(failures); });
        net.AddEventListener(NetEvent::ConnectSucc, [this](const std::string&) { Note(successes); });
    }
    void Note(std::vector<double>& times) {
        std::lock_guard lock(eventLock);
        times.push_back(app->GetClock().Time());
    }
    std::vector<double> Failures() {
        std::lock_guard lock(eventLock);
        return failures;
    }
    std::vector<double> Successes() {
        std::lock_guard lock(eventLock);
        return successes;
    }
    // Runs frames, each with the main-thread step, until done holds or simSec of game time pass.
    bool Frames(const std::function<bool()>& done, double simSec) {
        const double end = app->GetClock().Time() + simSec;
        while (!done()) {
            if (app->GetClock().Time() >= end) return false;
            app.Frames(1);
            net.Update();
            if (!Poll([&] { return !net.Connecting(); })) return false;
        }
        return true;
    }
    // Brings the peer down and waits (the clock held) until the client has seen its line close.
    void DropPeer() {
        const std::size_t before = Closes().size();
        late.reset();
        ASSERT_TRUE(Poll([&] { return Closes().size() > before; }));
    }
    bool Keyed() { return late && net.SecretKey() == late->SecretToGive; }
    // No attempt began while another was on its way or a line was open.
    void ExpectNoOverlap() {
        EXPECT_FALSE(log.Contains("连接失败，正在连接中！"));
        EXPECT_FALSE(log.Contains("连接失败，已经连接了！"));
    }

    const int port = e2e::FreeLoopbackPort();
    std::optional<TestPeer> late;  // the peer on port, while it is up
    std::vector<double> failures;
    std::vector<double> successes;
};

TEST_F(KeepTryingTest, GivenNoPeer_WhenConnecting_ThenTheWaitsDoubleUpToTenSecondsWithJitterUntilItListens) {
    net.Connect("127.0.0.1", port);
    ASSERT_TRUE(Frames([&] { return Failures().size() == 7; }, 60.0));
    const std::vector<double> times = Failures();
    const double nominal[] = {1, 2, 4, 8, 10, 10};
    bool jittered = false;
    for (std::size_t i = 0; i + 1 < times.size(); ++i) {
        const double wait = times[i + 1] - times[i];
        // Within ±20 % of the nominal wait, plus a frame to notice the failure and one to reach the time.
        EXPECT_GE(wait, 0.8 * nominal[i]) << "wait " << i;
        EXPECT_LE(wait, 1.2 * nominal[i] + 2 * kFrameSec + 1e-6) << "wait " << i;
        jittered = jittered || std::abs(wait - nominal[i]) > 3 * kFrameSec;
    }
    EXPECT_TRUE(jittered) << "every wait is the nominal one";

    late.emplace(port);
    ASSERT_TRUE(Frames([&] { return Keyed(); }, 13.0)) << "the next attempt finds the peer";
    ASSERT_EQ(Successes().size(), 1u);
    EXPECT_GE(Successes()[0] - times.back(), 8.0) << "the capped wait still applies";
    EXPECT_EQ(Failures().size(), 7u);
    EXPECT_FALSE(GameRoot::IsPingTimeOut);
    ASSERT_FALSE(Frames([&] { return late->With([&] { return late->Connections() > 1; }); }, 15.0))
        << "a keyed line makes no further attempts";
    ExpectNoOverlap();
}

TEST_F(KeepTryingTest, GivenStoredToken_WhenThePeerIsGoneForAWhile_ThenTheClientComesBackKeyedAndLogsInWithIt) {
    app->Settings().SetString("Acct", "hero");
    ASSERT_TRUE(app->Secrets().Set("token", "tok-5f1d"));
    net.Connect("127.0.0.1", port);
    ASSERT_TRUE(Frames([&] { return Failures().size() == 3; }, 5.0)) << "waits of 1 s and 2 s follow the first";
    late.emplace(port);
    ASSERT_TRUE(Frames([&] { return Keyed(); }, 6.0));

    const double dropped = app->GetClock().Time();
    DropPeer();
    ASSERT_TRUE(Frames([&] { return Failures().size() == 6; }, 5.0));
    const std::vector<double> times = Failures();
    EXPECT_LE(times[3] - dropped, kFrameSec + 1e-6) << "a keyed line that drops is tried again at once";
    // The waits start over after a keyed line: about 1 s, then 2 s, not 8 s.
    EXPECT_LE(times[4] - times[3], 1.2 + 2 * kFrameSec + 1e-6);
    EXPECT_GE(times[5] - times[4], 1.6);
    EXPECT_LE(times[5] - times[4], 2.4 + 2 * kFrameSec + 1e-6);

    late.emplace(port);
    ASSERT_TRUE(Frames([&] { return late->With([&] { return late->Count(ProtocolEnum::MsgLogin) == 1; }); }, 6.0));
    late->With([&] {
        ASSERT_EQ(late->Messages().size(), 2u);
        EXPECT_EQ(late->Messages()[0].msg->ProtoType, ProtocolEnum::MsgSecret);
        EXPECT_EQ(late->Messages()[0].key, kPublicKey);
        const auto& login = static_cast<const NetWork::MsgLogin&>(*late->Messages()[1].msg);
        EXPECT_EQ(login.LoginType, NetWork::LoginType::Token);
        EXPECT_EQ(login.Password, "tok-5f1d");
        EXPECT_EQ(late->Messages()[1].key, late->SecretToGive);
        EXPECT_EQ(late->Connections(), 1);
    });
    ExpectNoOverlap();
}

TEST_F(KeepTryingTest, GivenAttemptsFailing_WhenShutDown_ThenNoFurtherAttemptIsMade) {
    net.Connect("127.0.0.1", port);
    ASSERT_TRUE(Frames([&] { return Failures().size() == 2; }, 5.0));
    net.Shutdown();
    ListenForOutcomes();  // Shutdown forgets every listener
    late.emplace(port);
    EXPECT_FALSE(Frames([&] { return Failures().size() > 2 || !Successes().empty(); }, 30.0));
    EXPECT_EQ(late->With([&] { return late->Connections(); }), 0);
}

}  // namespace
