// Login tokens: random, wire-safe text, kept only as a SHA-256.
#include <gtest/gtest.h>

#include <sodium.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <string>

#include "server/auth/LoginToken.h"

namespace {

TEST(LoginTokenTest, GivenFreshTokensWhenDrawnThenEachIs32RandomBytesInUrlSafeText) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const std::string token = LoginToken::NewToken();
        EXPECT_EQ(token.size(), 43u);
        EXPECT_TRUE(std::all_of(token.begin(), token.end(), [](char c) {
            // isalnum is undefined for negative values, and char may be signed, hence the cast.
            // The two extra characters are the ones URL-safe base64 uses in place of plus and
            // slash.
            return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
        })) << token;
        std::array<unsigned char, 64> bytes{};
        size_t length = 0;
        // No characters to ignore and no end pointer are given, so decoding fails unless the whole
        // token is valid base64 without padding.
        ASSERT_EQ(sodium_base642bin(bytes.data(), bytes.size(), token.data(), token.size(), nullptr, &length, nullptr,
                                    sodium_base64_VARIANT_URLSAFE_NO_PADDING),
                  0);
        EXPECT_EQ(length, LoginToken::kTokenBytes);
        seen.insert(token);
    }
    // The set drops duplicates, so 100 entries mean that no token was drawn twice.
    EXPECT_EQ(seen.size(), 100u);
}

TEST(LoginTokenTest, GivenTokenWhenHashedThenItsSha256IsStable) {
    // The FIPS 180-2 vector for "abc".
    const LoginToken::Digest abc = {0xba, 0x78, 0x16, 0xbf, 0x8f, 0x01, 0xcf, 0xea, 0x41, 0x41, 0x40,
                                    0xde, 0x5d, 0xae, 0x22, 0x23, 0xb0, 0x03, 0x61, 0xa3, 0x96, 0x17,
                                    0x7a, 0x9c, 0xb4, 0x10, 0xff, 0x61, 0xf2, 0x00, 0x15, 0xad};
    EXPECT_EQ(LoginToken::TokenHash("abc"), abc);
    const std::string token = LoginToken::NewToken();
    // The hash takes no salt, unlike a password hash: the same token must give the same digest
    // each time, or a stored digest could not be matched.
    EXPECT_EQ(LoginToken::TokenHash(token), LoginToken::TokenHash(token));
}

TEST(LoginTokenTest, GivenTwoDigestsWhenComparedThenEqualOnlyWhenEveryByteMatches) {
    const LoginToken::Digest a = LoginToken::TokenHash(LoginToken::NewToken());
    LoginToken::Digest b = a;
    EXPECT_TRUE(LoginToken::SameHash(a, b));
    // Flips one bit in the last byte, which a comparison that stops early would miss.
    b.back() ^= 1;
    EXPECT_FALSE(LoginToken::SameHash(a, b));
    EXPECT_FALSE(LoginToken::SameHash(a, LoginToken::TokenHash(LoginToken::NewToken())));
}

}  // namespace
