// Splitting the client's merged stake list back into one stake per grade.
#include <gtest/gtest.h>

#include "server/game/dice/DiceStakes.h"
#include "tests/unit/server/support/ServiceHarness.h"

using namespace NetWork;

namespace {

// Checks that SplitStakes turns one merged item list into one stake per grade, and that the
// shipped tables yield options it can split. The hand-written grades share stones and herbs
// between them, so the choice for one grade limits what is left for the others. A list that is
// short or has something left over must give no split at all.
constexpr int kStone = 10010001;
constexpr int kHerb = 10030001;
constexpr int kSword = 40111001;
constexpr int kGourd = 50100055;

EquipData Sword(int index) {
    EquipData piece;
    piece.ItemID = kSword;
    piece.Index = index;
    return piece;
}

FaBaoData Gourd(int index) {
    FaBaoData treasure;
    treasure.ItemID = kGourd;
    treasure.Index = index;
    return treasure;
}

// Three grades: 0 takes 10 stones or 5 herbs, 1 takes 10 stones or a sword, 2 takes a gourd or 5 herbs.
const std::vector<GradeStakeOptions> kGrades = {
    {0, {{kStone, 10, StakeKind::Count}, {kHerb, 5, StakeKind::Count}}},
    {1, {{kStone, 10, StakeKind::Count}, {kSword, 1, StakeKind::Equip}}},
    {2, {{kGourd, 1, StakeKind::FaBao}, {kHerb, 5, StakeKind::Count}}},
};

struct SplitCase {
    const char* name;
    ItemList list;
    std::optional<std::vector<int>> items;  // the item id staked for grades 0, 1, 2; none: no split
};

TEST(DiceStakesTest, GivenMergedLists_WhenSplit_ThenEveryGradeGetsOneStakeUsingTheListExactly) {
    // In the backtracking row, paying grade 0 with the 10 stones leaves grade 1 with neither
    // stones nor a sword. Grade 0 must therefore take 5 herbs, grade 1 the stones and grade 2 the
    // other 5 herbs.
    const SplitCase cases[] = {
        {"counts only", {{{kStone, 20}, {kHerb, 5}}, {}, {}}, std::vector<int>{kStone, kStone, kHerb}},
        {"needs backtracking", {{{kStone, 10}, {kHerb, 10}}, {}, {}}, std::vector<int>{kHerb, kStone, kHerb}},
        {"pieces", {{{kHerb, 5}}, {Sword(3)}, {Gourd(8)}}, std::vector<int>{kHerb, kSword, kGourd}},
        {"one count short", {{{kStone, 20}, {kHerb, 4}}, {}, {}}, std::nullopt},
        {"a count left over", {{{kStone, 21}, {kHerb, 5}}, {}, {}}, std::nullopt},
        {"a piece left over", {{{kStone, 20}, {kHerb, 5}}, {Sword(3)}, {}}, std::nullopt},
        {"a grade unpaid", {{{kStone, 10}}, {Sword(3)}, {}}, std::nullopt},
        {"an item no grade takes", {{{kStone, 20}, {10020001, 5}}, {}, {}}, std::nullopt},
    };
    for (const SplitCase& c : cases) {
        const auto split = SplitStakes(kGrades, c.list);
        ASSERT_EQ(split.has_value(), c.items.has_value()) << c.name;
        // Past the assertion above, an empty split was the expected result, so there are no stakes
        // to compare.
        if (!split) continue;
        std::vector<int> items;
        for (const Stake& stake : *split) items.push_back(stake.ItemId);
        EXPECT_EQ(items, *c.items) << c.name;
        for (std::size_t g = 0; g < split->size(); ++g) EXPECT_EQ((*split)[g].Grade, static_cast<int>(g)) << c.name;
    }
}

TEST(DiceStakesTest, GivenPieces_WhenSplit_ThenTheStakeCarriesTheListedPiece) {
    // Without stones, this list has a single solution: herbs for grade 0, the sword for grade 1
    // and the gourd for grade 2.
    const auto split = SplitStakes(kGrades, {{{kHerb, 5}}, {Sword(3)}, {Gourd(8)}});
    ASSERT_TRUE(split);
    ASSERT_TRUE((*split)[1].Equip);
    EXPECT_EQ((*split)[1].Equip->Index, 3);
    EXPECT_EQ((*split)[1].Kind, StakeKind::Equip);
    ASSERT_TRUE((*split)[2].FaBao);
    EXPECT_EQ((*split)[2].FaBao->Index, 8);
}

TEST(DiceStakesTest, GivenTheShippedTables_ThenTwoLevelsEachStakeTheirFirstSixGrades) {
    const ConfigTables& tables = server_test::ShippedTables();
    EXPECT_EQ(RoomLevelCount(tables), 2);
    const auto grades = StakeOptionsOf(tables, 0);
    ASSERT_EQ(grades.size(), 6u);
    for (std::size_t g = 0; g < grades.size(); ++g) {
        EXPECT_EQ(grades[g].Grade, static_cast<int>(g));
        ASSERT_EQ(grades[g].Options.size(), 2u);
        EXPECT_EQ(grades[g].Options[0].ItemId, kStone);
        EXPECT_EQ(grades[g].Options[0].Count, 10);
        EXPECT_EQ(grades[g].Options[1].ItemId, kHerb);
    }
    // At 10 stones a grade, 40 stones pay for four of the six, so the 10 herbs must exactly cover
    // the other two. This also tests the herb amounts, which the loop does not compare.
    EXPECT_TRUE(SplitStakes(grades, {{{kStone, 40}, {kHerb, 10}}, {}, {}}));
}

}  // namespace
