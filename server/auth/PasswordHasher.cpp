/*
 * Wraps libsodium's Argon2id string functions: Hash writes a text under m_Cost, Verify takes the
 * cost from the text itself, and NeedsRehash compares the two. The constructor starts libsodium
 * and checks the cost, so the other methods can rely on both.
 */
#include "server/auth/PasswordHasher.h"

#include <sodium.h>

#include <array>
#include <optional>
#include <stdexcept>

#include "server/auth/Sodium.h"

namespace {

using HashText = std::array<char, crypto_pwhash_STRBYTES>;

// libsodium reads a stored hash as a NUL-terminated text of bounded size:
// anything longer or holding a NUL cannot be one of its hashes.
std::optional<HashText> TerminatedHash(std::string_view hash) {
    // The test uses >= to keep one byte free: the longest text accepted is one short of the
    // buffer, whose zero fill then terminates it.
    if (hash.size() >= crypto_pwhash_STRBYTES || hash.find('\0') != std::string_view::npos) return std::nullopt;
    HashText text{};
    hash.copy(text.data(), hash.size());
    return text;
}

}  // namespace

PasswordCost PasswordCost::Interactive() {
    return {crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE, crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE};
}

PasswordCost PasswordCost::Minimum() {
    return {crypto_pwhash_argon2id_OPSLIMIT_MIN, crypto_pwhash_argon2id_MEMLIMIT_MIN};
}

PasswordHasher::PasswordHasher(PasswordCost cost) : m_Cost(cost) {
    EnsureSodium();
    // Checking the range here leaves lack of memory as the expected reason when Hash fails later.
    if (cost.opsLimit < crypto_pwhash_argon2id_OPSLIMIT_MIN || cost.opsLimit > crypto_pwhash_argon2id_OPSLIMIT_MAX ||
        cost.memLimitBytes < crypto_pwhash_argon2id_MEMLIMIT_MIN ||
        cost.memLimitBytes > crypto_pwhash_argon2id_MEMLIMIT_MAX)
        throw std::invalid_argument("password hash cost is outside the Argon2id limits");
}

std::string PasswordHasher::Hash(std::string_view password) const {
    HashText text{};
    if (crypto_pwhash_str_alg(text.data(), password.data(), password.size(), m_Cost.opsLimit, m_Cost.memLimitBytes,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return std::string(text.data());
}

bool PasswordHasher::Verify(std::string_view hash, std::string_view password) const {
    const std::optional<HashText> text = TerminatedHash(hash);
    return text && crypto_pwhash_str_verify(text->data(), password.data(), password.size()) == 0;
}

bool PasswordHasher::NeedsRehash(std::string_view hash) const {
    const std::optional<HashText> text = TerminatedHash(hash);
    // Nonzero covers both a differing cost (1) and a text libsodium cannot read (-1), so either
    // leads to a new hash.
    return !text || crypto_pwhash_str_needs_rehash(text->data(), m_Cost.opsLimit, m_Cost.memLimitBytes) != 0;
}
