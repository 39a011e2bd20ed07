// The orders of the equipment and item lists, on three item rows: grade
// before quality before level before the newer piece; items by grade and
// quality only, keeping the order of equals.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gear/ChooseEquipComparer.h"
#include "tables/ConfigTables.h"
#include "tests/unit/tables/TableTestSupport.h"

namespace {

constexpr int kLowGreen = 1;  // grade 1, quality 2
constexpr int kLowBlue = 2;   // grade 1, quality 3
constexpr int kHighGrey = 3;  // grade 2, quality 1
constexpr int kNoRow = 9;     // not in the table

const char* const kItems = R"([
  {"ID": 1, "Name": "a", "ItemLevel": 1, "Quality": 2},
  {"ID": 2, "Name": "b", "ItemLevel": 1, "Quality": 3},
  {"ID": 3, "Name": "c", "ItemLevel": 2, "Quality": 1}
])";

NetWork::EquipData Piece(int index, int itemID, int level) {
    NetWork::EquipData piece;
    piece.Index = index;
    piece.ItemID = itemID;
    piece.Level = level;
    return piece;
}

/// Pieces of every grade, quality and level, two alike but for their index; and one without a row.
std::vector<NetWork::EquipData> MixedPieces() {
    return {Piece(1, kLowGreen, 5), Piece(2, kLowBlue, 1),  Piece(3, kHighGrey, 1),
            Piece(4, kLowGreen, 5), Piece(5, kLowGreen, 9), Piece(6, kNoRow, 20)};
}

class ChooseEquipComparerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(tables.Load(tables_testing::FixtureSource("", {{"ItemCfg", kItems}}))); }
    ConfigTables tables;
};

TEST_F(ChooseEquipComparerTest, PiecesGoByGradeThenQualityThenLevelThenTheNewerFirst) {
    std::vector<NetWork::EquipData> pieces = MixedPieces();
    std::sort(pieces.begin(), pieces.end(), ChooseEquipComparer(tables));
    std::vector<int> order;
    for (const auto& piece : pieces) order.push_back(piece.Index);
    EXPECT_EQ(order, (std::vector<int>{3, 2, 5, 4, 1, 6}));
}

TEST_F(ChooseEquipComparerTest, SortingPiecesWithTheRowsTakenOnceKeepsTheComparersOrder) {
    std::vector<NetWork::EquipData> pieces = MixedPieces();
    SortEquips(pieces, ItemRows(tables));
    std::vector<int> order;
    for (const auto& piece : pieces) order.push_back(piece.Index);
    EXPECT_EQ(order, (std::vector<int>{3, 2, 5, 4, 1, 6}));
}

TEST_F(ChooseEquipComparerTest, ItemsGoByGradeThenQualityAndEqualsKeepTheirOrder) {
    std::vector<std::pair<int, int>> items = {
        {kLowGreen, 7}, {kNoRow, 1}, {kHighGrey, 2}, {kLowBlue, 3}, {kLowGreen, 4}};
    SortByGrade(items, tables);
    EXPECT_EQ(items, (std::vector<std::pair<int, int>>{
                         {kHighGrey, 2}, {kLowBlue, 3}, {kLowGreen, 7}, {kLowGreen, 4}, {kNoRow, 1}}));
}

}  // namespace
