/*
 * Runs scoped transactions and savepoints against an in-memory SQLite database. A guard that
 * leaves its scope without Commit or Release undoes its work. The tests write ids into t through
 * Insert and read the survivors back with Ids or Rows, so a lost or leftover change shows up as a
 * different result. All guards share the fixture's one connection, so what is already open on it
 * decides whether a new guard may start.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/unit/server/storage/StorageTestSupport.h"

namespace {

using storage_test::MemoryDatabaseTest;
using TransactionTest = MemoryDatabaseTest;

TEST_F(TransactionTest, GivenATransactionLeftWithoutCommit_ThenItsChangesAreUndone) {
    Insert(1);
    {
        // Row 1 exists before the transaction, so the rollback has to work both ways: the inserted
        // 2 disappears and the deleted 1 comes back.
        Transaction transaction(db);
        Insert(2);
        db.Execute("DELETE FROM t WHERE id = 1");
    }
    EXPECT_EQ(Ids(), "1");
}

TEST_F(TransactionTest, GivenACommittedTransaction_ThenItsChangesStayAndANewOneCanStart) {
    {
        Transaction transaction(db);
        Insert(1);
        transaction.Commit();
        EXPECT_THROW(transaction.Commit(), SqlError);
    }
    Transaction next(db);
    Insert(2);
    next.Commit();
    EXPECT_EQ(Ids(), "1,2");
}

TEST_F(TransactionTest, GivenAnOpenTransaction_WhenAnotherOneOrASavepointOutsideStarts_ThenSqlError) {
    // Must come before the transaction below is opened, because a savepoint is refused only while
    // none is open.
    EXPECT_THROW(Savepoint outside(db), SqlError);
    Transaction transaction(db);
    // The refused guard must leave the outer transaction intact; the insert and commit that follow
    // depend on it.
    EXPECT_THROW(Transaction nested(db), SqlError);
    Insert(1);
    transaction.Commit();
    EXPECT_EQ(Ids(), "1");
}

TEST_F(TransactionTest, GivenRequestsInSavepoints_WhenOneFails_ThenOnlyItsChangesAreUndoneAndTheRestCommit) {
    Transaction transaction(db);
    for (int id = 1; id <= 3; ++id) {
        try {
            Savepoint request(db);
            Insert(id * 10);
            // For id 2 the row 20 goes in first, then key 10 collides with the first request. The
            // exception skips Release, so 20 is undone while the first request's 10 stays.
            if (id == 2) Insert(10);  // duplicate key: the request fails halfway
            request.Release();
        } catch (const SqlError&) {
        }
    }
    transaction.Commit();
    EXPECT_EQ(Ids(), "10,30");
}

// Which of the two nested savepoints is released, and the ids expected after the commit.
struct NestingCase {
    const char* name;
    bool releaseInner;
    bool releaseOuter;
    const char* ids;
};

class SavepointNestingTest : public MemoryDatabaseTest, public ::testing::WithParamInterface<NestingCase> {};

TEST_P(SavepointNestingTest, GivenNestedSavepoints_WhenEachIsReleasedOrNot_ThenTheCommitKeepsExactlyTheReleasedWork) {
    const NestingCase& c = GetParam();
    Transaction transaction(db);
    Insert(1);
    {
        Savepoint outer(db);
        Insert(2);
        {
            Savepoint inner(db);
            Insert(3);
            if (c.releaseInner) inner.Release();
        }
        // The inner savepoint has ended by now, so row 4 shares the fate of the outer one whatever
        // happened to row 3.
        Insert(4);
        if (c.releaseOuter) outer.Release();
    }
    // A savepoint after the nest starts at the same depth again.
    {
        Savepoint after(db);
        Insert(5);
        after.Release();
    }
    transaction.Commit();
    EXPECT_EQ(Ids(), c.ids);
}

// In the third case row 3 was released into the outer savepoint, so it goes when that is undone
// along with 2 and 4, leaving 1 and 5.
INSTANTIATE_TEST_SUITE_P(ReleaseOrNot, SavepointNestingTest,
                         ::testing::Values(NestingCase{"BothReleased", true, true, "1,2,3,4,5"},
                                           NestingCase{"InnerUndone", false, true, "1,2,4,5"},
                                           NestingCase{"OuterUndoneTakesTheInner", true, false, "1,5"},
                                           NestingCase{"BothUndone", false, false, "1,5"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransactionTest, GivenATransactionTheBackendAlreadyEnded_WhenLeft_ThenNothingFailsOrIsLogged) {
    // Declared before the transaction so that it also captures whatever the guard logs on leaving
    // its scope.
    engine::LogCapture log;
    {
        Transaction transaction(db);
        Insert(1);
        // A statement may end the transaction on its own, as SQLite does after some errors.
        db.Execute("ROLLBACK");
    }
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
