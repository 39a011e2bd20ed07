#pragma once
// A fresh in-memory database per test, with a small table to write into.
#include <gtest/gtest.h>

#include <string>

#include "server/storage/SqliteDatabase.h"

namespace storage_test {

class MemoryDatabaseTest : public ::testing::Test {
protected:
    MemoryDatabaseTest() { db.ExecuteScript("CREATE TABLE t(id INTEGER PRIMARY KEY, v)"); }

    void Insert(int id) { db.Execute("INSERT INTO t(id, v) VALUES(?, ?)", {std::int64_t{id}, std::int64_t{id}}); }
    std::int64_t Rows() { return db.QueryInt("SELECT count(*) FROM t").value_or(-1); }
    /// The ids in t, in order, as "1,3".
    std::string Ids() {
        std::string ids;
        db.Query("SELECT id FROM t ORDER BY id", {},
                 [&](const SqlRow& row) { ids += (ids.empty() ? "" : ",") + std::to_string(row.Int(0)); });
        return ids;
    }

    SqliteDatabase db{":memory:"};
};

}  // namespace storage_test
