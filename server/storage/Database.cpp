/*
 * Holds what is the same for all backends: checked conversions, single-value queries and the scope
 * guards for transactions and savepoints. The guards share the transaction flag and the savepoint
 * depth kept in Database, so misuse is refused here before a statement reaches the backend. Guards
 * must end innermost first, which nested scopes give by themselves. A guard that was not committed
 * or released undoes its work in its destructor and logs a failure to do so.
 */
#include "server/storage/Database.h"

#include <limits>

#include "engine/core/Log.h"

SqlValue SqlOrNull(const std::optional<std::int64_t>& value) {
    // The empty braces make the variant's first alternative, which stands for NULL. A present 0
    // stays the integer 0.
    if (!value) return {};
    return *value;
}

// Throws instead of cutting the value down: 2147483647 passes, 2147483648 does not.
int SqlRow::Int32(int column) const {
    const std::int64_t value = Int(column);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        throw SqlError("column " + std::to_string(column) + " holds a value beyond 32 bits");
    }
    return static_cast<int>(value);
}

namespace {

// Runs the query and keeps column 0 of the first row. The callback cannot stop the statement, so
// later rows are still visited and ignored. read points to a virtual method, so the backend's own
// version is called.
template <class T>
std::optional<T> FirstValue(Database& db, std::string_view sql, SqlParams params, T (SqlRow::*read)(int) const) {
    std::optional<T> first;
    // Kept apart from first because a NULL in the first row also leaves first empty. For the rows
    // NULL and 7 the result is nothing; without this flag it would be 7.
    bool seen = false;
    db.Query(sql, params, [&](const SqlRow& row) {
        if (seen) return;
        seen = true;
        if (!row.IsNull(0)) first = (row.*read)(0);
    });
    return first;
}

}  // namespace

std::optional<std::int64_t> Database::QueryInt(std::string_view sql, SqlParams params) {
    return FirstValue(*this, sql, params, &SqlRow::Int);
}

std::optional<std::string> Database::QueryText(std::string_view sql, SqlParams params) {
    return FirstValue(*this, sql, params, &SqlRow::Text);
}

Transaction::Transaction(Database& db) : m_Db(db) {
    // SQLite refuses a nested BEGIN but PostgreSQL only warns; refuse it alike.
    if (m_Db.m_InTransaction) throw SqlError("a transaction is already open on this connection");
    // The flag follows a successful begin. If BeginWrite throws, the flag stays false and no
    // destructor runs, so the connection can open another transaction.
    m_Db.BeginWrite();
    m_Db.m_InTransaction = true;
}

Transaction::~Transaction() {
    if (!m_Open) return;
    // Cleared before the rollback, so the connection is not marked as busy for good when the
    // rollback throws.
    m_Db.m_InTransaction = false;
    // An exception that left a destructor would end the program, so a failure is logged.
    try {
        m_Db.Rollback();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("transaction rollback failed: ") + e.what());
    }
}

// If the backend's commit throws, m_Open stays true and the destructor rolls the transaction back.
void Transaction::Commit() {
    if (!m_Open) throw SqlError("transaction already committed");
    m_Db.Commit();
    m_Open = false;
    m_Db.m_InTransaction = false;
}

Savepoint::Savepoint(Database& db) : m_Db(db) {
    // PostgreSQL allows savepoints only inside a transaction; SQLite would open one silently.
    if (!m_Db.m_InTransaction) throw SqlError("a savepoint needs an open transaction");
    // Named by depth: the outermost is sp1 and one nested in it is sp2. When sp1 has ended, the
    // next savepoint is sp1 again.
    m_Name = "sp" + std::to_string(m_Db.m_SavepointDepth + 1);
    m_Db.Execute("SAVEPOINT " + m_Name);
    // Counted after the statement succeeded, since the destructor that would lower the depth does
    // not run when the constructor throws.
    ++m_Db.m_SavepointDepth;
}

Savepoint::~Savepoint() {
    if (!m_Open) return;
    // Lowered before the statements, so the depth stays right even when undoing fails.
    --m_Db.m_SavepointDepth;
    try {
        // ROLLBACK TO keeps the savepoint on the stack in both SQLite and PostgreSQL.
        m_Db.Execute("ROLLBACK TO " + m_Name);
        // Takes the savepoint, now without changes, off the stack, so its name is free for the
        // next one at this depth.
        m_Db.Execute("RELEASE " + m_Name);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("savepoint rollback failed: ") + e.what());
    }
}

// Hands the changes to the enclosing savepoint or transaction; they become durable with
// Transaction::Commit. If the statement throws, the savepoint stays open and the destructor undoes
// it.
void Savepoint::Release() {
    if (!m_Open) throw SqlError("savepoint already released");
    m_Db.Execute("RELEASE " + m_Name);
    m_Open = false;
    --m_Db.m_SavepointDepth;
}
