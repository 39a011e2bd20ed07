// Hostile input against the server process: a bare connection sends what no
// client sends; the server closes that connection, and the client's session
// beside it goes on as if nothing happened.
#include <atomic>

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
    std::atomic<int> closes = 0;
    net.AddEventListener(NetEvent::Close, [&closes](const std::string&) { ++closes; });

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
    EXPECT_EQ(closes, 0);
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

}  // namespace
