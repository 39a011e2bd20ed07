#pragma once
// Schema versions: the database records the version it is at in
// meta(key, value) under "schema_version", and the program brings it up to
// the newest version it knows, one migration at a time.
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "server/storage/Database.h"

/// One step of the schema: the script that turns version Version - 1 (or the
/// previous entry's version) into Version. Scripts run inside a transaction,
/// so they hold no BEGIN/COMMIT and no PRAGMA that a transaction ignores.
struct Migration {
    int Version;
    std::string_view Script;
};

/// The database cannot be brought to the program's schema: it is newer than the
/// program, a migration failed, or the recorded version is unreadable.
class MigrationError : public std::runtime_error {
public:
    explicit MigrationError(const std::string& what) : std::runtime_error(what) {}
};

/// Applies, in order, every migration newer than the database's version, each in its
/// own transaction together with its version bump; returns the version reached. A
/// database newer than the last migration is left untouched. Throws MigrationError;
/// std::invalid_argument when the versions are not positive and strictly increasing.
int ApplyMigrations(Database& db, std::span<const Migration> migrations);
