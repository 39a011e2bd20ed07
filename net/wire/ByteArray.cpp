/*
 * Manages storage whose unread bytes lie from ReadIdx up to WriteIdx; compacting and resizing both
 * move them to index 0.
 */
#include "net/wire/ByteArray.h"

#include <algorithm>

ByteArray::ByteArray() : Byets(DefaultSize), Capacity(DefaultSize) {}

ByteArray::ByteArray(std::vector<std::uint8_t> bytes)
    : Byets(std::move(bytes)),
      WriteIdx(static_cast<int>(Byets.size())),
      Capacity(static_cast<int>(Byets.size())),
      m_InitSize(static_cast<int>(Byets.size())) {}

void ByteArray::MoveBytes() {
    if (ReadIdx < 0) return;
    const int length = Length();
    if (ReadIdx > 0 && length > 0) std::copy_n(Byets.begin() + ReadIdx, length, Byets.begin());
    // With nothing unread, both indices return to 0 without a copy.
    WriteIdx = length;
    ReadIdx = 0;
}

void ByteArray::CheckAndMoveBytes() {
    // With Capacity 1024, ReadIdx 1000 and WriteIdx 1005, moving 5 bytes raises Remain() from 19
    // to 1019.
    if (Length() < 8) MoveBytes();
}

void ByteArray::ReSize(int size) {
    if (ReadIdx < 0 || Length() > size || m_InitSize > size) return;
    // Doubling starts from DefaultSize, not the current Capacity: size 1500 gives 2048.
    std::int64_t capacity = DefaultSize;
    while (capacity < size) capacity *= 2;
    std::vector<std::uint8_t> storage(static_cast<std::size_t>(capacity));
    const int length = Length();
    std::copy_n(Byets.begin() + ReadIdx, length, storage.begin());
    Byets = std::move(storage);
    Capacity = static_cast<int>(capacity);
    WriteIdx = length;
    ReadIdx = 0;
}
