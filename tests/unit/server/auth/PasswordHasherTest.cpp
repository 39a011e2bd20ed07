// Argon2id hashing at the smallest cost, so the tests stay fast.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "server/auth/PasswordHasher.h"
#include "server/auth/Sodium.h"

namespace {

class PasswordHasherTest : public ::testing::Test {
protected:
    // Every hash made through this member carries the minimum cost in its text, which is the cost
    // that the NeedsRehash checks compare with.
    const PasswordHasher hasher{PasswordCost::Minimum()};
};

TEST_F(PasswordHasherTest, GivenHashWhenVerifiedThenOnlyTheSamePasswordMatches) {
    const std::string hash = hasher.Hash("correct horse");
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << "an Argon2id hash in libsodium's text form";
    EXPECT_EQ(hash.find("correct horse"), std::string::npos);
    EXPECT_TRUE(hasher.Verify(hash, "correct horse"));
    // Differs only in the case of the last letter, so the whole password must take part.
    EXPECT_FALSE(hasher.Verify(hash, "correct horsE"));
    EXPECT_FALSE(hasher.Verify(hash, ""));
}

TEST_F(PasswordHasherTest, GivenOnePasswordWhenHashedTwiceThenSaltsDifferAndBothVerify) {
    const std::string first = hasher.Hash("secret1");
    const std::string second = hasher.Hash("secret1");
    // A random salt makes the texts differ, so stored hashes cannot be compared as strings. Verify
    // reads the salt from the hash it is given.
    EXPECT_NE(first, second);
    EXPECT_TRUE(hasher.Verify(first, "secret1"));
    EXPECT_TRUE(hasher.Verify(second, "secret1"));
}

TEST_F(PasswordHasherTest, GivenPasswordWithNulBytesWhenHashedThenEveryByteCounts) {
    // The explicit length keeps the NUL and what follows it; the plain literal would become just
    // "ab".
    const std::string password("ab\0cd", 5);
    const std::string hash = hasher.Hash(password);
    EXPECT_TRUE(hasher.Verify(hash, password));
    // Would match if hashing stopped at the first NUL.
    EXPECT_FALSE(hasher.Verify(hash, "ab"));
}

TEST_F(PasswordHasherTest, GivenMalformedHashWhenVerifiedThenFalseWithoutCrash) {
    const std::string good = hasher.Hash("secret1");
    std::string flipped = good;  // its cost still reads well, so only Verify can tell
    // Picks a character that surely differs from the present one; writing a fixed 'A' would change
    // nothing when the hash already ends in 'A'.
    flipped.back() = flipped.back() == 'A' ? 'B' : 'A';
    EXPECT_FALSE(hasher.Verify(flipped, "secret1"));
    // The entry with a NUL after a good hash matters most: code that treats it as a C string would
    // see only the valid part and accept it.
    const std::string unreadable[] = {
        "", "garbage", "$argon2id$", good.substr(0, 20), good + std::string(1, '\0') + "x", std::string(500, '$'),
    };
    for (const std::string& hash : unreadable) {
        EXPECT_FALSE(hasher.Verify(hash, "secret1")) << hash;
        // A hash whose cost cannot be read counts as outdated, not as an error.
        EXPECT_TRUE(hasher.NeedsRehash(hash)) << hash;
    }
}

TEST_F(PasswordHasherTest, GivenHashOfAnotherCostWhenCheckedThenNeedsRehashButStillVerifies) {
    // One more pass with the same memory, so a difference in a single cost value is enough to ask
    // for a rehash.
    const PasswordCost stronger{PasswordCost::Minimum().opsLimit + 1, PasswordCost::Minimum().memLimitBytes};
    const std::string old = hasher.Hash("secret1");
    const PasswordHasher upgraded(stronger);
    EXPECT_FALSE(hasher.NeedsRehash(old));
    EXPECT_TRUE(upgraded.NeedsRehash(old));
    // Verification takes the cost from the stored hash, not from the hasher, so raising the cost
    // does not lock out existing accounts.
    EXPECT_TRUE(upgraded.Verify(old, "secret1"));
}

TEST(PasswordCostTest, GivenCostOutsideTheLimitsWhenConstructedThenRefused) {
    // Each line puts one value below its minimum and leaves the other valid, so both limits are
    // checked separately by the constructor.
    EXPECT_THROW(PasswordHasher({0, PasswordCost::Minimum().memLimitBytes}), std::invalid_argument);
    EXPECT_THROW(PasswordHasher({PasswordCost::Minimum().opsLimit, 1}), std::invalid_argument);
    EXPECT_GE(PasswordCost::Interactive().memLimitBytes, PasswordCost::Minimum().memLimitBytes);
}

TEST(WipeSecretTest, GivenPasswordCopyWhenWipedThenNothingIsLeftInIt) {
    std::string copy = "secret1";
    // Works on the caller's string in place and leaves it with length zero.
    WipeSecret(copy);
    EXPECT_TRUE(copy.empty());
}

}  // namespace
