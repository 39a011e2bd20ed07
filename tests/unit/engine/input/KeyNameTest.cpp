// Key names as scripts and settings write them: the enum's own spelling.
#include <gtest/gtest.h>

#include "engine/input/Input.h"

using namespace engine;

namespace {

// Turns keys into names and back, walking the enum from A up to but not including Count, so a key
// added in that range without a name fails here.
TEST(KeyName, GivenEveryKey_WhenNamed_ThenTheNameLeadsBackToIt) {
    for (int i = static_cast<int>(Key::A); i < static_cast<int>(Key::Count); ++i) {
        const Key key = static_cast<Key>(i);
        EXPECT_FALSE(KeyName(key).empty()) << i;
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
}

TEST(KeyName, GivenNames_ThenTheyAreTheEnumsSpelling) {
    EXPECT_EQ(KeyName(Key::A), "A");
    EXPECT_EQ(KeyName(Key::Num0), "Num0");
    EXPECT_EQ(KeyName(Key::End), "End");
    EXPECT_EQ(KeyFromName("Return"), Key::Return);
    EXPECT_EQ(KeyFromName("Left"), Key::Left);
    EXPECT_EQ(KeyName(Key::Unknown), "");
    // Lookup is case-sensitive, a digit needs its "Num" prefix, and the enum's Unknown and Count
    // are not names of keys.
    for (const char* other : {"left", "RETURN", "Unknown", "Count", "0", ""})
        EXPECT_FALSE(KeyFromName(other).has_value()) << other;
}

}  // namespace
