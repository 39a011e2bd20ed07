/*
 * Checks how a package identifier, an optional override folder and the user's root folders become
 * the config, data and key folders. An override wins over the roots; without one, absolute XDG
 * folders win over the defaults under home. A bad identifier or a lack of usable roots yields no
 * folders and a report. Paths are compared as values, so the folders named here need not exist.
 */
#include "engine/platform/UserDirs.h"

#include "tests/unit/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>

namespace {

using engine::ResolveUserDirs;
using engine::UserDirRoots;
using engine::UserDirs;
using platform_test::ErrorLog;

// The fields are home, XDG config root and XDG data root, in that order; an empty one counts as
// unset.
const UserDirRoots kHomeOnly{"/home/dao", "", ""};

TEST(UserDirs, GivenDataDirOverride_ThenEveryFolderSitsUnderIt) {
    const std::optional<UserDirs> dirs = ResolveUserDirs("com.ozy.lumt", "/srv/run1", kHomeOnly);
    ASSERT_TRUE(dirs.has_value());
    // The package identifier does not appear below an override, so two packages given the same
    // override would share these folders.
    EXPECT_EQ(dirs->config, "/srv/run1/config");
    EXPECT_EQ(dirs->data, "/srv/run1/data");
    EXPECT_EQ(dirs->keys, "/srv/run1/keys");
    EXPECT_EQ(dirs->SettingsFile(), "/srv/run1/config/settings.json");
    EXPECT_EQ(dirs->SecretStoreFile(), "/srv/run1/data/secrets.json");
    EXPECT_EQ(dirs->SecretKeyFile(), "/srv/run1/keys/secrets.key");
}

TEST(UserDirs, GivenRelativeOverride_ThenItIsMadeAbsolute) {
    const std::optional<UserDirs> dirs = ResolveUserDirs("com.ozy.lumt", "run2/../run3", kHomeOnly);
    ASSERT_TRUE(dirs.has_value());
    // Path equality compares element by element, so a remaining "run2/.." would fail here: the
    // result must be normalised as well as absolute.
    EXPECT_EQ(dirs->data, std::filesystem::current_path() / "run3" / "data");
}

TEST(UserDirs, GivenOnlyHome_ThenXdgDefaultsUnderHomeAreUsed) {
    const std::optional<UserDirs> dirs = ResolveUserDirs("game.taptap.ozy.lumt", {}, kHomeOnly);
    ASSERT_TRUE(dirs.has_value());
    EXPECT_EQ(dirs->config, "/home/dao/.config/lumt/game.taptap.ozy.lumt");
    EXPECT_EQ(dirs->data, "/home/dao/.local/share/lumt/game.taptap.ozy.lumt");
    // Keys go below the config folder, which keeps them out of the data folder without a third
    // root.
    EXPECT_EQ(dirs->keys, "/home/dao/.config/lumt/game.taptap.ozy.lumt/keys");
}

TEST(UserDirs, GivenXdgFolders_ThenTheyWinAndRelativeOnesAreIgnored) {
    const std::optional<UserDirs> both = ResolveUserDirs("com.ozy.lumt", {}, {"/home/dao", "/cfg", "/share"});
    ASSERT_TRUE(both.has_value());
    EXPECT_EQ(both->config, "/cfg/lumt/com.ozy.lumt");
    EXPECT_EQ(both->data, "/share/lumt/com.ozy.lumt");

    // "cfg" and "share" would depend on the working directory, so they are treated as unset and
    // the home defaults apply.
    const std::optional<UserDirs> relative = ResolveUserDirs("com.ozy.lumt", {}, {"/home/dao", "cfg", "share"});
    ASSERT_TRUE(relative.has_value());
    EXPECT_EQ(relative->config, "/home/dao/.config/lumt/com.ozy.lumt");
    EXPECT_EQ(relative->data, "/home/dao/.local/share/lumt/com.ozy.lumt");
}

TEST(UserDirs, GivenNoHomeAndNoXdg_ThenNothingAndReported) {
    ErrorLog errors;
    EXPECT_FALSE(ResolveUserDirs("com.ozy.lumt", {}, {"", "", ""}, errors.Reporter()).has_value());
    EXPECT_TRUE(errors.Mentions("no home folder"));
}

TEST(UserDirs, GivenAnyRoots_ThenTheKeyFolderIsApartFromTheDataFolder) {
    // The empty path means no override, so both ways of building the folders are covered.
    for (const std::filesystem::path& root : {std::filesystem::path(), std::filesystem::path("/srv/x")}) {
        const std::optional<UserDirs> dirs = ResolveUserDirs("com.ozy.lumt", root, kHomeOnly);
        ASSERT_TRUE(dirs.has_value());
        // SecretStore refuses to write when its key lies in the store's own folder, so these
        // defaults must keep the two apart.
        EXPECT_NE(dirs->SecretKeyFile().parent_path(), dirs->SecretStoreFile().parent_path());
    }
}

// Each parameter pairs an identifier with whether it is valid.
class UserDirsPackageIdTest : public ::testing::TestWithParam<std::pair<std::string, bool>> {};

TEST_P(UserDirsPackageIdTest, GivenPackageId_ThenOnlySafeIdsResolve) {
    const auto& [id, valid] = GetParam();
    ErrorLog errors;
    EXPECT_EQ(engine::IsValidPackageId(id), valid);
    for (const std::filesystem::path& root : {std::filesystem::path(), std::filesystem::path("/srv/x")}) {
        // The identifier is checked even under an override, where it does not become part of the
        // path.
        EXPECT_EQ(ResolveUserDirs(id, root, kHomeOnly, errors.Reporter()).has_value(), valid);
    }
    // The log spans both roots: a valid identifier must not trigger this message for either of
    // them.
    EXPECT_EQ(errors.Mentions("invalid package identifier"), !valid);
}

// Letters, digits, '.', '-' and '_' pass, but "." and ".." do not, as they would name a folder
// relative to the root. The explicit length of 3 keeps the embedded NUL; without it the string
// would end there and test "a".
INSTANTIATE_TEST_SUITE_P(
    Ids, UserDirsPackageIdTest,
    ::testing::Values(std::pair<std::string, bool>{"com.ozy.lumt", true},
                      std::pair<std::string, bool>{"game.taptap.ozy.lumt", true},
                      std::pair<std::string, bool>{"A-b_9.z", true}, std::pair<std::string, bool>{"", false},
                      std::pair<std::string, bool>{".", false}, std::pair<std::string, bool>{"..", false},
                      std::pair<std::string, bool>{"../../etc", false}, std::pair<std::string, bool>{"com/ozy", false},
                      std::pair<std::string, bool>{"/abs", false}, std::pair<std::string, bool>{"a b", false},
                      std::pair<std::string, bool>{"a\\b", false},
                      std::pair<std::string, bool>{std::string("a\0b", 3), false},
                      std::pair<std::string, bool>{"修仙", false}));

}  // namespace
