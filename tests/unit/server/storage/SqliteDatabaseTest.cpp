/*
 * Checks SqliteDatabase from connection settings through parameters, typed reads and the statement
 * cache to scripts and SqlError messages. Tests about the journal mode, reopening and paths use a
 * file in a temporary folder; the others take db and its table t from MemoryDatabaseTest. Two
 * parameterised suites cover values that must survive storage and statements that must fail.
 * Prepared statements are kept and reused by their SQL text, so several tests run something more
 * after an error or an exception to show that nothing was left half done.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <vector>

#include "server/storage/SqliteDatabase.h"
#include "tests/unit/platform/PlatformTestSupport.h"
#include "tests/unit/server/storage/StorageTestSupport.h"

namespace {

using storage_test::MemoryDatabaseTest;

// Needs a real file, because an in-memory SQLite database cannot use WAL.
TEST(SqliteDatabaseFileTest, GivenAFileDatabase_WhenOpened_ThenItRunsInWalModeWithFullSyncsAndForeignKeys) {
    // Declared before the database, so it is destroyed after it and the file is closed by then.
    const platform_test::TempDir dir;
    SqliteDatabase db((dir.Path() / "lumt.db").string());

    EXPECT_EQ(db.QueryText("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(db.QueryInt("PRAGMA synchronous"), 2);  // FULL
    EXPECT_EQ(db.QueryInt("PRAGMA foreign_keys"), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "lumt.db"));
}

TEST(SqliteDatabaseFileTest, GivenCommittedAndUncommittedRows_WhenReopened_ThenOnlyTheCommittedOnesAreThere) {
    const platform_test::TempDir dir;
    const std::string path = (dir.Path() / "lumt.db").string();
    {
        SqliteDatabase db(path);
        db.ExecuteScript("CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT)");
        Transaction committed(db);
        db.Execute("INSERT INTO t(id, name) VALUES(?, ?)", {std::int64_t{1}, std::string("kept")});
        committed.Commit();
        // Begins while committed is still in scope, so Commit itself must have ended the first
        // transaction. This one is never committed: at the end of the block it is destroyed before
        // db, which rolls back "lost".
        Transaction open(db);
        db.Execute("INSERT INTO t(id, name) VALUES(?, ?)", {std::int64_t{2}, std::string("lost")});
    }
    SqliteDatabase reopened(path);
    EXPECT_EQ(reopened.QueryText("SELECT group_concat(name) FROM t"), "kept");
    EXPECT_EQ(reopened.QueryText("PRAGMA journal_mode"), "wal");
}

TEST(SqliteDatabaseFileTest, GivenAMissingFolder_WhenOpened_ThenSqlErrorNamesThePath) {
    const platform_test::TempDir dir;
    // SQLite creates a missing file but not a missing folder, so opening this path has to fail.
    const std::string path = (dir.Path() / "missing" / "lumt.db").string();
    try {
        SqliteDatabase db(path);
        FAIL() << "opened a database in a missing folder";
    } catch (const SqlError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
}

// The storedType is the name SQLite's typeof() gives, in lower case.
struct RoundTripCase {
    const char* name;
    SqlValue value;
    const char* storedType;
};

class SqliteRoundTripTest : public MemoryDatabaseTest, public ::testing::WithParamInterface<RoundTripCase> {};

// Picks the getter that fits the stored type, since Int and Blob throw on a text column instead of
// converting. Any other type name falls through to the null check, which fails unless the column
// really is null.
SqlValue ReadBack(const SqlRow& row, const std::string& type) {
    if (type == "integer") return row.Int(0);
    if (type == "real") return row.Real(0);
    if (type == "text") return row.Text(0);
    if (type == "blob") return row.Blob(0);
    EXPECT_TRUE(row.IsNull(0));
    return std::monostate{};
}

TEST_P(SqliteRoundTripTest, GivenAParameter_WhenStoredAndReadBack_ThenValueAndTypeAreKept) {
    const RoundTripCase& c = GetParam();
    db.Execute("INSERT INTO t(id, v) VALUES(1, ?)", {c.value});

    std::string type;
    SqlValue read;
    // If no row came back, type would stay empty and match none of the cases.
    db.Query("SELECT v, typeof(v) FROM t WHERE id = 1", {}, [&](const SqlRow& row) {
        type = row.Text(1);
        read = ReadBack(row, type);
    });
    EXPECT_EQ(type, c.storedType);
    EXPECT_EQ(read, c.value);
    // The same value also works as a parameter of a query.
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM t WHERE v IS ?", {c.value}), 1);
}

// The integer limits would be damaged by a detour through 32 bits or a double, and the blob would
// be cut at its first zero byte if handled as a C string. Empty text and an empty blob must stay
// distinct from null, which matters because SQLite binds a blob given by a null pointer as NULL.
INSTANTIATE_TEST_SUITE_P(
    EveryValueType, SqliteRoundTripTest,
    ::testing::Values(RoundTripCase{"Int64Min", std::numeric_limits<std::int64_t>::min(), "integer"},
                      RoundTripCase{"Int64Max", std::numeric_limits<std::int64_t>::max(), "integer"},
                      RoundTripCase{"Zero", std::int64_t{0}, "integer"}, RoundTripCase{"Real", 3.25, "real"},
                      RoundTripCase{"NegativeReal", -1.0e-300, "real"},
                      RoundTripCase{"Utf8Text", std::string("灵墟问道 ✓ é"), "text"},
                      RoundTripCase{"EmptyText", std::string(), "text"},
                      RoundTripCase{"BlobWithZeroBytes", SqlBlob{{0, 1, 0, 255, 0}}, "blob"},
                      RoundTripCase{"EmptyBlob", SqlBlob{}, "blob"}, RoundTripCase{"Null", std::monostate{}, "null"}),
    [](const auto& info) { return std::string(info.param.name); });

// The sql is both run and looked up in the message; reason is the fragment that tells why it
// failed.
struct BadStatementCase {
    const char* name;
    const char* sql;
    const char* reason;
};

class SqliteBadStatementTest : public MemoryDatabaseTest, public ::testing::WithParamInterface<BadStatementCase> {};

TEST_P(SqliteBadStatementTest, GivenAFailingStatement_WhenRun_ThenSqlErrorNamesStatementAndReasonButNoValue) {
    const BadStatementCase& c = GetParam();
    // The stored value equals the one bound below, so a plain INSERT of it breaks UNIQUE. At 12
    // characters it passes the length check.
    db.ExecuteScript("CREATE TABLE u(name TEXT UNIQUE CHECK(length(name) < 20)); INSERT INTO u VALUES('secret-value')");
    try {
        db.Execute(c.sql, {std::string("secret-value")});
        FAIL() << "no error from " << c.sql;
    } catch (const SqlError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(c.sql), std::string::npos) << what;
        EXPECT_NE(what.find(c.reason), std::string::npos) << what;
        // Messages may quote the statement with its ? but not what was bound to it, so an error
        // can be logged without exposing data.
        EXPECT_EQ(what.find("secret-value"), std::string::npos) << what;
    }
    // The connection goes on working after the error.
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM u"), 1);
}

// CheckViolation appends 18 characters to the bound 12, and 30 is over the limit of 19.
// WrongParameterCount needs a check in the wrapper, because SQLite treats an unbound parameter as
// NULL and would run the UPDATE. Several statements in one string belong in ExecuteScript.
INSTANTIATE_TEST_SUITE_P(
    Failures, SqliteBadStatementTest,
    ::testing::Values(
        BadStatementCase{"UnknownTable", "SELECT * FROM nowhere WHERE name = ?", "no such table"},
        BadStatementCase{"SyntaxError", "SELEC name FROM u WHERE name = ?", "syntax error"},
        BadStatementCase{"UniqueViolation", "INSERT INTO u(name) VALUES(?)", "UNIQUE constraint failed"},
        BadStatementCase{"CheckViolation", "UPDATE u SET name = ? || 'and-much-more-text'", "CHECK constraint failed"},
        BadStatementCase{"WrongParameterCount", "UPDATE u SET name = ? WHERE name = ?", "2 parameters, got 1"},
        BadStatementCase{"TwoStatements", "INSERT INTO u(name) VALUES(?); DELETE FROM u", "more than one statement"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MemoryDatabaseTest, GivenOneStatementRunManyTimes_WhenCounted_ThenItIsPreparedOnceAndEveryRunIsRight) {
    // Taken as a baseline so that statements already cached do not matter. The 500 inserts share
    // one text and add 1, the 500 selects add another; ids written into the text would add an
    // entry each.
    const std::size_t before = db.CachedStatements();
    for (int id = 1; id <= 500; ++id) Insert(id);
    const std::size_t afterInserts = db.CachedStatements();
    for (int id = 1; id <= 500; ++id) {
        ASSERT_EQ(db.QueryInt("SELECT v FROM t WHERE id = ?", {std::int64_t{id}}), id);
    }

    EXPECT_EQ(afterInserts, before + 1);
    EXPECT_EQ(db.CachedStatements(), before + 2);
    EXPECT_EQ(db.QueryInt("SELECT sum(v) FROM t"), 500 * 501 / 2);
}

TEST_F(MemoryDatabaseTest, GivenStatementsOfEveryKind_WhenExecuted_ThenEachReportsTheRowsItChanged) {
    for (int id = 1; id <= 3; ++id) Insert(id);

    // Of the ids 1, 2 and 3, two are at least 2.
    EXPECT_EQ(db.Execute("UPDATE t SET v = v + 1 WHERE id >= ?", {std::int64_t{2}}), 2);
    EXPECT_EQ(db.Execute("UPDATE t SET v = 0 WHERE id > 99"), 0);
    EXPECT_EQ(db.Execute("CREATE TABLE other(x)"), 0);  // not the previous UPDATE's count
    EXPECT_EQ(db.Execute("DELETE FROM t"), 3);
}

TEST_F(MemoryDatabaseTest, GivenAReturningClause_WhenQueried_ThenTheNewRowComesBack) {
    std::int64_t id = 0;
    db.Query("INSERT INTO t(v) VALUES(?) RETURNING id", {std::int64_t{7}}, [&](const SqlRow& row) { id = row.Int(0); });
    EXPECT_EQ(db.QueryInt("SELECT v FROM t WHERE id = ?", {id}), 7);
}

TEST_F(MemoryDatabaseTest, GivenAColumnOfAnotherType_WhenReadAs_ThenSqlErrorNamesColumnAndStatement) {
    db.Execute("INSERT INTO t(id, v) VALUES(1, ?)", {std::string("text")});
    // The big value is over the 32-bit maximum of 2147483647 but fits in 64 bits, so Int32 must
    // refuse it while Int returns it. Real accepts an integer column, and 5e9 is exact as a
    // double.
    const char* sql = "SELECT v, 5000000000 AS big FROM t";
    db.Query(sql, {}, [&](const SqlRow& row) {
        EXPECT_EQ(row.Columns(), 2);
        EXPECT_THROW(row.Int(0), SqlError);
        EXPECT_THROW(row.Blob(0), SqlError);
        // Columns count from 0, so 2 is already past the end of this row.
        EXPECT_THROW(row.Text(2), SqlError);
        EXPECT_THROW(row.Int32(1), SqlError);
        EXPECT_EQ(row.Int(1), 5000000000);
        EXPECT_EQ(row.Real(1), 5e9);
        try {
            row.Int(0);
        } catch (const SqlError& e) {
            EXPECT_NE(std::string(e.what()).find("column v holds TEXT"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(sql), std::string::npos) << e.what();
        }
    });
}

// The second Query reuses the cached statement, which has to be reset even when the callback
// throws. Left where it stopped, it would go on with 2 and 3 instead of starting at 1.
TEST_F(MemoryDatabaseTest, GivenARowCallbackThatThrows_WhenTheQueryRunsAgain_ThenItStartsFromTheFirstRow) {
    for (int id = 1; id <= 3; ++id) Insert(id);
    const char* sql = "SELECT id FROM t ORDER BY id";
    EXPECT_THROW(db.Query(sql, {}, [](const SqlRow&) { throw std::runtime_error("handler failed"); }),
                 std::runtime_error);

    std::vector<std::int64_t> ids;
    db.Query(sql, {}, [&](const SqlRow& row) { ids.push_back(row.Int(0)); });
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 2, 3}));
}

// The same text leads to the same cached statement, and restarting it would pull the outer loop's
// position away. A different text has a statement of its own, so it may run inside the callback.
TEST_F(MemoryDatabaseTest, GivenAQueryNestedInItsOwnRowCallback_WhenRun_ThenSqlErrorInsteadOfACorruptedRun) {
    Insert(1);
    const char* sql = "SELECT id FROM t";
    db.Query(sql, {}, [&](const SqlRow&) {
        EXPECT_THROW(db.Query(sql, {}, [](const SqlRow&) {}), SqlError);
        EXPECT_EQ(db.QueryInt("SELECT count(*) FROM t"), 1);  // another statement is fine
    });
}

TEST_F(MemoryDatabaseTest, GivenAScript_WhenOneStatementFails_ThenSqlErrorNamesThatStatement) {
    // The leading comment and the trailing newline are deliberate: neither is a statement, and the
    // script must still run to its end.
    db.ExecuteScript("-- two tables\nCREATE TABLE a(x); CREATE TABLE b(y);\n");
    // Inserting into b proves that the second statement of the script ran too.
    EXPECT_EQ(db.Execute("INSERT INTO b(y) VALUES(1)"), 1);
    try {
        db.ExecuteScript("CREATE TABLE c(z); INSERT INTO missing VALUES(1); CREATE TABLE d(w);");
        FAIL() << "the script ran";
    } catch (const SqlError& e) {
        EXPECT_NE(std::string(e.what()).find("no such table: missing in: INSERT INTO missing VALUES(1)"),
                  std::string::npos)
            << e.what();
    }
    // The script stops at the first failure, so the statement after it never creates d.
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM sqlite_schema WHERE name = 'd'"), 0);
}

}  // namespace
