/*
 * Brings a database up to the newest schema in a loop of one transaction per migration. Each turn
 * reads the recorded version afresh, picks the first migration above it, runs the script and
 * records the new version in the same commit. Because the script and the version number go
 * together, a failure or crash leaves the database at the last complete version, and the next
 * start goes on from there. The loop ends when no migration is left or an exception is thrown.
 */
#include "server/storage/Migrations.h"

#include <charconv>

#include "engine/core/Log.h"

namespace {

constexpr std::string_view kVersionKey = "schema_version";

// Starting from 0 makes the first version positive by the same test that orders the rest. 1, 2, 5
// passes, as gaps are allowed; 0 or 2, 2 throws.
void CheckOrder(std::span<const Migration> migrations) {
    int previous = 0;
    for (const Migration& migration : migrations) {
        if (migration.Version <= previous) {
            throw std::invalid_argument("migration versions must be positive and strictly increasing (at " +
                                        std::to_string(migration.Version) + ")");
        }
        previous = migration.Version;
    }
}

int RecordedVersion(Database& db) {
    const auto text = db.QueryText("SELECT value FROM meta WHERE key = ?", {std::string(kVersionKey)});
    // No row means a database that has had no migration yet, which counts as version 0. A NULL
    // value reads the same way.
    if (!text) return 0;
    int version = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), version);
    // The whole text must be one number that fits an int: "2" passes, while "2x" stops before the
    // end, an empty text has no digits and "-1" is negative. Guessing here could run scripts on a
    // schema that already has them.
    if (error != std::errc() || end != text->data() + text->size() || version < 0) {
        throw MigrationError("the database's schema version is not a version number");
    }
    return version;
}

// Inserts the row the first time and updates it afterwards. The number is stored as text, which
// RecordedVersion parses back.
void RecordVersion(Database& db, int version) {
    db.Execute("INSERT INTO meta(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
               {std::string(kVersionKey), std::to_string(version)});
}

}  // namespace

// On a new database with versions 1 and 2, the first turn reads 0 and applies 1, the second reads
// 1 and applies 2, and the third reads 2, finds nothing newer and returns 2.
int ApplyMigrations(Database& db, std::span<const Migration> migrations) {
    CheckOrder(migrations);
    // The last entry is the highest because CheckOrder has passed. With an empty list this is 0,
    // so a database with any migration recorded is refused as newer.
    const int newest = migrations.empty() ? 0 : migrations.back().Version;
    for (;;) {
        // The version is read under the write lock, so two servers starting on one
        // file never apply the same migration twice.
        Transaction transaction(db);
        // Must come before the version is read, since a new database has no such table. It belongs
        // to the transaction, so a turn that does not commit undoes it too.
        db.ExecuteScript("CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT)");
        const int current = RecordedVersion(db);
        // The exception leaves the transaction uncommitted, so the newer database stays as it was.
        if (current > newest) {
            throw MigrationError("the database's schema version " + std::to_string(current) +
                                 " is newer than this program knows (" + std::to_string(newest) +
                                 "); run a newer server on it");
        }
        const Migration* next = nullptr;
        for (const Migration& migration : migrations) {
            // The versions increase, so the first one above current is the next step.
            if (migration.Version > current) {
                next = &migration;
                break;
            }
        }
        // Leaves without a commit; the guard's rollback ends the transaction, which has nothing to
        // keep.
        if (!next) return current;
        try {
            db.ExecuteScript(next->Script);
            RecordVersion(db, next->Version);
            // Makes the script's changes and the new version number durable together. Committed
            // apart, a crash between them could leave a changed schema under the old number, and
            // the script would run again.
            transaction.Commit();
        } catch (const SqlError& e) {
            // The statement's error is rethrown with the version it belongs to, and leaving the
            // scope rolls this migration back.
            throw MigrationError("schema migration to version " + std::to_string(next->Version) +
                                 " failed: " + e.what());
        }
        engine::Log::Info("schema migrated to version " + std::to_string(next->Version));
    }
}
