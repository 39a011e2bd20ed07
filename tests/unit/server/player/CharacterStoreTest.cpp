// Stored rows read back as the protocol's records.
#include <gtest/gtest.h>

#include "net/proto/MessageCodec.h"
#include "server/game/player/CharacterStore.h"
#include "server/game/player/GameDay.h"
#include "tests/unit/server/player/PlayerWorld.h"

using namespace NetWork;

namespace {

// Writes rows straight into the tables and checks that the store's load functions turn them into
// the right protocol records. The tests cover buildings, task progress, the shop guard and items,
// and then what happens when the character does not exist. Writing with plain SQL keeps the
// expected numbers independent of the game code that normally fills these tables. Each test makes
// its own character, or none, so no state passes between them.
class CharacterStoreTest : public player_test::PlayerWorldTest {};

TEST_F(CharacterStoreTest, GivenBuildingFunctionsAndPayments_ThenTheyLandOnTheirBuilding) {
    const auto cid = NewCharacter();
    db.Execute("INSERT INTO building_function(cid, building_id, function_type, value) VALUES (?, 2, 1, 40)", {cid});
    db.Execute("INSERT INTO building_paid(cid, building_id, item_id, count) VALUES (?, 2, 10010001, 7)", {cid});
    db.Execute("UPDATE building SET stage = 2, start_up_time = ? WHERE cid = ? AND id = 2",
               {std::int64_t{86'400'000}, cid});
    // The list is counted from zero while building ids start at 1, so position 1 holds building 2,
    // the one that all three statements above wrote to.
    const BuildingData b = LoadBuildings(db, cid).at(1);
    EXPECT_EQ(b.Id, 2);
    EXPECT_EQ(b.BuildStage, BuildingStage::Upgrading);
    EXPECT_EQ(b.StartUpTime, LocalDateTime(86'400'000));
    EXPECT_EQ(b.FunctionByIDDic, (std::map<FunctionType, int>{{FunctionType::CangKu, 40}}));
    EXPECT_EQ(b.ConsumeItemDic, (std::map<int, int>{{10010001, 7}}));
}

TEST_F(CharacterStoreTest, GivenCountersAndSnapshots_ThenTaskCollectDataHasTheClientsLayout) {
    const auto cid = NewCharacter();
    db.Execute("INSERT INTO task_counter(cid, task_type, param_key, progress) VALUES (?, 100001, '-1', 5)", {cid});
    db.Execute("INSERT INTO task_counter(cid, task_type, param_key, progress) VALUES (?, 104003, '3,5', 2)", {cid});
    db.Execute(
        "INSERT INTO task_snapshot(cid, task_function, task_type, param_key, idx, progress) VALUES (?, 1, 104003, "
        "'3,5', 0, 1)",
        {cid});
    // The stored param_key is a comma-separated list: '3,5' loads as {3, 5} and '-1' as {-1}.
    // Running counters get -1 as their index, while a snapshot keeps the idx of its row, here 0.
    const TaskCollectData tasks = LoadTaskCollect(db, cid);
    EXPECT_EQ(tasks.Id, cid);
    EXPECT_EQ(tasks.LeiJiTask.at(TaskType::GetLingCaoNum), (std::vector<TaskMessageData>{{-1, 5, {-1}}}));
    EXPECT_EQ(tasks.LeiJiTask.at(TaskType::KillPinJieAndWuXingMonster),
              (std::vector<TaskMessageData>{{-1, 2, {3, 5}}}));
    EXPECT_EQ(tasks.FunctionTask.at(TaskFunction::ChengJiu).at(TaskType::KillPinJieAndWuXingMonster),
              (std::vector<TaskMessageData>{{0, 1, {3, 5}}}));
}

TEST_F(CharacterStoreTest, GivenStoredGuard_ThenShopRecordCarriesItsSnapshotAndRepelRecords) {
    const auto cid = NewCharacter();
    CharacterBattleItem guard;
    guard.CharacterId = static_cast<int>(cid);
    guard.Level = 9;
    guard.Name = "守卫者";
    // The guard is stored as one encoded blob, so comparing the whole loaded record with this one
    // checks that encoding and decoding agree.
    const auto bytes = EncodeRecord(guard);
    db.Execute("UPDATE shop_record SET guard_state = 1, guard_floor = 2, guard_snapshot = ? WHERE cid = ?",
               {SqlBlob{bytes}, cid});
    db.Execute("INSERT INTO floor_max_repel(cid, floor, times) VALUES (?, 2, 4)", {cid});
    const auto shop = LoadShangDian(db, cid, 0);
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->GuardShopType, GuardShopType::GuardShop);
    EXPECT_EQ(shop->GuardFloor, 2);
    EXPECT_EQ(shop->CharacterBattleItem, guard);
    EXPECT_EQ(shop->FloorMaxRepelTimes, (std::map<int, int>{{2, 4}}));
}

TEST_F(CharacterStoreTest, GivenItemsAddedAndSpent_ThenOnlyHeldCountsAreLoaded) {
    const auto cid = NewCharacter();
    AddItemCount(db, cid, 10010001, 5);
    AddItemCount(db, cid, 10010001, 3);
    AddItemCount(db, cid, 10000011, 1);
    // The row stays in the table with a count of zero, so the load itself has to leave it out. The
    // other item was added twice and must come back as one entry of 5 + 3 = 8.
    db.Execute("UPDATE item SET num = 0 WHERE cid = ? AND item_id = 10000011", {cid});
    EXPECT_EQ(LoadItems(db, cid), (std::vector<ItemData>{{static_cast<int>(cid), 10010001, 8}}));
    EXPECT_THROW(AddItemCount(db, cid, 10010001, 0), std::invalid_argument);
}

TEST_F(CharacterStoreTest, GivenNoCharacter_ThenLookupsSayNone) {
    // The account exists but has no character, which is an ordinary answer and gives an empty
    // result. An unknown character id is an error instead, so the loads and the index counter
    // throw.
    EXPECT_FALSE(CharacterOf(db, NewAccount("lonely")));
    EXPECT_THROW(LoadCharacter(db, 4242), std::runtime_error);
    EXPECT_THROW(NewEquipIndex(db, 4242), std::runtime_error);
}

}  // namespace
