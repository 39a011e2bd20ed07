/*
 * Exercises a small store of text and integer settings that lives in one JSON file. Tests write
 * through one DeviceSettings object and read through another on the same path, so the values must
 * really have passed through the file. The destructor saves pending changes, which is why many
 * objects sit in their own braces: they have to be gone before the file is looked at. Errors
 * arrive through a reporter that collects them in m_errors, and a damaged file is moved aside
 * rather than overwritten.
 */
#include "engine/platform/DeviceSettings.h"

#include "tests/unit/platform/PlatformTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using engine::DeviceSettings;
using platform_test::ErrorLog;
using platform_test::TempDir;
using ::testing::ElementsAre;

class DeviceSettingsTest : public ::testing::Test {
protected:
    // The config folder is not created by the fixture, so the first save has to make it.
    std::filesystem::path File() const { return m_dir.Path() / "config" / "settings.json"; }

    TempDir m_dir;
    // The reporters point at this log. The settings objects are locals of the test bodies and die
    // before the fixture, so a report made in their destructor still finds it.
    ErrorLog m_errors;
};

TEST_F(DeviceSettingsTest, GivenSavedValues_WhenReopened_ThenReadsThemBack) {
    {
        DeviceSettings settings(File(), m_errors.Reporter());
        settings.SetString("Acct", "道友 player");
        settings.SetInt("AgreeYinSi", 1);
        settings.SetInt("MoveType", -7);
        settings.SetString("Audio", "Open");
        settings.SetString("Gone", "x");
        // The key is erased before the first save and must not turn up in the reopened file.
        settings.Erase("Gone");
        ASSERT_TRUE(settings.Save());
    }
    const DeviceSettings reopened(File(), m_errors.Reporter());
    EXPECT_EQ(reopened.GetString("Acct"), "道友 player");
    EXPECT_EQ(reopened.GetInt("AgreeYinSi"), 1);
    EXPECT_EQ(reopened.GetInt("MoveType"), -7);
    EXPECT_EQ(reopened.GetString("Audio"), "Open");
    EXPECT_FALSE(reopened.Has("Gone"));
    EXPECT_TRUE(m_errors.messages.empty());
}

TEST_F(DeviceSettingsTest, GivenMissingKeyOrOtherKind_WhenRead_ThenFallbackIsReturned) {
    DeviceSettings settings(File(), m_errors.Reporter());
    settings.SetString("Audio", "Close");
    settings.SetInt("AgreeYinSi", 0);

    EXPECT_TRUE(settings.Has("Audio"));
    EXPECT_TRUE(settings.Has("AgreeYinSi"));
    EXPECT_FALSE(settings.Has("Acct"));
    EXPECT_EQ(settings.GetString("Acct", "none"), "none");
    // A value of the other kind is not converted: the text Close read as a number gives the
    // fallback 5, and the stored 0 read as text gives the fallback text.
    EXPECT_EQ(settings.GetInt("Audio", 5), 5);
    EXPECT_EQ(settings.GetString("AgreeYinSi", "text"), "text");
    settings.SetInt("Audio", 3);  // a key changes kind when set with the other kind
    EXPECT_EQ(settings.GetInt("Audio"), 3);
}

TEST_F(DeviceSettingsTest, GivenUnsavedChanges_WhenDestroyed_ThenTheyAreSaved) {
    { DeviceSettings(File(), m_errors.Reporter()).SetString("Acct", "a1"); }
    // The temporary above ended with its statement, so its destructor has already written the file
    // that is opened here.
    EXPECT_EQ(DeviceSettings(File()).GetString("Acct"), "a1");
}

TEST_F(DeviceSettingsTest, GivenExistingFile_WhenSaved_ThenItIsReplacedWholeWithOwnerOnlyFile) {
    DeviceSettings settings(File(), m_errors.Reporter());
    // The first save only creates a file whose inode can be compared. The value then changes from
    // 0 to 1, so the second save has something new to write.
    settings.SetInt("AgreeYinSi", 0);
    ASSERT_TRUE(settings.Save());
    struct stat before {};
    ASSERT_EQ(::stat(File().c_str(), &before), 0);

    settings.SetInt("AgreeYinSi", 1);
    ASSERT_TRUE(settings.Save());

    struct stat after {};
    ASSERT_EQ(::stat(File().c_str(), &after), 0);
    // A new inode: the file was written beside and renamed over, never rewritten in place.
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(platform_test::PermissionBits(File()), 0600U);
    EXPECT_EQ(platform_test::PermissionBits(File().parent_path()), 0700U);
    // Finding a single entry shows that the file written beside it did not stay behind.
    EXPECT_THAT(platform_test::EntryNames(File().parent_path()), ElementsAre("settings.json"));
}

TEST_F(DeviceSettingsTest, GivenUnwritableFolder_WhenSaved_ThenFailureIsReported) {
    // A plain file in place of the folder makes the save fail for any user, while removed write
    // permission would not stop root.
    platform_test::WriteText(m_dir.Path() / "blocker", "a file where the folder should be");
    DeviceSettings settings(m_dir.Path() / "blocker" / "settings.json", m_errors.Reporter());
    settings.SetInt("AgreeYinSi", 1);

    EXPECT_FALSE(settings.Save());
    EXPECT_TRUE(m_errors.Mentions("cannot save device settings"));
}

TEST_F(DeviceSettingsTest, GivenTextThatIsNotUtf8_WhenSet_ThenReportedAndNotStored) {
    DeviceSettings settings(File(), m_errors.Reporter());
    // The byte C3 opens a two-byte UTF-8 sequence whose second byte is missing. The whole value is
    // refused, not cut down to the valid part.
    settings.SetString("Acct", std::string("bad\xC3", 4));

    EXPECT_FALSE(settings.Has("Acct"));
    EXPECT_TRUE(m_errors.Mentions("not UTF-8"));
}

struct CorruptCase {
    const char* name;
    const char* text;
};

class DeviceSettingsCorruptTest : public DeviceSettingsTest, public ::testing::WithParamInterface<CorruptCase> {};

// The damaged text must survive unchanged under the .bad name and the original name must be free.
// The object then goes on as an empty store, and the value set on it is saved normally when the
// scope ends.
TEST_P(DeviceSettingsCorruptTest, GivenCorruptFile_WhenOpened_ThenStartsEmptyAndKeepsFileAside) {
    platform_test::WriteText(File(), GetParam().text);
    {
        DeviceSettings settings(File(), m_errors.Reporter());
        EXPECT_FALSE(settings.Has("Acct"));
        ASSERT_EQ(m_errors.messages.size(), 1U);
        EXPECT_TRUE(m_errors.Mentions("settings.json.bad"));
        EXPECT_EQ(platform_test::ReadText(File().string() + ".bad"), GetParam().text);
        EXPECT_FALSE(std::filesystem::exists(File()));

        settings.SetString("Acct", "fresh");
    }
    EXPECT_EQ(DeviceSettings(File()).GetString("Acct"), "fresh");
}

// Each text breaks one rule: complete JSON, an object at the top, format 1, a values object, and
// only texts or integers that fit. In FloatValue, the valid Acct beside the bad x is dropped as
// well, so one bad value rejects the whole file. IntTooBig holds 4294967296, which is 2 to the
// power of 32 and too large for a 32-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Files, DeviceSettingsCorruptTest,
    ::testing::Values(CorruptCase{"NotJson", "{\"format\":1,\"values\":{"}, CorruptCase{"Empty", ""},
                      CorruptCase{"Array", "[1,2]"}, CorruptCase{"OtherFormat", "{\"format\":2,\"values\":{}}"},
                      CorruptCase{"NoValues", "{\"format\":1}"},
                      CorruptCase{"FloatValue", "{\"format\":1,\"values\":{\"Acct\":\"a\",\"x\":1.5}}"},
                      CorruptCase{"BoolValue", "{\"format\":1,\"values\":{\"x\":true}}"},
                      CorruptCase{"IntTooBig", "{\"format\":1,\"values\":{\"x\":4294967296}}"}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); });

// Opening alone moves the damaged file aside. The second time the .bad name is taken, so the copy
// gets the suffix .bad.1 and the first one keeps its text.
TEST_F(DeviceSettingsTest, GivenEarlierDamagedCopy_WhenAnotherCorruptFileOpens_ThenBothCopiesAreKept) {
    platform_test::WriteText(File(), "first");
    { DeviceSettings settings(File(), m_errors.Reporter()); }
    platform_test::WriteText(File(), "second");
    { DeviceSettings settings(File(), m_errors.Reporter()); }

    EXPECT_EQ(platform_test::ReadText(File().string() + ".bad"), "first");
    EXPECT_EQ(platform_test::ReadText(File().string() + ".bad.1"), "second");
}

}  // namespace
