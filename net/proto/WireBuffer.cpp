/*
 * Encodes and decodes the byte level of protobuf messages. Writing goes through one buffer that
 * holds more bytes than are in use, and a nested block reserves a single length byte up front that
 * is widened at its end if the block turns out long. Reading moves a position through borrowed
 * bytes, hands out nested blocks as readers that know their place in the outermost body, and skips
 * fields by wire type. Bad input ends in a WireError carrying that outermost offset.
 */
#include "net/proto/WireBuffer.h"

#include <algorithm>

namespace NetWork {

void WireError::AddContext(std::string_view where) {
    // The newest name goes in front, because the error passes from the inner record outwards:
    // adding "b" and then "a" gives "a > b".
    m_Path = m_Path.empty() ? std::string(where) : std::string(where) + " > " + m_Path;
}

std::string WireError::Describe() const { return m_Path.empty() ? m_Text : m_Path + ": " + m_Text; }

std::vector<uint8_t> WireWriter::Take() {
    // Cuts off the scratch room so that the caller gets just the written bytes. With the size back
    // at zero and the vector moved out, the writer can start a new message.
    m_Bytes.resize(m_Size);
    m_Size = 0;
    return std::move(m_Bytes);
}

// Uses resize, not reserve, because Room's callers write through a raw pointer and the bytes must
// already exist. Doubling keeps repeated small writes cheap, and m_Size + count covers one write
// larger than that.
void WireWriter::Grow(size_t count) { m_Bytes.resize(std::max({m_Bytes.size() * 2, m_Size + count, size_t{1024}})); }

void WireWriter::EndLongBlock(size_t mark, size_t length) {
    uint8_t prefix[10];
    size_t prefixSize = 0;
    // Seven bits per byte, lowest first, with the high bit set on all but the last: a length of
    // 300 becomes AC 02.
    for (size_t rest = length;; rest >>= 7) {
        prefix[prefixSize++] = static_cast<uint8_t>(rest < 0x80 ? rest : (rest & 0x7F) | 0x80);
        if (rest < 0x80) {
            break;
        }
    }
    // One byte was kept for the length; make room for the rest of it.
    Room(prefixSize - 1);
    // Taken after Room, which may move the buffer. For a length of 300 the content shifts up by
    // one byte, and the two prefix bytes then start at the reserved one.
    uint8_t* start = m_Bytes.data() + mark;
    std::memmove(start + prefixSize - 1, start, length);
    std::memcpy(start - 1, prefix, prefixSize);
    m_Size += prefixSize - 1;
}

WireReader WireReader::ReadBlock() {
    const size_t at = Offset();
    const uint64_t length = ReadVarint();
    // Compared with the bytes left, not by adding to m_Pos, so a huge length can't overflow and
    // slip through.
    if (length > m_Size - m_Pos) {
        m_Pos = m_Size;
        throw WireError("block of " + std::to_string(length) + " bytes runs past the end at offset " +
                        std::to_string(at));
    }
    // The block shares the parent's bytes without copying, so they must outlive it. Its base
    // offset is taken before m_Pos moves past the content.
    WireReader block(std::span<const uint8_t>(m_Data + m_Pos, static_cast<size_t>(length)), Offset());
    m_Pos += static_cast<size_t>(length);
    return block;
}

uint64_t WireReader::ReadLongVarint() {
    const size_t start = m_Pos;
    uint64_t value = 0;
    for (int shift = 0; shift < 70; shift += 7) {
        if (m_Pos == m_Size) {
            // Back to the first byte, so that the reported offset is where the varint begins.
            m_Pos = start;
            Fail("truncated varint");
        }
        const uint8_t byte = m_Data[m_Pos++];
        value |= static_cast<uint64_t>(byte & 0x7F) << shift;
        if (byte < 0x80) {
            return value;
        }
    }
    m_Pos = start;
    Fail("varint longer than 10 bytes");
}

void WireReader::Skip(WireType type, uint32_t fieldNumber) {
    switch (type) {
        case kVarint:
            ReadVarint();
            return;
        case kFixed64:
        case kFixed32: {
            const size_t width = type == kFixed64 ? 8 : 4;
            if (m_Size - m_Pos < width) {
                Fail("truncated fixed-width field " + std::to_string(fieldNumber));
            }
            m_Pos += width;
            return;
        }
        case kLengthDelimited:
            ReadBlock();
            return;
        case kStartGroup:
            SkipGroup(fieldNumber);
            return;
        case kEndGroup:
            Fail("end of group " + std::to_string(fieldNumber) + " without its start");
    }
    Fail("unknown wire type " + std::to_string(static_cast<int>(type)) + " of field " + std::to_string(fieldNumber));
}

void WireReader::SkipGroup(uint32_t fieldNumber) {
    // Groups nest; a count of open groups keeps the skip iterative.
    std::vector<uint32_t> open{fieldNumber};
    while (!open.empty()) {
        if (AtEnd()) {
            Fail("group " + std::to_string(open.back()) + " is not closed");
        }
        const uint64_t key = ReadVarint();
        const auto number = static_cast<uint32_t>(key >> 3);
        const auto type = static_cast<WireType>(key & 7);
        // Nested starts are pushed here and not passed to Skip, which would call back into this
        // method and let the input decide the recursion depth.
        if (type == kStartGroup) {
            open.push_back(number);
        } else if (type == kEndGroup) {
            if (number != open.back()) {
                Fail("group " + std::to_string(open.back()) + " closed as " + std::to_string(number));
            }
            open.pop_back();
        } else {
            Skip(type, number);
        }
    }
}

void WireReader::Fail(const std::string& text) const {
    throw WireError(text + " at offset " + std::to_string(Offset()));
}

}  // namespace NetWork
