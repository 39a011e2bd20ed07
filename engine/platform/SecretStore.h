// Protected credential storage: named secrets (passwords, login tokens) kept
// encrypted at rest. Main thread only.
//
// The store file holds the secrets as one AES-256-GCM sealed JSON object, with
// a fresh random 12-byte nonce for every write and the id of the key that
// sealed it. The 32-byte key is made once per install with a cryptographic
// random source and lives in its own file, in a folder apart from the store,
// both owner-only (files 0600, folders 0700). A store that cannot be opened
// (damaged, tampered with, sealed by another key, key lost) is reported,
// renamed to "<file>.bad" and treated as empty: the player logs in again.
// No error text ever carries a secret.
#pragma once

#include "engine/platform/ErrorReporter.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SecretStore {
public:
    /// Opens the store in storeFile sealed by the key in keyFile, which must sit in another folder; onError must
    /// outlive this object.
    SecretStore(std::filesystem::path storeFile, std::filesystem::path keyFile, ErrorReporter onError = {});
    /// Wipes the secrets held in memory.
    ~SecretStore();

    SecretStore(const SecretStore&) = delete;
    SecretStore& operator=(const SecretStore&) = delete;

    /// The secret stored under name, or nothing.
    std::optional<std::string> Get(std::string_view name) const;
    /// Stores value under name and writes the store at once; false (reported) when not stored, e.g. text that is not
    /// UTF-8.
    bool Set(std::string_view name, std::string_view value);
    /// Removes name and writes the store at once; false (reported) when the store could not be written.
    bool Erase(std::string_view name);

private:
    struct Key {
        std::string id;  // names the key in the store file
        std::array<std::uint8_t, 32> bytes;
    };
    using Secrets = std::map<std::string, std::string, std::less<>>;

    void Open();
    bool Persist(const Secrets& secrets);
    bool EnsureKey();
    std::optional<Key> ReadKey(bool& missing);
    void DiscardStore(std::string_view why);
    void Report(std::string_view message) const;

    std::filesystem::path m_storeFile;
    std::filesystem::path m_keyFile;
    ErrorReporter m_onError;
    std::optional<Key> m_key;
    Secrets m_secrets;
    bool m_usable = true;
};

}  // namespace engine
