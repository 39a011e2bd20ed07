#pragma once
// The game server's listener: accepts connections on one address and runs
// one Session for each, all on one I/O thread. Run() serves until Stop(),
// which may be called from any thread (or a signal handler's completion).
#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE 1  // Asio without Boost
#endif
#include <asio.hpp>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "net/conn/FrameCodec.h"
#include "net/crypto/MessageCipher.h"
#include "server/net/ServerConfig.h"

class Session;

class GameServer {
public:
    /// Binds host:port now (port 0 picks a free one); throws std::system_error when it cannot.
    GameServer(ServerConfig config, const std::string& host, std::uint16_t port);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    /// The bound port.
    std::uint16_t Port() const { return m_Port; }
    /// Serves on the calling thread until Stop().
    void Run();
    /// Closes the listener and every session, then ends Run(); safe from any thread.
    void Stop();
    /// Open sessions (any thread).
    std::size_t SessionCount() const { return m_SessionCount.load(); }
    /// The I/O context, for signal sets and the like that must run on the server's thread.
    asio::io_context& Io() { return m_Io; }

private:
    void Accept();

    const ServerConfig m_Config;
    const MessageCipher m_Cipher;
    const FrameCodec m_Codec;
    asio::io_context m_Io;
    asio::ip::tcp::acceptor m_Acceptor;
    std::uint16_t m_Port = 0;
    std::uint64_t m_NextId = 1;
    std::map<std::uint64_t, std::shared_ptr<Session>> m_Sessions;
    std::atomic<std::size_t> m_SessionCount{0};
};
