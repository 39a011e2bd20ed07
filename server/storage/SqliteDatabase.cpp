/*
 * Runs SQL text on one SQLite connection and reports failures as SqlError with the statement text
 * attached. Execute and Query both go through Bound, which takes a compiled statement from the
 * cache in Prepared and attaches the parameters; a Use object then resets that statement however
 * the run ends. ExecuteScript bypasses the cache and compiles its statements one after another.
 * The cache is shared by all calls, so a statement text can't be started again while a run of the
 * same text is still stepping.
 */
#include "server/storage/SqliteDatabase.h"

#include <sqlite3.h>

#include <climits>
#include <type_traits>

namespace {

// How long a statement waits for another process's write lock before failing (ms).
constexpr int kBusyTimeoutMs = 5000;

// Returns a view into the same buffer, so it lives no longer than `text`. For " a b \n" first is 1
// and last is 3, giving the 3 characters "a b"; a blank text gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

const char* StorageClassName(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "INTEGER";
        case SQLITE_FLOAT:
            return "REAL";
        case SQLITE_TEXT:
            return "TEXT";
        case SQLITE_BLOB:
            return "BLOB";
        default:
            return "NULL";
    }
}

// SQLite takes the length as an int and treats a negative one as "read up to the zero byte". A
// larger size must therefore be refused before the cast, since these views need not end in a zero.
int LengthOf(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) throw SqlError("statement text too long");
    return static_cast<int>(text.size());
}

// A result row read straight from the statement; types are checked so that a
// schema mistake shows up as an error instead of a silent conversion.
class SqliteRow final : public SqlRow {
public:
    // Borrows both the statement and the text, so a row must not be kept beyond the Query call
    // that made it.
    SqliteRow(sqlite3_stmt* statement, std::string_view sql) : m_Statement(statement), m_Sql(sql) {}

    int Columns() const override { return sqlite3_column_count(m_Statement); }
    bool IsNull(int column) const override { return TypeOf(column) == SQLITE_NULL; }

    std::int64_t Int(int column) const override {
        Expect(column, SQLITE_INTEGER, "an integer");
        return sqlite3_column_int64(m_Statement, column);
    }
    // Whole numbers are accepted too, so a stored integer 3 reads as 3.0. NULL still throws, as it
    // does in the other typed readers; call IsNull first for columns that may be empty.
    double Real(int column) const override {
        if (TypeOf(column) != SQLITE_INTEGER) Expect(column, SQLITE_FLOAT, "a real");
        return sqlite3_column_double(m_Statement, column);
    }
    std::string Text(int column) const override {
        Expect(column, SQLITE_TEXT, "a text");
        // The bytes belong to SQLite and are valid until the next step, hence the copy. Taking the
        // length from SQLite after the text call keeps any zero bytes inside the text.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_Statement, column));
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_Statement, column)));
    }
    SqlBlob Blob(int column) const override {
        Expect(column, SQLITE_BLOB, "a blob");
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(m_Statement, column));
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(m_Statement, column));
        // For an empty blob SQLite returns a null pointer and size 0, which makes an empty range
        // and so an empty vector.
        return SqlBlob{std::vector<std::uint8_t>(bytes, bytes + size)};
    }

private:
    int TypeOf(int column) const {
        // SQLite leaves the result undefined for an index outside the row, so the range is checked
        // here, on the path that IsNull and the typed readers share.
        if (column < 0 || column >= Columns()) {
            throw SqlError("no column " + std::to_string(column) + " in: " + std::string(m_Sql));
        }
        return sqlite3_column_type(m_Statement, column);
    }
    void Expect(int column, int type, const char* wanted) const {
        const int actual = TypeOf(column);
        if (actual == type) return;
        throw SqlError("column " + std::string(sqlite3_column_name(m_Statement, column)) + " holds " +
                       StorageClassName(actual) + ", read as " + wanted + " in: " + std::string(m_Sql));
    }

    sqlite3_stmt* m_Statement;
    std::string_view m_Sql;
};

}  // namespace

// One run of a cached statement: afterwards it is reset and its bindings
// cleared, whatever happened, so it never holds a lock or a parameter's memory.
class SqliteDatabase::Use {
public:
    explicit Use(sqlite3_stmt* statement) : m_Statement(statement) {}
    // When a step failed, Fail has already copied SQLite's message before unwinding reaches this
    // point. The code returned by reset would only repeat that error, so it is not looked at.
    ~Use() {
        sqlite3_reset(m_Statement);
        sqlite3_clear_bindings(m_Statement);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

private:
    sqlite3_stmt* m_Statement;
};

// The statements are finalized before this runs, because m_Statements is declared after m_Db and
// members are destroyed in reverse order.
void SqliteDatabase::ConnectionCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteDatabase::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteDatabase::SqliteDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    // NOMUTEX drops SQLite's own locking of the connection, so two threads must not use this
    // object at the same time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    // Take ownership before looking at rc: a failed open usually still yields a handle, which must
    // be closed and which holds the error message. It is null when SQLite could not allocate it.
    m_Db.reset(db);
    if (rc != SQLITE_OK) {
        const std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        throw SqlError("cannot open database " + path + ": " + reason);
    }
    Configure();
}

SqliteDatabase::~SqliteDatabase() = default;

void SqliteDatabase::Configure() {
    sqlite3_busy_timeout(m_Db.get(), kBusyTimeoutMs);
    // An in-memory database has no file name and keeps its "memory" journal.
    const bool inMemory = *sqlite3_db_filename(m_Db.get(), "main") == '\0';
    const auto mode = QueryText("PRAGMA journal_mode=WAL");
    if (!inMemory && mode != "wal") {
        throw SqlError("the database refuses WAL mode (journal mode is " + mode.value_or("unknown") + ")");
    }
    Execute("PRAGMA synchronous=FULL");
    Execute("PRAGMA foreign_keys=ON");
    if (QueryInt("PRAGMA foreign_keys") != 1) throw SqlError("the database refuses foreign keys");
}

// Looks up by the exact text, so two spellings that differ by one space are two cache entries. The
// returned pointer stays owned by the cache.
sqlite3_stmt* SqliteDatabase::Prepared(std::string_view sql) {
    if (const auto found = m_Statements.find(sql); found != m_Statements.end()) {
        // Reusing a statement that is still stepping (a query nested in its own row callback) would corrupt it.
        if (sqlite3_stmt_busy(found->second.get())) {
            throw SqlError("statement already running in: " + std::string(sql));
        }
        return found->second.get();
    }
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(m_Db.get(), sql.data(), LengthOf(sql), SQLITE_PREPARE_PERSISTENT, &raw, &tail);
    StatementPtr statement(raw);
    if (rc != SQLITE_OK) Fail(sql);
    if (!statement) throw SqlError("empty statement: " + std::string(sql));
    // `tail` points into the caller's text just after the first statement. "SELECT 1; ;" leaves "
    // ;" and passes, while "SELECT 1; SELECT 2" is refused rather than half run. A comment after
    // the semicolon is refused too.
    const std::string_view rest(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail));
    if (!Trimmed(rest).empty() && Trimmed(rest) != ";") {
        throw SqlError("more than one statement (use ExecuteScript) in: " + std::string(sql));
    }
    // The key is an own copy, since the caller's text may be gone by the next lookup.
    return m_Statements.emplace(std::string(sql), std::move(statement)).first->second.get();
}

sqlite3_stmt* SqliteDatabase::Bound(std::string_view sql, SqlParams params) {
    sqlite3_stmt* statement = Prepared(sql);
    const int expected = sqlite3_bind_parameter_count(statement);
    // SQLite would read a parameter left unbound as NULL without complaint, so a wrong count is an
    // error here.
    if (static_cast<std::size_t>(expected) != params.size()) {
        throw SqlError("statement takes " + std::to_string(expected) + " parameters, got " +
                       std::to_string(params.size()) + " in: " + std::string(sql));
    }
    // SQLite numbers parameters from 1, so the index is raised before each bind.
    int index = 0;
    for (const SqlValue& param : params) {
        ++index;
        // SQLITE_STATIC: the parameters outlive the run, and Use clears the bindings before they go.
        const int rc = std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    return sqlite3_bind_null(statement, index);
                } else if constexpr (std::is_same_v<T, std::int64_t>) {
                    return sqlite3_bind_int64(statement, index, value);
                } else if constexpr (std::is_same_v<T, double>) {
                    return sqlite3_bind_double(statement, index, value);
                } else if constexpr (std::is_same_v<T, std::string>) {
                    return sqlite3_bind_text64(statement, index, value.data(), value.size(), SQLITE_STATIC,
                                               SQLITE_UTF8);
                } else {
                    // An empty vector may have no data pointer, which SQLite would store as NULL.
                    if (value.Bytes.empty()) return sqlite3_bind_zeroblob(statement, index, 0);
                    return sqlite3_bind_blob64(statement, index, value.Bytes.data(), value.Bytes.size(), SQLITE_STATIC);
                }
            },
            param);
        if (rc != SQLITE_OK) {
            // No Use exists yet at this point, so the parameters bound so far must be released
            // here before throwing.
            sqlite3_clear_bindings(statement);
            Fail(sql);
        }
    }
    return statement;
}

std::int64_t SqliteDatabase::Execute(std::string_view sql, SqlParams params) {
    sqlite3_stmt* statement = Bound(sql, params);
    const Use use(statement);
    // Example: after a DELETE of 3 rows, a COMMIT would still find 3 in sqlite3_changes64. The
    // total is the same before and after the COMMIT, so 0 is returned.
    const std::int64_t totalBefore = sqlite3_total_changes64(m_Db.get());
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) Fail(sql);
    // sqlite3_changes64 still holds the last INSERT/UPDATE/DELETE's count after
    // any other statement; no change at all means this one changed nothing.
    if (sqlite3_total_changes64(m_Db.get()) == totalBefore) return 0;
    return sqlite3_changes64(m_Db.get());
}

// `onRow` may run other statements, but not this same text, which Prepared refuses while it is
// stepping. If `onRow` throws, Use still resets the statement.
void SqliteDatabase::Query(std::string_view sql, SqlParams params, const SqlRowFn& onRow) {
    sqlite3_stmt* statement = Bound(sql, params);
    const Use use(statement);
    // One object serves all rows, because it reads whatever row the statement currently stands on.
    const SqliteRow row(statement, sql);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) onRow(row);
    if (rc != SQLITE_DONE) Fail(sql);
}

// Each statement is compiled after the previous one has run, so a script can create a table and
// then fill it. There is no transaction here: on an error the earlier statements stay applied
// unless the caller has opened one.
void SqliteDatabase::ExecuteScript(std::string_view script) {
    const char* at = script.data();
    const char* const end = script.data() + script.size();
    while (at < end) {
        const std::string_view remaining(at, static_cast<std::size_t>(end - at));
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(m_Db.get(), at, LengthOf(remaining), &raw, &tail);
        const StatementPtr statement(raw);
        // The message quotes the text up to the next semicolon, or all that remains if there is
        // none.
        if (rc != SQLITE_OK) Fail(remaining.substr(0, remaining.find(';')));
        const std::string_view text(at, static_cast<std::size_t>(tail - at));
        // Advance before the empty check below, or a trailing comment would be compiled again
        // forever.
        at = tail;
        if (!statement) continue;  // only blanks or a comment were left
        int step;
        while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        }
        if (step != SQLITE_DONE) Fail(text);
    }
}

// IMMEDIATE takes the write lock at once, so waiting for another writer happens here and not at
// the first write halfway through the transaction.
void SqliteDatabase::BeginWrite() { Execute("BEGIN IMMEDIATE"); }

void SqliteDatabase::Commit() { Execute("COMMIT"); }

// Autocommit being on means that no transaction is open, and a ROLLBACK would then itself fail.
void SqliteDatabase::Rollback() {
    // Some errors (a full disk, an I/O error) make SQLite roll back by itself.
    if (sqlite3_get_autocommit(m_Db.get())) return;
    Execute("ROLLBACK");
}

// Call it straight after the failing SQLite call, because the message describes the connection's
// most recent one.
void SqliteDatabase::Fail(std::string_view sql) const {
    throw SqlError(std::string(sqlite3_errmsg(m_Db.get())) + " in: " + std::string(Trimmed(sql)));
}

std::int64_t SqliteDatabase::TotalChanges() const { return sqlite3_total_changes64(m_Db.get()); }
