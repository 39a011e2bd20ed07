// Held items, equipment pieces and treasures: counts rising and falling with
// their ChangeItemNum events, reward bundles, and lookups of missing entries.
#include "tests/unit/state/DataSvcTestSupport.h"

using state_testing::DataSvcTest;
using state_testing::Events;
using state_testing::kLingCao;
using state_testing::kLingMu;
using state_testing::kStone;
using state_testing::kSword;
using state_testing::kTreasure;
using state_testing::Piece;
using state_testing::Treasure;

namespace {

NetWork::ItemData Item(int itemID, int num) {
    NetWork::ItemData item;
    item.ItemID = itemID;
    item.Num = num;
    return item;
}

TEST_F(DataSvcTest, GivenNoItemsLoaded_ThenTheItemMapIsAbsent) {
    // Null stands for a map that was never loaded, which callers can tell from a loaded but empty
    // one. Setting an empty list is enough to create the map.
    EXPECT_EQ(store->GetItemDataList(), nullptr);
    store->SetItemDataList({});
    ASSERT_NE(store->GetItemDataList(), nullptr);
    EXPECT_TRUE(store->GetItemDataList()->empty());
}

TEST_F(DataSvcTest, GivenItemList_WhenSetTwice_ThenEntriesAreReplacedById) {
    store->SetItemDataList({Item(kLingCao, 5), Item(kLingMu, 2)});
    // The second list names only kLingCao, so the call merges: kLingCao goes from 5 to 9 while
    // kLingMu keeps its 2 and the map still holds two entries.
    store->SetItemDataList({Item(kLingCao, 9)});
    EXPECT_EQ(store->GetItemNum(kLingCao), 9);
    EXPECT_EQ(store->GetItemNum(kLingMu), 2);
    EXPECT_EQ(store->GetItemDataList()->size(), 2u);
}

TEST_F(DataSvcTest, GivenCounts_WhenAddedAndReduced_ThenCountsAndEventsFollow) {
    // All steps run against one store, so each expectedNum builds on the rows above it: 5, then 5
    // + 3 = 8, 8 - 6 = 2 and 2 - 5 = -3.
    struct Step { bool add; int itemID; int num; int expectedNum; Events expectedEvents; };
    const Step steps[] = {
        {true, kLingCao, 5, 5, {"ChangeItemNum:10030001"}},    // created
        {true, kLingCao, 3, 8, {"ChangeItemNum:10030001"}},    // rises
        {false, kLingCao, 6, 2, {"ChangeItemNum:10030001"}},   // falls
        {false, kLingCao, 5, -3, {"ChangeItemNum:10030001"}},  // may go below zero
        {false, kLingMu, 1, 0, {}},                            // never held: nothing
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.itemID) + (s.add ? " +" : " -") + std::to_string(s.num));
        // Broadcasts() returns everything recorded since the last Clear, so without this a step
        // would also see the events of the steps before it.
        recorder->Clear();
        if (s.add) store->AddItemNum(s.itemID, s.num);
        else store->ReduceItem(s.itemID, s.num);
        EXPECT_EQ(store->GetItemNum(s.itemID), s.expectedNum);
        EXPECT_EQ(Broadcasts(), s.expectedEvents);
    }
    // The log is not cleared between steps, so this proves that the reduction error was logged
    // somewhere in the table, without tying it to one row.
    EXPECT_TRUE(log.Contains("减少资源错误", engine::LogLevel::Error));
    EXPECT_EQ(store->GetItemData(kLingCao)->ItemID, kLingCao) << "a created entry carries its id";
}

TEST_F(DataSvcTest, GivenMissingItem_WhenLookedUp_ThenLoggedWithIdAndNothingReturned) {
    EXPECT_EQ(store->GetItemData(kStone), nullptr);
    EXPECT_TRUE(log.Contains("获取了不存在的道具,id:10010001", engine::LogLevel::Error));
    EXPECT_EQ(store->GetItemNum(kStone), 0);
}

TEST_F(DataSvcTest, GivenRewardBundle_WhenAdded_ThenEverythingIsStoredAndCountedForDisplay) {
    NetWork::ItemList bundle;
    bundle.Items = {{kLingCao, 5}};
    bundle.EquipDatas = {Piece(11, kSword), Piece(12, kSword)};
    bundle.FaBaoDatas = {Treasure(21, kTreasure)};
    // No equipment or treasure list was set beforehand, so adding a bundle also has to work on
    // lists that are still absent.
    const DataSvc::ItemCounts gained = store->AddItemList(bundle);
    // Equipment and treasures are counted by ItemID, one per record, although they are looked up
    // by Index: pieces 11 and 12 are both kSword and give {kSword, 2}.
    EXPECT_EQ(gained, (DataSvc::ItemCounts{{kLingCao, 5}, {kSword, 2}, {kTreasure, 1}}));
    EXPECT_EQ(store->GetItemNum(kLingCao), 5);
    EXPECT_EQ(store->GetEquipItem(12).ItemID, kSword);
    EXPECT_EQ(store->GetFaBaoItem(21).ItemID, kTreasure);
    // Of the events the recorder listens to, only the plain item raises one; the two pieces and
    // the treasure add none.
    EXPECT_EQ(Broadcasts(), Events{"ChangeItemNum:10030001"});
}

TEST_F(DataSvcTest, GivenHeldBundle_WhenReduced_ThenItemsPiecesAndTreasuresLeave) {
    NetWork::ItemList bundle;
    bundle.Items = {{kLingCao, 5}};
    bundle.EquipDatas = {Piece(11, kSword)};
    bundle.FaBaoDatas = {Treasure(21, kTreasure)};
    store->AddItemList(bundle);
    // Only the plain item's amount is changed; the piece and the treasure stay in the bundle and
    // so are taken away whole. The item is left at 5 - 2 = 3.
    bundle.Items = {{kLingCao, 2}};
    store->ReduceItemList(bundle);
    EXPECT_EQ(store->GetItemNum(kLingCao), 3);
    EXPECT_EQ(store->GetEquipItem(11).Index, -1);
    EXPECT_EQ(store->GetFaBaoItem(21).Index, -1);
}

TEST_F(DataSvcTest, GivenResources_ThenZiYuanTotalCountsOnlyTheResourceCategory) {
    // kStone is typed huobi in the fixture tables, not ziyuan. Its 1000 would turn the expected 4
    // + 6 = 10 into 1010 if it were counted.
    store->SetItemDataList({Item(kLingCao, 4), Item(kLingMu, 6), Item(kStone, 1000)});
    EXPECT_EQ(store->GetZiYuanAllNum(), 10);
}

TEST_F(DataSvcTest, GivenPiecesNeverLoaded_ThenListsAreAbsent) {
    EXPECT_FALSE(store->GetEquipDataList().has_value());
    EXPECT_FALSE(store->GetFaBaoDataList().has_value());
}

TEST_F(DataSvcTest, GivenPieces_WhenAddedChangedAndRemoved_ThenKeyedByIndex) {
    store->SetEquipDataList({{1, Piece(1, kSword)}});
    NetWork::EquipData second = Piece(2, kSword);
    store->AddEquipData(second);
    second.Level = 4;
    store->AddEquipData(second);  // same key: replaced
    EXPECT_EQ(store->GetEquipDataList()->size(), 2u);
    EXPECT_EQ(store->GetEquipItem(2).Level, 4);

    // edited is a local copy, so setting the lock reaches the store only through ChangeEquipItem.
    NetWork::EquipData edited = store->GetEquipItem(1);
    edited.LockState = true;
    store->ChangeEquipItem(edited);
    EXPECT_TRUE(store->GetEquipItem(1).LockState);
    store->ChangeEquipItem(Piece(9, kSword));  // absent: not added
    EXPECT_EQ(store->GetEquipDataList()->size(), 2u);

    // The piece is built afresh rather than read back, so removal has to match on Index and not on
    // the stored lock state.
    store->ReductEquipData(Piece(1, kSword));
    EXPECT_EQ(store->GetEquipDataList()->size(), 1u);
}

TEST_F(DataSvcTest, GivenMissingPieces_WhenLookedUpOrRemoved_ThenLoggedAndPlaceholdersNotStored) {
    struct Case { const char* text; std::function<void()> action; };
    const Case cases[] = {
        {"没有该装备", [&] { EXPECT_EQ(store->GetEquipItem(7).Index, -1); }},
        {"减少装备报错了，没有装备", [&] { store->ReductEquipData(Piece(7, kSword)); }},
        {"没有该法宝", [&] { EXPECT_EQ(store->GetFaBaoItem(7).Index, -1); }},
        {"减少法宝报错了，没有法宝", [&] { store->ReductFaBaoData(Treasure(7, kTreasure)); }},
    };
    // Both lists start loaded and empty, so the errors come from the missing key 7 and the final
    // checks have lists to read.
    store->SetEquipDataList({});
    store->SetFaBaoDataList({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log.Clear();
        c.action();
        EXPECT_TRUE(log.Contains(c.text, engine::LogLevel::Error));
    }
    // The lookups returned placeholders with Index -1; had they been inserted, these lists would
    // hold an entry.
    EXPECT_TRUE(store->GetEquipDataList()->empty());
    EXPECT_TRUE(store->GetFaBaoDataList()->empty());
}

TEST_F(DataSvcTest, GivenTreasures_WhenChanged_ThenTheStoredOneIsReplaced) {
    store->SetFaBaoDataList({{3, Treasure(3, kTreasure)}});
    NetWork::FaBaoData worn = store->GetFaBaoItem(3);
    worn.UseIndex = 2;
    worn.BoundState = NetWork::BoundState::InUse;
    store->ChangeFaBaoItem(worn);
    EXPECT_EQ(store->GetFaBaoItem(3), worn);
}

}  // namespace
