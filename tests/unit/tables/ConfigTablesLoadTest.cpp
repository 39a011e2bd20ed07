// Loading the 43 tables: the fixed order, and a broken table stopping the
// load there with one error line while the later tables stay empty.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tables/ConfigTables.h"
#include "tests/unit/tables/TableTestSupport.h"

using engine::LogCapture;
using engine::LogLevel;
using tables_testing::FixtureSource;

namespace {

// Checks how ConfigTables::Load fills the whole set: which resources it asks for, in what order,
// and what remains after a failure. Load gets a callable that maps a resource path to its text,
// and the tests wrap or replace that callable to record paths, feed broken text or withhold a
// resource. It returns an empty result on success and the failure otherwise. The order is part of
// the contract, because it decides which tables are already filled when a later one breaks.
std::vector<std::string> TableNames(ConfigTables& tables) {
    std::vector<std::string> names;
    tables.ForEachTable([&](std::string_view name, std::string_view path, auto&) {
        EXPECT_EQ(path, "ResConfig/" + std::string(name));
        names.emplace_back(name);
    });
    return names;
}

TEST(ConfigTablesLoadTest, TablesLoadInTheFixedOrderFromTheirResources) {
    ConfigTables tables;
    std::vector<std::string> asked;
    auto source = FixtureSource("");
    // The wrapper notes each path before passing the request on, which exposes the real order of
    // the requests.
    auto failure = tables.Load([&](std::string_view path) {
        asked.emplace_back(path);
        return source(path);
    });
    EXPECT_FALSE(failure);
    const std::vector<std::string> order = {
        "PlotCfg", "CharacterCfg", "BuildingCfg", "ItemCfg", "CreateBuildingCfg", "CangKuCfg", "XiuLianCfg",
        "CharacterAttributeCfg", "UseDanYaoCfg", "LianDanCfg", "ZhiWuCfg", "ChengJiuCfg", "TaskEnumCfg",
        "XuanShangTaiCfg", "XuanShangTaskCfg", "SkillCfg", "SkillMoveCfg", "SkillBulletCfg", "MonsterCfg",
        "AttributeCfg", "MapCfg", "BulidingPlotCfg", "EquipCfg", "EquipAttributeCfg", "EquipSuitCfg",
        "AttributeEnumCfg", "DuanZaoEquipCfg", "MapResourceCfg", "FaBaoCfg", "FuBenCfg", "TrapCfg", "BuffCfg",
        "JiGuanCfg", "QianKunDaiCfg", "QianKunDaiRandomCfg", "MapMonsterCfg", "ShopRandomCfg", "ShopGuardCfg",
        "ShopGuardAttributeCfg", "MapMonsterCageCfg", "MainTaskCfg", "BoBingCfg", "BoBingConsumeCfg"};
    EXPECT_EQ(TableNames(tables), order);
    // One request per table, and no resource is read twice.
    ASSERT_EQ(asked.size(), 43u);
    // Index 21 is the 22nd table. The path uses the table's exact spelling, so the table name and
    // the resource name can only change together.
    EXPECT_EQ(asked[21], "ResConfig/BulidingPlotCfg");
    EXPECT_EQ(asked.back(), "ResConfig/BoBingConsumeCfg");
}

// One broken input. The texts replace the fixture's text for the named tables, and line is the
// error expected in the log.
struct Broken {
    const char* name;
    std::map<std::string, std::string> texts;
    bool missing;  // the table's resource is absent
    const char* line;
};

TEST(ConfigTablesLoadTest, GivenBrokenTable_WhenLoaded_ThenLoadStopsThereWithOneErrorLine) {
    // Rows are counted from 1, and the field is named only when the fault lies in one. In the bad
    // JSON case the first row is complete and the second breaks off, hence row 2 and no field.
    const Broken cases[] = {
        {"bad JSON", {{"ItemCfg", R"([{"ID": 1}, {"ID": 2,])"}}, false, "table ItemCfg failed to load at row 2"},
        {"wrong field type",
         {{"ItemCfg", R"([{"ID": 1}, {"ID": 2}, {"ID": 3, "IsCanSell": "yes"}])"}},
         false,
         "table ItemCfg failed to load at row 3, field IsCanSell: expected true or false"},
        {"duplicate key", {{"SkillCfg", R"([{"ID": 5}, {"ID": 6}, {"ID": 5}])"}}, false,
         "table SkillCfg failed to load at row 3, field ID: duplicate key 5"},
        {"duplicate text key", {{"SkillCfg", R"([{"ID": 5}])"}, {"EquipCfg", R"([{"EquipID": "jian_1"}, {"EquipID": "jian_1"}])"}},
         false, "table EquipCfg failed to load at row 2, field EquipID: duplicate key jian_1"},
        {"not an array", {{"SkillCfg", R"({"ID": 5})"}}, false, "table SkillCfg failed to load: not a JSON array"},
        {"missing resource", {}, true, "table SkillCfg failed to load: resource ResConfig/SkillCfg not found"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigTables tables;
        auto texts = c.texts;
        // PlotCfg loads first and MainTaskCfg near the end, on either side of every table broken
        // here. Each gets one good row, so an empty MainTaskCfg means that loading stopped and not
        // that it had no rows.
        texts.try_emplace("PlotCfg", R"([{"ID": 100, "Order": 1}])");
        texts.try_emplace("MainTaskCfg", R"([{"ID": 1001}])");
        auto source = FixtureSource("", texts);
        LogCapture log;
        // The return type is spelled out because the lambda also returns nullopt, which is how a
        // source reports an absent resource.
        auto failure = tables.Load([&](std::string_view path) -> std::optional<std::string> {
            if (c.missing && path == "ResConfig/SkillCfg") return std::nullopt;
            return source(path);
        });
        ASSERT_TRUE(failure);
        int errors = 0;
        // The comparison adds 1 for an error line and 0 for any other.
        for (const auto& line : log.Lines()) errors += line.level == LogLevel::Error;
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(log.Contains(c.line, LogLevel::Error)) << failure->Text();
        EXPECT_EQ(tables.PlotCfg.size(), 1u) << "tables before the broken one are loaded";
        EXPECT_TRUE(tables.MainTaskCfg.empty()) << "tables after it stay empty";
        EXPECT_TRUE(tables.BoBingConsumeCfg.empty());
    }
}

TEST(ConfigTablesLoadTest, GivenKeyedTableWithDuplicate_ThenRowsBeforeItStay) {
    ConfigTables tables;
    // Row 3 repeats key 5. Rows 5 and 6 are already stored and stay, while row 7 is not reached,
    // which gives the size of 2. SkillMoveCfg comes next in the order and is not loaded.
    tables.Load(FixtureSource("", {{"SkillCfg", R"([{"ID": 5}, {"ID": 6}, {"ID": 5}, {"ID": 7}])"}}));
    EXPECT_EQ(tables.SkillCfg.size(), 2u);
    EXPECT_TRUE(tables.SkillMoveCfg.empty());
}

TEST(ConfigTablesLoadTest, GivenGroupedTable_ThenEqualKeysShareOneList) {
    ConfigTables tables;
    EXPECT_FALSE(tables.Load(FixtureSource("lookups")));
    // The group list keeps the order in which keys first appear, and the rows of a group keep the
    // order of the file. Lookups that walk the groups depend on both.
    const auto& groups = tables.ChengJiuCfg.Groups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].first, 102001) << "first-appearance order";
    ASSERT_EQ(groups[0].second.size(), 3u);
    EXPECT_EQ(groups[0].second[2].ID, 4) << "each list keeps file order";
}

// Loading has to empty each table first. Without that, the second load would add list rows again
// and would fail on the keys already present in keyed tables.
TEST(ConfigTablesLoadTest, GivenSecondLoad_ThenTablesAreReplacedNotDoubled) {
    ConfigTables once;
    ASSERT_FALSE(once.Load(FixtureSource("lookups")));
    ConfigTables twice;
    ASSERT_FALSE(twice.Load(FixtureSource("lookups")));
    ASSERT_FALSE(twice.Load(FixtureSource("lookups"))) << "a keyed table refilled unemptied refuses its own keys";
    EXPECT_EQ(twice.ShopRandomCfg.size(), 1u);
    EXPECT_EQ(twice.ItemCfg.size(), once.ItemCfg.size());
}

}  // namespace
