/*
 * Pins Base64 encoding and decoding against known pairs in both directions, then checks that
 * malformed text yields an empty optional instead of partly decoded bytes.
 */
#include "engine/platform/Base64.h"

#include <gtest/gtest.h>

namespace {

using engine::DecodeBase64;
using engine::EncodeBase64;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64, GivenRfc4648Vectors_ThenEncodesAndDecodesThem) {
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(EncodeBase64(Bytes(plain)), encoded);
        EXPECT_EQ(DecodeBase64(encoded), Bytes(plain)) << encoded;
    }
    // These 24 bits split into the six-bit values 62, 63, 62 and 63, which covers the last two
    // characters of the alphabet, + and /.
    const std::vector<std::uint8_t> high = {0xFB, 0xFF, 0xBF};
    EXPECT_EQ(EncodeBase64(high), "+/+/");
    EXPECT_EQ(DecodeBase64("+/+/"), high);
}

TEST(Base64, GivenMalformedText_ThenNothing) {
    // Besides wrong padding and white space, two cases have correct length but leftover bits that
    // are not zero: Zh== would otherwise decode to the same byte as Zg==. Zm-v uses the URL
    // variant of the alphabet, which is refused too.
    for (const char* text : {"Zg=", "Zg", "Zm9v\n", "Zm 9", "Z===", "====", "Zg==Zg==", "Zh==", "Zm9=", "Zm-v"}) {
        EXPECT_FALSE(DecodeBase64(text).has_value()) << text;
    }
}

}  // namespace
