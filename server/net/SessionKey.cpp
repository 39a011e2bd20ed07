/*
 * Turns random bytes into letters by rejection: a byte that would make some letters likelier than
 * others is skipped, the rest are reduced to an index into the alphabet, and new blocks are drawn
 * until the key is full.
 */
#include "server/net/SessionKey.h"

#include <openssl/rand.h>

#include <array>
#include <stdexcept>
#include <string_view>

namespace {

// The limit below follows from the size of this alphabet, so letters can be added or removed
// without upsetting the even spread, as long as none repeats and there are at most 256.
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// Bytes at or above this would favour the first letters: they are drawn again.
constexpr unsigned kUnbiasedLimit = 256 - 256 % kLetters.size();

}  // namespace

std::string NewSessionKey() {
    std::string key;
    key.reserve(kSessionKeyLetters);
    while (key.size() < kSessionKeyLetters) {
        // With 52 letters the limit is 208, so on average 52 of the 64 bytes are usable. One block
        // is usually enough for 32 letters, and the outer loop covers the case where it is not.
        std::array<unsigned char, 64> bytes{};
        // RAND_bytes returns 1 on success. Going on after a failure could use the zeroed array,
        // which would give a key made of the letter A.
        if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
            throw std::runtime_error("the random source gave no bytes for a session key");
        for (const unsigned char b : bytes) {
            if (b >= kUnbiasedLimit) continue;
            // The bytes 0 to 207 cover each of the 52 letters exactly four times. Byte 60 gives 60
            // % 52 = 8, the letter I; byte 210 was skipped above.
            key.push_back(kLetters[b % kLetters.size()]);
            if (key.size() == kSessionKeyLetters) break;
        }
    }
    return key;
}
