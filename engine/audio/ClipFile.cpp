/*
 * Works out a sound's length from a few header fields after reading the whole file into memory.
 * ReadClipDuration picks the format by its leading signature: WAV divides the data size by the
 * byte rate, Ogg Vorbis divides the last page's sample position by the sample rate. Anything that
 * lacks the needed fields gives no value.
 */
#include "engine/audio/ClipFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// The top byte is widened before its shift, because a value of 128 or more shifted by 24 would not
// fit a signed int.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint64_t Le64(const uint8_t* p) { return Le32(p) | (static_cast<uint64_t>(Le32(p + 4)) << 32); }

std::optional<double> WavDuration(const std::vector<uint8_t>& bytes) {
    uint32_t byteRate = 0;
    // The chunks start after the 12 bytes of "RIFF", the file size and "WAVE".
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id(reinterpret_cast<const char*>(&bytes[at]), 4);
        const uint64_t size = Le32(&bytes[at + 4]);
        const size_t body = at + 8;
        // The average byte rate sits 8 bytes into the format chunk; the data chunk can only be
        // measured once this has been read.
        if (id == "fmt " && size >= 16 && body + 16 <= bytes.size()) byteRate = Le32(&bytes[body + 8]);
        if (id == "data") {
            if (byteRate == 0) return std::nullopt;
            // Streamed files leave the size open; the data then runs to the end.
            const uint64_t available = bytes.size() - body;
            // For example, 176400 data bytes at 88200 bytes per second last 2 seconds.
            return static_cast<double>(std::min(size, available)) / byteRate;
        }
        // Chunks are padded to an even length: a body of 5 bytes at 20 puts the next chunk at 26,
        // not 25.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

std::optional<double> OggVorbisDuration(const std::vector<uint8_t>& bytes) {
    static constexpr uint8_t kIdHeader[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    const auto id = std::search(bytes.begin(), bytes.end(), std::begin(kIdHeader), std::end(kIdHeader));
    // Version (4 bytes) and channels (1 byte) come before the sample rate.
    if (bytes.end() - id < static_cast<long>(sizeof kIdHeader) + 9) return std::nullopt;
    // Skips the 7 bytes of the signature plus the 5 of version and channels.
    const uint32_t rate = Le32(&*(id + sizeof kIdHeader + 5));
    if (rate == 0) return std::nullopt;
    // The last page's granule position is the number of samples.
    if (bytes.size() < 27) return std::nullopt;
    // Scans backwards so the first match is the last page. A page header takes 27 bytes, so the
    // first position tried is size - 27; the decrement happens after the test, so a 27-byte file
    // still gets position 0 checked.
    for (size_t at = bytes.size() - 26; at-- > 0;)
        if (std::memcmp(&bytes[at], "OggS", 4) == 0) return static_cast<double>(Le64(&bytes[at + 6])) / rate;
    return std::nullopt;
}

}  // namespace

std::optional<double> ReadClipDuration(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size is tested first, so the comparisons never read past a short file.
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(&bytes[8], "WAVE", 4) == 0)
        return WavDuration(bytes);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return OggVorbisDuration(bytes);
    return std::nullopt;
}

}  // namespace engine
