#include "server/net/Session.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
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

}  // namespace

Session::Session(asio::ip::tcp::socket socket, std::uint64_t id, const FrameCodec& codec, const std::string& publicKey,
                 const std::string& version, std::chrono::steady_clock::duration idleLimit, ClosedFn onClosed)
    : m_Socket(std::move(socket)),
      m_IdleTimer(m_Socket.get_executor()),
      m_Id(id),
      m_Codec(codec),
      m_PublicKey(publicKey),
      m_Version(version),
      m_IdleLimit(idleLimit),
      m_OnClosed(std::move(onClosed)),
      m_Peer(PeerText(m_Socket)) {}

void Session::Start() {
    asio::error_code ignored;
    m_Socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    engine::Log::Info("session " + std::to_string(m_Id) + " connected from " + m_Peer);
    ArmIdle();
    Receive();
}

void Session::Close(std::string_view why) {
    if (m_Closed) return;
    m_Closed = true;
    asio::error_code ignored;
    m_IdleTimer.cancel();
    m_Socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    m_Socket.close(ignored);
    engine::Log::Info("session " + std::to_string(m_Id) + " closed: " + std::string(why));
    m_OnClosed(m_Id);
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
    ArmIdle();
    // The key is read per frame, so frames after the key exchange in the same read use the new key.
    const bool whole = m_Codec.OnBytesReceived(
        m_ReadBuff, static_cast<int>(bytes), [this] { return m_SecretKey.empty() ? m_PublicKey : m_SecretKey; },
        [this](std::unique_ptr<MsgBase> msg) {
            if (!m_Closed) Dispatch(std::move(msg));
        });
    if (!whole) Close("bad frame");
    if (!m_Closed) Receive();
}

void Session::ArmIdle() {
    m_IdleTimer.expires_after(m_IdleLimit);
    m_IdleTimer.async_wait([self = shared_from_this()](const asio::error_code& error) {
        if (!error) self->Close("silent for too long");
    });
}

bool Session::Allowed(ProtocolEnum kind) const {
    switch (m_State) {
        case SessionState::Unkeyed:
            return kind == ProtocolEnum::MsgSecret;
        case SessionState::Keyed:
        case SessionState::Account:
        case SessionState::Playing:
            return kind == ProtocolEnum::MsgPing;
    }
    return false;
}

void Session::Dispatch(std::unique_ptr<MsgBase> msg) {
    const ProtocolEnum kind = msg->ProtoType;
    if (!Allowed(kind)) {
        Close("message kind " + std::to_string(static_cast<int>(kind)) + " is not allowed here");
        return;
    }
    if (kind == ProtocolEnum::MsgSecret)
        OnSecret(static_cast<const NetWork::MsgSecret&>(*msg));
    else
        Send(NetWork::MsgPing{}, m_SecretKey);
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
        engine::Log::Error(std::string("session key failed: ") + e.what());
        Close("no session key");
        return;
    }
    NetWork::MsgSecret reply;
    reply.Srcret = key;
    reply.BanBenHao = m_Version;
    // The client reads the reply under the default key and switches only when it handles it. The server
    // sends nothing but replies, so its next frame answers one the client sent under the new key.
    Send(reply, m_PublicKey);
    m_SecretKey = std::move(key);
    m_State = SessionState::Keyed;
    engine::Log::Info("session " + std::to_string(m_Id) + " keyed, client version " +
                      request.BanBenHao.value_or("(none)"));
}

void Session::Send(const MsgBase& msg, const std::string& key) {
    try {
        m_WriteQueue.push_back(m_Codec.Frame(msg, key));
    } catch (const std::exception& e) {
        Close(std::string("reply cannot be encoded: ") + e.what());
        return;
    }
    if (m_WriteQueue.size() == 1) WriteHead();
}

void Session::WriteHead() {
    const std::vector<std::uint8_t>& head = m_WriteQueue.front();
    asio::async_write(m_Socket, asio::buffer(head),
                      [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                          if (self->m_Closed) return;
                          if (error) {
                              self->Close("send failed: " + error.message());
                              return;
                          }
                          self->m_WriteQueue.pop_front();
                          if (!self->m_WriteQueue.empty()) self->WriteHead();
                      });
}
