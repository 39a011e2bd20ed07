// The data folder made private: what an older server left open is narrowed
// once, and nothing outside the folder is touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "server/storage/DataFolder.h"
#include "tests/unit/platform/PlatformTestSupport.h"

namespace fs = std::filesystem;

namespace {

// Runs MakePrivateDataFolder on temporary folders with known modes and checks the modes left
// behind, the list of paths it reports as changed, and the error text on failure. Where a folder
// was narrowed, a second call must report nothing, which shows that the first one finished the
// work.
constexpr fs::perms kFolder = fs::perms::owner_all;
constexpr fs::perms kFile = fs::perms::owner_read | fs::perms::owner_write;
// The open modes let group and others read, which the private ones do not: 0755 against 0700 for
// the folder, 0644 against 0600 for a file.
constexpr fs::perms kOpenFolder = fs::perms(0755);
constexpr fs::perms kOpenFile = fs::perms(0644);

// Does not follow a link, so tests ask for the mode of a link's target by the target's own path.
fs::perms ModeOf(const fs::path& path) { return fs::symlink_status(path).permissions(); }

fs::path FileWithMode(const fs::path& path, fs::perms perms) {
    platform_test::WriteText(path, "data");
    // Set explicitly after writing, so the umask of the run does not decide the starting mode.
    fs::permissions(path, perms, fs::perm_options::replace);
    return path;
}

TEST(DataFolderTest, GivenAFolderAnOlderServerLeftOpen_ThenItAndEachFileInItAreNarrowedOnce) {
    const platform_test::TempDir temp;
    const fs::path dir = temp.Path() / "data";
    fs::create_directory(dir);
    fs::permissions(dir, kOpenFolder, fs::perm_options::replace);
    const fs::path db = FileWithMode(dir / "lumt.db", kOpenFile);
    const fs::path wal = FileWithMode(dir / "lumt.db-wal", kOpenFile);
    const fs::path lock = FileWithMode(dir / "lumt.lock", kFile);
    const fs::path outside = FileWithMode(temp.Path() / "shared.txt", kOpenFile);
    fs::create_symlink(outside, dir / "link");

    std::string error;
    const auto narrowed = MakePrivateDataFolder(dir, error);
    ASSERT_TRUE(narrowed) << error;
    std::vector<std::string> names;
    for (const NarrowedPath& path : *narrowed) {
        names.push_back(path.Path.filename().string());
        // Was holds the mode from before the change, which tells the folder's entry from those of
        // the files.
        EXPECT_EQ(path.Was, path.Path == dir ? kOpenFolder : kOpenFile) << path.Path;
    }
    ASSERT_FALSE(names.empty());
    // Directory order is unspecified, so the file names are sorted, but the first entry is left in
    // place because the folder must be reported first. The check above makes begin() + 1 valid.
    std::sort(names.begin() + 1, names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"data", "lumt.db", "lumt.db-wal"}))
        << "the folder first; the lock was private already";
    EXPECT_EQ(ModeOf(dir), kFolder);
    for (const fs::path& file : {db, wal, lock}) EXPECT_EQ(ModeOf(file), kFile) << file;
    EXPECT_EQ(ModeOf(outside), kOpenFile) << "a link out of the folder is not followed";

    const auto again = MakePrivateDataFolder(dir, error);
    ASSERT_TRUE(again) << error;
    EXPECT_TRUE(again->empty()) << "narrowed once, so logged once";
}

TEST(DataFolderTest, GivenNoFolder_ThenItIsMadeWithItsParents) {
    const platform_test::TempDir temp;
    // Neither srv nor data exists yet, so two levels have to be created.
    const fs::path dir = temp.Path() / "srv" / "data";
    std::string error;
    ASSERT_TRUE(MakePrivateDataFolder(dir, error)) << error;
    EXPECT_EQ(ModeOf(dir), kFolder);
}

TEST(DataFolderTest, GivenTheFolderAsALink_ThenItsTargetIsNarrowedOnce) {
    const platform_test::TempDir temp;
    const fs::path target = temp.Path() / "volume";
    fs::create_directory(target);
    fs::permissions(target, kOpenFolder, fs::perm_options::replace);
    fs::create_directory_symlink(target, temp.Path() / "data");
    std::string error;
    const auto narrowed = MakePrivateDataFolder(temp.Path() / "data", error);
    ASSERT_TRUE(narrowed) << error;
    EXPECT_EQ(narrowed->size(), 1u);
    EXPECT_EQ(ModeOf(target), kFolder);
    // On Linux a symbolic link reports mode 0777 whatever its target has, so judging by the link
    // would find something to narrow on every call.
    const auto again = MakePrivateDataFolder(temp.Path() / "data", error);
    ASSERT_TRUE(again) << error;
    EXPECT_TRUE(again->empty()) << "the link's own mode is no reason to narrow it again";
}

TEST(DataFolderTest, GivenAFileWhereTheFolderShouldBe_ThenItFailsNamingThePath) {
    const platform_test::TempDir temp;
    const fs::path file = FileWithMode(temp.Path() / "data", kOpenFile);
    std::string error;
    EXPECT_FALSE(MakePrivateDataFolder(file, error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    // A failed call must leave the file's mode as it was.
    EXPECT_EQ(ModeOf(file), kOpenFile);
}

}  // namespace
