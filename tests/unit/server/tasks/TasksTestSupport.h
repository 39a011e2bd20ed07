// The task, redeem-code and developer handlers in-process: one playing
// character on the service, with its stored rows read and seeded through a
// second connection to the service's database file.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "server/game/player/CharacterStore.h"
#include "server/game/rules/Inventory.h"
#include "server/game/rules/TaskCounters.h"
#include "tests/unit/server/support/ServiceHarness.h"

namespace tasks_test {

class TasksTest : public ::testing::Test {
protected:
    TasksTest() { Start({}); }

    /// A fresh service with settings and tables and a new playing character on it.
    void Start(const ServerSettings& settings, const ConfigTables& tables = server_test::ShippedTables()) {
        h = std::make_unique<server_test::ServiceHarness>(settings, tables);
        session = h->Register("tasker");
        NetWork::MsgCreateCharacter create;
        create.CharacterName = "青云子";
        const auto created = h->Ask(session, create);
        if (!created || !created->Result) throw std::runtime_error("creating the character failed");
        cid = h->Peek().QueryInt("SELECT id FROM character").value();
    }

    template <class M>
    std::unique_ptr<M> Ask(const M& request) {
        auto reply = h->Ask(session, request);
        if (!reply) throw std::runtime_error("no reply");
        return reply;
    }

    /// Counts amount onto the character's counter of type, as the rules that see it happen do.
    void Count(NetWork::TaskType type, std::int64_t amount, const std::vector<int>& key = {}) {
        SqliteDatabase db = h->Peek();
        engine::Random random{1};
        ServerWorld world{db, server_test::ShippedTables(), h->Settings(), h->Clock(), random};
        CountTask(world, cid, type, key, amount);
    }
    void Give(int itemId, std::int64_t count) {
        SqliteDatabase db = h->Peek();
        AddItemCount(db, cid, itemId, count);
    }
    std::int64_t Held(int itemId) {
        SqliteDatabase db = h->Peek();
        return HeldCount(db, cid, itemId);
    }
    std::int64_t Number(const std::string& sql) { return h->Peek().QueryInt(sql, {cid}).value_or(-1); }
    void Run(const std::string& sql) { h->Peek().Execute(sql, {cid}); }

    std::unique_ptr<server_test::ServiceHarness> h;
    std::uint64_t session = 0;
    std::int64_t cid = 0;
};

}  // namespace tasks_test
