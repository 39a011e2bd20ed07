// The game server in-process on a free loopback port, against the client's
// own NetManager and a bare client: the key exchange, the heartbeat, the
// state gate, bad frames and silent connections, each closing only its own
// connection, and a peer that asks without reading, whose replies stay
// within the bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <span>
#include <thread>

#include "net/conn/NetManager.h"
#include "server/net/GameServer.h"
#include "shell/core/GameRoot.h"
#include "tests/unit/engine/support/TestApp.h"
#include "tests/unit/server/RawClient.h"

using NetWork::ProtocolEnum;
using namespace net_test;
using server_test::Poll;
using server_test::RawClient;

namespace {

// Server, NetManager and RawClient must share the same key, salt and IV, or not even the first
// message could be decoded.
ServerConfig TestConfig(std::chrono::steady_clock::duration idleLimit) {
    ServerConfig config;
    config.PublicKey = kPublicKey;
    config.Salt = kSalt;
    config.IV = kIV;
    config.IdleLimit = idleLimit;
    return config;
}

// A server on its own thread for one test.
class RunningServer {
public:
    // Port 0 lets the system choose a free port. Tests ask for Port() right after construction,
    // when Run may not have begun, so the port has to be known by then.
    explicit RunningServer(ServerConfig config)
        : m_Server(std::move(config), "127.0.0.1", 0), m_Thread([this] { m_Server.Run(); }) {}
    ~RunningServer() {
        // Stop must come first, as join waits for Run to return. Joining here also ends the thread
        // before m_Server, which it uses, is destroyed.
        m_Server.Stop();
        m_Thread.join();
    }
    GameServer& operator*() { return m_Server; }
    GameServer* operator->() { return &m_Server; }

private:
    // Declared before m_Thread because members are built in this order and the thread uses the
    // server as soon as it starts.
    GameServer m_Server;
    std::thread m_Thread;
};

// A bare client that has exchanged keys; its session key, empty on failure.
std::string KeyExchange(RawClient& client) {
    NetWork::MsgSecret request;
    request.BanBenHao = LUMT_VERSION;
    client.Send(request, kPublicKey);
    // The reply still travels under the default key; the key it carries applies from the next
    // message on.
    auto reply = client.Receive(kPublicKey);
    if (!reply || reply->ProtoType != ProtocolEnum::MsgSecret) return {};
    const auto& secret = static_cast<const NetWork::MsgSecret&>(*reply);
    // The server must echo the version. A mismatch is recorded without leaving the function, since
    // ASSERT_EQ cannot be used where a value is returned.
    EXPECT_EQ(secret.BanBenHao, std::string(LUMT_VERSION));
    return secret.Srcret.value_or("");
}

// Taking unsigned char matters, as isalpha is undefined for negative char values. An empty text
// passes, so callers check the length as well.
bool AllLetters(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

class GameServerTest : public ::testing::Test {
protected:
    explicit GameServerTest(ServerConfig config = TestConfig(std::chrono::seconds(60))) : server(std::move(config)) {}
    void SetUp() override {
        GameRoot::IsPingTimeOut = false;
        net.Configure(kPublicKey, kSalt, kIV);
    }
    void TearDown() override {
        net.Shutdown();
        GameRoot::IsPingTimeOut = false;
    }

    // Connects manager and runs its main-thread step until the key exchange has been handled.
    static std::string ConnectKeyed(NetManager& manager, int port) {
        // The manager must be configured beforehand. Its replies are handled in Update, so the
        // connection makes no progress unless this loop keeps calling it. After two seconds
        // without a key the result is empty.
        manager.Connect("127.0.0.1", port);
        Poll([&] {
            manager.Update();
            return !manager.SecretKey().empty();
        });
        return manager.SecretKey();
    }
    engine::testing::TestApp app;
    RunningServer server;
    NetManager& net = NetManager::Instance();
};

TEST_F(GameServerTest, GivenTheClient_WhenItConnects_ThenItHoldsAFreshLetterKeyOfTheServer) {
    const std::string key = ConnectKeyed(net, server->Port());
    EXPECT_EQ(key.size(), 32u);
    EXPECT_TRUE(AllLetters(key)) << key;
    EXPECT_NE(key, kPublicKey);
    EXPECT_TRUE(net.Connected());
    EXPECT_FALSE(GameRoot::IsPingTimeOut) << "the key exchange closes the disconnect notice";
}

TEST_F(GameServerTest, GivenTwoClients_WhenBothExchangeKeys_ThenTheirKeysDiffer) {
    NetManager second;
    second.Configure(kPublicKey, kSalt, kIV);
    const std::string first = ConnectKeyed(net, server->Port());
    const std::string other = ConnectKeyed(second, server->Port());
    // An empty key also differs from a real one, so without these checks the comparison would pass
    // if one exchange had failed.
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(other.empty());
    EXPECT_NE(first, other);
    // The server counts sessions on its own thread, so the number is polled rather than read once.
    EXPECT_TRUE(Poll([&] { return server->SessionCount() == 2; }));
    // TearDown shuts down only the shared instance; this manager is the test's own.
    second.Shutdown();
}

TEST_F(GameServerTest, GivenAKeyedClient_WhenItPingsUnderItsNewKey_ThenThePongComesUnderThatKey) {
    RawClient client(server->Port());
    const std::string key = KeyExchange(client);
    ASSERT_FALSE(key.empty());
    // The second round shows that the key stays valid after its first use.
    for (int i = 0; i < 2; ++i) {
        client.Send(NetWork::MsgPing{}, key);
        auto pong = client.Receive(key);
        ASSERT_TRUE(pong) << "ping " << i;
        EXPECT_EQ(pong->ProtoType, ProtocolEnum::MsgPing);
    }
}

TEST_F(GameServerTest, GivenAFreshlyKeyedClient_WhenItStillSendsUnderTheDefaultKey_ThenTheReplyWaitsForTheNewKey) {
    // A client switches keys only when it handles the exchange's reply; what it sent before still counts.
    RawClient client(server->Port());
    const std::string key = KeyExchange(client);
    ASSERT_FALSE(key.empty());
    client.Send(NetWork::MsgPing{}, kPublicKey);
    // When the server behaves, this waits out the full 0.2 seconds.
    EXPECT_FALSE(client.Receive(key, 0.2)) << "nothing may come before the client shows it uses the new key";
    client.Send(NetWork::MsgPing{}, key);
    // Two pongs are due: the one held back for the ping under the default key and the one for the
    // ping just sent.
    for (int i = 0; i < 2; ++i) {
        auto pong = client.Receive(key);
        ASSERT_TRUE(pong) << "pong " << i;
        EXPECT_EQ(pong->ProtoType, ProtocolEnum::MsgPing);
    }
}

TEST_F(GameServerTest, GivenAClientThatUsedItsNewKey_WhenItSendsUnderTheDefaultKey_ThenOnlyItsConnectionCloses) {
    ASSERT_FALSE(ConnectKeyed(net, server->Port()).empty());
    RawClient client(server->Port());
    const std::string key = KeyExchange(client);
    ASSERT_FALSE(key.empty());
    client.Send(NetWork::MsgPing{}, key);
    // The pong proves the server has seen the new key in use, which ends its tolerance for the
    // default key.
    ASSERT_TRUE(client.Receive(key));
    client.Send(NetWork::MsgPing{}, kPublicKey);
    EXPECT_TRUE(client.ClosedWithin(2.0));
    EXPECT_TRUE(Poll([&] { return server->SessionCount() == 1; }));
    EXPECT_TRUE(net.Connected());
}

struct BadOpening {
    const char* what;
    // A function rather than ready bytes, because the parameters are created before any test runs,
    // when no session key exists yet.
    std::function<Bytes()> frame;
};

class GameServerBadOpeningTest : public GameServerTest, public ::testing::WithParamInterface<BadOpening> {};

TEST_P(GameServerBadOpeningTest, GivenAKeyedClientAndAnother_WhenTheOtherOpensBadly_ThenOnlyTheOtherCloses) {
    ASSERT_FALSE(ConnectKeyed(net, server->Port()).empty());
    RawClient hostile(server->Port());
    // Without this wait, the later check for one session could succeed before the server had even
    // accepted the second client.
    ASSERT_TRUE(Poll([&] { return server->SessionCount() == 2; }));
    hostile.Send(GetParam().frame());
    EXPECT_TRUE(hostile.ClosedWithin(2.0)) << GetParam().what;
    EXPECT_TRUE(Poll([&] { return server->SessionCount() == 1; }));
    EXPECT_TRUE(net.Connected());

    // The listener must survive the bad client too, not just the sessions already open.
    RawClient after(server->Port());
    EXPECT_FALSE(KeyExchange(after).empty()) << "the server goes on accepting";
}

// A name block announcing more name bytes than its frame holds.
Bytes NameRunningPast() {
    Bytes frame;
    // The frame length of 4 is truthful, but the name length inside is not: 0xff 0x7f means at
    // least 32767 in either byte order, and only two bytes follow.
    AppendU32(frame, 4);
    frame.insert(frame.end(), {0xff, 0x7f, 'M', 's'});
    return frame;
}

Bytes Oversized() {
    Bytes frame;
    // One byte over the limit, followed by just 60 bytes. The server has to close on the length
    // alone, since waiting for the rest would outlast the test's two seconds.
    AppendU32(frame, NetSettings{}.MaxFrameBytes + 1);
    frame.resize(64, 0);
    return frame;
}

INSTANTIATE_TEST_SUITE_P(
    Openings, GameServerBadOpeningTest,
    ::testing::Values(BadOpening{"garbage body", [] { return RawFrame("MsgSecret", Bytes(32, 0x5a)); }},
                      BadOpening{"unknown name", [] { return RawFrame("MsgNoSuchThing", Bytes(16, 0)); }},
                      BadOpening{"empty body", [] { return RawFrame("MsgSecret", {}); }},
                      BadOpening{"name past the frame", [] { return NameRunningPast(); }},
                      BadOpening{"oversized length", [] { return Oversized(); }},
                      BadOpening{"ping before the key exchange",
                                 [] { return RawClient::Frame(NetWork::MsgPing{}, kPublicKey); }}));

class GameServerHostileTest : public GameServerTest, public ::testing::WithParamInterface<BadOpening> {};

// The frame builders get the session key of the hostile client.
std::string g_HostileKey;

TEST_P(GameServerHostileTest, GivenAPlayingClientAndAnother_WhenTheOtherSendsABadFrame_ThenOnlyTheOtherCloses) {
    ASSERT_FALSE(ConnectKeyed(net, server->Port()).empty());
    RawClient hostile(server->Port());
    g_HostileKey = KeyExchange(hostile);
    ASSERT_FALSE(g_HostileKey.empty());
    // Using the new key once brings this client fully into play, past the phase in which the
    // default key is still accepted.
    hostile.Send(NetWork::MsgPing{}, g_HostileKey);
    ASSERT_TRUE(hostile.Receive(g_HostileKey));
    // The frame is built only now, after g_HostileKey has been set, so the cases that seal with it
    // use this connection's key.
    hostile.Send(GetParam().frame());
    EXPECT_TRUE(hostile.ClosedWithin(2.0)) << GetParam().what;
    EXPECT_TRUE(Poll([&] { return server->SessionCount() == 1; }));
    EXPECT_TRUE(net.Connected());
}

INSTANTIATE_TEST_SUITE_P(
    AfterTheKeyExchange, GameServerHostileTest,
    ::testing::Values(
        BadOpening{"garbage body", [] { return RawFrame("MsgLogin", Bytes(32, 0x5a)); }},
        BadOpening{"reserved kind", [] { return RawFrame("MsgAddEquip", Bytes(16, 0)); }},
        BadOpening{"the server's own push",
                   [] { return RawClient::Frame(NetWork::MsgBoBingStartGame{}, g_HostileKey); }},
        BadOpening{"production kind", [] { return RawClient::Frame(NetWork::MsgGetHarves{}, g_HostileKey); }},
        BadOpening{"oversized length", [] { return Oversized(); }}));

TEST(GameServerLimitTest, GivenTheConnectionsOfOneAddressAtTheLimit_ThenAnotherIsRefusedUntilOneCloses) {
    ServerConfig config = TestConfig(std::chrono::seconds(60));
    config.MaxConnectionsPerAddress = 2;
    RunningServer server(std::move(config));
    // Held by pointer so that the test can close this connection while the others stay open.
    auto first = std::make_unique<RawClient>(server->Port());
    RawClient second(server->Port());
    ASSERT_TRUE(Poll([&] { return server->SessionCount() == 2; }));
    RawClient third(server->Port());
    // The TCP connect itself succeeds, as RawClient's constructor would throw otherwise; the
    // refusal shows as a close right afterwards.
    EXPECT_TRUE(third.ClosedWithin(2.0));
    first.reset();
    // The server must have noticed the close before the fourth client connects, or that one would
    // be over the limit too.
    ASSERT_TRUE(Poll([&] { return server->SessionCount() == 1; }));
    RawClient fourth(server->Port());
    EXPECT_FALSE(KeyExchange(fourth).empty());
}

TEST_F(GameServerTest, GivenAKeyedClient_WhenItSendsASecondKeyExchange_ThenItsConnectionCloses) {
    RawClient client(server->Port());
    const std::string key = KeyExchange(client);
    ASSERT_FALSE(key.empty());
    // Sent under the valid session key, so it decodes and is refused because the exchange is
    // already done.
    client.Send(NetWork::MsgSecret{}, key);
    EXPECT_TRUE(client.ClosedWithin(2.0));
}

class GameServerIdleTest : public GameServerTest {
protected:
    // Long enough that a loaded machine answers a ping well within it.
    GameServerIdleTest() : GameServerTest(TestConfig(std::chrono::milliseconds(800))) {}
};

TEST_F(GameServerIdleTest, GivenASilentConnection_WhenTheIdleLimitPasses_ThenTheServerClosesIt) {
    RawClient client(server->Port());
    ASSERT_TRUE(Poll([&] { return server->SessionCount() == 1; }));
    // The client never sends a byte, so the limit has to apply before the key exchange as well.
    // Five seconds leaves ample room beyond the 0.8 second limit.
    EXPECT_TRUE(client.ClosedWithin(5.0));
    EXPECT_TRUE(Poll([&] { return server->SessionCount() == 0; }));
}

TEST_F(GameServerIdleTest, GivenAPingingConnection_WhenItKeepsTalking_ThenItOutlivesTheIdleLimit) {
    RawClient client(server->Port());
    const std::string key = KeyExchange(client);
    ASSERT_FALSE(key.empty());
    // Two seconds is 2.5 times the idle limit, so a server that did not restart its count on each
    // message would close midway.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2000);
    while (std::chrono::steady_clock::now() < until) {
        client.Send(NetWork::MsgPing{}, key);
        ASSERT_TRUE(client.Receive(key)) << "closed while talking";
    }
}

class GameServerOutputTest : public GameServerTest {
protected:
    static constexpr std::size_t kBound = 64 * 1024;
    // Far more than the socket buffers of both ends hold: a server that read on would queue most of its replies.
    static constexpr std::size_t kFloodBytes = 64u << 20;
    // The replies of the read that reached the bound land on top of it.
    static constexpr std::size_t kOneRead = 16 * 1024;

    static ServerConfig BoundedConfig(std::chrono::steady_clock::duration idleLimit) {
        ServerConfig config = TestConfig(idleLimit);
        config.MaxQueuedBytes = kBound;
        return config;
    }
    explicit GameServerOutputTest(std::chrono::steady_clock::duration idleLimit = std::chrono::seconds(60))
        : GameServerTest(BoundedConfig(idleLimit)) {}

    /// Sends pings from the keyed flooder without reading their pongs until the server stops reading (or
    /// kFloodBytes went out); the bytes sent, with the most the server had queued meanwhile in peak.
    std::size_t FloodUnread(std::size_t& peak) {
        flooder.Send(NetWork::MsgPing{}, key);
        if (!flooder.Receive(key)) return 0;  // the pong that moves the server to the new key
        std::size_t sent = 0;
        while (sent < kFloodBytes) {
            const std::size_t written = flooder.SendFor(std::span(pings).subspan(sent % pings.size()), 0.5);
            peak = std::max(peak, server->QueuedBytes());
            if (written == 0) break;  // the server has stopped reading
            sent += written;
        }
        return sent;
    }

    const net_test::ThreadSafeLog log;
    RawClient flooder{server->Port(), "127.0.0.1", 64 * 1024};  // small buffers on its end: less of the flood waits in them
    const std::string key = KeyExchange(flooder);
    // A pong is the very frame of a ping under the same key, so replies are counted in pings.
    const Bytes ping = RawClient::Frame(NetWork::MsgPing{}, key);
    const Bytes pings = RawClient::Frame(NetWork::MsgPing{}, key, 2048);
};

TEST_F(GameServerOutputTest, GivenAPeerFloodingPingsUnread_ThenItsRepliesStayWithinTheBoundUntilItReadsThem) {
    ASSERT_FALSE(key.empty());
    std::size_t peak = 0;
    const std::size_t sent = FloodUnread(peak);
    EXPECT_LT(sent, kFloodBytes) << "the server read on";
    EXPECT_LE(peak, kBound + kOneRead);
    EXPECT_TRUE(log.Contains("event=output_full session=")) << sent << " bytes sent";

    RawClient other(server->Port());
    const std::string otherKey = KeyExchange(other);
    ASSERT_FALSE(otherKey.empty()) << "the server serves the others meanwhile";
    other.Send(NetWork::MsgPing{}, otherKey);
    EXPECT_TRUE(other.Receive(otherKey));

    // The flooder ends the ping it broke off and takes every reply: the server reads it again and answers all.
    std::size_t offset = sent % pings.size();
    std::size_t rest = (ping.size() - sent % ping.size()) % ping.size();
    const std::size_t replyBytes = sent + rest;
    std::size_t taken = 0;
    ASSERT_TRUE(Poll(
        [&] {
            const std::size_t written = flooder.SendFor(std::span(pings).subspan(offset, rest), 0);
            offset += written;
            rest -= written;
            taken += flooder.Discard(replyBytes - taken, 0);
            return rest == 0 && taken == replyBytes;
        },
        20.0))
        << taken << " of " << replyBytes << " reply bytes";
    EXPECT_TRUE(Poll([&] { return server->QueuedBytes() == 0; }));
    EXPECT_TRUE(log.Contains("event=output_drained session="));
    flooder.Send(NetWork::MsgPing{}, key);
    EXPECT_TRUE(flooder.Receive(key)) << "served as before";
    EXPECT_EQ(server->SessionCount(), 2u);
}

class GameServerStuckOutputTest : public GameServerOutputTest {
protected:
    GameServerStuckOutputTest() : GameServerOutputTest(std::chrono::seconds(1)) {}
};

TEST_F(GameServerStuckOutputTest, GivenAPeerThatNeverReadsItsReplies_ThenTheIdleLimitClosesItAndFreesItsQueue) {
    ASSERT_FALSE(key.empty());
    std::size_t peak = 0;
    ASSERT_LT(FloodUnread(peak), kFloodBytes);
    // Reading would take replies; the server's own counts tell when it has let go.
    EXPECT_TRUE(Poll([&] { return server->SessionCount() == 0; }, 10.0));
    EXPECT_EQ(server->QueuedBytes(), 0u);
    EXPECT_TRUE(log.Contains("why=\"replies unread for too long\""));
}

}  // namespace
