/*
 * Builds outgoing frames and turns received bytes back into messages. Sending joins a
 * low-byte-first length, the name block and the encrypted body. The receive entry points lead to
 * TakeFrames, which waits until a frame is whole, and then to TakeFrame, which finds the kind,
 * decrypts the body, moves the buffer past the frame and hands the message on. Failures on the
 * receive path reach the error sink as text and the caller as false.
 */
#include "net/wire/FrameCodec.h"

#include <cstdio>

#include "net/proto/MessageCodec.h"

using NetWork::MsgBase;
using NetWork::ProtocolEnum;

namespace {

// The announced length leaves out these four bytes: an 11-byte name block with a 16-byte body
// announces 27 and takes 31 bytes on the wire.
constexpr int kLengthBytes = 4;
constexpr int kNameLengthBytes = 2;

// Low byte first, so 1b 00 00 00 reads as 27. The span must hold at least four bytes; each is
// widened before its shift so that the top one cannot overflow a signed int.
std::uint32_t ReadU32(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Peer bytes go into the log only as printable ASCII, the rest escaped.
std::string Printable(std::span<const std::uint8_t> bytes) {
    std::string out;
    for (std::uint8_t b : bytes) {
        if (b >= 0x20 && b < 0x7f) {
            out += static_cast<char>(b);
        } else {
            // Four characters and the terminator: the byte 0x0a becomes \x0a.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", b);
            out += escaped;
        }
    }
    return out;
}

}  // namespace

// The cipher is held by reference, so it must outlive the codec.
FrameCodec::FrameCodec(const MessageCipher& cipher, std::uint32_t maxFrameBytes, ErrorSink onError)
    : m_Cipher(cipher), m_MaxFrameBytes(maxFrameBytes), m_OnError(std::move(onError)) {}

std::vector<std::uint8_t> FrameCodec::EncodeName(const MsgBase& msg) {
    const std::string_view name = NetWork::ProtocolName(msg.ProtoType);
    // A nine-letter name gives an 11-byte block that starts 09 00.
    std::vector<std::uint8_t> block(kNameLengthBytes + name.size());
    block[0] = static_cast<std::uint8_t>(name.size() & 0xff);
    block[1] = static_cast<std::uint8_t>(name.size() >> 8 & 0xff);
    std::copy(name.begin(), name.end(), block.begin() + kNameLengthBytes);
    return block;
}

ProtocolEnum FrameCodec::DecodeName(std::span<const std::uint8_t> bytes, std::size_t offset, int& count) const {
    count = 0;
    // The offset is checked first because the unsigned subtraction would otherwise wrap to a huge
    // size.
    if (offset > bytes.size() || bytes.size() - offset < kNameLengthBytes) return ProtocolEnum::None;
    // The bytes 2c 01 give 0x2c + 1 * 256 = 300.
    const std::size_t length = bytes[offset] | static_cast<std::size_t>(bytes[offset + 1]) << 8;
    if (bytes.size() - offset < length + kNameLengthBytes) return ProtocolEnum::None;
    const auto name = bytes.subspan(offset + kNameLengthBytes, length);
    const std::optional<ProtocolEnum> kind =
        NetWork::ProtocolFromName({reinterpret_cast<const char*>(name.data()), name.size()});
    if (!kind) {
        m_OnError("不存在的协议：" + Printable(name));
        return ProtocolEnum::None;
    }
    if (*kind == ProtocolEnum::None) return ProtocolEnum::None;  // a member, but no kind of message
    // Set on success alone; the earlier exits leave it 0, so a caller cannot skip bytes of a block
    // that was not understood.
    count = static_cast<int>(length + kNameLengthBytes);
    return *kind;
}

std::vector<std::uint8_t> FrameCodec::Encond(const MsgBase& msg, std::string_view key) const {
    return m_Cipher.AESEncrypt(NetWork::EncodeMessage(msg), key);
}

std::unique_ptr<MsgBase> FrameCodec::Decode(ProtocolEnum kind, std::span<const std::uint8_t> bytes, std::size_t offset,
                                            int count, std::string_view key) const {
    // Must come before the cast below, which would turn a negative count into a huge size. The
    // caller also guarantees that offset + count stays within bytes, as subspan does not check it.
    if (count <= 0) {
        m_OnError("协议解密出错，数据长度为0");
        return nullptr;
    }
    std::string error;
    std::unique_ptr<MsgBase> msg = DecodeBody(kind, bytes.subspan(offset, static_cast<std::size_t>(count)), key, error);
    if (!msg) m_OnError("协议解密出错:" + error);
    return msg;
}

// Hands the reason back instead of logging it, so TakeFrame can try a second key without reporting
// the first failure. Only CipherError is caught here; other exceptions travel up to the handler in
// TakeFrames.
std::unique_ptr<MsgBase> FrameCodec::DecodeBody(ProtocolEnum kind, std::span<const std::uint8_t> body,
                                                std::string_view key, std::string& error) const {
    try {
        const std::vector<std::uint8_t> plain = m_Cipher.AESDecrypt(body, key);
        NetWork::DecodeResult decoded = NetWork::DecodeMessage(kind, plain);
        if (!decoded) error = decoded.Error;
        return std::move(decoded.Message);
    } catch (const CipherError& e) {
        error = e.what();
        return nullptr;
    }
}

std::vector<std::uint8_t> FrameCodec::Frame(const MsgBase& msg, std::string_view key) const {
    const std::vector<std::uint8_t> name = EncodeName(msg);
    const std::vector<std::uint8_t> body = Encond(msg, key);
    const std::size_t total = name.size() + body.size();
    std::vector<std::uint8_t> frame;
    frame.reserve(kLengthBytes + total);
    // Writes the length in the order ReadU32 expects: 300 goes out as 2c 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) frame.push_back(static_cast<std::uint8_t>(total >> shift & 0xff));
    frame.insert(frame.end(), name.begin(), name.end());
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

bool FrameCodec::OnReceiveData(ByteArray& buffer, const KeySource& key, const MessageSink& sink) const {
    // The empty Fallback sends TakeFrame down its single-key path, so the flag dropped here is
    // false for every message.
    return TakeFrames(
        buffer, [&key] { return FrameKeys{key(), {}}; },
        [&sink](std::unique_ptr<MsgBase> msg, bool) { sink(std::move(msg)); });
}

bool FrameCodec::OnBytesReceived(ByteArray& buffer, int count, const KeySource& key, const MessageSink& sink) const {
    // The new bytes must be counted in before TakeFrames looks at the unread length.
    buffer.WriteIdx += count;
    if (!OnReceiveData(buffer, key, sink)) return false;
    AfterReceive(buffer);
    return true;
}

bool FrameCodec::OnBytesReceivedWithFallback(ByteArray& buffer, int count, const FrameKeysSource& keys,
                                             const KeyedMessageSink& sink) const {
    buffer.WriteIdx += count;
    if (!TakeFrames(buffer, keys, sink)) return false;
    AfterReceive(buffer);
    return true;
}

void FrameCodec::AfterReceive(ByteArray& buffer) {
    // Runs after the whole frames are gone, so the size asked for follows what still waits: 600
    // unread bytes ask for 1200.
    if (buffer.Remain() <= 7) {
        buffer.MoveBytes();
        buffer.ReSize(2 * buffer.Length());
    }
}

bool FrameCodec::TakeFrames(ByteArray& buffer, const FrameKeysSource& keys, const KeyedMessageSink& sink) const {
    try {
        // Four bytes alone are left waiting, since a valid frame has a name block after its
        // length.
        while (buffer.Length() > kLengthBytes) {
            // Only a peek: ReadIdx stays put until the frame is whole, so an unfinished frame is
            // read again from its start after the next receive.
            const std::uint32_t frameBytes = ReadU32(buffer.Unread());
            // A length beyond the cap is a broken or hostile peer: waiting for it would grow the buffer without bound.
            if (frameBytes > m_MaxFrameBytes) {
                m_OnError("OnReceiveData frame too long: " + std::to_string(frameBytes) + " bytes (limit " +
                                   std::to_string(m_MaxFrameBytes) + ")");
                return false;
            }
            // Returning true means "wait for more": 20 unread bytes do not cover an announced 27 +
            // 4. The sum is done in 64 bits because a length near the 32-bit limit would wrap.
            if (static_cast<std::int64_t>(buffer.Length()) < static_cast<std::int64_t>(frameBytes) + kLengthBytes) return true;
            // The keys are read per frame: a message handled by the sink may change them for the next one.
            if (!TakeFrame(buffer, frameBytes, keys(), sink)) return false;
        }
        return true;
    } catch (const std::exception& e) {
        // The key source and the sink run inside this try as well, so an exception from a message
        // handler also ends in false.
        m_OnError(std::string("socket OnReceiveData Error:") + e.what());
        return false;
    }
}

// Expects the length and all frameBytes to be in the buffer already, which TakeFrames has checked.
bool FrameCodec::TakeFrame(ByteArray& buffer, std::uint32_t frameBytes, const FrameKeys& keys,
                           const KeyedMessageSink& sink) const {
    buffer.ReadIdx += kLengthBytes;
    // The name block must lie inside its own frame, not run on into the next one.
    const std::span<const std::uint8_t> frame = buffer.Unread().first(frameBytes);
    int nameBytes = 0;
    const ProtocolEnum kind = DecodeName(frame, 0, nameBytes);
    if (kind == ProtocolEnum::None) {
        m_OnError("OnReceiveData MsgBase.DecodeName fail");
        return false;
    }
    // Never negative, as DecodeName found the block inside the frame; 0 when the frame ends right
    // after the name.
    const int bodyBytes = static_cast<int>(frameBytes) - nameBytes;
    std::unique_ptr<MsgBase> msg;
    bool underFallback = false;
    if (keys.Fallback.empty()) {
        msg = Decode(kind, frame, static_cast<std::size_t>(nameBytes), bodyBytes, keys.Key);
    } else if (bodyBytes > 0) {
        const std::span<const std::uint8_t> body = frame.subspan(static_cast<std::size_t>(nameBytes));
        std::string error;
        // The current key goes first and the fallback is tried only if it fails. When both fail,
        // the error logged is the one from the current key.
        msg = DecodeBody(kind, body, keys.Key, error);
        if (!msg) {
            std::string ignored;
            msg = DecodeBody(kind, body, keys.Fallback, ignored);
            underFallback = msg != nullptr;
        }
        if (!msg) m_OnError("协议解密出错:" + error);
    } else {
        m_OnError("协议解密出错，数据长度为0");
    }
    if (!msg) {
        // Adds the kind to the log; the reason was logged just above or in Decode.
        m_OnError("接收协议内容解析出错   " + std::string(NetWork::ProtocolName(kind)));
        return false;
    }
    // The frame is consumed before the sink runs, so a sink that looks at the buffer finds it at
    // the next frame. The spans above point into the buffer's storage and must not be used once
    // its bytes may have moved.
    buffer.ReadIdx += static_cast<int>(frameBytes);
    buffer.CheckAndMoveBytes();
    sink(std::move(msg), underFallback);
    return true;
}
