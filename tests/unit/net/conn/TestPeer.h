// An in-process game-server stand-in on loopback for the connection tests:
// accepts connections on a free port (or a given one, to come up late),
// decodes what the client sends (noting which key each body was encrypted
// with), answers the key exchange and pings when asked to, and sends or
// drops whatever a test wants.
#pragma once

#include <asio.hpp>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/unit/net/conn/NetTestSupport.h"

namespace net_test {

class TestPeer {
public:
    struct Received {
        int connection;  // 1 for the first accepted connection
        std::unique_ptr<NetWork::MsgBase> msg;
        std::string key;  // the key its body was encrypted with
    };

    std::string SecretToGive = "k3y-of-the-line";
    std::string VersionToGive = "0.4.1";
    bool AnswerPings = true;

    /// Listens on port, or on a free one when it is 0.
    explicit TestPeer(int port = 0)
        : m_Acceptor(m_Io, {asio::ip::make_address("127.0.0.1"), static_cast<asio::ip::port_type>(port)}) {
        Accept();
        m_Thread = std::thread([this] { m_Io.run(); });
    }
    ~TestPeer() {
        asio::post(m_Io, [this] {
            asio::error_code ignored;
            m_Acceptor.close(ignored);
            for (auto& c : m_Conns) c->socket.close(ignored);
        });
        m_Io.stop();
        m_Thread.join();
    }

    int Port() const { return m_Acceptor.local_endpoint().port(); }

    /// Waits (real time, at most budget) until pred holds over what was received; the lock is held while it runs.
    bool WaitFor(const std::function<bool()>& pred, double budgetSec = 2.0) {
        std::unique_lock lock(m_Lock);
        return m_Changed.wait_for(lock, std::chrono::duration<double>(budgetSec), pred);
    }
    /// Runs f under the peer's lock, for reads outside WaitFor.
    template <class F>
    auto With(F&& f) {
        std::lock_guard lock(m_Lock);
        return f();
    }
    /// Reads for use inside WaitFor or With only.
    int Connections() const { return static_cast<int>(m_Conns.size()); }
    int Closed() const { return m_ClosedCount; }
    const std::vector<Received>& Messages() const { return m_Received; }
    int Count(NetWork::ProtocolEnum kind, int connection = 0) const {
        int n = 0;
        for (const Received& r : m_Received) n += r.msg->ProtoType == kind && (connection == 0 || r.connection == connection);
        return n;
    }
    std::size_t BytesReceived() const { return m_BytesReceived; }

    /// Writes raw bytes to the latest connection.
    void Send(Bytes bytes) {
        asio::post(m_Io, [this, bytes = std::make_shared<Bytes>(std::move(bytes))] {
            if (m_Conns.empty()) return;
            asio::async_write(m_Conns.back()->socket, asio::buffer(*bytes), [bytes](auto, auto) {});
        });
    }
    /// Sends msg to the latest connection under the key the client uses at this point.
    void SendMessage(const NetWork::MsgBase& msg) { Send(Codec().Frame(msg, KeyForLatest())); }
    /// Closes the latest connection.
    void Drop() {
        asio::post(m_Io, [this] {
            asio::error_code ignored;
            if (!m_Conns.empty()) m_Conns.back()->socket.close(ignored);
        });
    }
    /// Stops (false) or resumes (true) reading from the latest connection.
    void SetReading(bool reading) {
        asio::post(m_Io, [this, reading] {
            if (m_Conns.empty()) return;
            Conn& c = *m_Conns.back();
            c.reading = reading;
            if (reading && !c.readPending) Read(m_Conns.back());
        });
    }

private:
    struct Conn {
        explicit Conn(asio::io_context& io, int number) : socket(io), number(number) {}
        asio::ip::tcp::socket socket;
        int number;
        Bytes pending;
        std::array<std::uint8_t, 64 * 1024> chunk{};
        bool reading = true;
        bool readPending = false;
        bool keyed = false;  // our key-exchange reply went out
    };

    static const FrameCodec& Codec() {
        static const FrameCodec codec(Cipher(), 1u << 30);
        return codec;
    }
    std::string KeyForLatest() {
        std::lock_guard lock(m_Lock);
        return !m_Conns.empty() && m_Conns.back()->keyed ? SecretToGive : kPublicKey;
    }

    void Accept() {
        auto conn = std::make_shared<Conn>(m_Io, static_cast<int>(m_Conns.size()) + 1);
        m_Acceptor.async_accept(conn->socket, [this, conn](const asio::error_code& error) {
            if (error) return;
            {
                std::lock_guard lock(m_Lock);
                m_Conns.push_back(conn);
            }
            m_Changed.notify_all();
            Read(conn);
            Accept();
        });
    }

    void Read(const std::shared_ptr<Conn>& conn) {
        conn->readPending = true;
        conn->socket.async_read_some(asio::buffer(conn->chunk), [this, conn](const asio::error_code& error, std::size_t n) {
            conn->readPending = false;
            if (error) {
                std::lock_guard lock(m_Lock);
                ++m_ClosedCount;
                m_Changed.notify_all();
                return;
            }
            conn->pending.insert(conn->pending.end(), conn->chunk.begin(), conn->chunk.begin() + static_cast<std::ptrdiff_t>(n));
            {
                std::lock_guard lock(m_Lock);
                m_BytesReceived += n;
            }
            TakeFrames(*conn);
            m_Changed.notify_all();
            if (conn->reading) Read(conn);
        });
    }

    void TakeFrames(Conn& conn) {
        while (conn.pending.size() >= 4) {
            const std::size_t n = conn.pending[0] | conn.pending[1] << 8 | conn.pending[2] << 16 |
                                  static_cast<std::size_t>(conn.pending[3]) << 24;
            if (conn.pending.size() < n + 4) return;
            const std::span<const std::uint8_t> frame(conn.pending.data() + 4, n);
            int nameBytes = 0;
            const NetWork::ProtocolEnum kind = Codec().DecodeName(frame, 0, nameBytes);
            Received got{conn.number, nullptr, {}};
            for (const std::string& key : {SecretToGive, kPublicKey}) {
                try {
                    auto plain = Cipher().AESDecrypt(frame.subspan(static_cast<std::size_t>(nameBytes)), key);
                    if (auto decoded = NetWork::DecodeMessage(kind, plain)) {
                        got.msg = std::move(decoded.Message);
                        got.key = key;
                        break;
                    }
                } catch (const CipherError&) {
                }
            }
            conn.pending.erase(conn.pending.begin(), conn.pending.begin() + static_cast<std::ptrdiff_t>(n + 4));
            if (!got.msg) continue;
            Answer(conn, *got.msg);
            std::lock_guard lock(m_Lock);
            m_Received.push_back(std::move(got));
        }
    }

    void Answer(Conn& conn, const NetWork::MsgBase& msg) {
        if (msg.ProtoType == NetWork::ProtocolEnum::MsgSecret) {
            NetWork::MsgSecret reply;
            reply.Srcret = SecretToGive;
            reply.BanBenHao = VersionToGive;
            auto frame = std::make_shared<Bytes>(Codec().Frame(reply, kPublicKey));
            {
                // Before the write: once the client holds the key, a test may send under it at once.
                std::lock_guard lock(m_Lock);
                conn.keyed = true;
            }
            asio::async_write(conn.socket, asio::buffer(*frame), [frame](auto, auto) {});
        } else if (msg.ProtoType == NetWork::ProtocolEnum::MsgPing && AnswerPings) {
            auto frame = std::make_shared<Bytes>(Codec().Frame(NetWork::MsgPing{}, conn.keyed ? SecretToGive : kPublicKey));
            asio::async_write(conn.socket, asio::buffer(*frame), [frame](auto, auto) {});
        }
    }

    asio::io_context m_Io;
    asio::ip::tcp::acceptor m_Acceptor;
    std::thread m_Thread;
    std::mutex m_Lock;
    std::condition_variable m_Changed;
    std::vector<std::shared_ptr<Conn>> m_Conns;
    std::vector<Received> m_Received;
    int m_ClosedCount = 0;
    std::size_t m_BytesReceived = 0;
};

}  // namespace net_test
