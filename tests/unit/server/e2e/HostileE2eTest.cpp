// Hostile input against the server process: a bare connection sends what no
// client sends; the server closes that connection, and the client's session
// beside it goes on as if nothing happened. A peer that takes its time is
// closed when a deadline that bytes cannot extend passes (the key exchange,
// a frame begun), and not before.
#include <atomic>
#include <memory>

#include "net/wire/NetSettings.h"
#include "tests/unit/server/e2e/E2eBench.h"

using namespace NetWork;
using namespace e2e;
using net_test::Bytes;
using net_test::RawFrame;
using server_test::RawClient;

namespace {

struct HostileRow {
    const char* name;
    bool keyedFirst;  // the hostile connection exchanges keys (and is answered) before it misbehaves
    const char* why;  // the reason the server logs for the close
    std::function<void(RawClient&, const std::string& key)> send;
};

void PrintTo(const HostileRow& row, std::ostream* out) { *out << row.name; }

Bytes OversizedHeader() {
    Bytes frame;
    net_test::AppendU32(frame, NetSettings{}.MaxFrameBytes + 1);
    frame.resize(64, 0);
    return frame;
}

class HostileE2eTest : public E2eBench, public ::testing::WithParamInterface<HostileRow> {};

TEST_P(HostileE2eTest, GivenAClientOnline_WhenAnotherConnectionMisbehaves_ThenOnlyThatOneClosesAndTheClientGoesOn) {
    ServerProcess server(Options());
    ASSERT_TRUE(Connect(server)) << server.Log();
    // Shared with the listener, which the client may still call after this body (in its shutdown).
    const auto closes = std::make_shared<std::atomic<int>>(0);
    net.AddEventListener(NetEvent::Close, [closes](const std::string&) { ++*closes; });

    RawClient hostile(server.Port());
    std::string key;
    if (GetParam().keyedFirst) {
        key = KeyExchange(hostile);
        ASSERT_FALSE(key.empty()) << server.Log();
        hostile.Send(MsgPing{}, key);
        ASSERT_TRUE(hostile.Receive(key, kBudgetSec)) << "the pong, which also moves the server to the new key";
    }
    GetParam().send(hostile, key);
    EXPECT_TRUE(hostile.ClosedWithin(kBudgetSec)) << server.Log();

    EXPECT_EQ(Register("Wanderer", registrationCode), RegisterResult::Success) << server.Log();
    EXPECT_TRUE(net.Connected());
    EXPECT_EQ(*closes, 0);
    EXPECT_TRUE(server.Running());
    ASSERT_TRUE(server.WaitForCount("event=close ", 1)) << server.Log();
    EXPECT_EQ(server.Count("event=close "), 1u) << server.Log();
    EXPECT_EQ(server.Count(GetParam().why), 1u) << server.Log();
}

INSTANTIATE_TEST_SUITE_P(
    Frames, HostileE2eTest,
    ::testing::Values(
        HostileRow{"GarbageFrame", true, "bad frame",
                   [](RawClient& c, const std::string&) { c.Send(RawFrame("MsgLogin", Bytes(32, 0x5a))); }},
        HostileRow{"UnknownKind", true, "bad frame",
                   [](RawClient& c, const std::string&) { c.Send(RawFrame("MsgNoSuchThing", Bytes(16, 0))); }},
        HostileRow{"ReservedKind", true, "bad frame",
                   [](RawClient& c, const std::string& key) {
                       // A well-formed body under the name of a kind no message of either side has.
                       MsgGetEquipData reserved;
                       reserved.ProtoType = ProtocolEnum::MsgAddEquip;
                       c.Send(reserved, key);
                   }},
        // Named as the one kind the server answers by itself, with the body of a login handler's kind.
        HostileRow{"PingNamedRegisterBody", true, "body kind MsgRegister (1001) differs from the named kind MsgPing (2)",
                   [](RawClient& c, const std::string& key) {
                       MsgRegister body;
                       body.Account = "intruder";
                       body.Password = "guess";
                       c.Send(net_test::ForgedFrame("MsgPing", body, key));
                   }},
        HostileRow{"PingNamedLoginBody", true, "body kind MsgLogin (1002) differs from the named kind MsgPing (2)",
                   [](RawClient& c, const std::string& key) {
                       MsgLogin body;
                       body.Account = "intruder";
                       c.Send(net_test::ForgedFrame("MsgPing", body, key));
                   }},
        HostileRow{"BeforeTheKeyExchange", false, "MsgPing before the key exchange",
                   [](RawClient& c, const std::string&) { c.Send(MsgPing{}, net_test::kPublicKey); }},
        HostileRow{"OversizedLength", true, "bad frame",
                   [](RawClient& c, const std::string&) { c.Send(OversizedHeader()); }},
        // Past the burst and the refusals that close (60 and 100): the heartbeat counts like any request.
        HostileRow{"PingsOverTheRate", true, "too many requests",
                   [](RawClient& c, const std::string& key) { c.Send(RawClient::Frame(MsgPing{}, key, 200)); }}),
    [](const ::testing::TestParamInfo<HostileRow>& info) { return info.param.name; });

// Deadlines short enough for a test; the trickle is well within the idle limit, so only deadlines that
// bytes cannot extend end it.
constexpr int kKeyExchangeMs = 500;
constexpr int kFrameMs = 800;
constexpr double kTickSec = 0.1;  // between two bytes or frame halves of a peer taking its time

struct DeadlineRow {
    const char* name;
    bool keyedFirst;
    const char* why;  // the reason the server logs for the close; null: the connection stays open
    std::function<bool(RawClient&, const std::string& key)> act;  // true: the server closed meanwhile
};

void PrintTo(const DeadlineRow& row, std::ostream* out) { *out << row.name; }

/// Sends bytes one at a time, kTickSec apart; true when the server closes before they are all sent.
bool Trickle(RawClient& c, const Bytes& bytes) {
    for (const std::uint8_t byte : bytes) {
        if (c.ClosedWithin(kTickSec)) return true;
        c.Send(Bytes{byte});
    }
    return c.ClosedWithin(kTickSec);
}

/// Pings in halves kTickSec apart, each write ending one ping and beginning the next, so that a frame is
/// always under way; true when a pong fails to come or the server closes.
bool SlowWholeFrames(RawClient& c, const std::string& key) {
    const Bytes ping = RawClient::Frame(MsgPing{}, key);
    const auto half = ping.begin() + static_cast<std::ptrdiff_t>(ping.size() / 2);
    c.Send(Bytes(ping.begin(), half));
    for (int i = 0; i < 12; ++i) {
        if (c.ClosedWithin(kTickSec)) return true;
        Bytes write(half, ping.end());
        write.insert(write.end(), ping.begin(), half);
        c.Send(write);
        if (!c.Receive(key, kBudgetSec)) return true;
    }
    return c.ClosedWithin(kTickSec);
}

MsgSecret KeyRequest() {
    MsgSecret request;
    request.BanBenHao = LUMT_VERSION;
    return request;
}

class DeadlineE2eTest : public E2eBench, public ::testing::WithParamInterface<DeadlineRow> {};

TEST_P(DeadlineE2eTest, GivenShortDeadlines_WhenAPeerTakesItsTime_ThenOnlyAPassedDeadlineClosesIt) {
    ServerProcess server(
        Options({{"connection", {{"key_exchange_ms", kKeyExchangeMs}, {"frame_ms", kFrameMs}, {"idle_seconds", 1}}}}));
    ASSERT_TRUE(server.Start()) << server.Log();
    RawClient peer(server.Port());
    std::string key;
    if (GetParam().keyedFirst) {
        key = KeyExchange(peer);
        ASSERT_FALSE(key.empty()) << server.Log();
    }
    const bool closed = GetParam().act(peer, key);
    if (GetParam().why == nullptr) {
        EXPECT_FALSE(closed) << server.Log();
        EXPECT_EQ(server.Count("event=close "), 0u) << server.Log();
        return;
    }
    EXPECT_TRUE(closed) << "the peer outlived the deadline\n" << server.Log();
    ASSERT_TRUE(server.WaitForCount("event=close ", 1)) << server.Log();
    EXPECT_EQ(server.Count(GetParam().why), 1u) << server.Log();
}

INSTANTIATE_TEST_SUITE_P(
    Paces, DeadlineE2eTest,
    ::testing::Values(DeadlineRow{"SilentBeforeTheKeyExchange", false, "key exchange not done in time",
                                  [](RawClient& c, const std::string&) { return c.ClosedWithin(kBudgetSec); }},
                      DeadlineRow{"KeyExchangeTrickled", false, "key exchange not done in time",
                                  [](RawClient& c, const std::string&) {
                                      return Trickle(c, RawClient::Frame(KeyRequest(), net_test::kPublicKey));
                                  }},
                      DeadlineRow{"FrameTrickledAfterTheKeyExchange", true, "frame not complete in time",
                                  [](RawClient& c, const std::string& key) {
                                      return Trickle(c, RawClient::Frame(MsgPing{}, key));
                                  }},
                      DeadlineRow{"SlowWholeFrames", true, nullptr, SlowWholeFrames},
                      DeadlineRow{"SilentAfterTheKeyExchange", true, "silent for too long",
                                  [](RawClient& c, const std::string&) { return c.ClosedWithin(kBudgetSec); }}),
    [](const ::testing::TestParamInfo<DeadlineRow>& info) { return info.param.name; });

}  // namespace
