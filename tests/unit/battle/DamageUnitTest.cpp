// A fighter's attribute record: derived values, and a player's record built
// from the level row and the worn equipment.
#include <gtest/gtest.h>

#include <vector>

#include "battle/damage/DamageUnit.h"
#include "battle/damage/PlayerAttributes.h"
#include "tables/ConfigTables.h"
#include "tests/unit/tables/TableTestSupport.h"

namespace {

// Checks how a fighter's attributes are calculated, first on a bare record and then for a player
// assembled from tables. The record keeps base, bonus and extra parts and combines them on
// request, while SetFrom fills it from one attribute row. For players, a small set of in-memory
// tables is loaded, and the level row is joined with the worn pieces, each scaled by its quality.
// Every test builds its own record or tables, so their order does not matter.
TEST(DamageUnitTest, DerivedValuesFollowTheirFormulasAndUnknownOnesAreMinusOne) {
    DamageUnit u;
    u.HpBase = 500;
    u.HpBonus = 1;
    u.HpExtra = 20;
    u.MpBase = 100;
    u.MpBonus = 2;
    u.MpExtra = 5;
    u.AttackBase = 100;
    u.AttackBonus = 0.25f;
    u.AttackExtra = 7;
    u.DefenseBase = 40;
    u.DefenseBonus = 1;
    u.DefenseExtra = 3;
    u.Speed = 4.5f;
    using T = BattleAttributeType;
    struct Case {
        T type;
        float value;
    };
    // The bonus is a fraction added to one and the extra comes on top unscaled: 500 x (1 + 1) + 20
    // = 1020, 100 x (1 + 2) + 5 = 305, 100 x 1.25 + 7 = 132, 40 x 2 + 3 = 83.
    for (const Case c : {Case{T::MaxHp, 1020}, Case{T::MaxMP, 305}, Case{T::Attack, 132}, Case{T::Defense, 83},
                         Case{T::AttackBonus, 0.25f}, Case{T::HpExtra, 20}, Case{T::Speed, 4.5f}})
        EXPECT_FLOAT_EQ(u.CalAttribute(c.type), c.value) << static_cast<int>(c.type);
    EXPECT_EQ(u.CalAttribute(static_cast<T>(26)), -1);
}

TEST(DamageUnitTest, AnAttributeRowFillsTheRecordWithFullHitPointsAndMana) {
    AttributeCfg row;
    row.HP = 800;
    row.MP = 120;
    row.Attack = 90;
    row.Defense = 30;
    row.Speed = 5;
    row.Critical = 0.1f;
    DamageUnit u;
    u.SetFrom(row);
    EXPECT_EQ(u.CurrentHp, 800);
    EXPECT_EQ(u.HpBase, 800);
    EXPECT_EQ(u.CurrentMp, 120);
    EXPECT_EQ(u.MpBase, 120);
    // With no bonus or extra set, the derived value equals the row's: 90 x (1 + 0) + 0.
    EXPECT_EQ(u.CalAttribute(BattleAttributeType::Attack), 90);
    EXPECT_EQ(u.CalAttribute(BattleAttributeType::Defense), 30);
    EXPECT_FLOAT_EQ(u.Critical, 0.1f);
}

TEST(PlayerAttributesTest, QualityScalesAPieceFromOneToEightyEightHundredths) {
    // Each quality step below 5 costs 0.03, so quality 3 gives 1 - 2 x 0.03 = 0.94.
    EXPECT_FLOAT_EQ(EquipQualityFactor(5), 1.00f);
    EXPECT_FLOAT_EQ(EquipQualityFactor(3), 0.94f);
    EXPECT_FLOAT_EQ(EquipQualityFactor(1), 0.88f);
}

// Loads a level row and two pieces: a quality-3 sword (0.94) and a quality-5 armour (1.00).
void LoadSmallArmoury(ConfigTables& tables) {
    // The rows form a chain: the item's PropType matches an EquipID, that row gives the EquipType,
    // and type, ItemLevel and Level together pick the attribute text. The level 8 row has Type 1,
    // so it does not serve as a player's row.
    EXPECT_FALSE(tables.Load(tables_testing::FixtureSource(
        "", {{"AttributeCfg", R"([{"Type": 0, "Level": 7, "HP": 300, "MP": 100, "Attack": 30, "Defense": 10,
                                  "Speed": 4.0, "Critical": 0.05},
                                 {"Type": 1, "Level": 8, "HP": 1, "MP": 1, "Attack": 1, "Defense": 1}])"},
             {"ItemCfg", R"([{"ID": 401, "PropType": "jian_1", "ItemLevel": 1, "Quality": 3},
                             {"ID": 402, "PropType": "hujia_1", "ItemLevel": 2, "Quality": 5}])"},
             {"EquipCfg", R"([{"ID": 1, "EquipID": "jian_1", "EquipType": "jian"},
                              {"ID": 2, "EquipID": "hujia_1", "EquipType": "hujia"}])"},
             {"EquipAttributeCfg", R"([{"EquipType": "jian", "ItemLevel": 1, "Level": 3, "Attribute": "3_11;1_25;5_10"},
                                       {"EquipType": "hujia", "ItemLevel": 2, "Level": 1,
                                        "Attribute": "4_7;7_3;99_50;2_-9"}])"}})));
}

NetWork::EquipData Piece(int itemId, int level) {
    NetWork::EquipData piece;
    piece.ItemID = itemId;
    piece.Level = level;
    return piece;
}

TEST(PlayerAttributesTest, EachPieceAddsItsScaledAttributesTruncatedAndSpeedAsAPercentage) {
    ConfigTables tables;
    LoadSmallArmoury(tables);
    // In the attribute texts 1 is HP, 2 MP, 3 attack, 4 defence, 5 speed in percent and 7
    // critical. The code 99 matches nothing and is passed over without failing the whole assembly.
    const auto got = AssemblePlayerAttributes(tables, 7, {Piece(401, 3), Piece(402, 1)});
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Attack, 30 + 10) << "0.94 x 11 = 10.34, truncated";
    EXPECT_EQ(got->HP, 300 + 23) << "0.94 x 25 = 23.5, truncated";
    // Speed is not truncated: 9.4 percent on 4.0 gives 4.376.
    EXPECT_FLOAT_EQ(got->Speed, 4.0f * (1 + 0.094f)) << "0.94 x 10 percent";
    EXPECT_EQ(got->Defense, 10 + 7);
    EXPECT_FLOAT_EQ(got->Critical, 0.05f + 3);
    EXPECT_EQ(got->MP, 100 - 9) << "a negative value truncates toward zero too";
    // The result must be a copy, since the same table row serves later calls such as the one
    // without equipment below.
    EXPECT_EQ(tables.GetAttributeCfg(7, 0)->Attack, 30) << "the table's row is untouched";

    const auto bare = AssemblePlayerAttributes(tables, 7, {});
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->Attack, 30);
    EXPECT_FALSE(AssemblePlayerAttributes(tables, 8, {})) << "no player row at that level";
    // The sword has an attribute row for level 3 only. At level 9 the piece is skipped and the
    // player still gets a record.
    const auto unknownLevel = AssemblePlayerAttributes(tables, 7, {Piece(401, 9)});
    ASSERT_TRUE(unknownLevel);
    EXPECT_EQ(unknownLevel->Attack, 30) << "a piece without an attribute row adds nothing";
}

}  // namespace
