#pragma once
// The one narrow door between the game server and its durable store. The
// game speaks plain SQL with `?` placeholders and typed parameters, in the
// common dialect of SQLite and PostgreSQL (INSERT ... ON CONFLICT,
// RETURNING); a backend prepares each distinct statement text once and
// reuses it. A connection belongs to one thread.
//
// Writes happen inside a Transaction; within one, each request runs in a
// Savepoint so that a failed request is undone without touching the others
// that share the commit.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// A BLOB value, kept apart from text so the two never mix up.
struct SqlBlob {
    std::vector<std::uint8_t> Bytes;
    bool operator==(const SqlBlob&) const = default;
};

/// One parameter or column value: NULL, a 64-bit integer, a real, a text or a blob.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string, SqlBlob>;
/// The integer, or NULL when there is none.
SqlValue SqlOrNull(const std::optional<std::int64_t>& value);

/// A failed statement: the backend's message and the statement text (never its parameter values).
class SqlError : public std::runtime_error {
public:
    explicit SqlError(const std::string& what) : std::runtime_error(what) {}
};

/// One result row, valid only inside the row callback.
class SqlRow {
public:
    virtual ~SqlRow() = default;
    virtual int Columns() const = 0;
    virtual bool IsNull(int column) const = 0;
    virtual std::int64_t Int(int column) const = 0;
    virtual double Real(int column) const = 0;
    virtual std::string Text(int column) const = 0;
    virtual SqlBlob Blob(int column) const = 0;
    /// The column as an int; throws SqlError when it does not fit.
    int Int32(int column) const;
};

using SqlParams = std::initializer_list<SqlValue>;
using SqlRowFn = std::function<void(const SqlRow& row)>;

class Database {
public:
    virtual ~Database() = default;

    /// Runs one statement; returns the number of rows it changed. Throws SqlError.
    virtual std::int64_t Execute(std::string_view sql, SqlParams params = {}) = 0;
    /// Runs one statement and calls onRow for every result row. Throws SqlError.
    virtual void Query(std::string_view sql, SqlParams params, const SqlRowFn& onRow) = 0;
    /// Runs a script of several statements without parameters (schema changes). Throws SqlError.
    virtual void ExecuteScript(std::string_view script) = 0;
    /// Rows inserted, updated or deleted through this connection so far (undone ones included): a step
    /// that leaves it unchanged wrote nothing.
    virtual std::int64_t TotalChanges() const = 0;

    /// The first column of the first row, or nothing when there is no row or it is NULL.
    std::optional<std::int64_t> QueryInt(std::string_view sql, SqlParams params = {});
    std::optional<std::string> QueryText(std::string_view sql, SqlParams params = {});

protected:
    friend class Transaction;
    friend class Savepoint;
    /// Opens a write transaction that takes the write lock at once.
    virtual void BeginWrite() = 0;
    virtual void Commit() = 0;
    /// Undoes the open transaction; does nothing when the backend already ended it after an error.
    virtual void Rollback() = 0;

private:
    // Kept here so that every backend names nested savepoints alike.
    bool m_InTransaction = false;
    int m_SavepointDepth = 0;
};

/// A write transaction: Commit() makes it durable; leaving the scope without Commit() rolls it back.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    Database& m_Db;
    bool m_Open = true;
};

/// A nested unit inside a Transaction: Release() keeps its changes; leaving the scope
/// without Release() undoes them and nothing else. Savepoints nest; outside a
/// Transaction the constructor throws SqlError.
class Savepoint {
public:
    explicit Savepoint(Database& db);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void Release();

private:
    Database& m_Db;
    std::string m_Name;
    bool m_Open = true;
};
