// Feeds arbitrary bodies to the message decoder. The first two bytes pick the
// kind; the rest is the body. A body that decodes must be of the kind asked
// for, re-encode stably and survive the JSON round trip of the inspector;
// nothing may crash or leak.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "net/proto/MessageCodec.h"

namespace {

using NetWork::DecodeMessage;
using NetWork::EncodeMessage;
using NetWork::ProtocolEnum;

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const auto kinds = NetWork::EnumInfoFor<ProtocolEnum>().Members();
    const auto kind = static_cast<ProtocolEnum>(kinds[(data[0] | data[1] << 8) % kinds.size()].Value);
    const NetWork::DecodeResult first = DecodeMessage(kind, std::span(data + 2, size - 2));
    if (!first) {
        Check(!first.Error.empty());
        return 0;
    }
    // Whatever the body's kind field said, what decodes is the kind it was asked for.
    Check(first.Message->Kind() == kind && first.Message->ProtoType == kind);
    // The first encoding may differ from the input (zero values left out that
    // decode as -1, packed lists unpacked); from then on it is a fixed point.
    const std::vector<uint8_t> once = EncodeMessage(*first.Message);
    const NetWork::DecodeResult second = DecodeMessage(kind, once);
    Check(static_cast<bool>(second));
    const std::vector<uint8_t> twice = EncodeMessage(*second.Message);
    const NetWork::DecodeResult third = DecodeMessage(kind, twice);
    Check(third && EncodeMessage(*third.Message) == twice);

    std::string error;
    const auto fromJson = NetWork::MessageFromJson(kind, NetWork::MessageToJson(*second.Message), error);
    Check(fromJson != nullptr && EncodeMessage(*fromJson) == twice);
    return 0;
}
