/*
 * Builds the shared fixture of the end-to-end tests, joining one client app to a server process
 * through settings files written into the test's temporary directory. SetUp must come first, since
 * it creates the store and writes the build settings that Options then names on the server's
 * command line. Connect starts that server if needed and waits for a session key, after which the
 * request helpers can run. These go through Until, which steps the clients on the calling thread
 * until a callback has filled in the answer. Bare connections skip that loop and block on their
 * own receive instead.
 */
#include "tests/unit/server/e2e/E2eBench.h"

#include <algorithm>

#include "engine/platform/Base64.h"
#include "engine/scene/Node.h"
#include "request/ProtocolMgr.h"
#include "res/ResSvc.h"

using namespace NetWork;
using nlohmann::json;

namespace e2e {

namespace {

// Build settings as shipped, with the network tests' message key, salt and IV.
json TestBuildSettings() {
    // Salt and IV go in as Base64 text because JSON strings cannot carry arbitrary bytes; the
    // message key is stored as it is.
    json settings = json::parse(platform_test::ReadText(LUMT_BUILD_SETTINGS));
    settings["messageKey"] = net_test::kPublicKey;
    settings["cipherSalt"] = engine::EncodeBase64(net_test::kSalt);
    settings["cipherIV"] = engine::EncodeBase64(net_test::kIV);
    return settings;
}

}  // namespace

MsgRegister RegistrationOf(const std::string& account, const std::string& code) {
    MsgRegister request;
    request.RegisterType = RegisterType::Account;
    request.Account = account;
    request.Password = kPassword;
    request.Code = code;
    return request;
}

// Both directions of this exchange use the public key; only later messages use the returned one. A
// timeout, a reply of another kind and a reply without a secret all give the same empty string.
std::string KeyExchange(server_test::RawClient& client) {
    MsgSecret request;
    request.BanBenHao = LUMT_VERSION;
    client.Send(request, net_test::kPublicKey);
    const auto reply = client.Receive(net_test::kPublicKey, kBudgetSec);
    if (!reply || reply->ProtoType != ProtocolEnum::MsgSecret) return {};
    return static_cast<const MsgSecret&>(*reply).Srcret.value_or("");
}

void E2eBench::SetUp() {
    engine::Node& root = app->GetWorld().CreateNode("GameRoot");
    store = &root.Add<DataSvc>();
    store->InitSvc();
    const json build = TestBuildSettings();
    // Taken from the same JSON that is written out for the server, so both sides hold the same
    // code.
    registrationCode = build.at("registrationCode").get<std::string>();
    platform_test::WriteText(files.Path() / "build.json", build.dump());
}

void E2eBench::TearDown() {
    net.Shutdown();
    // The store belongs to a node of the app, which dies with the fixture, so the global pointer
    // must not outlive it.
    DataSvc::Instance = nullptr;
}

void TablesE2eBench::SetUp() {
    E2eBench::SetUp();
    ASSERT_TRUE(app->GetWorld().CreateNode("Tables").Add<ResSvc>().InitSvc());
}

void TablesE2eBench::TearDown() {
    E2eBench::TearDown();
    ResSvc::Instance = nullptr;
}

ServerOptions E2eBench::Options(const json& serverSettings, int port) {
    json settings = {{"login", {{"registrations_per_hour", 1000}}}};
    // The patch merges nested objects key by key: a patch with only connection settings keeps the
    // limit of 1000, while one with registrations_per_hour 100000 replaces it. Another call in the
    // same test overwrites the same server.json.
    settings.merge_patch(serverSettings);
    const auto file = files.Path() / "server.json";
    platform_test::WriteText(file, settings.dump());
    ServerOptions options;
    options.Port = port;
    options.Args = {
        "--settings", (files.Path() / "build.json").string(), "--config", file.string(), "--workers", "2", "--seed",
        "7"};
    return options;
}

bool E2eBench::Connect(ServerProcess& server) { return Connect(net, server); }

bool E2eBench::Connect(NetManager& client, ServerProcess& server) {
    if (!server.Running() && !server.Start()) return false;
    // The main client is left out because Until already steps it, and the search keeps a
    // reconnecting client from being stepped twice per round. The raw pointer stays listed, so the
    // client must outlive every later wait.
    if (&client != &net && std::find(m_Others.begin(), m_Others.end(), &client) == m_Others.end())
        m_Others.push_back(&client);
    client.Configure(net_test::kPublicKey, net_test::kSalt, net_test::kIV, clientSettings);
    client.SetTokenLogin(&ProtocolMgr::ReLogin);
    client.Connect("127.0.0.1", server.Port());
    return Until([&] { return !client.SecretKey().empty(); });
}

bool E2eBench::Until(const std::function<bool()>& done) {
    return server_test::Poll(
        [&] {
            net.Update();
            // A closed client driven by hand stays closed: its reconnect would log in through the main client.
            for (NetManager* other : m_Others)
                if (other->Connected()) other->Update();
            // Asked after the updates, so a reply handled in this round ends the wait at once.
            return done();
        },
        kBudgetSec);
}

std::optional<RegisterResult> E2eBench::Register(const std::string& account, const std::string& code,
                                                 std::string* token) {
    const auto answer = Await<RegisterResult, std::string>(
        [&](auto callback) { ProtocolMgr::Register(RegisterType::Account, account, kPassword, code, callback); });
    // Written for any answer, even a refusal; without an answer the caller's string stays
    // untouched.
    if (answer && token) *token = std::get<1>(*answer);
    return First(answer);
}

std::optional<LoginResult> E2eBench::Login(LoginType type, const std::string& account, const std::string& password) {
    return First(
        Await<LoginResult, std::string>([&](auto callback) { ProtocolMgr::Login(type, account, password, callback); }));
}

std::optional<bool> E2eBench::CheckName(const std::string& name) {
    return First(Await<bool>([&](auto callback) { ProtocolMgr::CheckName(name, callback); }));
}

std::optional<bool> E2eBench::CreateCharacter(const std::string& name) {
    return First(Await<bool>([&](auto callback) { ProtocolMgr::CreateCharacter(name, true, 1, callback); }));
}

// Unlike Connect, this does not start the server, and the main client is not stepped while it
// waits.
std::optional<RegisterResult> E2eBench::RegisterElsewhere(const ServerProcess& server, const std::string& account,
                                                          std::string* token) {
    server_test::RawClient other(server.Port());
    const std::string key = KeyExchange(other);
    if (key.empty()) return std::nullopt;
    other.Send(RegistrationOf(account, registrationCode), key);
    const auto reply = other.Receive(key, kBudgetSec);
    if (!reply || reply->ProtoType != ProtocolEnum::MsgRegister) return std::nullopt;
    const auto& registered = static_cast<const MsgRegister&>(*reply);
    if (token) *token = registered.Token.value_or("");
    return registered.Result;
}

// Entries at zero are dropped, so holdings of 3 and 0 give one entry; a store without a list gives
// an empty map.
std::map<int, int> E2eBench::StoreItems() {
    std::map<int, int> items;
    if (const auto* held = store->GetItemDataList())
        for (const auto& [id, item] : *held)
            if (item.Num > 0) items[id] = item.Num;
    return items;
}

std::map<int, int> E2eBench::ItemsOn(NetManager& client) {
    std::map<int, int> items;
    if (const auto reply = Ask(client, MsgGetItemData{}))
        for (const ItemData& item : reply->ItemData) items[item.ItemID] = item.Num;
    return items;
}

}  // namespace e2e
