/*
 * Accepts TCP connections, caps how many each peer address may hold and keeps a Session for each
 * admitted one, found by its id when replies come back. Accept re-arms itself after a connection
 * and backs off through RetryAcceptLater when it fails; Admit and OnSessionClosed keep the session
 * map, the per-address counts and the session total in step. The maps have no lock: they belong to
 * the thread that runs m_Io, so Stop and Deliver post their work there.
 */
#include "server/net/GameServer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "server/net/EventLog.h"

namespace {

// Accepting fails when the process runs out of descriptors; retrying at once would spin.
constexpr std::chrono::milliseconds kFirstAcceptDelay{10};
constexpr std::chrono::milliseconds kLongestAcceptDelay{1000};
// Well above the sessions one server holds (each entry is about a hundred bytes).
constexpr std::size_t kCachedSessionKeys = 1 << 16;

// The port is left out, so connections from one host share a count; sockets whose peer can no
// longer be read share the count of "?".
std::string AddressOf(const asio::ip::tcp::socket& socket) {
    asio::error_code error;
    const auto peer = socket.remote_endpoint(error);
    return error ? std::string("?") : peer.address().to_string();
}

}  // namespace

GameServer::GameServer(ServerConfig config, const std::string& host, std::uint16_t port)
    : m_Config(std::move(config)),
      // One derived key per connection: deriving again for every frame would cost 100 rounds of SHA-1.
      m_Cipher(m_Config.Salt, m_Config.IV, kCachedSessionKeys),
      m_Codec(m_Cipher, m_Config.Net.MaxFrameBytes),
      m_Shared{m_Codec, m_Config, nullptr, m_QueuedBytes},
      m_Acceptor(m_Io, {asio::ip::make_address(host), port}),
      m_AcceptRetry(m_Io),
      m_Port(m_Acceptor.local_endpoint().port()) {
    // Only queues the accept: nothing completes before Run, which leaves time to Attach a router.
    Accept();
}

GameServer::~GameServer() {
    // Stop only posts its work, so the run below is what carries it out if Run has not done so.
    Stop();
    // Completions still queued hold sessions; running them out closes what is left.
    m_Io.restart();
    m_Io.run();
}

void GameServer::Run() {
    LogEvent(engine::LogLevel::Info, "listening",
             {{"address", m_Acceptor.local_endpoint().address().to_string()}, {"port", m_Port}});
    m_Io.run();
}

void GameServer::Stop() {
    asio::post(m_Io, [this] {
        asio::error_code ignored;
        m_Acceptor.close(ignored);
        m_AcceptRetry.cancel();
        // Copied first, as each Close erases its session from m_Sessions through OnSessionClosed
        // and would break a loop over the map itself.
        std::vector<std::shared_ptr<Session>> open;
        for (const auto& [id, session] : m_Sessions) open.push_back(session);
        for (const auto& session : open) session->Close("the server stops");
    });
}

void GameServer::Deliver(std::vector<Outgoing> batch) {
    asio::post(m_Io, [this, batch = std::move(batch)] {
        for (const Outgoing& out : batch) {
            const auto found = m_Sessions.find(out.SessionId);
            if (found == m_Sessions.end()) continue;  // closed meanwhile
            // The copy keeps the session alive: a Send that fails closes it and erases the map
            // entry behind found.
            const std::shared_ptr<Session> session = found->second;
            if (out.Message) session->Send(*out.Message);
            if (!out.CloseWhy.empty()) session->CloseAfterWrites(out.CloseWhy);
        }
    });
}

void GameServer::Accept() {
    m_Acceptor.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
        if (error == asio::error::operation_aborted || !m_Acceptor.is_open()) return;
        if (error) {
            LogEvent(engine::LogLevel::Warn, "accept_failed", {{"error", error.message()}});
            RetryAcceptLater();
            return;
        }
        m_AcceptDelay = std::chrono::milliseconds{0};
        Admit(std::move(socket));
        Accept();
    });
}

void GameServer::RetryAcceptLater() {
    // Gives 10, 20, 40 and so on up to 640 ms, then stays at 1000; the zero left by a successful
    // accept is clamped up to 10.
    m_AcceptDelay = std::clamp(m_AcceptDelay * 2, kFirstAcceptDelay, kLongestAcceptDelay);
    m_AcceptRetry.expires_after(m_AcceptDelay);
    m_AcceptRetry.async_wait([this](const asio::error_code& error) {
        if (!error && m_Acceptor.is_open()) Accept();
    });
}

void GameServer::Admit(asio::ip::tcp::socket socket) {
    std::string address = AddressOf(socket);
    int& open = m_PerAddress[address];
    if (open >= m_Config.MaxConnectionsPerAddress) {
        LogEvent(engine::LogLevel::Warn, "connection_refused", {{"address", address}, {"open", open}});
        // Looking the address up made an entry at 0, which no closing session would remove when
        // the limit is 0 or less.
        if (open == 0) m_PerAddress.erase(address);
        asio::error_code ignored;
        socket.close(ignored);
        return;
    }
    ++open;
    const std::uint64_t id = m_NextId++;
    auto session = std::make_shared<Session>(std::move(socket), id, address, m_Shared,
                                             [this, address](std::uint64_t gone) { OnSessionClosed(gone, address); });
    m_Sessions.emplace(id, session);
    m_SessionCount = m_Sessions.size();
    session->Start();
}

void GameServer::OnSessionClosed(std::uint64_t id, const std::string& address) {
    m_Sessions.erase(id);
    m_SessionCount = m_Sessions.size();
    const auto found = m_PerAddress.find(address);
    if (found != m_PerAddress.end() && --found->second <= 0) m_PerAddress.erase(found);
}
