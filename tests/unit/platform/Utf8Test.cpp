#include "engine/platform/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8, GivenWellFormedText_ThenAccepted) {
    for (const char* text : {"", "Acct", "白眉长老", "\xF0\x9F\x8E\xB2", "\xF4\x8F\xBF\xBF"}) {
        EXPECT_TRUE(engine::IsValidUtf8(text)) << text;
    }
}

TEST(Utf8, GivenMalformedText_ThenRejected) {
    const std::string cases[] = {
        "\xC3",              // cut short
        "\x80",              // continuation without a lead
        "\xC0\xAF",          // overlong '/'
        "\xE0\x80\xAF",      // overlong '/'
        "\xED\xA0\x80",      // surrogate
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\xFF",              // never a lead byte
        "ok\xE6\x88",        // cut short after good text
    };
    for (const std::string& text : cases) {
        EXPECT_FALSE(engine::IsValidUtf8(text)) << testing::PrintToString(text);
    }
}

}  // namespace
