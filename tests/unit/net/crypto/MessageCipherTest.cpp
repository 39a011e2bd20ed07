// The message cipher against vectors computed independently (Python's
// hashlib for the key derivation, the openssl command for AES-256-CBC).
#include <gtest/gtest.h>

#include <cstdio>
#include <numeric>
#include <string>

#include "net/crypto/MessageCipher.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads two digits per byte, so "0802" gives 08 02. An odd last digit is dropped, and std::stoi
// throws where a pair does not start with a hex digit.
Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

std::string ToHex(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Two digits and the terminating zero that snprintf writes.
    char digits[3];
    for (std::uint8_t b : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", b);
        out += digits;
    }
    return out;
}

MessageCipher::Block Counting(std::uint8_t from) {
    MessageCipher::Block block{};
    std::iota(block.begin(), block.end(), from);
    return block;
}

// Salt is 00 to 0f and IV is 10 to 1f. They differ, so swapping them would change the results, and
// the reference vectors hold only for these values.
const MessageCipher::Block kSalt = Counting(0);
const MessageCipher::Block kIV = Counting(16);

struct DerivationCase {
    const char* keyText;
    const char* keyHex;
};

class KeyDerivationTest : public ::testing::TestWithParam<DerivationCase> {};

TEST_P(KeyDerivationTest, GivenKeyTextAndSalt_ThenTheTwoPartKeyMatchesTheReference) {
    EXPECT_EQ(ToHex(MessageCipher::DeriveKey(GetParam().keyText, kSalt)), GetParam().keyHex);
}

// Each reference is 64 hex digits, the 32 bytes of an AES-256 key. The second text ends in a
// character of three UTF-8 bytes, so this file must stay UTF-8 for its vector to hold.
INSTANTIATE_TEST_SUITE_P(
    Vectors, KeyDerivationTest,
    ::testing::Values(DerivationCase{"Lq7", "a8e82f13db90efa102dfdc64c80d211e9864884a44122ddacf351e68d3e841a8"},
                      DerivationCase{"ab密", "6401e3ccff1a6f378be71923b7a732f5f171838a355dabe51b98621a4da3cf3b"}));

struct CipherCase {
    const char* name;
    const char* plainHex;
    const char* cipherHex;
};

class CipherVectorTest : public ::testing::TestWithParam<CipherCase> {};

TEST_P(CipherVectorTest, GivenPlaintext_ThenCiphertextMatchesOpensslAndDecryptsBack) {
    const MessageCipher cipher(kSalt, kIV);
    const Bytes plain = FromHex(GetParam().plainHex);
    const Bytes sealed = cipher.AESEncrypt(plain, "Lq7");
    EXPECT_EQ(ToHex(sealed), GetParam().cipherHex);
    // Two bytes give (0 + 1) * 16 = 16. Sixteen bytes give (1 + 1) * 16 = 32, because a full block
    // still needs a whole block of padding.
    EXPECT_EQ(sealed.size(), (plain.size() / 16 + 1) * 16) << "PKCS#7 always pads";
    EXPECT_EQ(cipher.AESDecrypt(sealed, "Lq7"), plain);
}

// The names become part of the gtest test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Vectors, CipherVectorTest,
    ::testing::Values(CipherCase{"PingBodyIsOneBlock", "0802", "568acf6ad7d76730e797c0b8ac8f5fb4"},
                      CipherCase{"FullBlockGetsAnExtraBlock", "000102030405060708090a0b0c0d0e0f",
                                 "70142dea0795b6dcbda4ccb4f95ebda1af8df5aa76ab25c7c662665b6e1ef28c"}),
    [](const auto& info) { return std::string(info.param.name); });

// The flag picks the direction; dataHex is then the plaintext or the ciphertext, and error is the
// exact text expected.
struct FailureCase {
    const char* name;
    bool encrypt;
    const char* dataHex;
    const char* key;
    const char* error;
};

class CipherFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CipherFailureTest, GivenBadInput_ThenTheCipherRaisesItsError) {
    const MessageCipher cipher(kSalt, kIV);
    const FailureCase& c = GetParam();
    const Bytes data = FromHex(c.dataHex);
    try {
        if (c.encrypt) cipher.AESEncrypt(data, c.key);
        else cipher.AESDecrypt(data, c.key);
        // FAIL records the failure and returns from the test. Exceptions of other types pass the
        // handler below and are reported by gtest as failures too.
        FAIL() << "no error raised";
    } catch (const CipherError& e) {
        EXPECT_STREQ(e.what(), c.error);
    }
}

// Each row spoils one input and leaves the other valid, so the message can only come from the
// check under test.
INSTANTIATE_TEST_SUITE_P(
    Errors, CipherFailureTest,
    ::testing::Values(FailureCase{"EmptyPlaintext", true, "", "Lq7", "明文不得为空"},
                      FailureCase{"EmptyCiphertext", false, "", "Lq7", "密文不得为空"},
                      FailureCase{"EmptyKeyEncrypting", true, "0802", "", "密钥不得为空"},
                      FailureCase{"EmptyKeyDecrypting", false, "568acf6ad7d76730e797c0b8ac8f5fb4", "", "密钥不得为空"},
                      FailureCase{"WrongLength", false, "568acf6ad7d76730e797c0b8ac8f5f", "Lq7",
                                  "ciphertext length 15 is not a multiple of 16"},
                      // A block whose plaintext is sixteen zero bytes: its last byte is no padding length.
                      FailureCase{"BadPadding", false, "bcbe01b3b865c90acf6cf308bff872c4", "Lq7", "bad padding"}),
    [](const auto& info) { return std::string(info.param.name); });

// The key text is passed with each call, so one cipher object serves several keys. Encrypting
// under the second key between the two uses of the first shows that switching does not disturb
// either. The last call has valid length and input, so the wrong key shows up only in the
// decrypted result.
TEST(MessageCipher, GivenTwoKeyTexts_ThenEachDecryptsOnlyItsOwnCiphertext) {
    const MessageCipher cipher(kSalt, kIV);
    const Bytes plain = FromHex("0802");
    const Bytes underSecret = cipher.AESEncrypt(plain, "per-connection-key");
    EXPECT_NE(underSecret, cipher.AESEncrypt(plain, "Lq7"));
    EXPECT_EQ(cipher.AESDecrypt(underSecret, "per-connection-key"), plain) << "the cached key serves again";
    EXPECT_THROW(cipher.AESDecrypt(underSecret, "Lq7"), CipherError);
}

}  // namespace
