// One account's connections over time: the client's own reconnect and token
// re-login after the server dropped it or died, and the newest login closing
// the older connection for good (its old token no longer lets it in, so the
// two never take the account back and forth).
#include <atomic>
#include <memory>

#include "engine/app/App.h"
#include "engine/platform/DeviceSettings.h"
#include "engine/platform/SecretStore.h"
#include "tests/unit/server/e2e/E2eBench.h"

using namespace NetWork;
using namespace e2e;

namespace {

const std::string kAccount = "Wanderer";
// A line per login of a connection to an account, and none for a refused one.
constexpr std::string_view kLoginLine = "event=login ";

struct DropRow {
    const char* name;
    bool fixedPort;  // the client reconnects to the address it knows
    std::function<void(ServerProcess&)> drop;
};

void PrintTo(const DropRow& row, std::ostream* out) { *out << row.name; }

class ReconnectE2eTest : public E2eBench, public ::testing::WithParamInterface<DropRow> {};

TEST_P(ReconnectE2eTest, GivenALoggedInClient_WhenItsConnectionDrops_ThenItReconnectsAndLogsInWithItsToken) {
    ServerProcess server(Options(nlohmann::json::object(), GetParam().fixedPort ? FreeLoopbackPort() : 0));
    ASSERT_TRUE(Connect(server)) << server.Log();
    ASSERT_EQ(Register(kAccount, registrationCode), RegisterResult::Success) << server.Log();
    ASSERT_EQ(Login(LoginType::Phone, kAccount, kPassword), LoginResult::Success) << server.Log();
    ASSERT_TRUE(server.WaitForCount(kLoginLine, 2)) << "the registration and the login\n" << server.Log();

    // Shared with the listener, which the client may still call after this body (in its shutdown).
    const auto closes = std::make_shared<std::atomic<int>>(0);
    net.AddEventListener(NetEvent::Close, [closes](const std::string&) { ++*closes; });
    const std::string oldKey = net.SecretKey();
    GetParam().drop(server);
    ASSERT_TRUE(server.Running()) << server.Log();

    EXPECT_TRUE(Until([&] { return clientLog.Contains("重新连接成功"); })) << server.Log();
    EXPECT_EQ(*closes, 1);
    EXPECT_NE(net.SecretKey(), oldKey) << "a new connection, with a key of its own";
    EXPECT_TRUE(server.WaitForCount(kLoginLine, 3)) << server.Log();
    EXPECT_EQ(CheckName("清风明月"), true) << "only a logged-in connection may check names\n" << server.Log();
}

INSTANTIATE_TEST_SUITE_P(
    Drops, ReconnectE2eTest,
    ::testing::Values(
        // The server's own push, sent by a client, is a protocol error: the server closes that connection.
        DropRow{"ProtocolError", false,
                [](ServerProcess&) { NetManager::Instance().SendMessage(MsgBoBingStartGame{}); }},
        // Killed hard and started again before the client's next step, so the attempt straight after the drop
        // finds it (the bench's clock stays put: no later attempt would come).
        DropRow{"ServerKilledAndRestarted", true, [](ServerProcess& server) { server.Restart(); }}),
    [](const ::testing::TestParamInfo<DropRow>& info) { return info.param.name; });

class NewestLoginE2eTest : public E2eBench {};

TEST_F(NewestLoginE2eTest, GivenALoggedInClient_WhenAnotherLogsInToItsAccount_ThenTheFirstIsClosedAndItsTokenRefused) {
    ServerProcess server(Options());
    ASSERT_TRUE(Connect(server)) << server.Log();
    std::string token;
    ASSERT_EQ(Register(kAccount, registrationCode, &token), RegisterResult::Success) << server.Log();
    // What the login window keeps after a registration.
    engine::App::Get().Settings().SetString("Acct", kAccount);
    ASSERT_TRUE(engine::App::Get().Secrets().Set("token", token));
    // Shared with the listener, which the client may still call after this body (in its shutdown).
    const auto closes = std::make_shared<std::atomic<int>>(0);
    net.AddEventListener(NetEvent::Close, [closes](const std::string&) { ++*closes; });

    NetManager second;
    ASSERT_TRUE(Connect(second, server)) << server.Log();
    MsgLogin login;
    login.Account = kAccount;
    login.Password = kPassword;
    login.LoginType = LoginType::Phone;
    const auto admitted = Ask(second, login);
    ASSERT_TRUE(admitted) << server.Log();
    EXPECT_EQ(admitted->Result, LoginResult::Success);

    ASSERT_TRUE(Until([&] { return *closes == 1; })) << "the older connection stays open\n" << server.Log();
    // The client reconnects by itself and sends its token login after the key exchange. Its own callback
    // takes the reply (a frame may run several steps, so a listener set afterwards could miss it): the
    // server's log says how it answered.
    ASSERT_TRUE(Until([&] { return clientLog.Contains("LoginType:Token"); })) << server.Log();
    ASSERT_TRUE(server.WaitForCount("event=login_refused", 1)) << server.Log();
    EXPECT_EQ(server.Count("event=login_refused session=3 result=TimeoutToken"), 1u) << server.Log();

    EXPECT_TRUE(net.Connected()) << "a refused login does not close the connection";
    EXPECT_EQ(CheckName("清风明月"), false) << "the older client is not logged in";
    MsgCheckName check;
    check.CharacterName = "清风明月";
    const auto checked = Ask(second, check);
    ASSERT_TRUE(checked);
    EXPECT_TRUE(checked->Result) << "the newer client is still logged in";
    EXPECT_EQ(*closes, 1);
    ASSERT_TRUE(server.WaitForCount(kLoginLine, 2)) << server.Log();
    EXPECT_EQ(server.Count(kLoginLine), 2u) << server.Log();
    EXPECT_EQ(server.Count("event=login_replaced"), 1u) << server.Log();
    second.Shutdown();
}

}  // namespace
