/*
 * Keeps named secrets in memory and, sealed with AES-256-GCM, in one JSON file, while the key
 * lives in a second JSON file in another folder. The constructor runs Open, which reads, checks
 * and decrypts the store; one that cannot be opened is moved aside where possible and the object
 * starts empty. Set and Erase change a copy of the map, let Persist seal and write all of it, and
 * swap the copy in only after success, so a failed write leaves the map as it was. If Open loaded
 * no key, EnsureKey reads or makes one at the first write.
 */
#include "engine/platform/SecretStore.h"

#include "engine/platform/Base64.h"
#include "engine/platform/PrivateFiles.h"
#include "engine/platform/Utf8.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Bytes = std::vector<std::uint8_t>;

// Stands in both files and in the authenticated data. Changing it makes existing stores and keys
// fail HasFormat, so they would be set aside instead of read.
constexpr int kFormat = 1;
// 12 bytes is the usual GCM nonce length and 16 the full tag length; OpenSealed accepts no other
// sizes.
constexpr std::size_t kNonceBytes = 12;
constexpr std::size_t kTagBytes = 16;
constexpr std::size_t kKeyIdBytes = 16;
constexpr fs::perms kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;

// Wipes a buffer that held key or secret bytes before its memory is freed.
template <typename Buffer>
void Wipe(Buffer& buffer) {
    // OPENSSL_cleanse is used because a compiler may drop a plain memset on memory about to be
    // freed. Only size() bytes are covered, so a buffer must not be cleared or shortened before it
    // is wiped.
    if (!buffer.empty()) {
        OPENSSL_cleanse(buffer.data(), buffer.size());
    }
}

// The authenticated data binds the sealed bytes to the format and the key id,
// so neither can be swapped without the seal failing.
std::string AssociatedData(std::string_view keyId) {
    // Key id 00ff gives lumt-secrets/1/00ff. Sealing and opening must build exactly the same text.
    return "lumt-secrets/" + std::to_string(kFormat) + "/" + std::string(keyId);
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string ToHex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t b : bytes) {
        // The high half comes first, so 0xA9 becomes a9.
        text += kDigits[b >> 4];
        text += kDigits[b & 0x0F];
    }
    return text;
}

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// What the store file needs besides the key id; without the nonce or the tag the ciphertext cannot
// be opened and verified.
struct Sealed {
    Bytes nonce;
    Bytes ciphertext;
    Bytes tag;
};

std::optional<Sealed> SealText(const std::array<std::uint8_t, 32>& key, std::string_view aad, std::string_view plain) {
    Sealed sealed{Bytes(kNonceBytes), Bytes(plain.size()), Bytes(kTagBytes)};
    const CipherContext context(EVP_CIPHER_CTX_new());
    int length = 0;
    int finalLength = 0;
    // The chain stops at the first failure, and its order matters: cipher, nonce length, key with
    // nonce, associated data, text, tag. A GCM nonce must not repeat under one key, so fresh
    // random bytes are drawn for every seal. The update with a null output only feeds in the
    // associated data; the next one sets length to the offset at which the final call continues.
    const bool ok =
        context && RAND_bytes(sealed.nonce.data(), static_cast<int>(kNonceBytes)) == 1 &&
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceBytes), nullptr) == 1 &&
        EVP_EncryptInit_ex(context.get(), nullptr, nullptr, key.data(), sealed.nonce.data()) == 1 &&
        EVP_EncryptUpdate(context.get(), nullptr, &length, AsBytes(aad).data(), static_cast<int>(aad.size())) == 1 &&
        EVP_EncryptUpdate(context.get(), sealed.ciphertext.data(), &length, AsBytes(plain).data(),
                          static_cast<int>(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(context.get(), sealed.ciphertext.data() + length, &finalLength) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes), sealed.tag.data()) == 1;
    if (!ok) {
        return std::nullopt;
    }
    return sealed;
}

// The opened plain text, or nothing when the seal does not verify.
std::optional<std::string> OpenSealed(const std::array<std::uint8_t, 32>& key, std::string_view aad, Sealed& sealed) {
    // The sizes come from the file, while OpenSSL is told to read 12 and 16 bytes, so they are
    // checked first. Even an empty set of secrets seals as the two characters {}, so a store
    // written here has some ciphertext.
    if (sealed.nonce.size() != kNonceBytes || sealed.tag.size() != kTagBytes || sealed.ciphertext.empty()) {
        return std::nullopt;
    }
    std::string plain(sealed.ciphertext.size(), '\0');
    const CipherContext context(EVP_CIPHER_CTX_new());
    int length = 0;
    int finalLength = 0;
    // The tag has to be set before the final call, which compares it. Until that call succeeds the
    // decrypted text is unverified, and it is wiped if the call fails.
    const bool ok =
        context && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceBytes), nullptr) == 1 &&
        EVP_DecryptInit_ex(context.get(), nullptr, nullptr, key.data(), sealed.nonce.data()) == 1 &&
        EVP_DecryptUpdate(context.get(), nullptr, &length, AsBytes(aad).data(), static_cast<int>(aad.size())) == 1 &&
        EVP_DecryptUpdate(context.get(), reinterpret_cast<std::uint8_t*>(plain.data()), &length,
                          sealed.ciphertext.data(), static_cast<int>(sealed.ciphertext.size())) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), sealed.tag.data()) == 1 &&
        EVP_DecryptFinal_ex(context.get(), reinterpret_cast<std::uint8_t*>(plain.data()) + length, &finalLength) == 1;
    if (!ok) {
        Wipe(plain);
        return std::nullopt;
    }
    return plain;
}

std::optional<Bytes> Base64Field(const Json& document, const char* name) {
    // find also gives end() for a document that is not an object, so an array or a number yields
    // no field and no exception.
    const auto field = document.find(name);
    if (field == document.end() || !field->is_string()) {
        return std::nullopt;
    }
    return DecodeBase64(field->get<std::string>());
}

std::optional<std::string> TextField(const Json& document, const char* name) {
    const auto field = document.find(name);
    if (field == document.end() || !field->is_string()) {
        return std::nullopt;
    }
    return field->get<std::string>();
}

void WipeAll(std::map<std::string, std::string, std::less<>>& secrets) {
    for (auto& [name, value] : secrets) {
        Wipe(value);
    }
}

// The folder a file sits in, made absolute where the working folder is known.
fs::path FolderOf(const fs::path& file) {
    std::error_code error;
    const fs::path absolute = fs::absolute(file, error);
    // Normalizing makes a/x/../s.json and a/s.json give the same folder. The work is done on the
    // text of the path alone.
    return (error ? file : absolute).lexically_normal().parent_path();
}

bool HasFormat(const Json& document) {
    // The order protects the lookup: operator[] on a const document requires that the key exists.
    return document.is_object() && document.contains("format") && document["format"] == kFormat;
}

}  // namespace

SecretStore::SecretStore(fs::path storeFile, fs::path keyFile, ErrorReporter onError)
    : m_storeFile(std::move(storeFile)), m_keyFile(std::move(keyFile)), m_onError(std::move(onError)) {
    Open();
}

SecretStore::~SecretStore() {
    WipeAll(m_secrets);
    if (m_key) {
        Wipe(m_key->bytes);
    }
}

std::optional<std::string> SecretStore::Get(std::string_view name) const {
    const auto found = m_secrets.find(name);
    if (found == m_secrets.end()) {
        return std::nullopt;
    }
    // The caller receives a copy, which the store's own wiping does not reach.
    return found->second;
}

bool SecretStore::Set(std::string_view name, std::string_view value) {
    // Json's dump throws on text that is not UTF-8, so such input is refused before it gets to
    // Persist.
    if (!IsValidUtf8(name) || !IsValidUtf8(value)) {
        Report("secret not stored: its name or value is not UTF-8 text");
        return false;
    }
    Secrets next = m_secrets;
    next.insert_or_assign(std::string(name), std::string(value));
    const bool written = Persist(next);
    if (written) {
        // After the swap next holds the old map, and after a failed write it still holds the
        // rejected one. Either way the WipeAll below clears the map that is no longer needed.
        std::swap(m_secrets, next);
    }
    WipeAll(next);
    return written;
}

bool SecretStore::Erase(std::string_view name) {
    const auto found = m_secrets.find(name);
    if (found == m_secrets.end()) {
        // An unknown name counts as erased; nothing is written and no key is made.
        return true;
    }
    Secrets next = m_secrets;
    next.erase(std::string(name));
    const bool written = Persist(next);
    if (written) {
        std::swap(m_secrets, next);
    }
    WipeAll(next);
    return written;
}

void SecretStore::Open() {
    // Whoever copied a shared folder would get the sealed data together with its key. While
    // m_usable is false, Persist refuses to write.
    if (FolderOf(m_storeFile) == FolderOf(m_keyFile)) {
        m_usable = false;
        Report("credential store disabled: its key must be kept in another folder than " + m_storeFile.string());
        return;
    }
    FileReadResult read = ReadWholeFile(m_storeFile);
    // The normal first run: the map stays empty and the key file is not touched until something is
    // stored.
    if (read.status == FileReadResult::Status::Missing) {
        return;
    }
    if (read.status == FileReadResult::Status::Failed) {
        DiscardStore(read.error);
        return;
    }
    // The last argument makes bad JSON give a discarded value instead of an exception. The fields
    // are then looked up only if a keyId was found, and a single missing one rejects the whole
    // store.
    const Json document = Json::parse(read.bytes, nullptr, false);
    std::optional<std::string> keyId = document.is_discarded() ? std::nullopt : TextField(document, "keyId");
    std::optional<Bytes> nonce = keyId ? Base64Field(document, "nonce") : std::nullopt;
    std::optional<Bytes> ciphertext = keyId ? Base64Field(document, "ciphertext") : std::nullopt;
    std::optional<Bytes> tag = keyId ? Base64Field(document, "tag") : std::nullopt;
    if (!HasFormat(document) || !nonce || !ciphertext || !tag) {
        DiscardStore("it is not a credential store of format " + std::to_string(kFormat));
        return;
    }
    bool keyMissing = false;
    m_key = ReadKey(keyMissing);
    if (!m_key) {
        DiscardStore(keyMissing ? "its key file is missing" : "its key file is unusable");
        return;
    }
    // A different key would fail the seal anyway; comparing ids first gives a more exact reason.
    // The loaded key stays in m_key and seals later writes.
    if (*keyId != m_key->id) {
        DiscardStore("it was sealed by another key");
        return;
    }
    Sealed sealed{std::move(*nonce), std::move(*ciphertext), std::move(*tag)};
    std::optional<std::string> plain = OpenSealed(m_key->bytes, AssociatedData(m_key->id), sealed);
    if (!plain) {
        DiscardStore("its seal does not verify (tampered with, or sealed by a different key)");
        return;
    }
    // The plain text is wiped right after parsing, before any return, since the parsed document
    // has its own copies.
    Json secrets = Json::parse(*plain, nullptr, false);
    Wipe(*plain);
    if (!secrets.is_object()) {
        DiscardStore("its contents are not a set of secrets");
        return;
    }
    for (auto& [name, value] : secrets.items()) {
        // Values that are not strings are skipped. As Persist writes only what is in the map, they
        // are gone from the file after the next write.
        if (value.is_string()) {
            m_secrets.emplace(name, value.get<std::string>());
            Wipe(value.get_ref<std::string&>());
        }
    }
}

bool SecretStore::Persist(const Secrets& secrets) {
    if (!m_usable) {
        Report("credential store disabled: its key must be kept in another folder than the store");
        return false;
    }
    // Once EnsureKey returns true m_key is set, which the uses of m_key below rely on.
    if (!EnsureKey()) {
        return false;
    }
    Json object = Json::object();
    for (const auto& [name, value] : secrets) {
        object[name] = value;
    }
    // The map is written as one object, such as {"a":"1"}, so each change seals everything again.
    // The copies inside object are wiped once the text exists, and the text once it is sealed.
    std::string plain = object.dump();
    for (auto& [name, value] : object.items()) {
        Wipe(value.get_ref<std::string&>());
    }
    const std::optional<Sealed> sealed = SealText(m_key->bytes, AssociatedData(m_key->id), plain);
    Wipe(plain);
    if (!sealed) {
        Report("cannot seal the credential store: the cipher failed");
        return false;
    }
    const Json document = {{"format", kFormat},
                           {"keyId", m_key->id},
                           {"nonce", EncodeBase64(sealed->nonce)},
                           {"ciphertext", EncodeBase64(sealed->ciphertext)},
                           {"tag", EncodeBase64(sealed->tag)}};
    std::string error;
    // The folder must exist before the temporary file can be made in it. Whichever step fails
    // first leaves its reason in error.
    if (!EnsurePrivateDir(m_storeFile.parent_path(), error) ||
        WriteFileAtomically(m_storeFile, document.dump(2) + "\n", kOwnerOnly, WriteMode::Replace, error) !=
            WriteResult::Written) {
        Report("cannot write the credential store: " + error);
        return false;
    }
    return true;
}

bool SecretStore::EnsureKey() {
    if (m_key) {
        return true;
    }
    std::string error;
    if (!EnsurePrivateDir(m_keyFile.parent_path(), error)) {
        Report("cannot prepare the key folder: " + error);
        return false;
    }
    bool missing = false;
    // A key file can exist without a store, so it is read before a new key is considered.
    m_key = ReadKey(missing);
    if (m_key) {
        return true;
    }
    // A key file that is present but unusable would block CreateNew below. It is moved aside and
    // not deleted, because an older store may still depend on it; if the move fails, no key is
    // made.
    if (!missing) {
        std::string moveError;
        const std::optional<fs::path> aside = MoveAside(m_keyFile, moveError);
        if (!aside) {
            Report("unusable key file could not be moved aside, no new key made: " + moveError);
            return false;
        }
        Report("unusable key file kept as " + aside->string() + "; making a new key");
    }
    Key key{};
    Bytes id(kKeyIdBytes);
    if (RAND_bytes(key.bytes.data(), static_cast<int>(key.bytes.size())) != 1 ||
        RAND_bytes(id.data(), static_cast<int>(id.size())) != 1) {
        Report("cannot make a key: the random source failed");
        return false;
    }
    // The id is random and independent of the key, so storing it in the open reveals nothing about
    // the key. Its 16 bytes give 32 hex digits.
    key.id = ToHex(id);
    std::string encodedKey = EncodeBase64(key.bytes);
    std::string text = Json{{"format", kFormat}, {"keyId", key.id}, {"key", encodedKey}}.dump() + "\n";
    Wipe(encodedKey);
    // CreateNew keeps two processes that start together from each sealing with a key of its own:
    // the one that comes second gets AlreadyExists and reads the first one's key.
    const WriteResult written = WriteFileAtomically(m_keyFile, text, kOwnerOnly, WriteMode::CreateNew, error);
    Wipe(text);
    if (written == WriteResult::Failed) {
        Wipe(key.bytes);
        Report("cannot write the key file: " + error);
        return false;
    }
    if (written == WriteResult::AlreadyExists) {
        // Another process made the key first: use that one.
        Wipe(key.bytes);
        m_key = ReadKey(missing);
        if (!m_key) {
            Report("the key file made by another process is unusable");
        }
        return m_key.has_value();
    }
    // m_key gets its own copy, so the local one has to be wiped separately.
    m_key = key;
    Wipe(key.bytes);
    return true;
}

std::optional<SecretStore::Key> SecretStore::ReadKey(bool& missing) {
    FileReadResult read = ReadWholeFile(m_keyFile);
    // Set on every call, so the caller can tell an absent file, where a new key may simply be
    // made, from one that must first be moved aside. Only the latter case is reported here.
    missing = read.status == FileReadResult::Status::Missing;
    if (read.status != FileReadResult::Status::Read) {
        if (!missing) {
            Report("cannot read the key file: " + read.error);
        }
        return std::nullopt;
    }
    struct stat info {};
    // Mode 0644 leaves 044 after the mask and is narrowed, while 0600 leaves 0. Loading goes on
    // whether or not the chmod succeeds.
    if (::stat(m_keyFile.c_str(), &info) == 0 && (info.st_mode & 077) != 0) {
        const bool narrowed = ::chmod(m_keyFile.c_str(), 0600) == 0;
        Report("key file " + m_keyFile.string() + " was open to other users; " +
               (narrowed ? "narrowed it to owner-only" : "could not narrow it to owner-only"));
    }
    Json document = Json::parse(read.bytes, nullptr, false);
    Wipe(read.bytes);
    const std::optional<std::string> id = HasFormat(document) ? TextField(document, "keyId") : std::nullopt;
    std::optional<Bytes> bytes = id ? Base64Field(document, "key") : std::nullopt;
    // contains is false for a discarded document or one that is not an object, so operator[] is
    // reached only where the field exists. The encoded key is wiped even if the format was wrong.
    if (document.contains("key") && document["key"].is_string()) {
        Wipe(document["key"].get_ref<std::string&>());
    }
    Key key{};
    // The decoded key must fill key.bytes exactly, or the copy below would overrun it or leave
    // part of it zero. Reading id is valid here because bytes is set only when id is.
    const bool valid = bytes && bytes->size() == key.bytes.size() && !id->empty();
    if (valid) {
        std::copy(bytes->begin(), bytes->end(), key.bytes.begin());
        key.id = *id;
    }
    if (bytes) {
        Wipe(*bytes);
    }
    if (!valid) {
        Report("key file " + m_keyFile.string() + " is not a key of format " + std::to_string(kFormat));
        return std::nullopt;
    }
    return key;
}

// Forgets the loaded secrets and sets the store file aside, but leaves the key alone: a key
// already loaded is used again, and otherwise EnsureKey deals with the key file at the next write.
void SecretStore::DiscardStore(std::string_view why) {
    WipeAll(m_secrets);
    m_secrets.clear();
    std::string moveError;
    const std::optional<fs::path> aside = MoveAside(m_storeFile, moveError);
    Report("credential store " + m_storeFile.string() + " cannot be opened: " + std::string(why) + "; " +
           (aside ? "kept as " + aside->string() + ", starting empty"
                  : "starting empty, and it could not be moved aside: " + moveError));
}

void SecretStore::Report(std::string_view message) const { ReportError(m_onError, message); }

}  // namespace engine
