// The bench of the end-to-end tests: the client as the game runs it (the
// one NetManager, ProtocolMgr and the player store in a headless app)
// against a real lumt-server process. The server reads build settings that
// share the network tests' key, salt and IV, so bare clients (RawClient) can
// speak to it too. Every wait polls the client's main-thread step within a
// real-time budget; the app's clock stays put, so no heartbeat interferes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "net/conn/NetManager.h"
#include "net/proto/Messages.h"
#include "request/ProtocolMgr.h"
#include "state/DataSvc.h"
#include "tests/unit/engine/support/TestApp.h"
#include "tests/unit/net/conn/NetTestSupport.h"
#include "tests/unit/platform/PlatformTestSupport.h"
#include "tests/unit/server/RawClient.h"
#include "tests/unit/server/e2e/ServerProcess.h"

namespace e2e {

inline const std::string kPassword = "lotus-pond-7";

/// A registration of account with kPassword and code, as the login window sends it.
NetWork::MsgRegister RegistrationOf(const std::string& account, const std::string& code);

/// The session key of a bare client after its key exchange; empty when the server did not answer.
std::string KeyExchange(server_test::RawClient& client);

/// The first payload of an awaited callback.
template <class T, class... Rest>
std::optional<T> First(const std::optional<std::tuple<T, Rest...>>& answer) {
    return answer ? std::optional<T>(std::get<0>(*answer)) : std::nullopt;
}

class E2eBench : public ::testing::Test {
protected:
    /// The client's app on a `screen`-pixel headless surface.
    explicit E2eBench(engine::Vec2i screen = {1080, 1920}) : app(screen) {}

    void SetUp() override;
    void TearDown() override;

    /// A server with this test's build settings, --workers 2, a fixed seed and serverSettings (JSON) on top
    /// of a registration limit no test reaches by accident.
    ServerOptions Options(const nlohmann::json& serverSettings = nlohmann::json::object(), int port = 0);
    /// Starts server (when not running) and connects the client to it, keyed; false on either failure.
    bool Connect(ServerProcess& server);
    /// Connects another client (driven by hand) to server, keyed.
    bool Connect(NetManager& other, ServerProcess& server);

    /// Polls the client's main-thread step (and that of every other client connected) until done holds.
    bool Until(const std::function<bool()>& done);

    /// Runs op with a callback and waits for it: the callback's payload, none when no reply came.
    template <class... Payload, class Op>
    std::optional<std::tuple<std::decay_t<Payload>...>> Await(Op&& op) {
        auto got = std::make_shared<std::optional<std::tuple<std::decay_t<Payload>...>>>();
        op(ProtocolMgr::CallBack<Payload...>([got](Payload... payload) { got->emplace(payload...); }));
        Until([&] { return got->has_value(); });
        return *got;
    }
    /// Sends request on a client driven by hand and waits for the reply of its kind.
    template <class Msg>
    std::optional<Msg> Ask(NetManager& other, const Msg& request) {
        auto got = std::make_shared<std::optional<Msg>>();
        other.AddProtoListener(Msg::kKind, [got](NetWork::MsgBase& reply) { got->emplace(static_cast<Msg&>(reply)); });
        other.SendMessage(request);
        Until([&] { return got->has_value(); });
        return *got;
    }

    // ----- the client's requests with kPassword, waited for; none when no reply came -----
    /// The result, and the token it returns in token.
    std::optional<NetWork::RegisterResult> Register(const std::string& account, const std::string& code,
                                                    std::string* token = nullptr);
    std::optional<NetWork::LoginResult> Login(NetWork::LoginType type, const std::string& account,
                                              const std::string& password);
    std::optional<bool> CheckName(const std::string& name);
    std::optional<bool> CreateCharacter(const std::string& name);
    /// Registers account with kPassword on a connection of its own, closed afterwards; the token it returns in
    /// token.
    std::optional<NetWork::RegisterResult> RegisterElsewhere(const ServerProcess& server, const std::string& account,
                                                             std::string* token = nullptr);

    /// The item counts above 0 that the client's store holds.
    std::map<int, int> StoreItems();
    /// The item counts a client logged in by hand finds on the server; empty when no reply came.
    std::map<int, int> ItemsOn(NetManager& client);

    /// The 4-digit registration code the server shares with the client.
    std::string registrationCode;
    /// Our own settings of every client the bench connects.
    NetSettings clientSettings;

    engine::testing::TestApp app;
    net_test::ThreadSafeLog clientLog;
    platform_test::TempDir files;
    DataSvc* store = nullptr;
    NetManager& net = NetManager::Instance();

private:
    std::vector<NetManager*> m_Others;
};

/// The bench whose client also reads the shipped tables, as the requests that look rows up do.
class TablesE2eBench : public E2eBench {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace e2e
