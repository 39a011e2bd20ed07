// The lookups: first-match scans, dictionary order, and each lookup's miss
// (none, empty list, empty record, a logged none, or a missing-key error).
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tables/ConfigTables.h"
#include "tests/unit/tables/TableTestSupport.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

// Pins down what each ConfigTables lookup returns on a hit and, above all, on a miss. The fixture
// loads one shared set of rows before each test and captures the log, since some misses are silent
// and others must write an error. Depending on the lookup, a miss is a null pointer, an empty
// optional, an empty list, a default record or a MissingKeyError, and callers rely on the
// difference. The last test loads a second set to show that sets share no rows.
class LookupsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(tables.Load(tables_testing::FixtureSource("lookups"))); }

    // Runs the lookup and turns a MissingKeyError into "table key", so that one comparison checks
    // both parts. A lookup that does not throw gives "no error" and fails the comparison with a
    // readable text. Exceptions of other types pass through.
    template <class F>
    static std::string MissingKey(F&& lookup) {
        try {
            lookup();
        } catch (const MissingKeyError& e) {
            return e.Table() + " " + e.Key();
        }
        return "no error";
    }

    ConfigTables tables;
    LogCapture log;
};

TEST_F(LookupsTest, PlotUnlockCollectsEachSceneOncePerPlotType) {
    // The result maps a plot type to the scene ids that the stage unlocks. Type 2 comes before
    // type 1 because the file uses it first; the keys are not sorted.
    auto stage1 = tables.GetPlotUnlockID(1);
    ASSERT_TRUE(stage1);
    ASSERT_EQ(stage1->size(), 2u);
    EXPECT_EQ(stage1->Items()[0].first, 2) << "lists in first-use order";
    EXPECT_EQ(*stage1->Find(2), std::vector<int>{100}) << "two lines of scene 100 give its id once";
    EXPECT_EQ(*stage1->Find(1), std::vector<int>{101});
    EXPECT_FALSE(stage1->Find(7)) << "other plot types are skipped";
    EXPECT_FALSE(tables.GetPlotUnlockID(9)) << "nothing unlocked is none, not an empty dictionary";
}

TEST_F(LookupsTest, PlotCfgListKeysTheLinesOfOneSceneByOrder) {
    auto lines = tables.GetPlotCfgList(100);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2u);
    EXPECT_EQ((*lines->Find(2))->Message, "第二句");
    // The value points at the table's own row, so it must not be kept longer than the rows
    // themselves.
    EXPECT_EQ((*lines->Find(1)), &tables.PlotCfg[0]) << "the stored record, not a copy";
    EXPECT_FALSE(tables.GetPlotCfgList(999));
    // A repeated Order throws, since overwriting would silently lose one line of the scene.
    EXPECT_THROW(tables.GetPlotCfgList(104), DuplicateKeyError) << "two lines with one Order";
}

TEST_F(LookupsTest, FirstMatchScansTakeTheFirstOfDuplicates) {
    EXPECT_EQ(tables.GetBuildingCfg(7, 1)->Image, "liandan_1");
    EXPECT_EQ(tables.GetItemCfg(10010001)->Name, "灵石");
    // Two rows share level 1. Asking by level alone stops at the one that comes first, of type 2,
    // while the overload with two arguments reaches the one with capacity 100.
    EXPECT_EQ(tables.GetCangKuCfg(1)->CangKuType, 2) << "by level alone: the first row of the level";
    EXPECT_EQ(tables.GetCangKuCfg(1, 1)->Capacity, 100);
    EXPECT_EQ(tables.GetBuildingCfg(7, 9), nullptr);
    EXPECT_EQ(tables.GetItemCfg(1), nullptr);
    EXPECT_EQ(tables.GetXiuLianCfg(1), nullptr);
    EXPECT_FALSE(log.Contains("", LogLevel::Error)) << "these misses are silent";
}

TEST_F(LookupsTest, BuildingMaxLevelIsTheHighestLevelOrZero) {
    EXPECT_EQ(tables.GetBuildingMaxLevel(7), 3);
    // Zero stands for a building type without rows, so the caller needs no separate check.
    EXPECT_EQ(tables.GetBuildingMaxLevel(8), 0);
}

TEST_F(LookupsTest, ListLookupsMatchExactlyAndMissAsEmptyLists) {
    auto pills = tables.GetItemCfgList("xiuweidan");
    ASSERT_EQ(pills.size(), 2u);
    EXPECT_EQ(pills[0]->ID, 20200011);
    // The match is by exact text, including case. A row spelled differently is skipped, which is
    // why only two pills are found.
    EXPECT_EQ(pills[1]->ID, 20200012) << "file order; \"XiuWeiDan\" differs in case";
    // A list lookup that finds nothing returns an empty list without a null, so its result can be
    // looped over directly.
    EXPECT_TRUE(tables.GetItemCfgList("dujiedan").empty());
    auto weapons = tables.GetDuanZaoEquipCfgList(1, 1);
    ASSERT_EQ(weapons.size(), 2u);
    EXPECT_EQ(weapons[1]->EquipType, "gong");
    EXPECT_TRUE(tables.GetDuanZaoEquipCfgList(2, 1).empty());
    EXPECT_TRUE(tables.GetMapResourceCfgList(5001).empty());
    auto bounties = tables.GetXuanShangTaskCfgList(1);
    ASSERT_EQ(bounties.size(), 2u);
    EXPECT_EQ(bounties[0]->ID, 101);
    EXPECT_TRUE(tables.GetXuanShangTaskCfgList(5).empty());
}

TEST_F(LookupsTest, EquipAttributeMissIsAnEmptyRecordButAMissingTypeIsAnError) {
    EXPECT_EQ(tables.GetEquipAttributeCfg("jian", 1, 2).Attribute, "3_20");
    // The type exists but has no row for these numbers. The lookup logs an error and returns a
    // default record, so the caller can go on reading it as if it had no attributes.
    const EquipAttributeCfg& none = tables.GetEquipAttributeCfg("jian", 20, 1);
    EXPECT_EQ(none, EquipAttributeCfg{}) << "every number 0, every text empty";
    EXPECT_TRUE(log.Contains("获取装备属性出错了", LogLevel::Error));
    // The type is looked up first, as a dictionary key, so an unknown type throws before the
    // numbers matter.
    EXPECT_EQ(MissingKey([&] { tables.GetEquipAttributeCfg("shan", 1, 1); }), "EquipAttributeCfg shan");
}

TEST_F(LookupsTest, BoBingConsumeMissIsNoneWithALog) {
    auto stakes = tables.GetBoBingConsumeCfg(0, 3);
    ASSERT_TRUE(stakes);
    ASSERT_EQ(stakes->size(), 2u);
    EXPECT_EQ((*stakes)[1]->Consume, "10030001_5");
    // Checked between the hit and the miss, because afterwards the log would contain the line
    // either way.
    EXPECT_FALSE(log.Contains("获取 BoBingConsumeCfgList 信息报错"));
    EXPECT_FALSE(tables.GetBoBingConsumeCfg(0, 4)) << "none, not an empty list";
    EXPECT_TRUE(log.Contains("获取 BoBingConsumeCfgList 信息报错", LogLevel::Error));
}

TEST_F(LookupsTest, DictionaryLookupsThrowMissingKeyNamingTableAndKey) {
    EXPECT_EQ(tables.GetSkillCfg(40100011).Name, "剑气");
    EXPECT_EQ(tables.GetEquipCfg("jian_1").WearLevel, 1);
    EXPECT_EQ(MissingKey([&] { tables.GetSkillCfg(1); }), "SkillCfg 1");
    EXPECT_EQ(MissingKey([&] { tables.GetEquipCfg("jian_9"); }), "EquipCfg jian_9");
    EXPECT_EQ(MissingKey([&] { tables.GetCharacterAttributeCfg(1); }), "CharacterAttributeCfg 1");
    EXPECT_EQ(MissingKey([&] { tables.GetTaskEnumCfg(100008); }), "TaskEnumCfg 100008");
    EXPECT_EQ(MissingKey([&] { tables.GetMapCfg(1); }), "MapCfg 1");
    // The lookup has two steps with different misses: an unknown type throws and names the key,
    // whereas a known type with an unknown order gives null.
    EXPECT_EQ(MissingKey([&] { tables.GetChengJiuCfg(999, 1); }), "ChengJiuCfg 999");
    EXPECT_EQ(tables.GetChengJiuCfg(102001, 9), nullptr) << "a missing order is none";
    // GuardedCall catches the error, logs it and returns false, so a missing key ends this one
    // call and the program goes on.
    bool guarded = engine::GuardedCall("lookup", [&] { tables.GetMonsterCfg(20001); });
    EXPECT_FALSE(guarded) << "the engine ends only the failing handler";
    EXPECT_TRUE(log.Contains("MonsterCfg", LogLevel::Error));
}

TEST_F(LookupsTest, ChengJiuDicWalksTypesInDictionaryOrderAndFiltersByHall) {
    auto hall = tables.GetChengJiuCfgDic(102);
    ASSERT_EQ(hall.size(), 2u);
    EXPECT_EQ(hall.Items()[0].first, 102001);
    // The load test counts three rows for type 102001 in the same fixture. The hall filter drops
    // one of them, which moves ID 4 from index 2 to index 1.
    ASSERT_EQ(hall.Items()[0].second.size(), 2u);
    EXPECT_EQ(hall.Items()[0].second[1]->ID, 4);
    EXPECT_EQ(hall.Items()[1].first, 100008);
    EXPECT_TRUE(tables.GetChengJiuCfgDic(999).empty());
}

TEST_F(LookupsTest, ShenYuanMapsOfAnAreaAreKeyedByFloor) {
    auto area1 = tables.GetShenYuanMapList(1);
    ASSERT_EQ(area1.size(), 2u);
    // Floor 2 precedes floor 1 because the result follows the order of the maps and is not sorted
    // by floor. Code that needs ascending floors has to look them up by key.
    EXPECT_EQ(area1.Items()[0].first, 2) << "dictionary order of the maps";
    EXPECT_EQ((*area1.Find(1))->ID, 10101);
    EXPECT_TRUE(tables.GetShenYuanMapList(3).empty());
    EXPECT_THROW(tables.GetShenYuanMapList(4), DuplicateKeyError) << "two maps on one floor";
}

TEST_F(LookupsTest, FuBenLookupsLogTheirMisses) {
    EXPECT_EQ(tables.GetFuBenCfg("FB01", 2)->MapID, 30102);
    // Map 30102 is used twice: by FB01 at level 2, as the line above shows, and by FB02. The
    // search by map returns FB02 because that dungeon appears first in the file.
    EXPECT_EQ(tables.GetFuBenCfg(30102)->ID, "FB02") << "dungeons walked in first-appearance order";
    EXPECT_EQ(tables.GetFuBenCfg(30101)->HardLevel, 1);
    EXPECT_EQ(tables.GetFuBenCfgList("FB02")->size(), 2u);
    EXPECT_EQ(tables.GetFuBenCfg("FB01", 3), nullptr);
    EXPECT_TRUE(log.Contains("获取副本信息报错", LogLevel::Error));
    // The next miss writes the same line, so the old one has to go or the check would pass without
    // a new error.
    log.Clear();
    EXPECT_EQ(tables.GetFuBenCfg("FB09", 1), nullptr);
    EXPECT_TRUE(log.Contains("获取副本信息报错", LogLevel::Error)) << "also for an absent dungeon";
    EXPECT_EQ(tables.GetFuBenCfg(1), nullptr);
    EXPECT_TRUE(log.Contains("通过MapID获取副本信息报错", LogLevel::Error));
    EXPECT_EQ(tables.GetFuBenCfgList("FB09"), nullptr);
    EXPECT_TRUE(log.Contains("获取副本List信息报错", LogLevel::Error));
}

// The outer key is the map and the inner one the position. Both misses return null, but only an
// unknown map is logged, so the silent case has to be tested first.
TEST_F(LookupsTest, JiGuanMissesLogOnlyForAnAbsentMap) {
    EXPECT_EQ(tables.GetJiGuanCfg(30102, 2)->Name, "blade");
    EXPECT_EQ(tables.GetJiGuanCfg(30102, 3), nullptr);
    EXPECT_FALSE(log.Contains("获取 JiGuanCfg 信息报错")) << "an absent position is silent";
    EXPECT_EQ(tables.GetJiGuanCfg(30101, 1), nullptr);
    EXPECT_TRUE(log.Contains("获取 JiGuanCfg 信息报错", LogLevel::Error));
}

// One lookup that should miss, with the exact log line it should write. isNone negates the result,
// which works for a null pointer and for an empty optional alike.
struct LoggedMiss {
    const char* line;
    std::function<bool(const ConfigTables&)> isNone;
};

TEST_F(LookupsTest, LoggedMissesWriteTheirExactLine) {
    const LoggedMiss cases[] = {
        {"获取锻造装备数据报错", [](const ConfigTables& t) { return !t.GetDuanZaoEquipCfg(1, "xie"); }},
        {"获取地图资源报错", [](const ConfigTables& t) { return !t.GetMapResourceCfg(5001, 1); }},
        {"获取陷阱信息报错", [](const ConfigTables& t) { return !t.GetTrapCfg(80001); }},
        {"获取Buff信息报错", [](const ConfigTables& t) { return !t.GetBuffCfg(9999); }},
        {"获取 QianKunDaiCfg 信息报错", [](const ConfigTables& t) { return !t.GetQianKunDaiCfg("QKD01"); }},
        {"获取 QianKunDaiRandomCfgDic 信息报错", [](const ConfigTables& t) { return !t.GetQianKunDaiRandomCfg("QKDR01"); }},
        {"获取 MapMonsterCfg 信息报错", [](const ConfigTables& t) { return !t.GetMapMonsterCfg(1001, 1); }},
        {"获取 MapMonsterCageCfg 信息报错", [](const ConfigTables& t) { return !t.GetMapMonsterCageCfg(2001, 1); }},
        {"获取 ShopRandomCfg 信息报错", [](const ConfigTables& t) { return !t.GetShopRandomCfg(2); }},
        {"获取 ShopGuardCfg 信息报错", [](const ConfigTables& t) { return !t.GetShopGuardCfg(1, 0); }},
        {"获取 ShopGuardAttributeCfg 信息报错", [](const ConfigTables& t) { return !t.GetShopGuardAttributeCfg(1, 0); }},
        {"获取 MainTaskCfg 信息报错", [](const ConfigTables& t) { return !t.GetMainTaskCfg(2); }},
        {"获取 BoBingCfg 信息报错", [](const ConfigTables& t) { return !t.GetBoBingCfg(0, 0); }},
    };
    for (const LoggedMiss& c : cases) {
        // Each case starts from an empty log, which also drops what was captured while the tables
        // loaded. Only then does the count of one line belong to this lookup.
        log.Clear();
        EXPECT_TRUE(c.isNone(tables)) << c.line;
        // An assertion, because the next lines read the first entry and need it to exist.
        ASSERT_EQ(log.Lines().size(), 1u) << c.line;
        EXPECT_EQ(log.Lines()[0].text, c.line);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    }
}

TEST_F(LookupsTest, BuffExitConditionKeepsAbsentApartFromEmpty) {
    // An empty optional means that the row has no such field. A field present with empty text
    // compares equal to an empty string, which an empty optional does not, so the two stay
    // distinguishable.
    EXPECT_FALSE(tables.GetBuffCfg(3001)->ExitCondition.has_value());
    EXPECT_EQ(tables.GetBuffCfg(3002)->ExitCondition, std::string());
    EXPECT_EQ(tables.GetBuffCfg(3003)->ExitCondition, std::string("1_3"));
}

TEST_F(LookupsTest, GivenShopOffersAndMainTasks_ThenTheyAreFoundByIndexAndID) {
    ASSERT_NE(tables.GetShopRandomCfg(1), nullptr);
    // The argument is the Index field and not the ID. The row in the second set further down has
    // ID 2001 and is found under 2.
    EXPECT_EQ(tables.GetShopRandomCfg(1)->LimitBuyCount, -1);
    const MainTaskCfg* task = tables.GetMainTaskCfg(1001);
    ASSERT_NE(task, nullptr);
    // The table has two fields that differ only in the case of their first letter. Their different
    // values show that the loader tells JSON keys apart by case.
    EXPECT_EQ(task->Precondition, "0");
    EXPECT_EQ(task->precondition, "旧");
    EXPECT_EQ(task->NextTaskID, 1002);
}

// Collects the address of each table in visiting order. The tables have different types, so the
// addresses are kept as untyped pointers, for comparison only.
std::vector<const void*> TableAddresses(ConfigTables& tables) {
    std::vector<const void*> addresses;
    tables.ForEachTable([&](std::string_view, std::string_view, const auto& table) { addresses.push_back(&table); });
    return addresses;
}

// Every table belongs to its set: loading, refilling or emptying another
// set (a second client, the server, a test's own fixture) leaves this one's
// rows as they were.
TEST_F(LookupsTest, GivenASecondSet_WhenItLoadsOtherRowsAndIsEmptied_ThenTheFirstKeepsItsOwn) {
    {
        ConfigTables other;
        ASSERT_FALSE(other.Load(tables_testing::FixtureSource(
            "", {{"ShopRandomCfg", R"([{"ID": "2001", "Index": 2, "ItemID": 10040001}])"},
                 {"MainTaskCfg", R"([{"ID": 2001, "NextTaskID": 2002}])"}})));
        EXPECT_EQ(other.GetShopRandomCfg(1), nullptr);
        ASSERT_NE(other.GetShopRandomCfg(2), nullptr);
        EXPECT_EQ(other.GetMainTaskCfg(1001), nullptr);
        ASSERT_NE(other.GetMainTaskCfg(2001), nullptr);
        const std::vector<const void*> mine = TableAddresses(tables), theirs = TableAddresses(other);
        // Both lists come from the same fixed visiting order, so equal positions mean the same
        // table. An equal address would mean that the two sets share its storage.
        for (size_t i = 0; i < mine.size(); ++i) EXPECT_NE(mine[i], theirs[i]) << "table " << i << " is shared";
        // Emptied here and destroyed at the end of the block, so the checks below cover the effect
        // of both on the first set.
        other.Clear();
    }
    ASSERT_NE(tables.GetShopRandomCfg(1), nullptr);
    // The other set used item 10040001 in its only offer, so 10030001 here proves that the row is
    // still the fixture's. The null results for 2 and 2001 show that no row crossed over.
    EXPECT_EQ(tables.GetShopRandomCfg(1)->ItemID, 10030001);
    EXPECT_EQ(tables.GetShopRandomCfg(2), nullptr);
    ASSERT_NE(tables.GetMainTaskCfg(1001), nullptr);
    EXPECT_EQ(tables.GetMainTaskCfg(2001), nullptr);
}

}  // namespace
