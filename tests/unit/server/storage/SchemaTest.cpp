/*
 * Builds the real game schema with GameMigrations and checks the rules SQLite enforces on it: the
 * set of tables, unique and check constraints, foreign keys and cascading deletes. The fixture
 * migrates an in-memory database, then adds one account with one character, and the tests bind
 * those ids into their own statements. Broken rules are listed as parameterised cases, while
 * allowed rows and deletions have tests of their own. The foreign key tests depend on
 * SqliteDatabase switching enforcement on, because SQLite normally leaves it off for a new
 * connection.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "server/storage/Schema.h"
#include "server/storage/SqliteDatabase.h"

namespace {

class SchemaTest : public ::testing::Test {
protected:
    // The order matters: the tables must exist first, and the character row needs the id of its
    // account.
    SchemaTest() {
        ApplyMigrations(db, GameMigrations());
        account = AddAccount("Hanli");
        character = AddCharacter(account, "韩立", "韩立");
    }

    // Reads the id back by name, which finds one row because account names are unique, even across
    // letter case. A name already taken makes the INSERT throw.
    std::int64_t AddAccount(const std::string& name) {
        db.Execute("INSERT INTO account(name, auth_kind, created_at) VALUES(?, 0, 0)", {name});
        return db.QueryInt("SELECT id FROM account WHERE name = ?", {name}).value();
    }
    // Finds the new id through the account, which works because an account can hold one character
    // at most. A second call for the same account throws at the INSERT. Uniqueness is on nameKey,
    // so that is the argument that has to differ between characters.
    std::int64_t AddCharacter(std::int64_t accountId, const std::string& name, const std::string& nameKey) {
        db.Execute(
            "INSERT INTO character(account_id, name, name_key, sex, lihui, zhiwu, level, energy, stay_scene, "
            "created_at) VALUES(?, ?, ?, 0, 1, 1, 1, 100, 1, 0)",
            {accountId, name, nameKey});
        return db.QueryInt("SELECT id FROM character WHERE account_id = ?", {accountId}).value();
    }
    // Adds a row for the fixture's character. A boundState of 2 means worn, and only then does
    // useIndex claim a slot.
    void AddFaBao(std::int64_t idx, std::int64_t boundState, std::int64_t useIndex) {
        db.Execute("INSERT INTO fabao(cid, idx, item_id, bound_state, use_index) VALUES(?, ?, 501, ?, ?)",
                   {character, idx, boundState, useIndex});
    }
    std::vector<std::string> TablesWithCid() {
        std::vector<std::string> names;
        db.Query(
            "SELECT m.name FROM sqlite_schema m JOIN pragma_table_info(m.name) c "
            "WHERE m.type = 'table' AND c.name = 'cid' ORDER BY m.name",
            {}, [&](const SqlRow& row) { names.push_back(row.Text(0)); });
        return names;
    }

    SqliteDatabase db{":memory:"};
    std::int64_t account = 0;
    std::int64_t character = 0;
};

TEST_F(SchemaTest, GivenAFreshDatabase_WhenMigrated_ThenItIsAtTheNewestVersionWithEveryTable) {
    // The last migration is the newest because versions must ascend; the number is turned into
    // text since meta stores text.
    EXPECT_EQ(db.QueryText("SELECT value FROM meta WHERE key = 'schema_version'"),
              std::to_string(GameMigrations().back().Version));
    std::set<std::string> tables;
    db.Query("SELECT name FROM sqlite_schema WHERE type = 'table'", {},
             [&](const SqlRow& row) { tables.insert(row.Text(0)); });
    // Compared as a whole set, so an extra table fails as well as a missing one, and a new
    // migration that adds a table has to extend this list. An AUTOINCREMENT column would also show
    // up, because SQLite then creates a table named sqlite_sequence.
    const std::set<std::string> expected = {
        "meta",          "account",       "login_token",     "character",      "building",     "building_function",
        "building_paid", "item",          "equip",           "fabao",          "plot",         "plot_unlocked",
        "plot_paid",     "fuben",         "fangan",          "fangan_equip",   "fangan_fabao", "shenyuan",
        "task_counter",  "task_snapshot", "main_task",       "chengjiu_order", "zhiye",        "bounty_board",
        "bounty_slot",   "shop_record",   "floor_max_repel", "audit",
        "shop_sell",     "shop_offer",    "shop_bought_total", "battle_session", "rob_session", "gather_bucket",
        "ad_budget",     "cdk_code",      "cdk_use",         "bounty_taken",   "dice_room",      "dice_seat",
        "dice_stake"};
    EXPECT_EQ(tables, expected);
}

// The sql must hold exactly one ? since the test binds the character id to it. Where a case has no
// use for the id, it goes into a column that does not matter, such as created_at. The constraint
// is a fragment expected in the error message.
struct RefusedCase {
    const char* name;
    const char* sql;
    const char* constraint;
};

class SchemaRefusesTest : public SchemaTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(SchemaRefusesTest, GivenAnAccountWithACharacter_WhenARuleIsBroken_ThenTheRowIsRefused) {
    const RefusedCase& c = GetParam();
    AddFaBao(1, 2, 1);    // worn in slot 1
    // Added last, so it is the max(id) account that CharacterNameKeyTaken uses. Having no
    // character yet, it leaves name_key as the unique rule to break.
    AddAccount("Spare");  // an account without a character
    try {
        db.Execute(c.sql, {character});
        FAIL() << "accepted: " << c.sql;
    } catch (const SqlError& e) {
        // Without this check a misspelt column or table would also throw and pass for a refused
        // row.
        EXPECT_NE(std::string(e.what()).find(c.constraint), std::string::npos) << e.what();
    }
}

// Each row is meant to break one rule, with its other values valid. SecondCharacterOfAnAccount
// brings a new name and key so that only account_id collides, and TwoWornTreasuresInOneSlot uses
// idx 2 so that only slot 1 does. Limits are tested one step outside: level 21, floor 73, index 0,
// count -1. RowOfAMissingCharacter adds 1 to the id of the only character, which gives an id that
// does not exist. The names become test names, so they must be letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Constraints, SchemaRefusesTest,
    ::testing::Values(
        RefusedCase{"AccountNameDifferingInCase",
                    "INSERT INTO account(name, auth_kind, created_at) VALUES('HANLI', 0, ?)",
                    "UNIQUE constraint failed: account.name"},
        RefusedCase{"CharacterNameKeyTaken",
                    "INSERT INTO character(account_id, name, name_key, sex, lihui, zhiwu, level, energy, stay_scene,"
                    " created_at) VALUES((SELECT max(id) FROM account), '韩立', '韩立', 0, 0, 1, 1, 1, 1, ?)",
                    "UNIQUE constraint failed: character.name_key"},
        RefusedCase{"SecondCharacterOfAnAccount",
                    "INSERT INTO character(account_id, name, name_key, sex, lihui, zhiwu, level, energy, stay_scene,"
                    " created_at) SELECT account_id, 'other', 'other', 0, 0, 1, 1, 1, 1, 0 FROM character WHERE id = ?",
                    "UNIQUE constraint failed: character.account_id"},
        RefusedCase{"EquipIndexZero",
                    "INSERT INTO equip(cid, idx, item_id, level, bound_state) VALUES(?, 0, 401, 1, 0)", "CHECK"},
        RefusedCase{"EquipLevelAboveTwenty",
                    "INSERT INTO equip(cid, idx, item_id, level, bound_state) VALUES(?, 1, 401, 21, 0)", "CHECK"},
        RefusedCase{"TwoWornTreasuresInOneSlot",
                    "INSERT INTO fabao(cid, idx, item_id, bound_state, use_index) VALUES(?, 2, 502, 2, 1)",
                    "UNIQUE constraint failed: fabao.cid, fabao.use_index"},
        RefusedCase{"NegativeItemCount", "INSERT INTO item(cid, item_id, num) VALUES(?, 1, -1)", "CHECK"},
        RefusedCase{"CaveFloorBeyond72", "INSERT INTO shenyuan(cid, area, floor) VALUES(?, 1, 73)", "CHECK"},
        RefusedCase{"PortraitOutOfRange", "UPDATE character SET lihui = 3 WHERE id = ?", "CHECK"},
        RefusedCase{"RowOfAMissingCharacter", "INSERT INTO item(cid, item_id, num) VALUES(? + 1, 1, 1)",
                    "FOREIGN KEY"}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows 3 and 4 name slot 1 again, but with bound states 0 and 1, so they do not compete with row
// 1, which is worn there. Row 2 is worn too, in slot 2.
TEST_F(SchemaTest, GivenTreasuresNotWornOrInOtherSlots_WhenStored_ThenTheSlotRuleAllowsThem) {
    AddFaBao(1, 2, 1);
    AddFaBao(2, 2, 2);
    AddFaBao(3, 0, 1);
    AddFaBao(4, 1, 1);
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM fabao WHERE cid = ?", {character}), 4);
}

TEST_F(SchemaTest, GivenACharacterOwningRows_WhenDeleted_ThenEveryRowOfItGoesAndOthersStay) {
    const std::int64_t other = AddCharacter(AddAccount("Other"), "Other", "other");
    // Both characters get the same item, index and task numbers, which shows the keys are per
    // character and that the delete has to go by cid. A table proves its cascade only when it
    // holds a row, so a new one needs an insert here.
    for (const std::int64_t cid : {character, other}) {
        db.Execute("INSERT INTO item(cid, item_id, num) VALUES(?, 1, 5)", {cid});
        db.Execute("INSERT INTO equip(cid, idx, item_id, level, bound_state) VALUES(?, 1, 401, 1, 0)", {cid});
        db.Execute("INSERT INTO fuben(cid, fuben_id, unlock_hard_level, challenge_day) VALUES(?, '1001', 1, 0)", {cid});
        db.Execute(
            "INSERT INTO shop_record(cid, record_day, can_guard_count, rod_count, guard_snapshot) "
            "VALUES(?, 0, 3, 5, ?)",
            {cid, SqlBlob{{0x0a, 0x00}}});
        db.Execute("INSERT INTO main_task(cid, task_id, state) VALUES(?, 1, 0)", {cid});
    }
    db.Execute("DELETE FROM character WHERE id = ?", {character});

    const std::vector<std::string> tables = TablesWithCid();
    // An empty or short list would let the loop below pass without checking much, so the test
    // stops here instead.
    ASSERT_GT(tables.size(), 20u);
    // A table name cannot be bound as a parameter, which is why it is joined into the text while
    // the id is still bound.
    for (const std::string& table : tables) {
        // Table names come from the schema itself, never from input.
        EXPECT_EQ(db.QueryInt("SELECT count(*) FROM " + table + " WHERE cid = ?", {character}), 0) << table;
    }
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM item WHERE cid = ?", {other}), 1);
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM shop_record WHERE cid = ?", {other}), 1);
}

TEST_F(SchemaTest, GivenAnAccountWithAToken_WhenTheAccountIsDeleted_ThenItsTokenGoes) {
    // A separate account without a character, so the delete involves the token and not the
    // fixture's rows.
    const std::int64_t lone = AddAccount("Lone");
    db.Execute("INSERT INTO login_token(account_id, token_hash, issued_at, expires_at) VALUES(?, ?, 0, 1)",
               {lone, SqlBlob{std::vector<std::uint8_t>(32, 0)}});
    db.Execute("DELETE FROM account WHERE id = ?", {lone});
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM login_token"), 0);
}

}  // namespace
