// Shared values and helpers of the network client's tests: one cipher
// set-up, raw frames built by hand, and decoding what a peer received.
#pragma once

#include <cstdint>
#include <mutex>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "net/crypto/MessageCipher.h"
#include "net/proto/MessageCodec.h"
#include "net/proto/Messages.h"
#include "net/wire/FrameCodec.h"

namespace net_test {

using Bytes = std::vector<std::uint8_t>;

inline MessageCipher::Block Counting(std::uint8_t from) {
    MessageCipher::Block block{};
    std::iota(block.begin(), block.end(), from);
    return block;
}

inline const MessageCipher::Block kSalt = Counting(0);
inline const MessageCipher::Block kIV = Counting(16);
inline const std::string kPublicKey = "Lqm";

inline const MessageCipher& Cipher() {
    static const MessageCipher cipher(kSalt, kIV);
    return cipher;
}

inline void AppendU32(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift & 0xff));
}

/// A frame with the given name text and body bytes, as a peer could send it (right or wrong).
inline Bytes RawFrame(std::string_view name, const Bytes& body) {
    Bytes frame;
    AppendU32(frame, static_cast<std::uint32_t>(2 + name.size() + body.size()));
    frame.push_back(static_cast<std::uint8_t>(name.size() & 0xff));
    frame.push_back(static_cast<std::uint8_t>(name.size() >> 8));
    frame.insert(frame.end(), name.begin(), name.end());
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

/// A frame named `name` carrying the encrypted body of `body` under key: a forgery when `name` is
/// another kind than the body's.
inline Bytes ForgedFrame(std::string_view name, const NetWork::MsgBase& body, const std::string& key) {
    return RawFrame(name, Cipher().AESEncrypt(NetWork::EncodeMessage(body), key));
}

/// A login message whose account text makes the frame about `bytes` long.
inline NetWork::MsgLogin LoginOfSize(std::size_t bytes, char fill = 'a') {
    NetWork::MsgLogin login;
    login.Account = std::string(bytes, fill);
    return login;
}

/// Collects log lines like engine::LogCapture, but may be read while network threads write lines.
class ThreadSafeLog {
public:
    // The sink goes in once the lock and the lines exist: a server thread may log at once.
    ThreadSafeLog() {
        m_Id = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            std::lock_guard lock(m_Lock);
            m_Lines.push_back({level, std::string(text)});
        });
    }
    ~ThreadSafeLog() { engine::Log::RemoveSink(m_Id); }
    ThreadSafeLog(const ThreadSafeLog&) = delete;
    ThreadSafeLog& operator=(const ThreadSafeLog&) = delete;

    /// True when some line (at level, when given) contains part.
    bool Contains(std::string_view part, std::optional<engine::LogLevel> level = std::nullopt) const {
        std::lock_guard lock(m_Lock);
        for (const auto& line : m_Lines)
            if ((!level || line.level == *level) && line.text.find(part) != std::string::npos) return true;
        return false;
    }

private:
    int m_Id = -1;
    mutable std::mutex m_Lock;
    std::vector<engine::LogCapture::Line> m_Lines;
};

}  // namespace net_test
