/*
 * Exercises a store of named secrets that is sealed into a JSON file, with its key in a second
 * file in another folder. The fixture gives each test its own temporary folder and an error log,
 * and reopens the store to see what really reached the disk. Most failure tests first store two
 * secrets, then damage one of the files, and expect an empty store, the old file kept under ".bad"
 * and a report free of secrets. Permission and input rules are checked on the same two files.
 */
#include "engine/platform/SecretStore.h"

#include "engine/platform/Base64.h"
#include "tests/unit/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using engine::SecretStore;
using platform_test::ErrorLog;
using platform_test::ReadText;
using platform_test::TempDir;
using platform_test::WriteText;
using Json = nlohmann::json;

// Mixes ASCII with multi-byte UTF-8 characters, so the round trip covers both.
constexpr const char* kPassword = "s3cret-Pa55word-灵石";
constexpr const char* kToken = "token-7f1e9a0c44d2b8e6";

class SecretStoreTest : public ::testing::Test {
protected:
    std::filesystem::path StoreFile() const { return m_dir.Path() / "data" / "secrets.json"; }
    std::filesystem::path KeyFile() const { return m_dir.Path() / "keys" / "secrets.key"; }

    // Each call makes a new object over the same two files, so what it returns comes from disk.
    // Reports of all the stores opened in a test collect in m_errors.
    SecretStore Open() { return SecretStore(StoreFile(), KeyFile(), m_errors.Reporter()); }

    // The function is void because ASSERT_TRUE returns from the function it stands in. The store
    // is destroyed on return, before a test touches the files.
    void StoreBoth() {
        SecretStore store = Open();
        ASSERT_TRUE(store.Set("Pass", kPassword));
        ASSERT_TRUE(store.Set("token", kToken));
    }

    // Every text reported so far, to prove that none carries a secret.
    void ExpectNoSecretReported() const {
        for (const std::string& message : m_errors.messages) {
            EXPECT_EQ(message.find(kPassword), std::string::npos) << message;
            EXPECT_EQ(message.find(kToken), std::string::npos) << message;
        }
    }

    void ExpectOpensEmptyAndReported() {
        const SecretStore store = Open();
        // Both names must be gone: damage costs the whole store, not a single entry.
        EXPECT_FALSE(store.Get("Pass").has_value());
        EXPECT_FALSE(store.Get("token").has_value());
        EXPECT_TRUE(m_errors.Mentions("cannot be opened"));
        // The suffix is added to the full name, giving secrets.json.bad.
        EXPECT_TRUE(std::filesystem::exists(StoreFile().string() + ".bad"));
        ExpectNoSecretReported();
    }

    TempDir m_dir;
    ErrorLog m_errors;
};

TEST_F(SecretStoreTest, GivenStoredSecrets_WhenReopened_ThenReadsThemBack) {
    StoreBoth();
    SecretStore store = Open();
    EXPECT_EQ(store.Get("Pass"), kPassword);
    EXPECT_EQ(store.Get("token"), kToken);
    EXPECT_FALSE(store.Get("Acct").has_value());

    ASSERT_TRUE(store.Set("token", "replaced"));
    ASSERT_TRUE(store.Erase("Pass"));
    // Opened while store is still alive, so Set and Erase must have written their changes before
    // they returned.
    const SecretStore again = Open();
    EXPECT_EQ(again.Get("token"), "replaced");
    EXPECT_FALSE(again.Get("Pass").has_value());
    // This also covers the first open inside StoreBoth, when neither file exists yet: a fresh
    // start is not an error.
    EXPECT_TRUE(m_errors.messages.empty());
}

TEST_F(SecretStoreTest, GivenStoredSecrets_ThenNeitherFileHoldsThemInTheClear) {
    StoreBoth();
    for (const auto& file : {StoreFile(), KeyFile()}) {
        const std::string bytes = ReadText(file);
        for (const std::string secret : {kPassword, kToken}) {
            const std::string encoded =
                engine::EncodeBase64({reinterpret_cast<const std::uint8_t*>(secret.data()), secret.size()});
            EXPECT_EQ(bytes.find(secret), std::string::npos) << file;
            // Twelve Base64 characters encode exactly the first 9 bytes of the secret, so this
            // prefix depends neither on padding nor on the bytes that follow.
            EXPECT_EQ(bytes.find(encoded.substr(0, 12)), std::string::npos) << file;
        }
        // The names are sealed too.
        EXPECT_EQ(bytes.find("token"), std::string::npos) << file;
    }
}

TEST_F(SecretStoreTest, GivenStoredSecrets_ThenFilesAndFoldersAreOwnerOnly) {
    StoreBoth();
    EXPECT_EQ(platform_test::PermissionBits(KeyFile()), 0600U);
    EXPECT_EQ(platform_test::PermissionBits(StoreFile()), 0600U);
    EXPECT_EQ(platform_test::PermissionBits(KeyFile().parent_path()), 0700U);
    EXPECT_EQ(platform_test::PermissionBits(StoreFile().parent_path()), 0700U);
}

TEST_F(SecretStoreTest, GivenTwoWritesOfTheSameSecret_ThenEachUsesAFreshNonce) {
    SecretStore store = Open();
    ASSERT_TRUE(store.Set("token", kToken));
    const Json first = Json::parse(ReadText(StoreFile()));
    ASSERT_TRUE(store.Set("token", kToken));
    const Json second = Json::parse(ReadText(StoreFile()));

    // The same key sealed both writes, so the differing ciphertexts below come from the nonce and
    // not from a new key.
    EXPECT_EQ(first["keyId"], second["keyId"]);
    EXPECT_NE(first["nonce"], second["nonce"]);
    EXPECT_NE(first["ciphertext"], second["ciphertext"]);
}

struct TamperCase {
    // Becomes the suffix of the test name, so it must be unique and made of characters GoogleTest
    // accepts there.
    const char* name;
    const char* field;  // field of the store file to damage, or "" to replace the whole file
    const char* replacement;
};

class SecretStoreTamperTest : public SecretStoreTest, public ::testing::WithParamInterface<TamperCase> {};

TEST_P(SecretStoreTamperTest, GivenTamperedStore_WhenOpened_ThenEmptyAndReported) {
    StoreBoth();
    const TamperCase& tamper = GetParam();
    std::string damaged = tamper.replacement;
    if (*tamper.field != '\0') {
        Json document = Json::parse(ReadText(StoreFile()));
        std::string value = document[tamper.field].get<std::string>();
        // An 'A' becomes 'B' and anything else becomes 'A', so the value surely changes while its
        // length and the JSON around it stay valid.
        value[value.size() / 2] = value[value.size() / 2] == 'A' ? 'B' : 'A';
        document[tamper.field] = value;
        damaged = document.dump();
    }
    WriteText(StoreFile(), damaged);

    ExpectOpensEmptyAndReported();
    // The file set aside must hold the damaged bytes unchanged.
    EXPECT_EQ(ReadText(StoreFile().string() + ".bad"), damaged);
    // The store recovers: a new secret is sealed and read back.
    ASSERT_TRUE(Open().Set("token", kToken));
    EXPECT_EQ(Open().Get("token"), kToken);
}

// The first four cases damage one field each and leave replacement unused. The others have an
// empty field name and replace the file with cut-off JSON, with nothing, or with an unknown format
// number.
INSTANTIATE_TEST_SUITE_P(Stores, SecretStoreTamperTest,
                         ::testing::Values(TamperCase{"Ciphertext", "ciphertext", ""}, TamperCase{"Tag", "tag", ""},
                                           TamperCase{"Nonce", "nonce", ""}, TamperCase{"KeyId", "keyId", ""},
                                           TamperCase{"NotJson", "", "{\"format\":1,"}, TamperCase{"Empty", "", ""},
                                           TamperCase{"OtherFormat", "", "{\"format\":9}"}),
                         [](const ::testing::TestParamInfo<TamperCase>& info) { return std::string(info.param.name); });

TEST_F(SecretStoreTest, GivenKeyFileOfAnotherInstall_WhenOpened_ThenEmptyAndReported) {
    StoreBoth();
    TempDir other;
    {
        // Built without a reporter, which is optional. The inner scope ends this store before its
        // key file is copied.
        SecretStore foreign(other.Path() / "data" / "s.json", other.Path() / "keys" / "k.key");
        ASSERT_TRUE(foreign.Set("token", "other"));
    }
    // StoreBoth has already made a key file, and without overwrite_existing copy_file would fail
    // on it.
    std::filesystem::copy_file(other.Path() / "keys" / "k.key", KeyFile(),
                               std::filesystem::copy_options::overwrite_existing);

    ExpectOpensEmptyAndReported();
    EXPECT_TRUE(m_errors.Mentions("another key"));
}

TEST_F(SecretStoreTest, GivenKeyWithSameIdButOtherBytes_WhenOpened_ThenEmptyAndReported) {
    StoreBoth();
    Json key = Json::parse(ReadText(KeyFile()));
    const std::vector<std::uint8_t> otherBytes(32, 0x5A);
    // Only the key bytes change and the id stays, so comparing ids cannot notice the swap; the
    // seal itself has to fail.
    key["key"] = engine::EncodeBase64(otherBytes);
    WriteText(KeyFile(), key.dump());

    ExpectOpensEmptyAndReported();
    EXPECT_TRUE(m_errors.Mentions("does not verify"));
}

TEST_F(SecretStoreTest, GivenLostKey_WhenOpened_ThenEmptyAndReported) {
    StoreBoth();
    // With a store file present, a missing key is an error, unlike on a first start where both
    // files are absent.
    std::filesystem::remove(KeyFile());

    ExpectOpensEmptyAndReported();
    EXPECT_TRUE(m_errors.Mentions("key file is missing"));
}

TEST_F(SecretStoreTest, GivenDamagedKeyFile_WhenWriting_ThenKeepsItAsideAndMakesANewKey) {
    WriteText(KeyFile(), "not a key");
    SecretStore store = Open();

    ASSERT_TRUE(store.Set("token", kToken));
    // Set had to replace the unusable key, and the old content survives beside it byte for byte.
    EXPECT_EQ(ReadText(KeyFile().string() + ".bad"), "not a key");
    EXPECT_EQ(Open().Get("token"), kToken);
}

TEST_F(SecretStoreTest, GivenKeyFileOpenToOthers_WhenOpened_ThenNarrowedToOwnerOnly) {
    StoreBoth();
    ASSERT_EQ(::chmod(KeyFile().c_str(), 0644), 0);

    // Loose permissions do not cost the user the secrets: the store still opens, narrows the mode
    // and reports it.
    EXPECT_EQ(Open().Get("token"), kToken);
    EXPECT_EQ(platform_test::PermissionBits(KeyFile()), 0600U);
    EXPECT_TRUE(m_errors.Mentions("open to other users"));
}

TEST_F(SecretStoreTest, GivenKeyInTheStoreFolder_WhenWriting_ThenRefusedAndReported) {
    // Key and store share one folder here. The refusal comes from Set, before a store file is
    // written.
    SecretStore store(StoreFile(), StoreFile().parent_path() / "secrets.key", m_errors.Reporter());

    EXPECT_FALSE(store.Set("token", kToken));
    EXPECT_FALSE(std::filesystem::exists(StoreFile()));
    EXPECT_TRUE(m_errors.Mentions("another folder"));
    ExpectNoSecretReported();
}

TEST_F(SecretStoreTest, GivenValueThatIsNotUtf8_WhenSet_ThenRefusedWithoutEchoingIt) {
    SecretStore store = Open();
    // The invalid byte comes last, so a message that echoed the value would contain the whole of
    // kPassword and be caught below.
    const std::string bad = std::string(kPassword) + "\xFF";

    EXPECT_FALSE(store.Set("Pass", bad));
    EXPECT_FALSE(store.Get("Pass").has_value());
    EXPECT_TRUE(m_errors.Mentions("not UTF-8"));
    ExpectNoSecretReported();
}

}  // namespace
