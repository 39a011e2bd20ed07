// The game service in-process for the server tests: a fresh SQLite file in a
// temporary folder, the shipped game tables, cheap password hashing, and a
// sink that collects what the service sends. Ask() hands a request to one
// connection and waits (within a real-time budget) for its reply.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/proto/Messages.h"
#include "server/auth/PasswordHasher.h"
#include "server/game/GameHandlers.h"
#include "server/game/GameService.h"
#include "server/game/ServerTables.h"
#include "server/storage/Migrations.h"
#include "server/storage/Schema.h"
#include "server/storage/SqliteDatabase.h"
#include "tables/ConfigTables.h"
#include "tests/unit/platform/PlatformTestSupport.h"

namespace server_test {

/// The repository's content folder (the first of the engine's content roots).
inline std::filesystem::path ContentDir() {
    const std::string roots = LUMT_CONTENT_DIRS;
    return roots.substr(0, roots.find(':'));
}

/// The shipped tables, loaded once for every test.
inline const ConfigTables& ShippedTables() {
    static const std::unique_ptr<ConfigTables> tables = [] {
        std::string error;
        auto loaded = LoadServerTables(ContentDir(), error);
        if (!loaded) throw std::runtime_error(error);
        return loaded;
    }();
    return *tables;
}

/// What the service sent, per connection, in order.
class CapturingSink : public ReplySink {
public:
    void Deliver(std::vector<Outgoing> batch) override {
        {
            std::lock_guard lock(m_Mutex);
            for (Outgoing& out : batch) {
                if (out.Message) m_Replies[out.SessionId].push_back(std::move(out.Message));
                if (!out.CloseWhy.empty()) m_Closed[out.SessionId] = out.CloseWhy;
            }
        }
        m_Arrived.notify_all();
    }

    /// The next reply to sessionId, or null when none comes within budget.
    std::unique_ptr<NetWork::MsgBase> Next(std::uint64_t sessionId,
                                           std::chrono::milliseconds budget = std::chrono::seconds(5)) {
        std::unique_lock lock(m_Mutex);
        auto& queue = m_Replies[sessionId];
        if (!m_Arrived.wait_for(lock, budget, [&] { return !queue.empty(); })) return nullptr;
        auto reply = std::move(queue.front());
        queue.pop_front();
        return reply;
    }

    /// Why the service closed sessionId, waiting up to budget; empty when it did not.
    std::string ClosedWhy(std::uint64_t sessionId, std::chrono::milliseconds budget = std::chrono::seconds(5)) {
        std::unique_lock lock(m_Mutex);
        m_Arrived.wait_for(lock, budget, [&] { return m_Closed.count(sessionId) != 0; });
        const auto found = m_Closed.find(sessionId);
        return found == m_Closed.end() ? std::string() : found->second;
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Arrived;
    std::map<std::uint64_t, std::deque<std::unique_ptr<NetWork::MsgBase>>> m_Replies;
    std::map<std::uint64_t, std::string> m_Closed;
};

class ServiceHarness {
public:
    static constexpr const char* kCode = "3585";

    /// A service with settings over tables (the shipped ones unless a test needs rows of its own).
    explicit ServiceHarness(ServerSettings settings = {}, const ConfigTables& tables = ShippedTables())
        : m_Settings(std::move(settings)), m_Tables(tables) {
        Start();
    }
    ~ServiceHarness() { Stop(); }

    /// A new connection from address.
    std::uint64_t Open(const std::string& address = "10.0.0.1") {
        const std::uint64_t id = m_NextSession++;
        m_Service->Opened(id, address);
        return id;
    }
    void Close(std::uint64_t session) { m_Service->Closed(session); }

    /// Sends request on session and returns the reply of the same kind; null when none comes.
    template <class M>
    std::unique_ptr<M> Ask(std::uint64_t session, const M& request) {
        m_Service->Received(session, std::make_unique<M>(request));
        auto reply = m_Sink.Next(session);
        if (!reply || reply->ProtoType != M::kKind) return nullptr;
        return std::unique_ptr<M>(static_cast<M*>(reply.release()));
    }
    /// Hands request over without waiting.
    template <class M>
    void Send(std::uint64_t session, const M& request) {
        m_Service->Received(session, std::make_unique<M>(request));
    }
    CapturingSink& Sink() { return m_Sink; }

    /// Registers account name with password on a new connection; that connection, logged in.
    std::uint64_t Register(const std::string& name, const std::string& password = "secret1",
                           const std::string& address = "10.0.0.1") {
        const std::uint64_t session = Open(address);
        NetWork::MsgRegister request;
        request.Account = name;
        request.Password = password;
        request.Code = kCode;
        request.RegisterType = NetWork::RegisterType::Account;
        const auto reply = Ask(session, request);
        if (!reply || reply->Result != NetWork::RegisterResult::Success)
            throw std::runtime_error("registration of " + name + " failed");
        return session;
    }

    static NetWork::MsgLogin PasswordLogin(const std::string& name, const std::string& password) {
        NetWork::MsgLogin request;
        request.Account = name;
        request.Password = password;
        request.LoginType = NetWork::LoginType::Account;
        return request;
    }

    /// A second connection to the same database file, for reading what the service stored.
    SqliteDatabase Peek() const { return SqliteDatabase(DbPath().string()); }
    std::filesystem::path DbPath() const { return m_Dir.Path() / "lumt.db"; }
    ServerClock& Clock() { return m_Clock; }
    const ServerSettings& Settings() const { return m_Settings; }

    /// Stops the service and starts it again on the same file, as a restart of the server does.
    void Restart() {
        Stop();
        Start();
    }

private:
    void Start() {
        m_Db = std::make_unique<SqliteDatabase>(DbPath().string());
        ApplyMigrations(*m_Db, GameMigrations());
        m_World = std::make_unique<ServerWorld>(ServerWorld{*m_Db, m_Tables, m_Settings, m_Clock, m_Random});
        m_Service = std::make_unique<GameService>(*m_World, BuildGameHandlers(m_Hasher, kCode, m_Settings), m_Sink, 2);
        m_Service->Start();
    }
    void Stop() {
        m_Service.reset();
        m_World.reset();
        m_Db.reset();
    }

    platform_test::TempDir m_Dir;
    ServerSettings m_Settings;
    const ConfigTables& m_Tables;
    ServerClock m_Clock;
    engine::Random m_Random{1};
    PasswordHasher m_Hasher{PasswordCost::Minimum()};
    CapturingSink m_Sink;
    std::unique_ptr<SqliteDatabase> m_Db;
    std::unique_ptr<ServerWorld> m_World;
    std::unique_ptr<GameService> m_Service;
    std::uint64_t m_NextSession = 1;
};

}  // namespace server_test
