#pragma once
// The wire form of a message: a frame of a 4-byte length, the name block
// (2-byte length and the kind's member name) and the body, protobuf
// encrypted with the message cipher. Builds outgoing frames and takes whole
// frames out of a receive buffer. The key is chosen by the caller at the
// moment of each encoding or decoding.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "net/crypto/MessageCipher.h"
#include "net/proto/MsgBase.h"
#include "net/wire/ByteArray.h"

class FrameCodec {
public:
    /// The key for the next body: read once per frame.
    using KeySource = std::function<std::string()>;
    using MessageSink = std::function<void(std::unique_ptr<NetWork::MsgBase>)>;
    /// The keys a body may be under: Key, or, when Fallback is not empty, Fallback. A server accepts the
    /// old key until the peer has shown it switched: the peer switches only when it handles the exchange.
    struct FrameKeys {
        std::string Key;
        std::string Fallback;
    };
    using FrameKeysSource = std::function<FrameKeys()>;
    /// Takes a decoded message and whether it came under the fallback key.
    using KeyedMessageSink = std::function<void(std::unique_ptr<NetWork::MsgBase>, bool underFallback)>;
    /// Where the texts of bad frames go: the developer log unless a tool wants them itself.
    using ErrorSink = std::function<void(const std::string&)>;

    /// Frames announcing more than maxFrameBytes (name block and body) are refused.
    FrameCodec(const MessageCipher& cipher, std::uint32_t maxFrameBytes,
               ErrorSink onError = [](const std::string& text) { engine::Log::Error(text); });

    /// The name block of msg's kind: its member name's byte count (2 bytes, low first) and the name.
    static std::vector<std::uint8_t> EncodeName(const NetWork::MsgBase& msg);
    /// The kind named by the name block at offset, with count = bytes used; None (count 0) when the
    /// block runs past bytes or names no kind (logged).
    NetWork::ProtocolEnum DecodeName(std::span<const std::uint8_t> bytes, std::size_t offset, int& count) const;

    /// The encrypted body of msg under key; throws on an encoding or cipher error.
    std::vector<std::uint8_t> Encond(const NetWork::MsgBase& msg, std::string_view key) const;
    /// The message of kind decoded from count body bytes at offset under key; null (logged) on failure.
    std::unique_ptr<NetWork::MsgBase> Decode(NetWork::ProtocolEnum kind, std::span<const std::uint8_t> bytes,
                                             std::size_t offset, int count, std::string_view key) const;
    /// One whole frame of msg under key; throws on an encoding or cipher error.
    std::vector<std::uint8_t> Frame(const NetWork::MsgBase& msg, std::string_view key) const;

    /// Takes every whole frame out of buffer, handing each decoded message to sink; false (logged)
    /// on a bad frame, after which the connection must close.
    bool OnReceiveData(ByteArray& buffer, const KeySource& key, const MessageSink& sink) const;
    /// After count bytes arrived at buffer's WriteIdx: takes the whole frames (as OnReceiveData), then
    /// makes room for the next receive, doubling the storage only while at least 512 bytes wait.
    bool OnBytesReceived(ByteArray& buffer, int count, const KeySource& key, const MessageSink& sink) const;

    /// As OnBytesReceived, with a fallback key per frame (see FrameKeys).
    bool OnBytesReceivedWithFallback(ByteArray& buffer, int count, const FrameKeysSource& keys,
                                     const KeyedMessageSink& sink) const;

    std::uint32_t MaxFrameBytes() const { return m_MaxFrameBytes; }

private:
    bool TakeFrames(ByteArray& buffer, const FrameKeysSource& keys, const KeyedMessageSink& sink) const;
    bool TakeFrame(ByteArray& buffer, std::uint32_t frameBytes, const FrameKeys& keys,
                   const KeyedMessageSink& sink) const;
    /// The message of kind from the body under key, or null with error saying why (nothing logged).
    std::unique_ptr<NetWork::MsgBase> DecodeBody(NetWork::ProtocolEnum kind, std::span<const std::uint8_t> body,
                                                 std::string_view key, std::string& error) const;
    /// Makes room for the next receive after count bytes arrived (see OnBytesReceived).
    static void AfterReceive(ByteArray& buffer);

    const MessageCipher& m_Cipher;
    std::uint32_t m_MaxFrameBytes;
    ErrorSink m_OnError;
};
