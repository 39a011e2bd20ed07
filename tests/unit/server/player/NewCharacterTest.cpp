// What a new character owns, as the loads read it back.
#include <gtest/gtest.h>

#include <set>

#include "server/game/player/CharacterStore.h"
#include "server/game/player/GameDay.h"
#include "server/game/player/KnownRecipes.h"
#include "tables/ConfigTables.h"
#include "tests/unit/server/player/PlayerWorld.h"

using namespace NetWork;

namespace {

// Checks the complete starting state of a character by creating one and reading it back through
// the same loads the server uses. Most tests create a character with the default settings and look
// at one area: buildings, plots, shop, tasks, sect or dungeon plans. Others change the settings
// first, which must happen before creation because the starter items are handed out then. The
// remaining ones cover piece indexes, refused creations and the recipes known at a level. Where
// possible, expected values come from the loaded config tables, so a change in the tables does not
// break the test.
class NewCharacterTest : public player_test::PlayerWorldTest {};

// Takes the first match in table order, so the tests need no fixed item ID for a type. It throws
// when the table has none, which stops the test with a clear reason instead of passing on an
// invalid ID.
int FirstItemOfType(const ConfigTables& tables, ItemType type) {
    for (const ::ItemCfg& item : tables.ItemCfg)
        if (item.Type == static_cast<int>(type)) return item.ID;
    throw std::runtime_error("no item of that type");
}

TEST_F(NewCharacterTest, GivenNewCharacter_ThenItStartsAtLevelOneInTheEstate) {
    const auto cid = NewCharacter("青云子");
    const CharacterData c = LoadCharacter(db, cid);
    EXPECT_EQ(c.CharacterId, cid);
    EXPECT_EQ(c.Name, "青云子");
    EXPECT_TRUE(c.Sex);
    EXPECT_EQ(c.LiHui, 1);
    EXPECT_EQ(c.Level, 1);
    EXPECT_EQ(c.ZhiWu, ZhiWuType::ZaYi);
    EXPECT_EQ(c.XiuWeiZhi, 0);
    EXPECT_EQ(c.BaoShiDu, 0);
    EXPECT_EQ(c.Energy, world.Tables.GetCharacterAttributeCfg(1).Energy);
    EXPECT_EQ(c.StayScene, StayScene::DongFu);
    EXPECT_NE(c.Logindate, DateTime{});
}

TEST_F(NewCharacterTest, GivenNewCharacter_ThenItHasOneUnlockedBuildingPerTypeWithALevelOneRow) {
    std::vector<int> expected;
    // The expected types keep the order of the config rows. The comparison below is on whole
    // lists, so it also checks that building ids were given out in that order, from 1 without
    // gaps.
    for (const ::CreateBuildingCfg& row : world.Tables.CreateBuildingCfg)
        if (row.Level == 1) expected.push_back(row.Type);
    const auto buildings = LoadCharacter(db, NewCharacter()).BuildingList;
    std::vector<int> types;
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        const BuildingData& b = buildings[i];
        types.push_back(static_cast<int>(b.BuildingType));
        EXPECT_EQ(b.Id, static_cast<int>(i) + 1);
        EXPECT_EQ(b.Level, 1);
        EXPECT_EQ(b.Position, 0);
        EXPECT_EQ(b.BuildStage, BuildingStage::Unlock);
        EXPECT_TRUE(b.FunctionByIDDic.empty());
    }
    EXPECT_EQ(types, expected);
    // Looked for by number as well, because the list comparison alone would still pass if the
    // table itself lost these rows.
    EXPECT_NE(std::find(types.begin(), types.end(), 8), types.end()) << "the herb storage reads its level";
    EXPECT_NE(std::find(types.begin(), types.end(), 9), types.end()) << "the wood storage reads its level";
}

TEST_F(NewCharacterTest, GivenNewCharacter_ThenEachPlotKindHasItsFreeFirstPositionUnlocked) {
    const auto cid = NewCharacter();
    for (const BaseResType kind : {BaseResType::LingCao, BaseResType::LingMu, BaseResType::DuanZaoFangHuoYuan}) {
        const auto plot = LoadPlot(db, cid, kind);
        ASSERT_TRUE(plot) << static_cast<int>(kind);
        EXPECT_EQ(plot->ResType, kind);
        // The kind's own number serves as the plot's id, so a character has one plot of each kind.
        EXPECT_EQ(plot->Id, static_cast<int>(kind));
        EXPECT_EQ(plot->Level, 1);
        // Position 0 of every kind asks nothing at level 1; position 1 costs items.
        EXPECT_EQ(plot->PlotItemLockDic, (std::map<int, bool>{{0, true}}));
        EXPECT_EQ(plot->CurrentUnLockPosition, 1);
        EXPECT_TRUE(plot->ConsumeItemDic.empty());
    }
}

TEST_F(NewCharacterTest, GivenHighLevel_WhenPlotsSeeded_ThenPositionsThatCostItemsStayLocked) {
    const auto cid = NewCharacter();
    // Creation has already seeded this plot at level 1. Its rows are removed so that SeedPlot
    // builds it again from nothing with the higher values.
    db.Execute("DELETE FROM plot_unlocked WHERE cid = ?", {cid});
    db.Execute("DELETE FROM plot WHERE cid = ?", {cid});
    SeedPlot(world, cid, BaseResType::LingCao, 72, 6);
    // Still 1, the same as for a new character: a high level alone does not open a position that
    // has an item cost.
    EXPECT_EQ(LoadPlot(db, cid, BaseResType::LingCao)->CurrentUnLockPosition, 1);
}

TEST_F(NewCharacterTest, GivenNewCharacter_ThenShopRecordHasNoGuardNoRobberyAndFullTurns) {
    const auto cid = NewCharacter();
    const auto shop = LoadShangDian(db, cid, settings.DayResetHour);
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->CharacterID, cid);
    // -1 stands for no floor, both for guarding and for robbing.
    EXPECT_EQ(shop->GuardFloor, -1);
    EXPECT_EQ(shop->RobShopFloor, -1);
    EXPECT_EQ(shop->CanGuardCount, settings.Shop.GuardPerDay);
    EXPECT_EQ(shop->RodCount, settings.Shop.RobPerDay);
    EXPECT_EQ(shop->CurrentRodCount, 0);
    EXPECT_EQ(shop->GuardShopType, GuardShopType::NotGuardShop);
    EXPECT_FALSE(shop->CharacterBattleItem);
    // The record carries the start of the current game day, not the moment of creation. Both sides
    // use the same reset hour, so the two dates agree exactly.
    EXPECT_EQ(shop->DateTime, GameDayStart(Today(world), settings.DayResetHour));
}

TEST_F(NewCharacterTest, GivenNewCharacter_ThenTasksCavesAndSectStartAtTheirFirstSteps) {
    const auto cid = NewCharacter();
    // The first main task is present but not yet accepted, whereas the counters and snapshots
    // below start without any rows.
    EXPECT_EQ(LoadMainTask(db, cid), (MainTaskData{static_cast<int>(cid), 1001, TaskState::UnGet}));
    const TaskCollectData tasks = LoadTaskCollect(db, cid);
    EXPECT_TRUE(tasks.LeiJiTask.empty());
    EXPECT_TRUE(tasks.FunctionTask.empty());
    EXPECT_EQ(LoadMap(db, cid).ShenYuanMapDic, (std::map<ShenYuanType, int>{{ShenYuanType::NanJiang, 1},
                                                                            {ShenYuanType::BeiYuan, 1},
                                                                            {ShenYuanType::DongHai, 1},
                                                                            {ShenYuanType::XiMo, 1}}));
    const ZongMenMessageData sect = LoadZongMen(db, cid);
    ASSERT_EQ(sect.ZhiYeDic.size(), 5u);
    // Each entry repeats its map key inside the record, and the two must agree. The id is only
    // required to be at least 1, so its exact value is left open.
    for (const auto& [type, zhiye] : sect.ZhiYeDic) {
        EXPECT_EQ(zhiye.ZhiYeType, type);
        EXPECT_EQ(zhiye.ZhiYeLevel, 1);
        EXPECT_GE(zhiye.ZhiYeId, 1);
    }
    EXPECT_EQ(sect.ChengJiuOrder, (std::map<TaskType, int>{{TaskType::GetLingCaoTimes, 1},
                                                           {TaskType::LianDanTimes, 1},
                                                           {TaskType::GetLingCaoNum, 1},
                                                           {TaskType::GetLingMuNum, 1}}));
    EXPECT_EQ(Column("SELECT level FROM bounty_board WHERE cid = ?", cid), 1);
}

TEST_F(NewCharacterTest, GivenStarterItems_ThenPlainItemsAreCountedAndPiecesGetIndexesFromOne) {
    const int equip = FirstItemOfType(world.Tables, ItemType::Equip);
    const int fabao = FirstItemOfType(world.Tables, ItemType::FaBao);
    // A plain item becomes one counted row, but equipment and treasures become separate pieces:
    // {equip, 2} gives two pieces with indexes 1 and 2. Neither kind may show up among the plain
    // items, which is why the item list is expected to hold a single entry.
    settings.Character.StarterItems = {{10010001, 500}, {equip, 2}, {fabao, 1}};
    const auto cid = NewCharacter();
    EXPECT_EQ(LoadItems(db, cid), (std::vector<ItemData>{{static_cast<int>(cid), 10010001, 500}}));
    const auto pieces = LoadEquips(db, cid);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces.begin()->first, 1);
    const EquipData& first = pieces.at(1);
    EXPECT_EQ(first.Index, 1);
    EXPECT_EQ(first.ItemID, equip);
    EXPECT_EQ(first.Level, 1);
    EXPECT_EQ(first.EquipBoundState, BoundState::UnBound);
    EXPECT_FALSE(first.LockState);
    EXPECT_TRUE(first.NewItem);
    EXPECT_EQ(pieces.at(2).Index, 2);
    const auto treasures = LoadFaBaos(db, cid);
    ASSERT_EQ(treasures.size(), 1u);
    // The treasure also has index 1 although two equipment pieces came before it, since the two
    // kinds are numbered separately.
    EXPECT_EQ(treasures.at(1).ItemID, fabao);
    EXPECT_EQ(treasures.at(1).UseIndex, 0);
}

TEST_F(NewCharacterTest, GivenUnknownStarterItem_WhenCreated_ThenCreationThrows) {
    // An ID that is in no table must make the creation fail loudly rather than give a character
    // that lacks the item.
    settings.Character.StarterItems = {{999999999, 1}};
    EXPECT_THROW(NewCharacter(), std::invalid_argument);
}

TEST_F(NewCharacterTest, GivenPiecesDeleted_ThenTheirIndexesAreNeverHandedOutAgain) {
    const auto cid = NewCharacter();
    // Asking for an index uses it up even though no piece is stored with it. The next number
    // therefore cannot come from the rows in the bag, and deleting them does not bring 1 or 2
    // back; the next call gives 3.
    EXPECT_EQ(NewEquipIndex(db, cid), 1);
    EXPECT_EQ(NewEquipIndex(db, cid), 2);
    EXPECT_EQ(NewFaBaoIndex(db, cid), 1) << "treasures count on their own";
    db.Execute("DELETE FROM equip WHERE cid = ?", {cid});
    EXPECT_EQ(NewEquipIndex(db, cid), 3);
    // Adding a piece draws from the same counter as the direct call above, which took 1, so this
    // treasure gets 2.
    EXPECT_EQ(AddFaBaoPiece(db, cid, FirstItemOfType(world.Tables, ItemType::FaBao)).Index, 2);
}

TEST_F(NewCharacterTest, GivenAccountWithCharacterOrNameTakenInOtherCase_WhenCreated_ThenNothingIsCreated) {
    const auto account = NewAccount("first");
    // A refused creation returns an empty result and does not throw. The count afterwards proves
    // that neither refusal left a row behind, and the last check that the account still points to
    // the first character.
    ASSERT_TRUE(CreateCharacter(world, account, {"Alice", false, 0}));
    EXPECT_FALSE(CreateCharacter(world, account, {"Bob", false, 0})) << "one character per account";
    EXPECT_FALSE(CreateCharacter(world, NewAccount("second"), {"aLICE", false, 0})) << "names ignore case";
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM character"), 1);
    EXPECT_EQ(CharacterOf(db, account), db.QueryInt("SELECT id FROM character WHERE name = 'Alice'"));
}

TEST_F(NewCharacterTest, GivenDungeon_WhenSeeded_ThenEveryDifficultyHasAnEmptyPlanZero) {
    const auto cid = NewCharacter();
    SeedFuBen(world, cid, "FB01");
    const auto fuben = LoadFuBen(db, cid, "FB01", settings.DayResetHour);
    ASSERT_TRUE(fuben);
    EXPECT_EQ(fuben->FuBenID, "FB01");
    EXPECT_EQ(fuben->UnLockHardLevel, 1);
    EXPECT_EQ(fuben->ChallengeCount, 0);
    // A plan without pieces is a default FangAnItem, so each of the three difficulties holds a
    // list with one empty plan and not an empty list.
    const std::vector<FangAnItem> planZero{FangAnItem{}};
    EXPECT_EQ(fuben->FangAnItemList,
              (std::map<int, std::vector<FangAnItem>>{{1, planZero}, {2, planZero}, {3, planZero}}));
    // A dungeon that was never seeded loads as nothing, so callers have to check the result before
    // using it.
    EXPECT_FALSE(LoadFuBen(db, cid, "FB02", settings.DayResetHour));
}

TEST_F(NewCharacterTest, GivenLevels_ThenKnownRecipesAreTheStartersAndEveryReachedLevelsUnlocks) {
    using Recipes = std::map<DanYaoType, std::vector<int>>;
    // Known recipes are worked out from the tables, the settings and the level, with no stored
    // rows involved. Level 1 gives just the starters 1 and 3; level 19 keeps these and adds 2, 5,
    // 4 and 6 from the levels passed on the way.
    EXPECT_EQ(KnownRecipes(world.Tables, settings, 1),
              (Recipes{{DanYaoType::XiuWeiDan, {1}}, {DanYaoType::DuJieDan, {3}}}));
    EXPECT_EQ(KnownRecipes(world.Tables, settings, 19),
              (Recipes{{DanYaoType::XiuWeiDan, {1, 2, 5}}, {DanYaoType::DuJieDan, {3, 4, 6}}}));
    // A starter recipe that the tables do not have throws instead of being skipped, so a wrong
    // setting is noticed at once.
    settings.Character.StarterRecipes = {{1, {999}}};
    EXPECT_THROW(KnownRecipes(world.Tables, settings, 1), std::runtime_error);
}

}  // namespace
