/*
 * Runs ApplyMigrations against an in-memory database and checks what it returns, stores and logs.
 * Each test starts empty, brings the database to some version with a first call where it needs
 * one, then makes the call under test. The outcome is read mainly from the schema_version row in
 * meta and from the rows of table a. The refusal and failure tests also look at the database left
 * behind, not just at the exception.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "server/storage/Migrations.h"
#include "server/storage/SqliteDatabase.h"

namespace {

// Both scripts insert into a, so its rows show what ran: "1" after the first, "1,2" after both,
// and "1,2,2" if the second had run without its CREATE TABLE stopping it.
const std::vector<Migration> kTwoVersions = {
    {1, "CREATE TABLE a(x INTEGER); INSERT INTO a VALUES(1);"},
    {2, "CREATE TABLE b(y INTEGER); INSERT INTO a VALUES(2);"},
};

class MigrationsTest : public ::testing::Test {
protected:
    // Needs the meta table, which an unmigrated database lacks; there the query itself throws.
    std::optional<std::string> Version() { return db.QueryText("SELECT value FROM meta WHERE key = 'schema_version'"); }
    std::int64_t Tables() {
        return db.QueryInt("SELECT count(*) FROM sqlite_schema WHERE type = 'table'").value_or(-1);
    }

    SqliteDatabase db{":memory:"};
};

TEST_F(MigrationsTest, GivenAFreshDatabase_WhenMigrated_ThenEveryVersionIsAppliedInOrderAndLogged) {
    engine::LogCapture log;
    EXPECT_EQ(ApplyMigrations(db, kTwoVersions), 2);

    EXPECT_EQ(Version(), "2");
    EXPECT_EQ(db.QueryText("SELECT group_concat(x) FROM a"), "1,2");
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM b"), 0);
    EXPECT_TRUE(log.Contains("schema migrated to version 1", engine::LogLevel::Info));
    EXPECT_TRUE(log.Contains("schema migrated to version 2", engine::LogLevel::Info));
}

TEST_F(MigrationsTest, GivenAMigratedDatabase_WhenMigratedAgain_ThenNothingIsApplied) {
    ApplyMigrations(db, kTwoVersions);
    // Created after the first run, so the lines of that run are not captured.
    engine::LogCapture log;
    // The result is the version reached, not the number of scripts run: nothing runs here and it
    // is still 2.
    EXPECT_EQ(ApplyMigrations(db, kTwoVersions), 2);
    EXPECT_EQ(db.QueryText("SELECT group_concat(x) FROM a"), "1,2");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MigrationsTest, GivenAnOlderDatabase_WhenTheProgramKnowsMore_ThenOnlyTheNewVersionsRun) {
    ApplyMigrations(db, std::span(kTwoVersions).first(1));
    EXPECT_EQ(Version(), "1");
    EXPECT_EQ(ApplyMigrations(db, kTwoVersions), 2);
    EXPECT_EQ(db.QueryText("SELECT group_concat(x) FROM a"), "1,2");
}

TEST_F(MigrationsTest, GivenAMigrationFailingHalfway_WhenApplied_ThenItsVersionAndChangesAreUndone) {
    // Version 2 creates b and overwrites a before its last statement fails, so there is real work
    // to undo; without the rollback a would hold 99.
    const std::vector<Migration> failing = {
        kTwoVersions[0],
        {2, "CREATE TABLE b(y INTEGER); UPDATE a SET x = 99; INSERT INTO nowhere VALUES(1);"},
    };
    try {
        ApplyMigrations(db, failing);
        FAIL() << "the failing migration went through";
    } catch (const MigrationError& e) {
        EXPECT_NE(std::string(e.what()).find("version 2 failed"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("no such table: nowhere"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Version(), "1");
    EXPECT_EQ(db.QueryText("SELECT group_concat(x) FROM a"), "1");
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM sqlite_schema WHERE name = 'b'"), 0);
    // Once the program is fixed the same database migrates.
    EXPECT_EQ(ApplyMigrations(db, kTwoVersions), 2);
}

TEST_F(MigrationsTest, GivenADatabaseNewerThanTheProgram_WhenMigrated_ThenItIsRefusedAndLeftUntouched) {
    std::vector<Migration> newer = kTwoVersions;
    newer.push_back({3, "CREATE TABLE c(z INTEGER);"});
    ApplyMigrations(db, newer);
    const std::int64_t tables = Tables();

    try {
        ApplyMigrations(db, kTwoVersions);
        FAIL() << "a newer database was accepted";
    } catch (const MigrationError& e) {
        EXPECT_NE(std::string(e.what()).find("schema version 3 is newer than this program knows (2)"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(Version(), "3");
    EXPECT_EQ(Tables(), tables);
}

TEST_F(MigrationsTest, GivenAnUnreadableVersion_WhenMigrated_ThenMigrationError) {
    ApplyMigrations(db, kTwoVersions);
    // A lenient parse would stop at the x, read 2 and take the database as up to date, so the
    // whole text has to be a number.
    db.Execute("UPDATE meta SET value = '2x' WHERE key = 'schema_version'");
    EXPECT_THROW(ApplyMigrations(db, kTwoVersions), MigrationError);
}

TEST_F(MigrationsTest, GivenVersionsOutOfOrder_WhenMigrated_ThenRefusedBeforeAnyChange) {
    const std::vector<Migration> unordered = {kTwoVersions[1], kTwoVersions[0]};
    EXPECT_THROW(ApplyMigrations(db, unordered), std::invalid_argument);
    // A list of one entry is in order by itself, so this shows that 0 is refused as a version
    // number.
    const std::vector<Migration> zero = {{0, "CREATE TABLE z(x);"}};
    EXPECT_THROW(ApplyMigrations(db, zero), std::invalid_argument);
    // Not even meta exists: the list is checked before the database is written to.
    EXPECT_EQ(Tables(), 0);
}

}  // namespace
