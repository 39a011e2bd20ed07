// The server's data folder is its owner's alone: a fresh one is made 0700
// with every file in it 0600 (the database, its -wal and -shm, the lock),
// and one an older server left open is narrowed at start, once.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/unit/server/e2e/E2eBench.h"

using namespace NetWork;
using namespace e2e;
namespace fs = std::filesystem;

namespace {

std::string Octal(fs::perms perms) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(perms));
    return text;
}

/// "name 0644" for dir and each entry of it that is not owner-only (0700 the folder, 0600 anything in it).
std::vector<std::string> NotPrivate(const fs::path& dir) {
    std::vector<std::string> open;
    const auto check = [&](const fs::path& path, fs::perms wanted) {
        const fs::perms perms = fs::symlink_status(path).permissions();
        if (perms != wanted) open.push_back(path.filename().string() + " " + Octal(perms));
    };
    check(dir, fs::perms::owner_all);
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        check(entry.path(), fs::perms::owner_read | fs::perms::owner_write);
    return open;
}

/// Opens dir and every file in it to everyone's reading, as servers before this one made them.
void OpenUp(const fs::path& dir) {
    fs::permissions(dir, fs::perms(0755), fs::perm_options::replace);
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        fs::permissions(entry.path(), fs::perms(0644), fs::perm_options::replace);
}

class DataFolderE2eTest : public E2eBench {
protected:
    /// A server on a data folder that does not exist yet (the test's own temporary folder is private).
    ServerOptions FreshFolderOptions() {
        ServerOptions options = Options();
        options.DataDir = files.Path() / "srv" / "data";
        return options;
    }
};

TEST_F(DataFolderE2eTest, GivenAFreshDataFolder_WhenAPlayerRegisters_ThenTheFolderAndEveryFileInItAreTheOwners) {
    ServerProcess server(FreshFolderOptions());
    ASSERT_TRUE(server.Start()) << server.Log();
    ASSERT_EQ(RegisterElsewhere(server, "Pilgrim"), RegisterResult::Success) << server.Log();

    const fs::path dir = server.DataDir();
    for (const char* file : {"lumt.db", "lumt.db-wal", "lumt.db-shm", "lumt.lock"})
        EXPECT_TRUE(fs::exists(dir / file)) << file;
    EXPECT_EQ(NotPrivate(dir), std::vector<std::string>{});
    EXPECT_EQ(server.Count("event=data_narrowed"), 0u) << "nothing was open";
}

TEST_F(DataFolderE2eTest, GivenAFolderAnOlderServerLeftOpen_WhenTheServerStarts_ThenItIsNarrowedAndStaysSo) {
    ServerProcess server(FreshFolderOptions());
    ASSERT_TRUE(server.Start()) << server.Log();
    ASSERT_EQ(RegisterElsewhere(server, "Pilgrim"), RegisterResult::Success) << server.Log();
    server.Kill();  // leaves the -wal and -shm behind, as a crash of an older server would
    const fs::path dir = server.DataDir();
    OpenUp(dir);
    ASSERT_FALSE(NotPrivate(dir).empty());

    ASSERT_TRUE(server.Start()) << server.Log();
    EXPECT_GE(server.Count("event=data_narrowed"), 2u) << "the folder and the database, logged\n" << server.Log();
    ASSERT_EQ(RegisterElsewhere(server, "Wanderer"), RegisterResult::Success) << server.Log();
    EXPECT_EQ(NotPrivate(dir), std::vector<std::string>{});

    const std::size_t narrowings = server.Count("event=data_narrowed");
    ASSERT_TRUE(server.Restart()) << server.Log();
    EXPECT_EQ(server.Count("event=data_narrowed"), narrowings) << "logged once, when changed";
}

}  // namespace
