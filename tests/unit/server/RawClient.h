// A bare TCP client for the server tests: writes whatever bytes a test
// builds and reads the server's frames back with the client's own codec (or
// drops what it sent unread), polling a non-blocking socket within a
// real-time budget.
#pragma once

#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE 1
#endif
#include <asio.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "net/wire/ByteArray.h"
#include "tests/unit/net/conn/NetTestSupport.h"

namespace server_test {

/// Polls done until it holds, within a real-time budget; its last answer.
template <class F>
bool Poll(F&& done, double budgetSec = 2.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(budgetSec);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

class RawClient {
public:
    /// Connects to the server on 127.0.0.1:port from the loopback address from (any of 127/8 on Linux), so a
    /// test can speak as several peers; socketBufferBytes, when given, caps the kernel's buffers of this end.
    explicit RawClient(int port, const char* from = "127.0.0.1", int socketBufferBytes = 0) : m_Socket(m_Io) {
        m_Socket.open(asio::ip::tcp::v4());
        m_Socket.bind({asio::ip::make_address(from), 0});
        if (socketBufferBytes > 0) {
            m_Socket.set_option(asio::socket_base::receive_buffer_size(socketBufferBytes));
            m_Socket.set_option(asio::socket_base::send_buffer_size(socketBufferBytes));
        }
        m_Socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
        m_Socket.non_blocking(true);
    }

    void Send(const net_test::Bytes& bytes) { asio::write(m_Socket, asio::buffer(bytes)); }
    /// Frames msg under key and sends it.
    void Send(const NetWork::MsgBase& msg, const std::string& key) { Send(Frame(msg, key)); }
    /// The frame of msg under key, as Send writes it, count times over (to be sent at once).
    static net_test::Bytes Frame(const NetWork::MsgBase& msg, const std::string& key, int count = 1) {
        const net_test::Bytes frame = Codec().Frame(msg, key);
        net_test::Bytes frames;
        for (int i = 0; i < count; ++i) frames.insert(frames.end(), frame.begin(), frame.end());
        return frames;
    }
    /// Writes as much of bytes as the connection takes within budgetSec; the count written.
    std::size_t SendFor(std::span<const std::uint8_t> bytes, double budgetSec) {
        std::size_t sent = 0;
        Poll(
            [&] {
                asio::error_code error;
                sent += m_Socket.write_some(asio::buffer(bytes.data() + sent, bytes.size() - sent), error);
                return sent == bytes.size() || (error && error != asio::error::would_block);
            },
            budgetSec);
        return sent;
    }
    /// Reads and drops up to bytes of what the server sent, within budgetSec; the count dropped.
    std::size_t Discard(std::size_t bytes, double budgetSec) {
        std::size_t dropped = std::min(static_cast<std::size_t>(m_Buff.Length()), bytes);
        m_Buff.ReadIdx += static_cast<int>(dropped);
        std::vector<std::uint8_t> scratch(64 * 1024);
        Poll(
            [&] {
                asio::error_code error;
                dropped +=
                    m_Socket.read_some(asio::buffer(scratch.data(), std::min(scratch.size(), bytes - dropped)), error);
                return dropped == bytes || (error && error != asio::error::would_block);
            },
            budgetSec);
        return dropped;
    }

    /// The next message from the server, decoded under key; null when none arrives within budgetSec,
    /// the frame does not decode or the server closed.
    std::unique_ptr<NetWork::MsgBase> Receive(const std::string& key, double budgetSec = 2.0) {
        bool bad = false;
        Poll(
            [&] {
                // Every whole frame in the buffer is decoded at once; they queue for the next calls.
                if (!bad && m_Received.empty())
                    bad = !Codec().OnReceiveData(
                        m_Buff, [&] { return key; }, [&](auto msg) { m_Received.push_back(std::move(msg)); });
                return !m_Received.empty() || bad || !ReadSome();
            },
            budgetSec);
        if (m_Received.empty()) return nullptr;
        auto got = std::move(m_Received.front());
        m_Received.pop_front();
        return got;
    }
    /// True when the server closes the connection within budgetSec.
    bool ClosedWithin(double budgetSec) {
        return Poll([&] { return !ReadSome(); }, budgetSec);
    }

private:
    static const FrameCodec& Codec() {
        static const FrameCodec codec(net_test::Cipher(), 1u << 20);
        return codec;
    }
    // Reads what is there into the buffer; false once the server closed.
    bool ReadSome() {
        if (m_Buff.Remain() < 512) {
            m_Buff.MoveBytes();
            m_Buff.ReSize(m_Buff.Capacity * 2);
        }
        asio::error_code error;
        const std::span<std::uint8_t> free = m_Buff.Free();
        const std::size_t n = m_Socket.read_some(asio::buffer(free.data(), free.size()), error);
        if (error == asio::error::would_block) return true;
        if (error) return false;
        m_Buff.WriteIdx += static_cast<int>(n);
        return true;
    }

    asio::io_context m_Io;
    asio::ip::tcp::socket m_Socket;
    ByteArray m_Buff;
    std::deque<std::unique_ptr<NetWork::MsgBase>> m_Received;
};

}  // namespace server_test
