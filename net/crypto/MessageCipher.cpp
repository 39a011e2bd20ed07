#include "net/crypto/MessageCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>

namespace {

constexpr int kDerivationRounds = 100;

// OpenSSL reads its configuration at its first use, on whatever thread that is, and keeps that thread's
// error state until the process ends. Reading it during static initialisation makes that thread the main
// one, whose state OpenSSL frees at exit, so a run leaves nothing behind for the leak checker.
[[maybe_unused]] const bool kOpenSslConfigured = OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CONFIG, nullptr) == 1;

using Digest = std::array<std::uint8_t, 20>;

// Hashes first followed by second as one message; an empty second adds nothing.
Digest Sha1(std::span<const std::uint8_t> first, std::span<const std::uint8_t> second = {}) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    Digest out{};
    unsigned int length = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha1(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), first.data(), first.size()) != 1 ||
        EVP_DigestUpdate(ctx.get(), second.data(), second.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), out.data(), &length) != 1 || length != out.size()) {
        throw CipherError("SHA-1 failed");
    }
    return out;
}

// Fetched once: an implicit fetch on every call costs more than ciphering a short body. The fetch
// initialises OpenSSL, which registers its own clean-up at exit then; this holder is finished after
// that, so it is destroyed first and frees the cipher while OpenSSL is still there.
struct FetchedCipher {
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    ~FetchedCipher() { EVP_CIPHER_free(cipher); }
};

// Null if the fetch failed, which RunCipher checks; the fetch is not tried again.
const EVP_CIPHER* Aes256Cbc() {
    static const FetchedCipher fetched;
    return fetched.cipher;
}

std::vector<std::uint8_t> RunCipher(bool encrypt, std::span<const std::uint8_t> data, const MessageCipher::Key& key,
                                    const MessageCipher::Block& iv) {
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> owned(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    EVP_CIPHER_CTX* ctx = owned.get();
    if (!ctx || !Aes256Cbc() || EVP_CipherInit_ex2(ctx, Aes256Cbc(), key.data(), iv.data(), encrypt ? 1 : 0, nullptr) != 1) {
        throw CipherError("AES set-up failed");
    }
    // CBC works on whole blocks; testing the length first gives a clearer message than the padding
    // failure that would follow.
    if (!encrypt && data.size() % 16 != 0) {
        throw CipherError("ciphertext length " + std::to_string(data.size()) + " is not a multiple of 16");
    }
    // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes of plaintext get a
    // 36-byte buffer, of which 32 are used and the resize below drops the rest.
    std::vector<std::uint8_t> out(data.size() + 16);
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(ctx, out.data(), &written, data.data(), static_cast<int>(data.size())) != 1 ||
        EVP_CipherFinal_ex(ctx, out.data() + written, &last) != 1) {
        throw CipherError(encrypt ? "AES encryption failed" : "bad padding");
    }
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

MessageCipher::MessageCipher(const Block& salt, const Block& iv, std::size_t cachedKeys)
    : m_Salt(salt), m_IV(iv), m_CachedKeys(cachedKeys) {}

MessageCipher::Key MessageCipher::DeriveKey(std::string_view keyText, const Block& salt) {
    Digest t = Sha1(Bytes(keyText), salt);
    // The first hash took in the text and salt, and this loop adds 98, so t is the 99th; hashing
    // it for head makes the 100th.
    for (int round = 2; round < kDerivationRounds; ++round) t = Sha1(t);
    const Digest head = Sha1(t);
    const std::uint8_t one = '1';
    // One digest is 20 bytes and the key needs 32, so the last 12 come from a second hash of t
    // with the character '1' in front.
    const Digest tail = Sha1(std::span<const std::uint8_t>(&one, 1), t);
    Key key{};
    std::copy(head.begin(), head.end(), key.begin());
    std::copy(tail.begin(), tail.begin() + (key.size() - head.size()), key.begin() + head.size());
    OPENSSL_cleanse(t.data(), t.size());
    return key;
}

// Returns a copy, since a later call may clear the cache. The lock is held while deriving, so
// threads asking for the same new text derive it once. With m_CachedKeys of 0 the cache still
// holds the latest key.
MessageCipher::Key MessageCipher::KeyOf(std::string_view keyText) const {
    if (keyText.empty()) throw CipherError("密钥不得为空");
    std::lock_guard lock(m_CacheLock);
    if (auto found = m_KeyCache.find(keyText); found != m_KeyCache.end()) return found->second;
    // Each connection brings a fresh key text: a full cache starts afresh rather than grow for ever.
    if (m_KeyCache.size() >= m_CachedKeys) m_KeyCache.clear();
    return m_KeyCache.emplace(std::string(keyText), DeriveKey(keyText, m_Salt)).first->second;
}

std::vector<std::uint8_t> MessageCipher::AESEncrypt(std::span<const std::uint8_t> data, std::string_view keyText) const {
    if (data.empty()) throw CipherError("明文不得为空");
    return RunCipher(true, data, KeyOf(keyText), m_IV);
}

std::vector<std::uint8_t> MessageCipher::AESDecrypt(std::span<const std::uint8_t> data, std::string_view keyText) const {
    if (data.empty()) throw CipherError("密文不得为空");
    return RunCipher(false, data, KeyOf(keyText), m_IV);
}
