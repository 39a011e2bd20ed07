#pragma once
// The game server's listener: accepts connections on one address and runs
// one Session for each, all on one I/O thread, and delivers the game
// logic's replies to them. Run() serves until Stop(), which may be called
// from any thread (or a signal handler's completion).
#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE 1  // Asio without Boost
#endif
#include <asio.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "net/crypto/MessageCipher.h"
#include "net/wire/FrameCodec.h"
#include "server/net/RequestRouter.h"
#include "server/net/ServerConfig.h"
#include "server/net/Session.h"

class GameServer : public ReplySink {
public:
    /// Binds host:port now (port 0 picks a free one); throws std::system_error when it cannot.
    GameServer(ServerConfig config, const std::string& host, std::uint16_t port);
    ~GameServer() override;
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    /// Hands every request beyond the key exchange and the heartbeat to router, which keeps the rate of both;
    /// before Run().
    void Attach(RequestRouter& router) { m_Shared.Router = &router; }
    /// The bound port.
    std::uint16_t Port() const { return m_Port; }
    /// Serves on the calling thread until Stop().
    void Run();
    /// Closes the listener and every session, then ends Run(); safe from any thread.
    void Stop();
    /// Open sessions (any thread).
    std::size_t SessionCount() const { return m_SessionCount.load(); }
    /// Bytes of replies queued over every session and not yet written (any thread).
    std::size_t QueuedBytes() const { return m_QueuedBytes.load(); }
    /// The I/O context, for signal sets and the like that must run on the server's thread.
    asio::io_context& Io() { return m_Io; }

    void Deliver(std::vector<Outgoing> batch) override;

private:
    void Accept();
    void Admit(asio::ip::tcp::socket socket);
    void RetryAcceptLater();
    void OnSessionClosed(std::uint64_t id, const std::string& address);

    const ServerConfig m_Config;
    const MessageCipher m_Cipher;
    const FrameCodec m_Codec;
    std::atomic<std::size_t> m_QueuedBytes{0};
    SessionShared m_Shared;
    asio::io_context m_Io;
    asio::ip::tcp::acceptor m_Acceptor;
    asio::steady_timer m_AcceptRetry;
    std::chrono::milliseconds m_AcceptDelay{0};  // grows while accepting keeps failing
    std::uint16_t m_Port = 0;
    std::uint64_t m_NextId = 1;
    std::unordered_map<std::uint64_t, std::shared_ptr<Session>> m_Sessions;
    std::unordered_map<std::string, int> m_PerAddress;  // open connections by peer address
    std::atomic<std::size_t> m_SessionCount{0};
};
