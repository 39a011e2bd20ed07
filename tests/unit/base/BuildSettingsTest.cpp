/*
 * Loads the build settings from the file that LUMT_BUILD_SETTINGS points to, and checks that
 * damaged settings are refused with an error that names the key or the file. Read takes a path and
 * Parse takes JSON text; both return an optional and put the reason for a failure in the caller's
 * string. The broken cases go through WithChange, which alters one value of the real document and
 * leaves the rest as it is, so a complaint can be traced to that value. This relies on the real
 * file being valid, which the first test checks.
 */
#include "base/config/BuildSettings.h"

#include "tests/unit/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Parses the file anew on each call, so a caller may edit the returned document without affecting
// another case.
Json RealSettingsJson() { return Json::parse(platform_test::ReadText(LUMT_BUILD_SETTINGS)); }

// The real settings with one value replaced (or removed, for a null replacement), as JSON text.
std::string WithChange(const std::string& pointer, const Json& replacement) {
    Json document = RealSettingsJson();
    const Json::json_pointer at(pointer);
    // JSON null is the signal for removal, so a case cannot use it as an actual value. The erase
    // goes through the parent: "/tapTap/clientToken" erases "clientToken" from "/tapTap", and for
    // "/serverPort" the parent is the whole document.
    if (replacement.is_null()) {
        document[at.parent_pointer()].erase(at.back());
    } else {
        // Assigning through a JSON pointer also creates a key that is absent. "/serverAddress/.."
        // therefore adds an entry literally named "..", because JSON pointers give dots no special
        // meaning; "com.ozy.lumt" is a single key for the same reason.
        document[at] = replacement;
    }
    return document.dump();
}

TEST(BuildSettings, GivenTheRealFile_ThenEverySettingIsRead) {
    std::string error;
    const std::optional<BuildSettings> settings = BuildSettings::Read(LUMT_BUILD_SETTINGS, error);
    // ASSERT ends the test here on failure, so the optional is not dereferenced while empty.
    ASSERT_TRUE(settings.has_value()) << error;

    EXPECT_EQ(settings->ServerFor("com.ozy.lumt"), "127.0.0.1");
    EXPECT_EQ(settings->ServerFor("game.taptap.ozy.lumt"), "127.0.0.1");
    EXPECT_EQ(settings->Port, 7777);
    EXPECT_EQ(settings->PublicKey.size(), 3U);  // the default message key is three ASCII letters
    EXPECT_NE(settings->Salt, settings->IV);
    EXPECT_EQ(settings->RegisterCode.size(), 4U);
    EXPECT_FALSE(settings->TapTap.ClientID.empty());
    EXPECT_FALSE(settings->TapTap.ClientToken.empty());
    // With a start position of 0, rfind can match at index 0 and nowhere else, which makes this a
    // "starts with" check.
    EXPECT_EQ(settings->TapTap.ServerURL.rfind("https://", 0), 0U);
    EXPECT_FALSE(settings->Pangle.AppId.empty());
    EXPECT_FALSE(settings->Pangle.RewardSlotId.empty());
}

TEST(BuildSettings, GivenUnknownPackageId_ThenNoServer) {
    std::string error;
    const std::optional<BuildSettings> settings = BuildSettings::Read(LUMT_BUILD_SETTINGS, error);
    ASSERT_TRUE(settings.has_value()) << error;
    EXPECT_FALSE(settings->ServerFor("com.other.game").has_value());
    EXPECT_FALSE(settings->ServerFor("").has_value());
}

TEST(BuildSettings, GivenKnownSaltText_ThenItIsDecodedToItsBytes) {
    std::string error;
    // The salt is Base64: 24 characters, two of them padding, carry 16 bytes. The loop below
    // expects byte i to hold the value i, so swapped or shifted bytes show up.
    const std::optional<BuildSettings> settings =
        BuildSettings::Parse(WithChange("/cipherSalt", "AAECAwQFBgcICQoLDA0ODw=="), error);
    ASSERT_TRUE(settings.has_value()) << error;
    for (std::size_t i = 0; i < settings->Salt.size(); ++i) {
        EXPECT_EQ(settings->Salt[i], i);
    }
}

struct BrokenCase {
    // Becomes the last part of the generated test name, so it must be unique in the list and hold
    // just letters, digits or underscores, as GoogleTest requires.
    const char* name;
    const char* pointer;   // JSON pointer of the value to change
    Json replacement;      // null removes the key
    const char* expected;  // part of the error text
};

class BuildSettingsBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BuildSettingsBrokenTest, GivenBrokenSettings_ThenErrorNamesTheKey) {
    std::string error;
    EXPECT_FALSE(BuildSettings::Parse(WithChange(GetParam().pointer, GetParam().replacement), error).has_value());
    // A substring match, so a case may give just the start of a message when the exact wording
    // after the key does not matter.
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// A pointer's slashes become dots in the error text: "/pangle/rewardSlotId" is reported as
// "pangle.rewardSlotId", and "/serverAddress/.." as "serverAddress" plus "." plus "..", hence the
// three dots. A nullptr turns into JSON null and removes the key. In ShortSalt, 8 characters with
// two padding signs give 4 bytes instead of 16.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, BuildSettingsBrokenTest,
    ::testing::Values(
        BrokenCase{"MissingPort", "/serverPort", nullptr, "missing key \"serverPort\""},
        BrokenCase{"MissingClientToken", "/tapTap/clientToken", nullptr, "missing key \"tapTap.clientToken\""},
        BrokenCase{"MissingSalt", "/cipherSalt", nullptr, "missing key \"cipherSalt\""},
        BrokenCase{"PortAsText", "/serverPort", "7777", "key \"serverPort\" must be an integer from 1 to 65535"},
        BrokenCase{"PortTooBig", "/serverPort", 70000, "key \"serverPort\""},
        BrokenCase{"PortFloat", "/serverPort", 7777.5, "key \"serverPort\""},
        BrokenCase{"ShortSalt", "/cipherSalt", "AAECAw==", "key \"cipherSalt\" must be 16 bytes"},
        BrokenCase{"IvNotBase64", "/cipherIV", "not base64 at all!!!!!!", "key \"cipherIV\""},
        BrokenCase{"EmptyKey", "/messageKey", "", "key \"messageKey\" must be a non-empty text"},
        BrokenCase{"KeyWithDigit", "/messageKey", "Lq7", "key \"messageKey\" must be a text of 3 ASCII letters"},
        BrokenCase{"KeyTooLong", "/messageKey", "Lqmn", "key \"messageKey\" must be a text of 3 ASCII letters"},
        BrokenCase{"ServersNotObject", "/serverAddress", 3, "key \"serverAddress\" must be an object"},
        BrokenCase{"TapTapNotObject", "/tapTap", "x", "key \"tapTap\" must be an object"},
        BrokenCase{"HostName", "/serverAddress/com.ozy.lumt", "localhost", "key \"serverAddress.com.ozy.lumt\""},
        BrokenCase{"UnsafePackageId", "/serverAddress/..", "127.0.0.1", "key \"serverAddress...\" is not a package"},
        BrokenCase{"CodeNotDigits", "/registrationCode", "12a4", "key \"registrationCode\" must be a text of 4 digits"},
        BrokenCase{"UrlWithoutScheme", "/tapTap/serverUrl", "lumt.invalid", "key \"tapTap.serverUrl\""},
        BrokenCase{"MissingSlot", "/pangle/rewardSlotId", nullptr, "missing key \"pangle.rewardSlotId\""}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST(BuildSettings, GivenMissingOrInvalidFile_ThenErrorNamesTheFile) {
    platform_test::TempDir dir;
    std::string error;
    EXPECT_FALSE(BuildSettings::Read(dir.Path() / "none.json", error).has_value());
    EXPECT_NE(error.find("none.json: file not found"), std::string::npos) << error;

    // The text stops after a comma with the object still open, so the file exists but fails at the
    // JSON stage, before any key is looked at.
    platform_test::WriteText(dir.Path() / "bad.json", "{\"serverPort\": 7777,");
    EXPECT_FALSE(BuildSettings::Read(dir.Path() / "bad.json", error).has_value());
    EXPECT_NE(error.find("bad.json: not valid JSON"), std::string::npos) << error;
}

}  // namespace
