// Shared values and helpers of the network client's tests: one cipher
// set-up, raw frames built by hand, and decoding what a peer received.
#pragma once

#include <cstdint>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "net/conn/FrameCodec.h"
#include "net/crypto/MessageCipher.h"
#include "net/proto/MessageCodec.h"
#include "net/proto/Messages.h"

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

/// A login message whose account text makes the frame about `bytes` long.
inline NetWork::MsgLogin LoginOfSize(std::size_t bytes, char fill = 'a') {
    NetWork::MsgLogin login;
    login.Account = std::string(bytes, fill);
    return login;
}

}  // namespace net_test
