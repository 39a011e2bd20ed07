#pragma once
// The embedded SQLite backend of Database: one file in the server's data
// folder (or ":memory:" for tests), in WAL mode with full syncs, so a commit
// that returned survives a crash of the process or the machine.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/storage/Database.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteDatabase final : public Database {
public:
    /// Opens the database file at `path`, creating it when missing (its folder must
    /// exist), or a private in-memory database for ":memory:". Throws SqlError.
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    std::int64_t Execute(std::string_view sql, SqlParams params = {}) override;
    void Query(std::string_view sql, SqlParams params, const SqlRowFn& onRow) override;
    void ExecuteScript(std::string_view script) override;
    std::int64_t TotalChanges() const override;

    /// How many distinct statement texts are prepared and kept for reuse.
    std::size_t CachedStatements() const { return m_Statements.size(); }

protected:
    void BeginWrite() override;
    void Commit() override;
    void Rollback() override;

private:
    struct ConnectionCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    class Use;

    void Configure();
    /// The cached statement for `sql` (prepared on first use), with `params` bound.
    sqlite3_stmt* Bound(std::string_view sql, SqlParams params);
    sqlite3_stmt* Prepared(std::string_view sql);
    [[noreturn]] void Fail(std::string_view sql) const;

    std::unique_ptr<sqlite3, ConnectionCloser> m_Db;
    // Unbounded on purpose: the server's statements are a fixed set of texts.
    std::unordered_map<std::string, StatementPtr, TextHash, std::equal_to<>> m_Statements;
};
