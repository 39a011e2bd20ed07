/*
 * NewToken and TokenHash start libsodium before they use it; SameHash compares what TokenHash
 * returned.
 */
#include "server/auth/LoginToken.h"

#include <sodium.h>

#include "server/auth/Sodium.h"

namespace LoginToken {

namespace {
constexpr int kVariant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
}  // namespace

// TokenHash lets libsodium write this many bytes into a Digest, so a size mismatch must not
// compile.
static_assert(crypto_hash_sha256_BYTES == std::tuple_size_v<Digest>);

std::string NewToken() {
    EnsureSodium();
    std::array<unsigned char, kTokenBytes> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    // 32 bytes encode to 43 characters and a terminating NUL, which the string constructor below
    // needs to find the end.
    std::array<char, sodium_base64_ENCODED_LEN(kTokenBytes, kVariant)> text{};
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), kVariant);
    sodium_memzero(bytes.data(), bytes.size());
    std::string token(text.data());
    sodium_memzero(text.data(), text.size());
    return token;
}

Digest TokenHash(std::string_view token) {
    EnsureSodium();
    Digest digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(token.data()), token.size());
    return digest;
}

bool SameHash(const Digest& a, const Digest& b) { return sodium_memcmp(a.data(), b.data(), a.size()) == 0; }

}  // namespace LoginToken
