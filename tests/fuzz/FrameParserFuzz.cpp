// Feeds arbitrary bytes to the frame parser the way the socket delivers
// them: the first byte picks the size of each read, the rest is the stream.
// Whatever arrives, the parser must refuse or decode without crashing, hand
// on only messages whose body is of the kind the frame names, keep
// the receive buffer's indices in order, and never grow it past what the
// frame cap allows.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "net/wire/FrameCodec.h"

namespace {

constexpr std::uint32_t kMaxFrameBytes = 64 * 1024;

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

const FrameCodec& Codec() {
    static const MessageCipher cipher(MessageCipher::Block{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
                                      MessageCipher::Block{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6});
    static const FrameCodec codec(cipher, kMaxFrameBytes, [](const std::string&) {});
    return codec;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::size_t readSize = 1 + data[0] % 64 * 37;  // 1 .. 2332 bytes per read
    const std::span<const std::uint8_t> stream(data + 1, size - 1);
    ByteArray buffer;
    const FrameCodec::KeySource key = [] { return std::string("Lqm"); };
    for (std::size_t at = 0; at < stream.size();) {
        const std::span<std::uint8_t> free = buffer.Free();
        Check(!free.empty());
        const std::size_t n = std::min({readSize, free.size(), stream.size() - at});
        std::copy_n(stream.begin() + static_cast<std::ptrdiff_t>(at), n, free.begin());
        at += n;
        const bool ok = Codec().OnBytesReceived(buffer, static_cast<int>(n), key, [](std::unique_ptr<NetWork::MsgBase> msg) {
            Check(msg != nullptr && msg->ProtoType == msg->Kind());
        });
        Check(0 <= buffer.ReadIdx && buffer.ReadIdx <= buffer.WriteIdx && buffer.WriteIdx <= buffer.Capacity);
        Check(static_cast<std::size_t>(buffer.Capacity) == buffer.Byets.size());
        Check(buffer.Capacity <= 4 * static_cast<int>(kMaxFrameBytes));
        if (!ok) {
            break;  // the connection would close here
        }
    }
    return 0;
}
