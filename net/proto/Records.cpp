/*
 * Builds the field tables that describe the record classes: every Fields() ties a field number and
 * a name to a pointer to a data member. Each table is a function-local static, built once on the
 * first call even when several threads arrive together, and later calls return that same object.
 * FindRecordInfo gathers the tables into one list and searches it by record name. Unlike
 * MessageFields, nothing is put in front of the entries, so number 1 belongs to an ordinary member
 * of the record.
 */
#include "net/proto/Records.h"

#include <algorithm>

namespace NetWork {

const RecordInfo& EquipData::Fields() {
    // The leading string is the name FindRecordInfo compares, so changing it changes which lookups
    // succeed. The field numbers are written out rather than taken from the position in the list,
    // so moving a line does not renumber anything.
    static const RecordInfo info("EquipData", {
                                                  Field<&EquipData::CharacterID>(1, "CharacterID"),
                                                  Field<&EquipData::ItemID>(2, "ItemID"),
                                                  Field<&EquipData::Level>(3, "Level"),
                                                  Field<&EquipData::EquipSuit>(4, "EquipSuit"),
                                                  Field<&EquipData::EquipBoundState>(5, "EquipBoundState"),
                                                  Field<&EquipData::LockState>(6, "LockState"),
                                                  Field<&EquipData::NewItem>(7, "NewItem"),
                                                  Field<&EquipData::Index>(8, "Index"),
                                              });
    // The reference stays valid after the call because info has static storage duration.
    // FindRecordInfo relies on this when it keeps the table's address.
    return info;
}

// The numbers run 1, 2, then 5 to 9. In EquipData, 3 and 4 are Level and EquipSuit, which have no
// entry here, while CharacterID, ItemID, LockState, NewItem and Index keep the same numbers in
// both tables. Closing the gap would move BoundState from 5 to 3 and break that match.
const RecordInfo& FaBaoData::Fields() {
    static const RecordInfo info("FaBaoData", {
                                                  Field<&FaBaoData::CharacterID>(1, "CharacterID"),
                                                  Field<&FaBaoData::ItemID>(2, "ItemID"),
                                                  Field<&FaBaoData::BoundState>(5, "BoundState"),
                                                  Field<&FaBaoData::LockState>(6, "LockState"),
                                                  Field<&FaBaoData::NewItem>(7, "NewItem"),
                                                  Field<&FaBaoData::Index>(8, "Index"),
                                                  Field<&FaBaoData::UseIndex>(9, "UseIndex"),
                                              });
    return info;
}

// Items, EquipDatas and FaBaoDatas are three separate fields, so code that handles just number 1
// leaves the other two out.
const RecordInfo& ItemList::Fields() {
    static const RecordInfo info("ItemList", {
                                                 Field<&ItemList::Items>(1, "Items"),
                                                 Field<&ItemList::EquipDatas>(2, "EquipDatas"),
                                                 Field<&ItemList::FaBaoDatas>(3, "FaBaoDatas"),
                                             });
    return info;
}

const RecordInfo& ItemData::Fields() {
    // Numbers 1 and 2 mean the same here as in EquipData and FaBaoData, but number 3 does not: it
    // is Num here, Level in EquipData, and absent from FaBaoData. A number therefore has meaning
    // only together with its record.
    static const RecordInfo info("ItemData", {
                                                 Field<&ItemData::CharacterID>(1, "CharacterID"),
                                                 Field<&ItemData::ItemID>(2, "ItemID"),
                                                 Field<&ItemData::Num>(3, "Num"),
                                             });
    return info;
}

// The member BuildingType has the same name as an enumeration. Within this class's scope the bare
// name finds the member, so code here that needs the enumeration must write NetWork::BuildingType.
// The member BuildStage, by contrast, differs in spelling from the enumeration BuildingStage.
const RecordInfo& BuildingData::Fields() {
    static const RecordInfo info("BuildingData", {
                                                     Field<&BuildingData::Id>(1, "Id"),
                                                     Field<&BuildingData::BuildingType>(2, "BuildingType"),
                                                     Field<&BuildingData::Level>(3, "Level"),
                                                     Field<&BuildingData::Position>(4, "Position"),
                                                     Field<&BuildingData::BuildStage>(5, "BuildStage"),
                                                     Field<&BuildingData::StartUpTime>(6, "StartUpTime"),
                                                     Field<&BuildingData::FunctionByIDDic>(7, "FunctionByIDDic"),
                                                     Field<&BuildingData::ConsumeItemDic>(8, "ConsumeItemDic"),
                                                 });
    return info;
}

// The identifier is spelled CharacterId here and in CharacterBattleItem, but CharacterID in the
// other tables that carry one. Code that matches on field names has to use the exact spelling for
// each record; the same goes for Logindate, with its small d.
const RecordInfo& CharacterData::Fields() {
    static const RecordInfo info("CharacterData", {
                                                      Field<&CharacterData::CharacterId>(1, "CharacterId"),
                                                      Field<&CharacterData::Name>(2, "Name"),
                                                      Field<&CharacterData::Sex>(3, "Sex"),
                                                      Field<&CharacterData::ZhiWu>(4, "ZhiWu"),
                                                      Field<&CharacterData::Level>(5, "Level"),
                                                      Field<&CharacterData::BuildingList>(6, "BuildingList"),
                                                      Field<&CharacterData::LiHui>(7, "LiHui"),
                                                      Field<&CharacterData::XiuWeiZhi>(8, "XiuWeiZhi"),
                                                      Field<&CharacterData::BaoShiDu>(9, "BaoShiDu"),
                                                      Field<&CharacterData::Logindate>(10, "Logindate"),
                                                      Field<&CharacterData::DuJieTimes>(11, "DuJieTimes"),
                                                      Field<&CharacterData::Energy>(12, "Energy"),
                                                      Field<&CharacterData::StayScene>(13, "StayScene"),
                                                  });
    return info;
}

const RecordInfo& ProductionData::Fields() {
    // The string is typed separately from the member pointer, and the compiler does not compare
    // the two. Renaming HarvesTimes in the class would force a change to the pointer but leave the
    // text "HarvesTimes" as it was, so both need attention together.
    static const RecordInfo info("ProductionData",
                                 {
                                     Field<&ProductionData::Id>(1, "Id"),
                                     Field<&ProductionData::StartProductionTime>(2, "StartProductionTime"),
                                     Field<&ProductionData::ProductionPosition>(3, "ProductionPosition"),
                                     Field<&ProductionData::HarvestItemDic>(4, "HarvestItemDic"),
                                     Field<&ProductionData::HarvesTimes>(5, "HarvesTimes"),
                                     Field<&ProductionData::ProductionAddItem>(6, "ProductionAddItem"),
                                 });
    return info;
}

// The member pointer is a template argument, so removing or renaming a member of PlotData stops
// this table from compiling until its entry is updated. ConsumeItemDic is number 6 here and number
// 8 in BuildingData; the numbers of one table do not carry over to another.
const RecordInfo& PlotData::Fields() {
    static const RecordInfo info("PlotData", {
                                                 Field<&PlotData::Id>(1, "Id"),
                                                 Field<&PlotData::ResType>(2, "ResType"),
                                                 Field<&PlotData::Level>(3, "Level"),
                                                 Field<&PlotData::PlotItemLockDic>(4, "PlotItemLockDic"),
                                                 Field<&PlotData::CurrentUnLockPosition>(5, "CurrentUnLockPosition"),
                                                 Field<&PlotData::ConsumeItemDic>(6, "ConsumeItemDic"),
                                             });
    return info;
}

// EquipData and FaBaoData are data members here, and inside this class they hide the record
// classes of the same names. Level and Name are numbers 2 and 3, while CharacterData has Name at 2
// and Level at 5, so entries cannot be copied from one table to the other unchanged.
const RecordInfo& CharacterBattleItem::Fields() {
    static const RecordInfo info("CharacterBattleItem", {
                                                            Field<&CharacterBattleItem::CharacterId>(1, "CharacterId"),
                                                            Field<&CharacterBattleItem::Level>(2, "Level"),
                                                            Field<&CharacterBattleItem::Name>(3, "Name"),
                                                            Field<&CharacterBattleItem::EquipData>(4, "EquipData"),
                                                            Field<&CharacterBattleItem::FaBaoData>(5, "FaBaoData"),
                                                        });
    return info;
}

// Related fields are not always neighbours: RodCount is 7 and CurrentRodCount is 14, GuardFloor is
// 4 and GuardShopType is 11. A new field can take 15 and leave the existing numbers alone. The
// member CharacterBattleItem hides the record class of that name in this scope, as GuardShopType
// hides the enumeration.
const RecordInfo& ShangDianData::Fields() {
    static const RecordInfo info("ShangDianData",
                                 {
                                     Field<&ShangDianData::CharacterID>(1, "CharacterID"),
                                     Field<&ShangDianData::HuiYuanZhi>(2, "HuiYuanZhi"),
                                     Field<&ShangDianData::HuiYuanZhiAggregate>(3, "HuiYuanZhiAggregate"),
                                     Field<&ShangDianData::GuardFloor>(4, "GuardFloor"),
                                     Field<&ShangDianData::DateTime>(5, "DateTime"),
                                     Field<&ShangDianData::CanGuardCount>(6, "CanGuardCount"),
                                     Field<&ShangDianData::RodCount>(7, "RodCount"),
                                     Field<&ShangDianData::CharacterBattleItem>(8, "CharacterBattleItem"),
                                     Field<&ShangDianData::FloorMaxRepelTimes>(9, "FloorMaxRepelTimes"),
                                     Field<&ShangDianData::RepelCount>(10, "RepelCount"),
                                     Field<&ShangDianData::GuardShopType>(11, "GuardShopType"),
                                     Field<&ShangDianData::RobShopFloor>(12, "RobShopFloor"),
                                     Field<&ShangDianData::RobShopType>(13, "RobShopType"),
                                     Field<&ShangDianData::CurrentRodCount>(14, "CurrentRodCount"),
                                 });
    return info;
}

const RecordInfo& ShopGuardData::Fields() {
    // A table of one entry is still written as a list, so a second field needs just another line,
    // with number 2.
    static const RecordInfo info("ShopGuardData", {
                                                      Field<&ShopGuardData::MaxGuardTimes>(1, "MaxGuardTimes"),
                                                  });
    return info;
}

// ShopItemDic and CurrentShopItemDic sit side by side as 4 and 5. Nothing ties a number to its
// member except this line, so exchanging the two numbers would still compile while changing which
// member each number refers to.
const RecordInfo& ShopSellData::Fields() {
    static const RecordInfo info("ShopSellData", {
                                                     Field<&ShopSellData::CharacterID>(1, "CharacterID"),
                                                     Field<&ShopSellData::ShopType>(2, "ShopType"),
                                                     Field<&ShopSellData::ShopFloor>(3, "ShopFloor"),
                                                     Field<&ShopSellData::ShopItemDic>(4, "ShopItemDic"),
                                                     Field<&ShopSellData::CurrentShopItemDic>(5, "CurrentShopItemDic"),
                                                     Field<&ShopSellData::RefreshTimeDate>(6, "RefreshTimeDate"),
                                                 });
    return info;
}

// Index is number 1 here, but 8 in EquipData and FaBaoData and 4 in XuanShangTask, so its number
// must be taken from the table of the record at hand.
const RecordInfo& FangAnItem::Fields() {
    static const RecordInfo info("FangAnItem", {
                                                   Field<&FangAnItem::Index>(1, "Index"),
                                                   Field<&FangAnItem::FangAnByEquip>(2, "FangAnByEquip"),
                                                   Field<&FangAnItem::FangAnByFaBaoDic>(3, "FangAnByFaBaoDic"),
                                               });
    return info;
}

const RecordInfo& FuBenData::Fields() {
    // The table is flat: FangAnItemList takes a single entry, and the three fields of the record
    // FangAnItem are described in that class's own table instead of being repeated here.
    static const RecordInfo info("FuBenData", {
                                                  Field<&FuBenData::CharacterID>(1, "CharacterID"),
                                                  Field<&FuBenData::FuBenID>(2, "FuBenID"),
                                                  Field<&FuBenData::UnLockHardLevel>(3, "UnLockHardLevel"),
                                                  Field<&FuBenData::ChallengeCount>(4, "ChallengeCount"),
                                                  Field<&FuBenData::ChallengeDate>(5, "ChallengeDate"),
                                                  Field<&FuBenData::FangAnItemList>(6, "FangAnItemList"),
                                              });
    return info;
}

// This record has no identifier field of the CharacterID or Id kind; number 1 is Index. Code that
// expects number 1 to identify an owner in every record would misread it.
const RecordInfo& TaskMessageData::Fields() {
    static const RecordInfo info("TaskMessageData", {
                                                        Field<&TaskMessageData::Index>(1, "Index"),
                                                        Field<&TaskMessageData::Progress>(2, "Progress"),
                                                        Field<&TaskMessageData::Parameter>(3, "Parameter"),
                                                    });
    return info;
}

const RecordInfo& TaskCollectData::Fields() {
    // LeiJiTask and FunctionTask are distinct fields from LeiJiTimes and FunctionTypes, which hold
    // numbers 2 and 4 in TaskData, despite the similar names.
    static const RecordInfo info("TaskCollectData", {
                                                        Field<&TaskCollectData::Id>(1, "Id"),
                                                        Field<&TaskCollectData::LeiJiTask>(2, "LeiJiTask"),
                                                        Field<&TaskCollectData::FunctionTask>(3, "FunctionTask"),
                                                    });
    return info;
}

// TaskType names a member here and hides the enumeration within the class. It has number 3, the
// same as in XuanShangTask, although the fields around it differ.
const RecordInfo& TaskData::Fields() {
    static const RecordInfo info("TaskData", {
                                                 Field<&TaskData::Id>(1, "Id"),
                                                 Field<&TaskData::LeiJiTimes>(2, "LeiJiTimes"),
                                                 Field<&TaskData::TaskType>(3, "TaskType"),
                                                 Field<&TaskData::FunctionTypes>(4, "FunctionTypes"),
                                             });
    return info;
}

// The field is TaskState, one letter away from the TaskStage field of XuanShangTask. The
// enumerations of those names give equal integers different meanings: 1 is UnGet in TaskState but
// Get in TaskStage, and 2 is UnderWay in the first but FinishTask in the second.
const RecordInfo& MainTaskData::Fields() {
    static const RecordInfo info("MainTaskData", {
                                                     Field<&MainTaskData::CharacterID>(1, "CharacterID"),
                                                     Field<&MainTaskData::TaskID>(2, "TaskID"),
                                                     Field<&MainTaskData::TaskState>(3, "TaskState"),
                                                 });
    return info;
}

// Both TaskStage and TaskType hide enumerations of the same names inside this class. The qualified
// form &XuanShangTask::TaskStage selects the member, which is what Field needs.
const RecordInfo& XuanShangTask::Fields() {
    static const RecordInfo info("XuanShangTask", {
                                                      Field<&XuanShangTask::TaskID>(1, "TaskID"),
                                                      Field<&XuanShangTask::TaskStage>(2, "TaskStage"),
                                                      Field<&XuanShangTask::TaskType>(3, "TaskType"),
                                                      Field<&XuanShangTask::Index>(4, "Index"),
                                                  });
    return info;
}

// The name differs from XuanShangTask only near its end, and lookup compares whole names, so the
// two never stand in for each other. Level at 6 separates OverTaskCount at 7 from the three other
// counts at 3 to 5, so the counts do not form an unbroken range.
const RecordInfo& XuanShangTaiData::Fields() {
    static const RecordInfo info("XuanShangTaiData",
                                 {
                                     Field<&XuanShangTaiData::Id>(1, "Id"),
                                     Field<&XuanShangTaiData::ShowTaskList>(2, "ShowTaskList"),
                                     Field<&XuanShangTaiData::GetTaskCount>(3, "GetTaskCount"),
                                     Field<&XuanShangTaiData::SameTimeTaskCount>(4, "SameTimeTaskCount"),
                                     Field<&XuanShangTaiData::RefreshTaskCount>(5, "RefreshTaskCount"),
                                     Field<&XuanShangTaiData::Level>(6, "Level"),
                                     Field<&XuanShangTaiData::OverTaskCount>(7, "OverTaskCount"),
                                 });
    return info;
}

// Number 1 is ZhiYeId, not the plain Id that several other tables use, so a search for a field
// named "Id" finds no entry in this list.
const RecordInfo& ZhiYeData::Fields() {
    static const RecordInfo info("ZhiYeData", {
                                                  Field<&ZhiYeData::ZhiYeId>(1, "ZhiYeId"),
                                                  Field<&ZhiYeData::ZhiYeType>(2, "ZhiYeType"),
                                                  Field<&ZhiYeData::ZhiYeLevel>(3, "ZhiYeLevel"),
                                                  Field<&ZhiYeData::ShuLianDu>(4, "ShuLianDu"),
                                              });
    return info;
}

const RecordInfo& ZongMenMessageData::Fields() {
    // ZhiYeDic is one entry of this table; the fields of ZhiYeData are listed only in that
    // record's own table.
    static const RecordInfo info("ZongMenMessageData",
                                 {
                                     Field<&ZongMenMessageData::Id>(1, "Id"),
                                     Field<&ZongMenMessageData::ZhiYeDic>(2, "ZhiYeDic"),
                                     Field<&ZongMenMessageData::ChengJiuOrder>(3, "ChengJiuOrder"),
                                 });
    return info;
}

const RecordInfo& LianDanData::Fields() {
    // Number 1 is called Id here, whereas MapData and CDKData, which also have two fields, call
    // theirs CharacterID.
    static const RecordInfo info("LianDanData", {
                                                    Field<&LianDanData::Id>(1, "Id"),
                                                    Field<&LianDanData::PeiFangDic>(2, "PeiFangDic"),
                                                });
    return info;
}

const RecordInfo& MapData::Fields() {
    // The text "MapData" is a record name and "MapType" an enumeration name; the first is found
    // through FindRecordInfo, the second through FindEnumInfo, and neither function searches the
    // other's list.
    static const RecordInfo info("MapData", {
                                                Field<&MapData::CharacterID>(1, "CharacterID"),
                                                Field<&MapData::ShenYuanMapDic>(2, "ShenYuanMapDic"),
                                            });
    return info;
}

const RecordInfo& CDKData::Fields() {
    // The member is UseCDKDic, while CDKResult is an enumeration and has no entry in this table.
    static const RecordInfo info("CDKData", {
                                                Field<&CDKData::CharacterID>(1, "CharacterID"),
                                                Field<&CDKData::UseCDKDic>(2, "UseCDKDic"),
                                            });
    return info;
}

// AddItemList and GetItemList are separate fields with numbers 3 and 4, and both strings must
// follow their own pointers. CharacterID and Name have the same numbers as CharacterId and Name in
// CharacterData, though the first is spelled differently.
const RecordInfo& BoBingPlayerData::Fields() {
    static const RecordInfo info("BoBingPlayerData", {
                                                         Field<&BoBingPlayerData::CharacterID>(1, "CharacterID"),
                                                         Field<&BoBingPlayerData::Name>(2, "Name"),
                                                         Field<&BoBingPlayerData::AddItemList>(3, "AddItemList"),
                                                         Field<&BoBingPlayerData::GetItemList>(4, "GetItemList"),
                                                         Field<&BoBingPlayerData::PositionIndex>(5, "PositionIndex"),
                                                         Field<&BoBingPlayerData::IsReady>(6, "IsReady"),
                                                     });
    return info;
}

// BoBingCharacterData is the name of a member, not of a record: FindRecordInfo returns null for
// that text, while "BoBingPlayerData" finds a table. The member BoBingRoomState hides the
// enumeration of the same name in this scope.
const RecordInfo& BoBingRoom::Fields() {
    static const RecordInfo info("BoBingRoom", {
                                                   Field<&BoBingRoom::RoomID>(1, "RoomID"),
                                                   Field<&BoBingRoom::RoomLevel>(2, "RoomLevel"),
                                                   Field<&BoBingRoom::BoBingCharacterData>(3, "BoBingCharacterData"),
                                                   Field<&BoBingRoom::BoBingRoomState>(4, "BoBingRoomState"),
                                                   Field<&BoBingRoom::CurrentPlayerIndex>(5, "CurrentPlayerIndex"),
                                                   Field<&BoBingRoom::StartPlayerIndex>(6, "StartPlayerIndex"),
                                               });
    return info;
}

const RecordInfo* FindRecordInfo(std::string_view name) {
    // The first lookup calls each Fields() named here, so it builds whichever tables do not exist
    // yet. If building one throws, the list counts as not initialised and the next call tries
    // again. A record left out of this list still works through its own Fields() but cannot be
    // found by name. Message classes are not listed, so "MsgLogin" gives null here.
    static const RecordInfo* const kRecords[] = {
        &EquipData::Fields(),
        &FaBaoData::Fields(),
        &ItemList::Fields(),
        &ItemData::Fields(),
        &BuildingData::Fields(),
        &CharacterData::Fields(),
        &ProductionData::Fields(),
        &PlotData::Fields(),
        &CharacterBattleItem::Fields(),
        &ShangDianData::Fields(),
        &ShopGuardData::Fields(),
        &ShopSellData::Fields(),
        &FangAnItem::Fields(),
        &FuBenData::Fields(),
        &TaskMessageData::Fields(),
        &TaskCollectData::Fields(),
        &TaskData::Fields(),
        &MainTaskData::Fields(),
        &XuanShangTask::Fields(),
        &XuanShangTaiData::Fields(),
        &ZhiYeData::Fields(),
        &ZongMenMessageData::Fields(),
        &LianDanData::Fields(),
        &MapData::Fields(),
        &CDKData::Fields(),
        &BoBingPlayerData::Fields(),
        &BoBingRoom::Fields(),
    };
    // The search goes from front to back and stops at the first equal name, so record names must
    // be unique; a duplicate further down would never be reached. The order of the list has no
    // other effect on the result.
    const auto it =
        std::find_if(std::begin(kRecords), std::end(kRecords), [&](const RecordInfo* r) { return r->Name() == name; });
    // Callers must test for null before use. A non-null result points to the same static table
    // that the record's Fields() returns, so it is shared and must not be deleted.
    return it == std::end(kRecords) ? nullptr : *it;
}

}  // namespace NetWork
