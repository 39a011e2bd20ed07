// A character's world without the service: an in-memory database with the
// game's schema, the shipped tables and default settings, for testing the
// stored records and the rules on them directly.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Random.h"
#include "server/game/ServerWorld.h"
#include "server/game/player/NewCharacter.h"
#include "server/storage/Migrations.h"
#include "server/storage/Schema.h"
#include "server/storage/SqliteDatabase.h"
#include "tests/unit/server/support/ServiceHarness.h"

namespace player_test {

class PlayerWorldTest : public ::testing::Test {
protected:
    PlayerWorldTest() { ApplyMigrations(db, GameMigrations()); }

    std::int64_t NewAccount(const std::string& name) {
        return db.QueryInt("INSERT INTO account(name, auth_kind, created_at) VALUES (?, 0, 0) RETURNING id", {name})
            .value();
    }
    /// A new account with a new character called name.
    std::int64_t NewCharacter(const std::string& name = "青云子") {
        return CreateCharacter(world, NewAccount("acct_" + std::to_string(++m_Accounts)), {name, true, 1}).value();
    }
    std::int64_t Column(const std::string& sql, std::int64_t cid) { return db.QueryInt(sql, {cid}).value(); }

    SqliteDatabase db{":memory:"};
    ServerSettings settings;
    ServerClock clock;
    engine::Random random{1};
    ServerWorld world{db, server_test::ShippedTables(), settings, clock, random};

private:
    int m_Accounts = 0;
};

}  // namespace player_test
