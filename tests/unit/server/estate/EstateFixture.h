// Players of the in-process service for the estate tests: a logged-in
// character per test, with its items, fields and counters seeded straight
// into the database and read back the same way.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "server/game/player/CharacterStore.h"
#include "server/game/rules/Inventory.h"
#include "tests/unit/server/support/ServiceHarness.h"

namespace estate_test {

/// A playing connection and its character.
struct Player {
    std::uint64_t Session = 0;
    std::int64_t Id = 0;
};

class EstateTest : public ::testing::Test {
protected:
    explicit EstateTest(ServerSettings settings = {}, const ConfigTables& tables = server_test::ShippedTables())
        : h(std::move(settings), tables) {}

    /// A new account with a new character, playing.
    Player NewPlayer(const std::string& name = "青云子") {
        const auto session = h.Register("acct" + std::to_string(++m_Accounts));
        NetWork::MsgCreateCharacter create;
        create.CharacterName = name;
        const auto reply = h.Ask(session, create);
        if (!reply || !reply->Result) throw std::runtime_error("creating " + name + " failed");
        return {session, reply->CharacterData->CharacterId};
    }

    /// A second connection to the service's database, for seeding and reading back.
    SqliteDatabase& Db() { return m_Db; }
    void Give(const Player& p, int itemId, std::int64_t count) { AddItemCount(Db(), p.Id, itemId, count); }
    std::int64_t Held(const Player& p, int itemId) { return HeldCount(Db(), p.Id, itemId); }
    NetWork::CharacterData Character(const Player& p) { return LoadCharacter(Db(), p.Id); }
    /// Sets columns of the character row ("level = 9, xiuwei = 400").
    void SetCharacter(const Player& p, const std::string& assignments) {
        Db().Execute("UPDATE character SET " + assignments + " WHERE id = ?", {p.Id});
    }
    std::int64_t Count(const std::string& sql, const Player& p) { return Db().QueryInt(sql, {p.Id}).value_or(0); }

    server_test::ServiceHarness h;

private:
    SqliteDatabase m_Db{h.DbPath().string()};
    int m_Accounts = 0;
};

}  // namespace estate_test
