// The content validator on a small broken fixture: it reads on past every
// problem and names each one by table, row and field.
#include <gtest/gtest.h>

#include <algorithm>

#include "ContentValidator.h"
#include "tests/unit/tables/TableTestSupport.h"

namespace {

// Runs ValidateContent over small table sets with known faults and looks for the exact text of the
// problems it should report. The fixture validates once in SetUp and keeps the texts, which the
// tests then search through Reported. Other problems in the list do not fail a test. Two further
// tests call the validator directly, one with an unreadable table and one with a lookup for
// scenes.
class ContentValidatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const ContentProblem& p : ValidateContent(tables_testing::FixtureSource("validator"))) texts.push_back(p.Text());
    }
    // The whole text has to match, so a change to the wording, the row or the field name fails the
    // check.
    bool Reported(const std::string& text) const {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Printed when a check fails, so that the problems really found can be compared with the
    // expected one.
    std::string All() const {
        std::string all;
        for (const auto& t : texts) all += t + "\n";
        return all;
    }
    std::vector<std::string> texts;
};

// The faults sit in four different tables, from cage to monster, skill to move, bullet to buff and
// map to cage. Each is reported on the row that holds the reference, not in the table it points
// to.
TEST_F(ContentValidatorTest, GivenDanglingReferencesAlongTheBattleChain_ThenEachIsReportedWhereItIs) {
    EXPECT_TRUE(Reported("MapMonsterCageCfg row 2, field MonsterID: monster 20009 does not exist")) << All();
    EXPECT_TRUE(Reported("SkillCfg row 1, field SkillMoveList: skill move 70009 does not exist")) << All();
    EXPECT_TRUE(Reported("SkillBulletCfg row 1, field ButtleEffect: added buff is not in BuffCfg")) << All();
    EXPECT_TRUE(Reported("MapCfg row 1, field SuccessCondition: the monster to kill is spawned by no cage of the map")) << All();
}

TEST_F(ContentValidatorTest, GivenItemListNamingAMissingItem_ThenTheRowAndFieldAreNamed) {
    EXPECT_TRUE(Reported("ItemCfg row 2, field ResolveHarvest: item 10050001 is not in ItemCfg")) << All();
    EXPECT_TRUE(Reported("ItemCfg row 2, field PropType: equipment kind \"jian_1\" is not in EquipCfg")) << All();
    EXPECT_TRUE(Reported("ItemCfg row 4, field UseParameter: a gift needs an item list or a random group")) << All();
}

TEST_F(ContentValidatorTest, GivenDuplicateAndUnknownKeys_ThenBothAreReportedAndCheckingGoesOn) {
    EXPECT_TRUE(Reported("SkillMoveCfg row 2, field ID: duplicate key 70001")) << All();
    EXPECT_TRUE(Reported("ItemCfg row 3, field icon: no field of ItemCfg has this key")) << All();
    // These two concern rows that have to exist, so they name a table and field but no row.
    EXPECT_TRUE(Reported("XiuLianCfg field ID: realm level 1 has no row")) << "later checks still run\n" << All();
    EXPECT_TRUE(Reported("SkillCfg field ID: skill 40100011 must exist and cost no MP")) << All();
}

TEST(ContentValidatorBrokenTextTest, GivenUnreadableTable_ThenItIsReportedAndTheOthersAreStillChecked) {
    // The override replaces only BuffCfg. A text where an integer belongs makes it unreadable, yet
    // the dangling monster in the cage table must still be found.
    auto problems = ValidateContent(tables_testing::FixtureSource("validator", {{"BuffCfg", R"([{"ID": "x"}])"}}));
    std::vector<std::string> texts;
    for (const auto& p : problems) texts.push_back(p.Text());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "BuffCfg row 1, field ID: expected an integer"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "MapMonsterCageCfg row 2, field MonsterID: monster 20009 does not exist"),
              texts.end());
}

TEST(ContentValidatorSceneTest, GivenMapsNamingScenes_ThenEachSceneThatIsMissingIsReportedOnItsRow) {
    const auto source = tables_testing::FixtureSource(
        "", {{"MapCfg", R"([{"ID": 10101, "SceneName": "Battle_Here"}, {"ID": 10102, "SceneName": "Battle_Gone"}])"}});
    std::vector<std::string> withScenes, withoutLookup;
    // The scene lookup is an optional argument and knows only Battle_Here, so row 2 is the one
    // reported. Filtering by field leaves out whatever else these nearly empty tables give rise
    // to.
    for (const auto& p : ValidateContent(source, [](const std::string& scene) { return scene == "Battle_Here"; }))
        if (p.field == "SceneName") withScenes.push_back(p.Text());
    // Without a lookup the validator cannot tell which scenes exist, so it reports nothing for
    // SceneName.
    for (const auto& p : ValidateContent(source))
        if (p.field == "SceneName") withoutLookup.push_back(p.Text());
    EXPECT_EQ(withScenes, std::vector<std::string>{"MapCfg row 2, field SceneName: no scene named Battle_Gone"});
    EXPECT_TRUE(withoutLookup.empty());
}

}  // namespace
