// The estate buildings, shops, plots, pill recipes and the records the
// replies hand over whole: sect, bounty board, main task, abyss and dice room.
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "state/DataSvc.h"

namespace {

// Gives callers a pointer into the optional itself, so edits made through it change the stored
// record directly. Null means the record has not been set yet.
template <class Record>
Record* HeldRecord(std::optional<Record>& record) {
    return record ? &*record : nullptr;
}

// Looks up with find, which works on a const map and leaves it unchanged; operator[] would insert
// a zero entry for each key asked about. The key parameter's type comes from Map, so Map is
// deduced from the first argument alone.
template <class Map>
int CountOr0(const Map& counts, typename Map::key_type key) {
    const auto found = counts.find(key);
    return found == counts.end() ? 0 : found->second;
}

}  // namespace

// ----- buildings -----

void DataSvc::SetBuildingData(const NetWork::BuildingData& buildingData) {
    // Without character data there is no building list to update, so the call does nothing.
    if (!m_Character.Data) return;
    auto& buildings = m_Character.Data->BuildingList;
    const auto found = std::ranges::find(buildings, buildingData.Id, &NetWork::BuildingData::Id);
    // Replaces a building already in the list, matched by Id. An unknown Id is dropped, not
    // appended, so this cannot add a building.
    if (found != buildings.end()) *found = buildingData;
}

// Returns a copy, so changes to it reach the store only through SetBuildingData. A missing
// character or an unknown id gives a default-built record, not an error.
NetWork::BuildingData DataSvc::GetBuildingData(int buildingID) const {
    if (!m_Character.Data) return {};
    const auto& buildings = m_Character.Data->BuildingList;
    const auto found = std::ranges::find(buildings, buildingID, &NetWork::BuildingData::Id);
    return found == buildings.end() ? NetWork::BuildingData{} : *found;
}

NetWork::BuildingData DataSvc::GetBuildingData(NetWork::BuildingType buildingType, int position) const {
    if (!m_Character.Data) return {};
    // Type and position together pick the building, and the first match in list order wins.
    for (const NetWork::BuildingData& building : m_Character.Data->BuildingList)
        if (building.BuildingType == buildingType && building.Position == position) return building;
    return {};
}

// ----- shops -----

NetWork::ShopSellData* DataSvc::GetShopSellData(NetWork::BuildingType shopType, int shopFloor) {
    // Offers are held per pair of shop type and floor, so floors 1 and 2 of one shop type are
    // separate entries. The returned pointer leads into the list, which SetShopSellData may grow,
    // so look it up again after an update instead of keeping it.
    for (NetWork::ShopSellData& offers : m_Shop.ShopSellDataList)
        if (offers.ShopType == shopType && offers.ShopFloor == shopFloor) return &offers;
    return nullptr;
}

void DataSvc::SetShopSellData(const NetWork::ShopSellData& shopSellData) {
    // Overwriting the held entry keeps one entry per type and floor; a pair not held yet is
    // appended.
    if (NetWork::ShopSellData* held = GetShopSellData(shopSellData.ShopType, shopSellData.ShopFloor)) {
        *held = shopSellData;
    } else {
        m_Shop.ShopSellDataList.push_back(shopSellData);
    }
}

NetWork::ShangDianData* DataSvc::GetShangDianData() {
    // Fills in an absent CharacterBattleItem before handing the record out, so callers can use
    // that member without testing it. An existing one is left as it is.
    if (m_Shop.ShangDianData && !m_Shop.ShangDianData->CharacterBattleItem)
        m_Shop.ShangDianData->CharacterBattleItem.emplace();
    return HeldRecord(m_Shop.ShangDianData);
}

void DataSvc::SetShangDianData(NetWork::ShangDianData shangDianData) {
    m_Shop.ShangDianData = std::move(shangDianData);
}

// ----- plots -----

void DataSvc::SetPlotData(const NetWork::PlotData& plotData) { m_Estate.PlotDataDic[plotData.ResType] = plotData; }

NetWork::PlotData* DataSvc::GetPlotData(NetWork::BaseResType type) {
    // Uses find so that asking about a plot that is not held gives null and does not create an
    // empty plot.
    const auto found = m_Estate.PlotDataDic.find(type);
    return found == m_Estate.PlotDataDic.end() ? nullptr : &found->second;
}

int DataSvc::GetPlayerGetItemCount(NetWork::BaseResType type) const {
    return CountOr0(m_Estate.PlayerGetItemDic, type);
}
// Adds to the count; it does not replace it. With 5 held, passing 3 leaves 8, and a resource not
// counted yet starts from 0. Pass the change, not the new total.
void DataSvc::SetPlayerGetItemCount(NetWork::BaseResType type, int count) { m_Estate.PlayerGetItemDic[type] += count; }
int DataSvc::GetShouJiItemCount(NetWork::BaseResType type) const { return CountOr0(m_Estate.ShouJiItemCountDic, type); }
// Accumulates like SetPlayerGetItemCount, in its own separate dictionary.
void DataSvc::SetShouJiItemCount(NetWork::BaseResType type, int count) { m_Estate.ShouJiItemCountDic[type] += count; }

int DataSvc::GetUnLockPlotAddItem(NetWork::BaseResType type, int itemID) const {
    // Counts are nested by resource type, then item id. A gap at either level reads as 0.
    const auto found = m_Estate.UnLockPlotAddItemDic.find(type);
    return found == m_Estate.UnLockPlotAddItemDic.end() ? 0 : CountOr0(found->second, itemID);
}

void DataSvc::AddUnLockPlotAddItem(NetWork::BaseResType type, int itemID, int num) {
    // Both levels are created on demand, so the first addition for a type or item starts from 0.
    m_Estate.UnLockPlotAddItemDic[type][itemID] += num;
}

// Hands back a copy of the type's counts, so a caller can go on using it after
// ClearUnLockPlotItemDic empties the stored one.
DataSvc::ItemCounts DataSvc::GetUnLockPlotItemDic(NetWork::BaseResType type) const {
    const auto found = m_Estate.UnLockPlotAddItemDic.find(type);
    return found == m_Estate.UnLockPlotAddItemDic.end() ? ItemCounts{} : found->second;
}

void DataSvc::ClearUnLockPlotItemDic(NetWork::BaseResType type) {
    // Empties the item counts but keeps the entry for the type; a type with no entry is not given
    // one.
    if (auto found = m_Estate.UnLockPlotAddItemDic.find(type); found != m_Estate.UnLockPlotAddItemDic.end())
        found->second.clear();
}

// ----- pill recipes -----

const std::map<NetWork::DanYaoType, std::vector<int>>* DataSvc::PeifangDic() const {
    // Null means no recipes have been set, which differs from a pointer to an empty map.
    return m_Estate.PeifangDic ? &*m_Estate.PeifangDic : nullptr;
}

void DataSvc::SetPeifangDic(std::map<NetWork::DanYaoType, std::vector<int>> peifangDic) {
    m_Estate.PeifangDic = std::move(peifangDic);
}

std::vector<int>* DataSvc::GetPeiFangList(NetWork::DanYaoType type) {
    // Null covers both cases: no recipe map held, and no list for this pill type. Otherwise the
    // pointer is to the stored list, so edits to it change the store.
    if (!m_Estate.PeifangDic) return nullptr;
    const auto found = m_Estate.PeifangDic->find(type);
    return found == m_Estate.PeifangDic->end() ? nullptr : &found->second;
}

// ----- sect, bounty board, main task, abyss, dice -----

NetWork::ZongMenMessageData* DataSvc::GetZongMenMessageData() { return HeldRecord(m_Character.ZongMenMessageData); }
void DataSvc::SetZongMenMessageData(NetWork::ZongMenMessageData zongMenMessageData) {
    m_Character.ZongMenMessageData = std::move(zongMenMessageData);
}

NetWork::XuanShangTaiData* DataSvc::GetXuanShangTaiData() { return HeldRecord(m_Tasks.XuanShangTaiData); }
void DataSvc::SetXuanShangTaiData(NetWork::XuanShangTaiData xuanShangTaiData) {
    m_Tasks.XuanShangTaiData = std::move(xuanShangTaiData);
}

void DataSvc::SetXuanShangTask(const NetWork::XuanShangTask& task) {
    // A single task can be stored only once the whole board has been set through
    // SetXuanShangTaiData. Before that the task is logged and dropped.
    if (!m_Tasks.XuanShangTaiData) {
        engine::Log::Error("DataSvc.SetXuanShangTask: no bounty board is held");
        return;
    }
    // The task's own Index picks its slot, so a new task replaces the one shown there.
    m_Tasks.XuanShangTaiData->ShowTaskList[task.Index] = task;
}

NetWork::MainTaskData* DataSvc::GetMainTaskData() { return HeldRecord(m_Tasks.MainTaskData); }
void DataSvc::SetMainTaskData(NetWork::MainTaskData mainTaskData) { m_Tasks.MainTaskData = std::move(mainTaskData); }

NetWork::MapData* DataSvc::GetMapData() { return HeldRecord(m_Battle.MapData); }
void DataSvc::SetMpaData(NetWork::MapData mapData) { m_Battle.MapData = std::move(mapData); }

int DataSvc::GetShenYuanMap(NetWork::ShenYuanType shenYuanType) const {
    // A missing map record and a type without an entry both read as 0, so the caller cannot tell
    // them apart.
    return m_Battle.MapData ? CountOr0(m_Battle.MapData->ShenYuanMapDic, shenYuanType) : 0;
}

void DataSvc::SetBoBingRoom(NetWork::BoBingRoom boBingRoom) { m_Dice.BoBingRoom = std::move(boBingRoom); }
NetWork::BoBingRoom* DataSvc::GetBoBingRoom() { return HeldRecord(m_Dice.BoBingRoom); }
