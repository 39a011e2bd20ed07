#pragma once
// The message cipher shared with the server: AES-256-CBC with PKCS#7 padding
// under a fixed initialisation vector, keyed by a short key text stretched
// with 100 rounds of SHA-1 over the text and a fixed salt. Safe to use from
// several threads at once; derived keys are cached per key text.
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// Raised by the cipher on empty input, an empty key, or a ciphertext that does not decrypt.
class CipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MessageCipher {
public:
    using Block = std::array<std::uint8_t, 16>;
    using Key = std::array<std::uint8_t, 32>;

    /// A client talks under one or two keys at a time, a server under one per connection.
    static constexpr std::size_t kClientCachedKeys = 64;

    /// The salt and initialisation vector are decoded bytes (the build holds them as Base64); up to
    /// cachedKeys derived keys are kept (the cache starts afresh when it is full).
    MessageCipher(const Block& salt, const Block& iv, std::size_t cachedKeys = kClientCachedKeys);

    /// Ciphertext of data under keyText: its length rounded up to the next multiple of 16 bytes.
    std::vector<std::uint8_t> AESEncrypt(std::span<const std::uint8_t> data, std::string_view keyText) const;
    /// Plaintext of data under keyText; throws CipherError on a bad length or bad padding.
    std::vector<std::uint8_t> AESDecrypt(std::span<const std::uint8_t> data, std::string_view keyText) const;

    /// The 32-byte AES key of keyText (UTF-8 bytes) under salt.
    static Key DeriveKey(std::string_view keyText, const Block& salt);

private:
    Key KeyOf(std::string_view keyText) const;

    Block m_Salt;
    Block m_IV;
    std::size_t m_CachedKeys;
    mutable std::mutex m_CacheLock;
    mutable std::map<std::string, Key, std::less<>> m_KeyCache;
};
