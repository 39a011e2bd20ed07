// Checkpoints leave the writer's connection: the writer stops doing them,
// and the checkpoint thread moves committed pages into the database file.
#include <gtest/gtest.h>

#include <filesystem>

#include "server/storage/Checkpointer.h"
#include "server/storage/SqliteDatabase.h"
#include "tests/unit/platform/PlatformTestSupport.h"
#include "tests/unit/server/RawClient.h"

TEST(CheckpointerTest, GivenABurstOfWrites_ThenTheCheckpointThreadMovesThemIntoTheDatabaseFile) {
    const platform_test::TempDir dir;
    const std::filesystem::path file = dir.Path() / "lumt.db";
    SqliteDatabase writer(file.string());
    writer.Execute("CREATE TABLE t(id INTEGER PRIMARY KEY, payload BLOB)");
    const Checkpointer checkpointer(writer, file.string(), std::chrono::milliseconds(5));
    EXPECT_EQ(writer.QueryInt("PRAGMA wal_autocheckpoint"), 0);
    const auto before = std::filesystem::file_size(file);
    {
        Transaction transaction(writer);
        for (int i = 0; i < 2000; ++i)
            writer.Execute("INSERT INTO t(payload) VALUES (?)", {SqlBlob{std::vector<std::uint8_t>(100, 7)}});
        transaction.Commit();
    }
    // Two rounds after the commit: at least one of them saw it whole.
    const int seen = checkpointer.Done();
    ASSERT_TRUE(server_test::Poll([&] { return checkpointer.Done() >= seen + 2; }, 10.0));
    EXPECT_GT(std::filesystem::file_size(file), before + 200'000);
    EXPECT_EQ(writer.QueryInt("SELECT count(*) FROM t"), 2000);
}
