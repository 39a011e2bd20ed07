// Buildings, shops, plots and the whole records the replies
// hand over; the error log.
#include "shell/core/GameRoot.h"
#include "tests/unit/state/DataSvcTestSupport.h"

using NetWork::BaseResType;
using NetWork::BuildingType;
using state_testing::DataSvcTest;

namespace {

// Checks that DataSvc keeps building, shop, plot, task and map records under the right key and
// gives a defined answer when one is absent. The fixture builds a fresh store for each test, so no
// test depends on records left by another. The tests write through the setters and read back
// through the getters, often reading once before the first write to pin down the null, zero or
// empty answer. Building and Offers make the small records that the tests tell apart by one
// number.
NetWork::BuildingData Building(int id, BuildingType type, int position, int level = 1) {
    NetWork::BuildingData building;
    building.Id = id;
    building.BuildingType = type;
    building.Position = position;
    building.Level = level;
    return building;
}

TEST_F(DataSvcTest, GivenBuildings_WhenLookedUpAndSet_ThenTheCharactersListIsUsedAndNeverGrows) {
    // GiveCharacter returns a reference to the character the store holds, so this assignment fills
    // the store's own list. Both buildings have the same type, which leaves the position to decide
    // between them.
    GiveCharacter().BuildingList = {Building(1, BuildingType::LingTian, 0), Building(2, BuildingType::LingTian, 1)};
    EXPECT_EQ(store->GetBuildingData(2).Position, 1);
    EXPECT_EQ(store->GetBuildingData(BuildingType::LingTian, 1).Id, 2);
    // A miss, by id or by type and position, comes back as a default record and not as an error.
    // Callers have to compare with an empty record to notice it.
    EXPECT_EQ(store->GetBuildingData(9), NetWork::BuildingData{});
    EXPECT_EQ(store->GetBuildingData(BuildingType::LinChang, 0), NetWork::BuildingData{});

    // Building 2 is in the list, so its level goes from 1 to 5. Building 3 is not, and setting it
    // is dropped without adding an entry: the size below is still 2.
    store->SetBuildingData(Building(2, BuildingType::LingTian, 1, 5));
    store->SetBuildingData(Building(3, BuildingType::LinChang, 0));
    EXPECT_EQ(store->GetBuildingData(2).Level, 5);
    EXPECT_EQ(store->CharacterData()->BuildingList.size(), 2u);
}

// The two kinds of tap are remembered apart. Setting the second one leaves the first readable,
// with id 4.
TEST_F(DataSvcTest, GivenTappedBuildings_ThenTheLastTappedAreKept) {
    store->SetClickDongFuBuildingData(Building(4, BuildingType::LianDanFang, 0));
    store->SetClickZongMenBuilding(BuildingType::ZongMen_DaDian);
    EXPECT_EQ(store->ClickBuildingData().Id, 4);
    EXPECT_EQ(store->ClickZongMenBuilding(), BuildingType::ZongMen_DaDian);
}

NetWork::ShopSellData Offers(BuildingType shop, int floor, int bought) {
    NetWork::ShopSellData offers;
    offers.ShopType = shop;
    offers.ShopFloor = floor;
    // The one count under key 0 works as a marker: reading it back tells which Set call wrote the
    // record.
    offers.ShopItemDic = {{0, bought}};
    return offers;
}

// Shop and floor together form the key. The fourth call repeats the pair of the first, so its 4
// replaces the 1, while the 2 on the other floor and the 3 of the other shop on the same floor
// stay.
TEST_F(DataSvcTest, GivenShopOffers_WhenSet_ThenReplacedPerShopAndFloorOrAppended) {
    EXPECT_EQ(store->GetShopSellData(BuildingType::Role_BS_ZiYuan, 1), nullptr);
    store->SetShopSellData(Offers(BuildingType::Role_BS_ZiYuan, 1, 1));
    store->SetShopSellData(Offers(BuildingType::Role_BS_ZiYuan, 2, 2));
    store->SetShopSellData(Offers(BuildingType::Role_BS_DaoJu, 1, 3));
    store->SetShopSellData(Offers(BuildingType::Role_BS_ZiYuan, 1, 4));
    EXPECT_EQ(store->GetShopSellData(BuildingType::Role_BS_ZiYuan, 1)->ShopItemDic.at(0), 4);
    EXPECT_EQ(store->GetShopSellData(BuildingType::Role_BS_ZiYuan, 2)->ShopItemDic.at(0), 2);
    EXPECT_EQ(store->GetShopSellData(BuildingType::Role_BS_DaoJu, 1)->ShopItemDic.at(0), 3);
}

TEST_F(DataSvcTest, GivenGuardRecordWithoutFighter_WhenRead_ThenItGetsAnEmptyOne) {
    EXPECT_EQ(store->GetShangDianData(), nullptr);
    // Only RodCount is filled in. The fighter field is left as constructed, and reading it must
    // still give something equal to a default CharacterBattleItem.
    NetWork::ShangDianData record;
    record.RodCount = 3;
    store->SetShangDianData(record);
    ASSERT_NE(store->GetShangDianData(), nullptr);
    EXPECT_EQ(store->GetShangDianData()->RodCount, 3);
    EXPECT_EQ(store->GetShangDianData()->CharacterBattleItem, NetWork::CharacterBattleItem{});
    store->SetShopFloor(4);
    EXPECT_EQ(store->GetShopFloorNum(), 4);
}

TEST_F(DataSvcTest, GivenPlotCounters_WhenChanged_ThenTheyAddUpPerKind) {
    EXPECT_EQ(store->GetPlayerGetItemCount(BaseResType::LingCao), 0);
    // The setter adds to the counter and does not overwrite it: 3 and then 4 read back as 7.
    store->SetPlayerGetItemCount(BaseResType::LingCao, 3);
    store->SetPlayerGetItemCount(BaseResType::LingCao, 4);
    EXPECT_EQ(store->GetPlayerGetItemCount(BaseResType::LingCao), 7);

    store->SetShouJiItemCount(BaseResType::LingMu, 5);
    // A negative amount takes away, so 5 and -5 end at 0. LingCao was raised only in the other
    // counter, and the 0 read for it here shows that the two counters are separate.
    store->SetShouJiItemCount(BaseResType::LingMu, -5);
    EXPECT_EQ(store->GetShouJiItemCount(BaseResType::LingMu), 0);
    EXPECT_EQ(store->GetShouJiItemCount(BaseResType::LingCao), 0);
}

// Amounts are kept per kind and then per item id. 2 and 3 for one id add up to 5, and id 10040001
// reads 0 under LingCao because it was added under LingMu.
TEST_F(DataSvcTest, GivenItemsPutTowardAnUnlock_WhenCleared_ThenOnlyThatKindEmpties) {
    store->AddUnLockPlotAddItem(BaseResType::LingCao, 10030001, 2);
    store->AddUnLockPlotAddItem(BaseResType::LingCao, 10030001, 3);
    store->AddUnLockPlotAddItem(BaseResType::LingMu, 10040001, 1);
    EXPECT_EQ(store->GetUnLockPlotAddItem(BaseResType::LingCao, 10030001), 5);
    EXPECT_EQ(store->GetUnLockPlotAddItem(BaseResType::LingCao, 10040001), 0);
    EXPECT_EQ(store->GetUnLockPlotItemDic(BaseResType::LingCao), (DataSvc::ItemCounts{{10030001, 5}}));

    store->ClearUnLockPlotItemDic(BaseResType::LingCao);
    store->ClearUnLockPlotItemDic(BaseResType::DuanZaoFangHuoYuan);  // never used: nothing to clear
    EXPECT_TRUE(store->GetUnLockPlotItemDic(BaseResType::LingCao).empty());
    EXPECT_EQ(store->GetUnLockPlotAddItem(BaseResType::LingMu, 10040001), 1);
    // The clear above is the only call that named this kind, so clearing an unused kind must not
    // create an entry for it.
    EXPECT_FALSE(store->unLockPlotAddItemDic().contains(BaseResType::DuanZaoFangHuoYuan)) << "a lookup stores nothing";
}

TEST_F(DataSvcTest, GivenPlotRecords_WhenSet_ThenKeptPerKind) {
    EXPECT_EQ(store->GetPlotData(BaseResType::LingCao), nullptr);
    NetWork::PlotData plot;
    plot.ResType = BaseResType::LingCao;
    plot.CurrentUnLockPosition = 2;
    store->SetPlotData(plot);
    // The same kind is set a second time with position 3 in place of 2. The newer record replaces
    // the older one, so the dictionary still has one entry.
    plot.CurrentUnLockPosition = 3;
    store->SetPlotData(plot);
    EXPECT_EQ(store->GetPlotData(BaseResType::LingCao)->CurrentUnLockPosition, 3);
    EXPECT_EQ(store->PlotDataDic().size(), 1u);
}

TEST_F(DataSvcTest, GivenReplyRecords_ThenTheyAreHeldWhole) {
    EXPECT_EQ(store->GetZongMenMessageData(), nullptr);
    EXPECT_EQ(store->GetMainTaskData(), nullptr);
    EXPECT_EQ(store->GetBoBingRoom(), nullptr);
    NetWork::MainTaskData task;
    task.TaskID = 12;
    store->SetMainTaskData(task);
    NetWork::BoBingRoom room;
    room.RoomID = 5;
    store->SetBoBingRoom(room);
    // A record with nothing filled in still counts as received: the getter turns from null to a
    // pointer, so null means that no record was set.
    store->SetZongMenMessageData({});
    EXPECT_EQ(store->GetMainTaskData()->TaskID, 12);
    EXPECT_EQ(store->GetBoBingRoom()->RoomID, 5);
    EXPECT_NE(store->GetZongMenMessageData(), nullptr);
}

TEST_F(DataSvcTest, GivenAbyssProgress_ThenTheHighestFloorPerAreaIsRead) {
    // Without any map data the floor reads 0, the same answer as for an area that the data does
    // not list. The size check at the end shows that asking for the unlisted XiMo adds no entry.
    EXPECT_EQ(store->GetShenYuanMap(NetWork::ShenYuanType::BeiYuan), 0);
    NetWork::MapData progress;
    progress.ShenYuanMapDic = {{NetWork::ShenYuanType::BeiYuan, 14}};
    store->SetMpaData(progress);
    EXPECT_EQ(store->GetShenYuanMap(NetWork::ShenYuanType::BeiYuan), 14);
    EXPECT_EQ(store->GetShenYuanMap(NetWork::ShenYuanType::XiMo), 0);
    EXPECT_EQ(store->GetMapData()->ShenYuanMapDic.size(), 1u);
}

TEST_F(DataSvcTest, GivenBountyBoard_WhenATaskIsSet_ThenItTakesItsSlot) {
    NetWork::XuanShangTask task;
    task.Index = 2;
    task.TaskID = 40;
    // Setting a task before there is a board only logs an error, so the board has to be set first.
    store->SetXuanShangTask(task);
    EXPECT_TRUE(log.Contains("no bounty board", engine::LogLevel::Error));

    store->SetXuanShangTaiData({});
    store->SetXuanShangTask(task);
    task.TaskID = 41;
    store->SetXuanShangTask(task);
    // Both tasks have Index 2, so 41 replaces 40. A size of 1 together with an entry at 2 shows
    // that the list is keyed by Index and not by place.
    EXPECT_EQ(store->GetXuanShangTaiData()->ShowTaskList.size(), 1u);
    EXPECT_EQ(store->GetXuanShangTaiData()->ShowTaskList.at(2).TaskID, 41);
}

TEST_F(DataSvcTest, GivenErrors_WhenLogged_ThenEntriesGrowInOrderWithTheClocksLocalTime) {
    std::tm before = app->GetClock().LocalNow();
    GameRoot::AddLogError("切换场景报错", "网络协议错误");
    // The shift is in milliseconds: 90'000 puts the second entry 90 seconds after the first, which
    // the last check measures.
    app->GetClock().ShiftEpoch(90'000);
    GameRoot::AddLogError("守卫商店", "");

    const auto& entries = store->LogErrorDatas();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Function, "切换场景报错");
    EXPECT_EQ(entries[0].Condition, "网络协议错误");
    EXPECT_EQ(entries[1].Function, "守卫商店");
    // mktime takes a pointer to a tm it may change, and the entries are const, so the times are
    // copied first.
    std::tm first = entries[0].Time;
    std::tm second = entries[1].Time;
    EXPECT_EQ(std::mktime(&first), std::mktime(&before));
    EXPECT_EQ(std::mktime(&second) - std::mktime(&first), 90);
}

}  // namespace
