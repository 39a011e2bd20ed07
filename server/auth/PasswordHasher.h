#pragma once
// Argon2id password hashes in libsodium's self-describing text form (the
// algorithm, its cost and the salt travel inside the text), so a hash made
// under older costs still verifies and can be found and upgraded. Hashing is
// slow on purpose: run it on the WorkerPool. Thread-safe; holds no secret.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// What one hash costs: passes over memory and the memory itself.
struct PasswordCost {
    std::uint64_t opsLimit;
    std::size_t memLimitBytes;

    /// libsodium's interactive cost (tens of milliseconds and 64 MiB): the server's default.
    static PasswordCost Interactive();
    /// The smallest cost libsodium accepts: for tests only, never for stored passwords.
    static PasswordCost Minimum();
};

class PasswordHasher {
public:
    /// Throws std::invalid_argument when `cost` is outside libsodium's limits.
    explicit PasswordHasher(PasswordCost cost = PasswordCost::Interactive());

    /// A fresh salted hash of `password`; throws std::runtime_error when memory runs out.
    std::string Hash(std::string_view password) const;
    /// True when `hash` is a well-formed hash of `password`; a malformed hash is simply false.
    bool Verify(std::string_view hash, std::string_view password) const;
    /// True when `hash` was made under another cost or algorithm (or is malformed): hash again after a login.
    bool NeedsRehash(std::string_view hash) const;

private:
    PasswordCost m_Cost;
};
