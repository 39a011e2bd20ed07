// The byte level of the protobuf wire format: varints, tags and
// length-delimited blocks, written into a growing buffer or read from a span
// with every overrun reported as a WireError naming the offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace NetWork {

enum WireType : int { kVarint = 0, kFixed64 = 1, kLengthDelimited = 2, kStartGroup = 3, kEndGroup = 4, kFixed32 = 5 };

/// A coding failure. `Path` names where it happened (record and field names,
/// outermost first) and grows as the error passes up through nested records.
class WireError : public std::runtime_error {
public:
    explicit WireError(const std::string& text) : std::runtime_error(text), m_Text(text) {}
    void AddContext(std::string_view where);
    /// "Path: text", or the text alone when there is no path.
    std::string Describe() const;

private:
    std::string m_Text;
    std::string m_Path;
};

class WireWriter {
public:
    void PutVarint(uint64_t value) {
        uint8_t* out = Room(10);
        if (value < 0x80) {  // tags and most values
            *out = static_cast<uint8_t>(value);
            ++m_Size;
            return;
        }
        while (value >= 0x80) {
            *out++ = static_cast<uint8_t>(value | 0x80);
            value >>= 7;
        }
        *out++ = static_cast<uint8_t>(value);
        m_Size = static_cast<size_t>(out - m_Bytes.data());
    }
    void PutTag(int fieldNumber, WireType type) { PutVarint((static_cast<uint64_t>(fieldNumber) << 3) | type); }
    void PutBytes(const void* data, size_t size) {
        if (size != 0) {
            std::memcpy(Room(size), data, size);
            m_Size += size;
        }
    }
    /// Starts a length-delimited block: returns the mark EndBlock needs.
    size_t BeginBlock() {
        *Room(1) = 0;
        return ++m_Size;
    }
    /// Writes the length of the block begun at `mark` in front of it.
    void EndBlock(size_t mark) {
        const size_t length = m_Size - mark;
        if (length < 0x80) {
            m_Bytes[mark - 1] = static_cast<uint8_t>(length);
            return;
        }
        EndLongBlock(mark, length);
    }
    size_t Size() const { return m_Size; }
    std::vector<uint8_t> Take();

private:
    uint8_t* Room(size_t count) {
        if (m_Bytes.size() - m_Size < count) {
            Grow(count);
        }
        return m_Bytes.data() + m_Size;
    }
    void Grow(size_t count);
    void EndLongBlock(size_t mark, size_t length);

    std::vector<uint8_t> m_Bytes;  // room beyond m_Size is scratch
    size_t m_Size = 0;
};

class WireReader {
public:
    /// Reads `bytes`, which start `baseOffset` bytes into the outermost body (for error texts).
    explicit WireReader(std::span<const uint8_t> bytes, size_t baseOffset = 0)
        : m_Data(bytes.data()), m_Size(bytes.size()), m_Base(baseOffset) {}

    bool AtEnd() const { return m_Pos == m_Size; }
    /// The offset of the next byte in the outermost body.
    size_t Offset() const { return m_Base + m_Pos; }

    uint64_t ReadVarint() {
        if (m_Pos < m_Size && m_Data[m_Pos] < 0x80) {
            return m_Data[m_Pos++];
        }
        return ReadLongVarint();
    }
    /// The unread bytes as text (not checked for UTF-8), leaving the reader at its end.
    std::string RestAsText() {
        std::string text(reinterpret_cast<const char*>(m_Data + m_Pos), m_Size - m_Pos);
        m_Pos = m_Size;
        return text;
    }
    /// A length-delimited block as a reader of its own.
    WireReader ReadBlock();
    /// Skips one field of `type` whose tag has just been read.
    void Skip(WireType type, uint32_t fieldNumber);
    [[noreturn]] void Fail(const std::string& text) const;

private:
    uint64_t ReadLongVarint();
    void SkipGroup(uint32_t fieldNumber);

    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Base;
    size_t m_Pos = 0;
};

}  // namespace NetWork
