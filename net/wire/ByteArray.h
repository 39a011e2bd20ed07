#pragma once
// A byte buffer with a read index and a write index: the receive buffer of
// the connection (bytes arrive at WriteIdx, frames are taken from ReadIdx)
// and each queued outgoing frame (ReadIdx marks how much is written).
#include <cstdint>
#include <span>
#include <vector>

class ByteArray {
public:
    static constexpr int DefaultSize = 1024;

    std::vector<std::uint8_t> Byets;  // storage
    int ReadIdx = 0;                  // first unread byte
    int WriteIdx = 0;                 // one past the last written byte
    int Capacity = 0;                 // length of Byets

    /// Empty storage of DefaultSize bytes.
    ByteArray();
    /// Wraps bytes: all of them unread.
    explicit ByteArray(std::vector<std::uint8_t> bytes);

    /// Unread bytes.
    int Length() const { return WriteIdx - ReadIdx; }
    /// Free bytes after WriteIdx.
    int Remain() const { return Capacity - WriteIdx; }
    /// The unread bytes.
    std::span<const std::uint8_t> Unread() const { return {Byets.data() + ReadIdx, static_cast<std::size_t>(Length())}; }
    /// The free bytes after WriteIdx, where received bytes go.
    std::span<std::uint8_t> Free() { return {Byets.data() + WriteIdx, static_cast<std::size_t>(Remain())}; }

    /// Moves the unread bytes to the start of the storage.
    void MoveBytes();
    /// MoveBytes when fewer than 8 bytes are unread (cheap, and frees the end).
    void CheckAndMoveBytes();
    /// Grows the storage to the smallest of 1024, 2048, 4096, ... bytes that holds size, with the
    /// unread bytes moved to its start; nothing when size is below the unread length or the initial size.
    void ReSize(int size);

private:
    int m_InitSize = DefaultSize;
};
