#pragma once
// One client connection of the game server: reads frames with the client's
// own framing, codec and cipher, answers the key exchange and the heartbeat
// (within the request rate the router keeps) itself, hands every other
// request to the router and writes the replies it is given. It closes on a
// bad frame, a message out of turn (anything before the key exchange, a
// second exchange, a kind no client sends), silence longer than the idle
// limit, a key exchange not done within its limit of the connect or a frame
// not complete within its limit of its first byte; bytes that trickle in
// extend only the idle limit. Lives on the server's I/O thread; every member
// runs there.
//
// After the key exchange the client switches to its new key only when it
// handles the reply, so until a frame arrives under the new key the session
// still accepts the old one, and it sends nothing: a frame sent in that gap
// would reach a client still reading with the old key.
//
// Its queued replies are bounded: once they reach the server's limit the
// session reads nothing more until the peer has taken half of them, so a
// peer that asks without reading holds that much and no more, and one that
// never takes them is closed when the idle limit passes without a read.
#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE 1  // Asio without Boost
#endif
#include <asio.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/proto/Messages.h"
#include "net/wire/ByteArray.h"
#include "net/wire/FrameCodec.h"
#include "server/net/RequestRouter.h"
#include "server/net/ServerConfig.h"

/// Where a connection stands in the key exchange.
enum class SessionState {
    Unkeyed,  // connected: only the key exchange
    Keyed,    // key exchanged: everything a client sends
};

/// What a session shares with every other: the codec, the server's config (default key, version, limits).
struct SessionShared {
    const FrameCodec& Codec;
    const ServerConfig& Config;
    RequestRouter* Router;  // null: the transport alone (requests beyond the heartbeat close the connection)
    std::atomic<std::size_t>& QueuedBytes;  // replies queued and not yet written, over every session
};

class Session : public std::enable_shared_from_this<Session> {
public:
    using ClosedFn = std::function<void(std::uint64_t id)>;

    /// A session over socket from address; onClosed runs once, when it closes.
    Session(asio::ip::tcp::socket socket, std::uint64_t id, std::string address, const SessionShared& shared,
            ClosedFn onClosed);

    /// Starts reading and the deadlines.
    void Start();
    /// Closes the connection at once, logging why; later calls do nothing.
    void Close(std::string_view why);
    /// Queues msg under the session key (held back until the client has shown it uses that key).
    void Send(const NetWork::MsgBase& msg);
    /// Closes once the replies queued so far are written.
    void CloseAfterWrites(std::string why);

    std::uint64_t Id() const { return m_Id; }
    SessionState State() const { return m_State; }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::time_point kNever = Clock::time_point::max();

    void Receive();
    void OnReceived(const asio::error_code& error, std::size_t bytes);
    FrameCodec::FrameKeys Keys() const;
    /// After bytes were read: the idle deadline starts again, and a frame left unfinished is timed from its
    /// first byte (frameEnded: a frame was completed, so what is left began in these bytes).
    void Retime(bool frameEnded);
    void ArmDeadline();
    void OnDeadline();
    void Dispatch(std::unique_ptr<NetWork::MsgBase> msg, bool underOldKey);
    void OnSecret(const NetWork::MsgSecret& request);
    void KeyProven();
    /// Counts frame as queued and writes it, or holds it while the new key is not yet proven.
    void Queue(std::vector<std::uint8_t> frame);
    void WriteHead();
    void OnWritten();

    asio::ip::tcp::socket m_Socket;
    asio::steady_timer m_Deadline;  // at the earliest of the due times below
    const std::uint64_t m_Id;
    const std::string m_Address;
    const SessionShared& m_Shared;
    ClosedFn m_OnClosed;
    std::string m_Peer;  // address:port, for the log
    Clock::time_point m_IdleDue = kNever;
    Clock::time_point m_KeyDue = kNever;    // until the key exchange
    Clock::time_point m_FrameDue = kNever;  // while a frame is read in part

    SessionState m_State = SessionState::Unkeyed;
    std::string m_SecretKey;   // empty until the key exchange
    bool m_KeyProven = false;  // a frame has arrived under m_SecretKey
    ByteArray m_ReadBuff;
    std::deque<std::vector<std::uint8_t>> m_Held;        // frames waiting for the key to be proven
    std::deque<std::vector<std::uint8_t>> m_WriteQueue;  // the head is being written
    std::size_t m_QueuedBytes = 0;                       // of the frames in m_Held and m_WriteQueue
    bool m_ReadPaused = false;                           // m_QueuedBytes reached the limit: no more reads
    std::string m_CloseWhy;                              // set: close when the write queue runs dry
    bool m_Closed = false;
};
