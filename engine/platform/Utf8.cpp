#include "engine/platform/Utf8.h"

#include <cstdint>

namespace engine {
namespace {

// The shape of a multi-byte sequence, told by its lead byte.
struct Sequence {
    std::size_t length;      // 0 for a byte that cannot start a sequence
    std::uint32_t leadMask;  // payload bits of the lead byte
    std::uint32_t smallest;  // below this the sequence is an overlong form
};

Sequence SequenceFor(std::uint8_t lead) {
    if ((lead & 0xE0) == 0xC0) {
        return {2, 0x1F, 0x80};
    }
    if ((lead & 0xF0) == 0xE0) {
        return {3, 0x0F, 0x800};
    }
    if ((lead & 0xF8) == 0xF0) {
        return {4, 0x07, 0x10000};
    }
    return {0, 0, 0};
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const Sequence sequence = SequenceFor(lead);
        if (sequence.length == 0) {
            return false;
        }
        const std::size_t length = sequence.length;
        std::uint32_t point = lead & sequence.leadMask;
        if (text.size() - i < length) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            point = (point << 6) | (next & 0x3FU);
        }
        if (point < sequence.smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace engine
