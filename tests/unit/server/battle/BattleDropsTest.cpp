// The drops of an open battle and its stored record: rolls by the cage's
// level, the ledger and the kill and mining counters, the bound on a drop
// id, and veins that give their ore once. The southern monsters' drop
// groups are replaced by a DROP_SY group of fixed counts, and the wolf
// king's DROP_SYB is left without one.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "server/game/battle/BattleDrops.h"
#include "server/game/rules/TaskCounters.h"
#include "tests/unit/server/player/PlayerWorld.h"

using NetWork::TaskType;

namespace {

constexpr int kLowItem = 10010001;   // DROP_SY below level 2
constexpr int kHighItem = 10050001;  // DROP_SY from level 2
// The same id as kHighItem, so ore and level 2 drops would add up under one ledger entry; no test
// here rolls both in one battle.
constexpr int kOre = 10050001;       // the veins of MapResourceCfg 5001

// Builds one row of the drop table. Num and NumUpper both take num, so the count has no spread and
// the tests can expect exact bills. A levelMax of 0 leaves the range open upward, as in the row
// that starts at level 2.
nlohmann::json DropRow(int levelMin, int levelMax, int item, int num) {
    return {
        {"ID", "DROP_SY"},          {"beizhu", ""},     {"Group", 1},     {"GroupSeed", 0}, {"TeamLevelMin", levelMin},
        {"TeamLevelMax", levelMax}, {"NumUpper", num},  {"Type", "item"}, {"ItemID", item}, {"Num", num},
        {"Probability", 1},         {"Wupinbeizhu", ""}};
}

/// The shipped tables with DROP_SY replaced (3 of kLowItem at level 1, 7 of kHighItem from level 2) and no
/// DROP_SYB group.
const ConfigTables& DropTables() {
    // The lambda runs once, at the first call, and the static pointer keeps the tables alive for
    // every ServerWorld that refers to them. If loading throws, the static stays uninitialised and
    // the next call tries again.
    static const std::unique_ptr<ConfigTables> tables = [] {
        auto loaded = std::make_unique<ConfigTables>();
        // Load asks for each table by a path without extension; nullopt reports a file that cannot
        // be opened.
        const auto failed = loaded->Load([](std::string_view path) -> std::optional<std::string> {
            std::ifstream in(server_test::ContentDir() / (std::string(path) + ".json"), std::ios::binary);
            if (!in) return std::nullopt;
            std::ostringstream text;
            text << in.rdbuf();
            // Every table but the drop groups passes through as it is on disk.
            if (path != "ResConfig/QianKunDaiRandomCfg") return text.str();
            nlohmann::json rows = nlohmann::json::array();
            // The shipped rows of both ids have to go before the replacements are added; left in,
            // they would belong to DROP_SY beside the fixed rows and the exact counts would no
            // longer hold.
            for (const auto& row : nlohmann::json::parse(text.str()))
                if (row["ID"] != "DROP_SY" && row["ID"] != "DROP_SYB") rows.push_back(row);
            rows.push_back(DropRow(1, 1, kLowItem, 3));
            rows.push_back(DropRow(2, 0, kHighItem, 7));
            return rows.dump();
        });
        // Stops the test that asked for the tables instead of letting it run on half-loaded ones.
        if (failed) throw std::runtime_error(failed->Text());
        return loaded;
    }();
    return *tables;
}

class BattleDropsTest : public player_test::PlayerWorldTest {
protected:
    // Kind stays at its default, which the last test relies on when it expects BattleKind::Abyss
    // from the stored record.
    BattleSession Abyss(int mapId) {
        BattleSession battle;
        battle.MapId = mapId;
        battle.StartedAtMs = 5'000;
        return battle;
    }
    std::int64_t Count(TaskType type, const std::vector<int>& key) { return TaskCount(drops, cid, type, key); }

    std::int64_t cid = NewCharacter();
    // A second world over the same database, settings, clock and random source as the base
    // fixture, differing in its tables. It is declared after cid, so the character exists before
    // it is built.
    ServerWorld drops{db, DropTables(), settings, clock, random};
};

TEST_F(BattleDropsTest, GivenAKill_ThenTheDropRollsAtTheCagesLevelIntoTheLedgerAndCountsTheKill) {
    BattleSession low = Abyss(10101);  // cage group level 1
    const KillDrop first = DropForKill(drops, cid, low, "DROP_SY");
    EXPECT_TRUE(first.Counted);
    EXPECT_EQ(first.Items, (ItemBill{{kLowItem, 3}}));
    DropForKill(drops, cid, low, "DROP_SY");
    // Items holds one kill's drop while Ledger sums the battle: 3 and 3 make 6. Drops counts kills
    // by drop id, not items, hence 2.
    EXPECT_EQ(low.Ledger, (ItemBill{{kLowItem, 6}}));
    EXPECT_EQ(low.Drops.at("DROP_SY"), 2);

    BattleSession high = Abyss(10102);  // level 2
    // The new battle starts with its own empty ledger, but the task counters belong to the
    // character, so the counts below sum both battles: 2 + 1 = 3.
    EXPECT_EQ(DropForKill(drops, cid, high, "DROP_SY").Items, (ItemBill{{kHighItem, 7}}));

    // Monster 20001 (the first floor has only wolves) and 20001/20002 of the second: realm 1, no element.
    EXPECT_EQ(Count(TaskType::KillMonster, {}), 3);
    EXPECT_EQ(Count(TaskType::KillPinJieMonster, {1}), 3);
    EXPECT_EQ(Count(TaskType::KillPinJieAndWuXingMonster, {1, 0}), 3);
}

TEST_F(BattleDropsTest, GivenMoreDropsThanTheCagesSpawn_ThenTheRestAreRefusedAndChangeNothing) {
    BattleSession battle = Abyss(10101);  // three cages of 3 spawns with DROP_SY
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(DropForKill(drops, cid, battle, "DROP_SY").Counted) << i;
    // A copy taken exactly at the bound of 3 x 3 = 9, so the refused tenth kill can be compared
    // with the whole state before it.
    const BattleSession full = battle;
    const KillDrop over = DropForKill(drops, cid, battle, "DROP_SY");
    EXPECT_FALSE(over.Counted);
    EXPECT_TRUE(over.OverBound);
    EXPECT_TRUE(over.Items.empty());
    EXPECT_EQ(battle.Ledger, full.Ledger);
    EXPECT_EQ(battle.Drops, full.Drops);
    // The refused kill must not reach the task counters either, or kills could be claimed past the
    // spawns.
    EXPECT_EQ(Count(TaskType::KillMonster, {}), 9);

    // Two kinds of refusal are told apart: OverBound is set when the id's spawns are used up, and
    // stays false for an id the map does not have.
    const KillDrop foreign = DropForKill(drops, cid, battle, "DROP_FB");
    EXPECT_FALSE(foreign.Counted || foreign.OverBound) << "no cage of this map carries it";
    // Checks that no entry was made at all; a zero left under the foreign id would also be a
    // change to the stored record.
    EXPECT_EQ(battle.Drops.count("DROP_FB"), 0u);
}

TEST_F(BattleDropsTest, GivenADropIdWithoutAGroup_ThenTheKillCountsAndNothingDrops) {
    BattleSession battle = Abyss(10103);
    const KillDrop drop = DropForKill(drops, cid, battle, "DROP_SYB");  // the wolf king
    EXPECT_TRUE(drop.Counted);
    EXPECT_TRUE(drop.Items.empty());
    // The kill has to be recorded even with an empty bill, because a win is judged from the counts
    // in Drops.
    EXPECT_EQ(battle.Drops.at("DROP_SYB"), 1);
}

TEST_F(BattleDropsTest, GivenVeins_ThenEachGivesItsOreOnceAndOnlyOnItsMap) {
    BattleSession battle = Abyss(10101);  // MapResource 5001: two veins of kOre, 2 + [0, 1]
    const ItemBill ore = DropForVein(drops, cid, battle, 5001, 1);
    // Fatal on failure, since at(kOre) below would throw on an empty bill.
    ASSERT_EQ(ore.size(), 1u);
    EXPECT_GE(ore.at(kOre), 2);
    EXPECT_LE(ore.at(kOre), 3);
    EXPECT_TRUE(DropForVein(drops, cid, battle, 5001, 1).empty()) << "done";
    EXPECT_TRUE(DropForVein(drops, cid, battle, 5002, 1).empty()) << "another map's veins";
    EXPECT_TRUE(DropForVein(drops, cid, battle, 5001, 9).empty()) << "no such vein";
    EXPECT_FALSE(DropForVein(drops, cid, battle, 5001, 2).empty());
    // Only veins that gave ore are recorded: the repeat, the other map's vein and the unknown vein
    // 9 leave no trace.
    EXPECT_EQ(battle.VeinsDone, (std::set<int>{1, 2}));
    EXPECT_EQ(Count(TaskType::CaiKuangTimes, {}), 2);
    // One counter counts veins and the other pieces of ore. Two veins of 2 or 3 give 4 to 6, so
    // the expected number is read from the ledger.
    EXPECT_EQ(Count(TaskType::GetKuangShiNum, {}), battle.Ledger.at(kOre));
}

TEST_F(BattleDropsTest, GivenAStoredBattle_ThenItComesBackAsSavedAndANewChallengeReplacesIt) {
    EXPECT_FALSE(LoadBattle(db, cid));
    BattleSession battle;
    battle.Kind = BattleKind::Dungeon;
    battle.MapId = 30101;
    battle.FuBenId = "FB01";
    battle.HardLevel = 1;
    battle.StartedAtMs = 123'456;
    // The fields that describe the battle are set before it is opened and the progress after, so
    // the loaded record shows that the two calls together store everything.
    OpenBattle(db, cid, battle);
    battle.Ledger = {{kOre, 3}, {kLowItem, 12}};
    battle.Drops = {{"DROP_FB", 2}};
    battle.VeinsDone = {2};
    SaveBattleProgress(db, cid, battle);
    const auto loaded = LoadBattle(db, cid);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Kind, BattleKind::Dungeon);
    EXPECT_EQ(loaded->FuBenId, "FB01");
    EXPECT_EQ(loaded->HardLevel, 1);
    EXPECT_EQ(loaded->StartedAtMs, 123'456);
    EXPECT_EQ(loaded->Ledger, battle.Ledger);
    EXPECT_EQ(loaded->Drops, battle.Drops);
    EXPECT_EQ(loaded->VeinsDone, battle.VeinsDone);

    // Opened over the dungeon record without closing it first; a FuBenId or ledger left behind
    // would show that the old row was only partly overwritten.
    OpenBattle(db, cid, Abyss(10101));
    const auto replaced = LoadBattle(db, cid);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->Kind, BattleKind::Abyss);
    EXPECT_TRUE(replaced->FuBenId.empty());
    EXPECT_TRUE(replaced->Ledger.empty());
    CloseBattle(db, cid);
    EXPECT_FALSE(LoadBattle(db, cid));
}

}  // namespace
