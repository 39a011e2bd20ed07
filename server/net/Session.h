#pragma once
// One client connection of the game server: reads frames with the client's
// own framing, codec and cipher, lets through only the kinds its state
// allows, answers each request with exactly one reply, and closes on a bad
// frame, a message out of its state or silence longer than the idle limit.
// Lives on the server's one I/O thread; every member runs there.
#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE 1  // Asio without Boost
#endif
#include <asio.hpp>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/conn/ByteArray.h"
#include "net/conn/FrameCodec.h"
#include "net/proto/Messages.h"

/// Where a connection stands: each state lets through more message kinds.
enum class SessionState {
    Unkeyed,  // connected: only the key exchange
    Keyed,    // key exchanged: heartbeat (and soon register and login)
    Account,  // logged in without a character
    Playing,  // logged in with a character
};

class Session : public std::enable_shared_from_this<Session> {
public:
    using ClosedFn = std::function<void(std::uint64_t id)>;

    /// A session over socket; idleLimit is how long it may stay silent; onClosed runs once, when it closes.
    Session(asio::ip::tcp::socket socket, std::uint64_t id, const FrameCodec& codec, const std::string& publicKey,
            const std::string& version, std::chrono::steady_clock::duration idleLimit, ClosedFn onClosed);

    /// Starts reading and the idle timer.
    void Start();
    /// Closes the connection, logging why; later calls do nothing.
    void Close(std::string_view why);

    std::uint64_t Id() const { return m_Id; }
    SessionState State() const { return m_State; }

private:
    void Receive();
    void OnReceived(const asio::error_code& error, std::size_t bytes);
    void ArmIdle();
    void Dispatch(std::unique_ptr<NetWork::MsgBase> msg);
    bool Allowed(NetWork::ProtocolEnum kind) const;
    void OnSecret(const NetWork::MsgSecret& request);
    void Send(const NetWork::MsgBase& msg, const std::string& key);
    void WriteHead();

    asio::ip::tcp::socket m_Socket;
    asio::steady_timer m_IdleTimer;
    const std::uint64_t m_Id;
    const FrameCodec& m_Codec;
    const std::string& m_PublicKey;
    const std::string& m_Version;
    const std::chrono::steady_clock::duration m_IdleLimit;
    ClosedFn m_OnClosed;
    std::string m_Peer;  // address:port, for the log

    SessionState m_State = SessionState::Unkeyed;
    std::string m_SecretKey;  // empty until the key exchange
    ByteArray m_ReadBuff;
    std::deque<std::vector<std::uint8_t>> m_WriteQueue;  // the head is being written
    bool m_Closed = false;
};
