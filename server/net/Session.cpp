/*
 * Runs one client connection from the key exchange to its close. Received bytes pass through the
 * codec to Dispatch, which takes the key exchange and the heartbeat itself and hands what else a
 * client may send to the router; replies go through Send and Queue and are written one frame at a
 * time. A new session key counts as proven once a frame arrives under it, and until then replies
 * wait in m_Held. One timer serves the idle, key-exchange and frame deadlines, and too much queued
 * output pauses reading. Pending operations hold a shared_ptr, so Start needs the session owned by
 * one.
 */
#include "server/net/Session.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <utility>

#include "engine/core/Log.h"
#include "server/net/EventLog.h"
#include "server/net/SessionKey.h"

using NetWork::MsgBase;
using NetWork::ProtocolEnum;

namespace {

// A client version is a short text such as "0.4.1"; anything longer is not a client of ours.
constexpr std::size_t kMaxVersionBytes = 32;

std::string PeerText(const asio::ip::tcp::socket& socket) {
    asio::error_code error;
    const auto peer = socket.remote_endpoint(error);
    return error ? std::string("?") : peer.address().to_string() + ":" + std::to_string(peer.port());
}

std::string KindText(ProtocolEnum kind) {
    const std::string_view name = NetWork::ProtocolName(kind);
    return name.empty() ? std::to_string(static_cast<int>(kind)) : std::string(name);
}

/// Kinds that only the server sends, or that no client of ours sends at all.
bool NeverFromClient(ProtocolEnum kind) {
    switch (kind) {
        case ProtocolEnum::None:
        case ProtocolEnum::MsgBoBingStartGame:  // the server's push
        case ProtocolEnum::MsgGetProductionData:
        case ProtocolEnum::MsgProduction:
        case ProtocolEnum::MsgCalculateHarves:
        case ProtocolEnum::MsgGetHarves:
            return true;
        default:
            return false;
    }
}

}  // namespace

Session::Session(asio::ip::tcp::socket socket, std::uint64_t id, std::string address, const SessionShared& shared,
                 ClosedFn onClosed)
    : m_Socket(std::move(socket)),
      m_Deadline(m_Socket.get_executor()),
      m_Id(id),
      m_Address(std::move(address)),
      m_Shared(shared),
      m_OnClosed(std::move(onClosed)),
      m_Peer(PeerText(m_Socket)) {}

void Session::Start() {
    asio::error_code ignored;
    m_Socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    LogEvent(engine::LogLevel::Info, "connect", {{"session", m_Id}, {"peer", m_Peer}});
    // Told before the first read, so that the router knows the session before any Received or
    // Closed for it.
    if (m_Shared.Router != nullptr) m_Shared.Router->Opened(m_Id, m_Address);
    const Clock::time_point now = Clock::now();
    m_IdleDue = now + m_Shared.Config.IdleLimit;
    m_KeyDue = now + m_Shared.Config.KeyExchangeLimit;
    ArmDeadline();
    Receive();
}

// Later calls return at once, and reads or writes that complete afterwards find m_Closed set and
// do nothing. Queued frames are not waited for; CloseAfterWrites does that.
void Session::Close(std::string_view why) {
    if (m_Closed) return;
    m_Closed = true;
    asio::error_code ignored;
    m_Deadline.cancel();
    m_Socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    m_Socket.close(ignored);
    // The frames themselves go with the session, once the write under way has given its buffer back.
    m_Shared.QueuedBytes -= m_QueuedBytes;
    m_QueuedBytes = 0;
    LogEvent(engine::LogLevel::Info, "close", {{"session", m_Id}, {"why", why}});
    if (m_Shared.Router != nullptr) m_Shared.Router->Closed(m_Id);
    // Last, because the server drops its own reference here; the caller's shared_ptr keeps the
    // session alive until Close returns.
    m_OnClosed(m_Id);
}

void Session::CloseAfterWrites(std::string why) {
    if (m_Closed) return;
    // With an empty queue there is no OnWritten to come that would act on m_CloseWhy.
    if (m_WriteQueue.empty())
        Close(why);
    else
        m_CloseWhy = std::move(why);
}

void Session::Receive() {
    const std::span<std::uint8_t> free = m_ReadBuff.Free();
    m_Socket.async_read_some(asio::buffer(free.data(), free.size()),
                             [self = shared_from_this()](const asio::error_code& error, std::size_t bytes) {
                                 self->OnReceived(error, bytes);
                             });
}

void Session::OnReceived(const asio::error_code& error, std::size_t bytes) {
    if (m_Closed) return;
    if (error) {
        Close(error == asio::error::eof ? "the client closed" : "receive failed: " + error.message());
        return;
    }
    int frames = 0;
    // The keys are read per frame, so frames after the key exchange in the same read use the new key.
    const bool whole = m_Shared.Codec.OnBytesReceivedWithFallback(
        m_ReadBuff, static_cast<int>(bytes), [this] { return Keys(); },
        [this, &frames](std::unique_ptr<MsgBase> msg, bool underOldKey) {
            // An earlier frame of the same read may have closed the session; frames after it are
            // counted but not acted on.
            ++frames;
            if (!m_Closed) Dispatch(std::move(msg), underOldKey);
        });
    if (!whole) Close("bad frame");
    if (m_Closed) return;
    // Not calling Receive again leaves further bytes in the system's buffers, which slows the peer
    // down through TCP. With the default limit of 1 MiB reading stops at 1048576 queued bytes, and
    // OnWritten resumes it at 524288 or fewer.
    m_ReadPaused = m_QueuedBytes >= m_Shared.Config.MaxQueuedBytes;
    Retime(frames > 0);
    if (m_ReadPaused)
        LogEvent(engine::LogLevel::Warn, "output_full", {{"session", m_Id}, {"queued", m_QueuedBytes}});
    else
        Receive();
}

// Three stages: the shared key alone before the exchange, then the new key with the shared one as
// fallback for frames the client sent before it had read the reply, then the new key alone once it
// is proven.
FrameCodec::FrameKeys Session::Keys() const {
    if (m_SecretKey.empty()) return {m_Shared.Config.PublicKey, {}};
    if (!m_KeyProven) return {m_SecretKey, m_Shared.Config.PublicKey};
    return {m_SecretKey, {}};
}

// With limits of 90 and 30 seconds, a frame begun at 0 is due at 30; more of it at 20 moves the
// idle time to 110 but leaves the 30. If it ends at 25 with bytes of the next frame behind it,
// that one is due at 55.
void Session::Retime(bool frameEnded) {
    const Clock::time_point now = Clock::now();
    m_IdleDue = now + m_Shared.Config.IdleLimit;
    // While reading is paused the rest of a frame waits on the server, not on the peer.
    if (m_ReadPaused || m_ReadBuff.Length() == 0)
        m_FrameDue = kNever;
    else if (frameEnded || m_FrameDue == kNever)
        m_FrameDue = now + m_Shared.Config.FrameLimit;
    ArmDeadline();
}

void Session::ArmDeadline() {
    // Setting the expiry cancels the wait before it, whose handler then gets an error and does
    // nothing, so one timer is enough for three due times.
    m_Deadline.expires_at(std::min({m_IdleDue, m_KeyDue, m_FrameDue}));
    m_Deadline.async_wait([self = shared_from_this()](const asio::error_code& error) {
        if (!error) self->OnDeadline();
    });
}

void Session::OnDeadline() {
    const Clock::time_point now = Clock::now();
    if (now >= m_KeyDue)
        Close("key exchange not done in time");
    else if (now >= m_FrameDue)
        Close("frame not complete in time");
    else if (now >= m_IdleDue)
        Close(m_ReadPaused ? "replies unread for too long" : "silent for too long");
    else
        ArmDeadline();  // it had expired already when a read moved the due times on
}

void Session::Dispatch(std::unique_ptr<MsgBase> msg, bool underOldKey) {
    const ProtocolEnum kind = msg->Kind();
    if (m_State == SessionState::Unkeyed) {
        if (kind == ProtocolEnum::MsgSecret)
            OnSecret(static_cast<const NetWork::MsgSecret&>(*msg));
        else
            Close("message kind " + KindText(kind) + " before the key exchange");
        return;
    }
    // The first frame readable under the new key shows that the client has it, so the replies held
    // back may go.
    if (!underOldKey && !m_KeyProven) KeyProven();
    if (kind == ProtocolEnum::MsgSecret) {
        Close("a second key exchange");
    } else if (kind == ProtocolEnum::MsgPing) {
        // It counts against the connection's request rate like every other request.
        if (m_Shared.Router == nullptr || m_Shared.Router->Heartbeat(m_Id)) Send(NetWork::MsgPing{});
    } else if (NeverFromClient(kind)) {
        Close("message kind " + KindText(kind) + " is never sent by a client");
    } else if (m_Shared.Router == nullptr) {
        Close("message kind " + KindText(kind) + " has no game service here");
    } else {
        m_Shared.Router->Received(m_Id, std::move(msg));
    }
}

void Session::OnSecret(const NetWork::MsgSecret& request) {
    if (request.BanBenHao && request.BanBenHao->size() > kMaxVersionBytes) {
        Close("client version text too long");
        return;
    }
    std::string key;
    try {
        key = NewSessionKey();
    } catch (const std::exception& e) {
        LogEvent(engine::LogLevel::Error, "session_key_failed", {{"session", m_Id}, {"error", e.what()}});
        Close("no session key");
        return;
    }
    NetWork::MsgSecret reply;
    reply.Srcret = key;
    reply.BanBenHao = m_Shared.Config.Version;
    try {
        Queue(m_Shared.Codec.Frame(reply, m_Shared.Config.PublicKey));  // the client reads it under the default key
    } catch (const std::exception& e) {
        Close(std::string("key exchange reply cannot be encoded: ") + e.what());
        return;
    }
    // Set after the reply is queued: with a key set, Queue would put the reply into m_Held, where
    // it would wait for a client that never learns the key.
    m_SecretKey = std::move(key);
    m_State = SessionState::Keyed;
    m_KeyDue = kNever;
    LogEvent(engine::LogLevel::Info, "keyed", {{"session", m_Id}, {"client_version", request.BanBenHao.value_or("")}});
}

void Session::KeyProven() {
    m_KeyProven = true;
    // When a write is under way, such as that of the key-exchange reply, OnWritten goes on to the
    // frames added here; a second async_write now could mix the bytes of two frames.
    const bool writing = !m_WriteQueue.empty();
    std::move(m_Held.begin(), m_Held.end(), std::back_inserter(m_WriteQueue));
    m_Held.clear();
    if (!writing && !m_WriteQueue.empty()) WriteHead();
}

void Session::Send(const MsgBase& msg) {
    if (m_Closed) return;
    std::vector<std::uint8_t> frame;
    try {
        frame = m_Shared.Codec.Frame(msg, m_SecretKey);
    } catch (const std::exception& e) {
        Close(std::string("reply cannot be encoded: ") + e.what());
        return;
    }
    Queue(std::move(frame));
}

void Session::Queue(std::vector<std::uint8_t> frame) {
    m_QueuedBytes += frame.size();
    m_Shared.QueuedBytes += frame.size();
    // The key-exchange reply goes out at once; later frames wait until the client uses its new key.
    if (!m_SecretKey.empty() && !m_KeyProven) {
        m_Held.push_back(std::move(frame));
        return;
    }
    m_WriteQueue.push_back(std::move(frame));
    // One entry means that nothing was being written; with more, OnWritten carries the chain on.
    if (m_WriteQueue.size() == 1) WriteHead();
}

void Session::WriteHead() {
    // The frame stays at the head until OnWritten, as async_write reads from its memory without
    // copying it.
    const std::vector<std::uint8_t>& head = m_WriteQueue.front();
    asio::async_write(m_Socket, asio::buffer(head),
                      [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                          if (self->m_Closed) return;
                          if (error)
                              self->Close("send failed: " + error.message());
                          else
                              self->OnWritten();
                      });
}

void Session::OnWritten() {
    const std::size_t written = m_WriteQueue.front().size();
    m_QueuedBytes -= written;
    m_Shared.QueuedBytes -= written;
    m_WriteQueue.pop_front();
    if (!m_WriteQueue.empty())
        WriteHead();
    else if (!m_CloseWhy.empty())
        Close(m_CloseWhy);
    // Resuming at half the limit, not just below it, keeps reading from stopping and starting
    // again with every frame written.
    if (m_Closed || !m_ReadPaused || m_QueuedBytes > m_Shared.Config.MaxQueuedBytes / 2) return;
    m_ReadPaused = false;
    LogEvent(engine::LogLevel::Info, "output_drained", {{"session", m_Id}, {"queued", m_QueuedBytes}});
    Receive();
}
