// The character, its scene positions and attributes, and the held items,
// equipment pieces and treasures.
#include "state/DataSvc.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "base/events/EventCenter.h"
#include "base/text/CalculateTools.h"
#include "base/text/StringTools.h"
#include "engine/core/Log.h"
#include "res/ResSvc.h"

using NetWork::StayScene;

namespace {

// Equipment pieces and treasures share one keyed-map discipline; only the
// record type and the error texts differ.
template <class Piece>
std::optional<std::vector<Piece>> ListPieces(const std::optional<std::map<int, Piece>>& pieces) {
    // An unset map gives nullopt while an empty one gives an empty list, so callers can tell the
    // two apart.
    if (!pieces) return std::nullopt;
    std::vector<Piece> list;
    list.reserve(pieces->size());
    for (const auto& entry : *pieces) list.push_back(entry.second);
    return list;
}

// Stores a copy under the piece's own Index, creating the map on first use. A piece already stored
// under that Index is overwritten.
template <class Piece>
void PutPiece(std::optional<std::map<int, Piece>>& pieces, const Piece& piece) {
    if (!pieces) pieces.emplace();
    (*pieces)[piece.Index] = piece;
}

// Only Index is matched, so the other fields of the passed piece may be out of date. An unset map
// and an unknown Index both log the text and change nothing.
template <class Piece>
void RemovePiece(std::optional<std::map<int, Piece>>& pieces, const Piece& piece, const char* missingText) {
    if (!pieces || pieces->erase(piece.Index) == 0) engine::Log::Error(missingText);
}

// A piece that is not stored keeps the record's default Index of -1, which
// callers test for "no longer exists".
template <class Piece>
Piece FindPiece(const std::optional<std::map<int, Piece>>& pieces, int index, const char* missingText) {
    if (pieces) {
        if (auto found = pieces->find(index); found != pieces->end()) return found->second;
    }
    engine::Log::Error(missingText);
    return Piece{};
}

// Unlike PutPiece this does not add: an unset map or an unknown Index leaves everything as it was,
// without a log entry.
template <class Piece>
void ReplacePiece(std::optional<std::map<int, Piece>>& pieces, const Piece& piece) {
    if (!pieces) return;
    if (auto found = pieces->find(piece.Index); found != pieces->end()) found->second = piece;
}

void LogNoCharacter(std::string_view operation) {
    engine::Log::Error("DataSvc." + std::string(operation) + ": no character is held");
}

// The tables, or null (logged) when the table service is not up.
const ResSvc* Tables(std::string_view operation) {
    if (!ResSvc::Instance) engine::Log::Error("DataSvc." + std::string(operation) + ": no ResSvc");
    return ResSvc::Instance;
}

// The attribute `type` that one worn piece gives, by its equipment row and quality.
int PieceAttribute(const ResSvc& tables, const NetWork::EquipData& piece, NetWork::AttributeType type) {
    const ItemCfg* item = tables.GetItemCfg(piece.ItemID);
    if (!item) {
        engine::Log::Error("获取了不存在的道具,id:" + std::to_string(piece.ItemID));
        return 0;
    }
    // The item's PropType finds the equipment row; that row's EquipType, the piece's Level and the
    // item's ItemLevel together pick the attribute row.
    const EquipCfg& equip = tables.GetEquipCfg(item->PropType);
    const EquipAttributeCfg& row = tables.GetEquipAttributeCfg(equip.EquipType, piece.Level, item->ItemLevel);
    const float quality = CalculateTools::CalculateAttribute(item->Quality);
    int sum = 0;
    for (const std::vector<int>& pair : StringTools::SplitString(row.Attribute)) {
        // A pair holds an attribute number and its value. Shorter entries and other attributes are
        // skipped.
        if (pair.size() < 2 || pair[0] != static_cast<int>(type)) continue;
        // Each product is truncated before it is added: two pairs of value 5 at quality 1.5 give 7
        // + 7 = 14, not 15.
        sum += static_cast<int>(std::trunc(quality * static_cast<float>(pair[1])));
    }
    return sum;
}

}  // namespace

void DataSvc::InitSvc() {
    Instance = this;
    engine::Log::Info("Init DataSvc...");
}

void DataSvc::OnDestroy() {
    // Only the registered instance clears the pointer, so destroying an older one leaves its
    // successor reachable.
    if (Instance == this) Instance = nullptr;
}

// ----- character, energy and satiety -----

NetWork::CharacterData* DataSvc::CharacterData() { return m_Character.Data ? &*m_Character.Data : nullptr; }

void DataSvc::SetCharacterData(NetWork::CharacterData record) {
    // Compared before the move replaces the old record. The first record has no earlier level and
    // so broadcasts nothing.
    const bool levelChanged = m_Character.Data && m_Character.Data->Level != record.Level;
    m_Character.Data = std::move(record);
    // Sent after the record is stored, so listeners that read it back get the new level.
    if (levelChanged) EventCenter::Broadcast(EventSysType::ChangeLevel);
}

// Going through AddEnergy gives the same missing-character check and the same broadcast.
void DataSvc::ReduceEnergy(int energy) { AddEnergy(-energy); }

void DataSvc::AddEnergy(int energy) {
    if (!m_Character.Data) return LogNoCharacter("AddEnergy");
    m_Character.Data->Energy += energy;
    EventCenter::Broadcast(EventSysType::ChangeEnergy);
}

void DataSvc::ReduceBaoShiDu(int baoshidu) {
    if (!m_Character.Data) return LogNoCharacter("ReduceBaoShiDu");
    // Stops at zero: 30 less 50 stores 0, not -20.
    m_Character.Data->BaoShiDu = std::max(0, m_Character.Data->BaoShiDu - baoshidu);
    EventCenter::Broadcast(EventSysType::ChangeBaoShiDu);
}

void DataSvc::AddBaoShiDu(int baoshidu) {
    if (!m_Character.Data) return LogNoCharacter("AddBaoShiDu");
    m_Character.Data->BaoShiDu += baoshidu;
    EventCenter::Broadcast(EventSysType::ChangeBaoShiDu);
}

void DataSvc::UpZhiWu() {
    if (!m_Character.Data) return LogNoCharacter("UpZhiWu");
    const int rank = static_cast<int>(m_Character.Data->ZhiWu);
    // Moves up one rank per call and stays put once FengZhu is reached. The step relies on the
    // ranks having consecutive enum values.
    if (rank < static_cast<int>(NetWork::ZhiWuType::FengZhu)) m_Character.Data->ZhiWu = NetWork::ZhiWuType(rank + 1);
}

NetWork::StayScene DataSvc::GetStayScene() const {
    if (!m_Character.Data) {
        LogNoCharacter("GetStayScene");
        return StayScene{};
    }
    return m_Character.Data->StayScene;
}

engine::Vec2 DataSvc::ChangeStayScene(NetWork::StayScene stayScene) {
    // Worked out before the record changes, because GetPlayerScenePos reads the scene being left
    // from it. Storing first would make each move look like a stay in the target scene.
    const engine::Vec2 position = GetPlayerScenePos(stayScene);
    if (m_Character.Data) m_Character.Data->StayScene = stayScene;
    else LogNoCharacter("ChangeStayScene");
    return position;
}

// Picks the spot from the stored scene and the target. Crossing between ZongMen and one of the
// other three scenes gives a fixed entry point: DongFu to ZongMen is (-0.5, -7), the way back (-6,
// 8.5). Asking for the scene the character is already in gives its saved position.
engine::Vec2 DataSvc::GetPlayerScenePos(NetWork::StayScene tagerScene) {
    const StayScene current = m_Character.Data ? m_Character.Data->StayScene : StayScene{};
    // The first call uses up the flag and answers from the current scene alone, whatever the
    // target. The function therefore changes state, and an extra early call would alter what the
    // next one returns.
    if (m_Character.FirstEnterGame) {
        m_Character.FirstEnterGame = false;
        return current == StayScene::DuanZaoFang ? engine::Vec2{0.0f, -2.3f} : engine::Vec2{0.0f, 0.0f};
    }
    const bool toZongMen = tagerScene == StayScene::ZongMen;
    switch (current) {
        case StayScene::DongFu: return toZongMen ? engine::Vec2{-0.5f, -7.0f} : m_Character.DongFuPlayerPos;
        case StayScene::DuanZaoFang:
            return toZongMen ? engine::Vec2{-4.0f, -1.0f} : m_Character.DuanZaoFangPlayerPos;
        case StayScene::ShangDian: return toZongMen ? engine::Vec2{4.0f, -4.0f} : m_Character.ShangDianPlayerPos;
        case StayScene::ZongMen:
            switch (tagerScene) {
                case StayScene::DongFu: return {-6.0f, 8.5f};
                case StayScene::DuanZaoFang: return {0.0f, -5.0f};
                case StayScene::ShangDian: return {-0.5f, -4.0f};
                // Reached when the target is ZongMen itself, so the player stays at the last saved
                // spot.
                default: return m_Character.ZongMenPlayerPos;
            }
        default: return {0.0f, 0.0f};
    }
}

// False means that the scene has no position slot and nothing was stored.
bool DataSvc::SetScenePlayerPos(StayScene stayScene, engine::Vec2 position) {
    switch (stayScene) {
        case StayScene::DongFu: m_Character.DongFuPlayerPos = position; return true;
        case StayScene::DuanZaoFang: m_Character.DuanZaoFangPlayerPos = position; return true;
        case StayScene::ShangDian: m_Character.ShangDianPlayerPos = position; return true;
        case StayScene::ZongMen: m_Character.ZongMenPlayerPos = position; return true;
        default: return false;
    }
}

engine::Vec2 DataSvc::ScenePlayerPos(StayScene stayScene) const {
    switch (stayScene) {
        case StayScene::DongFu: return m_Character.DongFuPlayerPos;
        case StayScene::DuanZaoFang: return m_Character.DuanZaoFangPlayerPos;
        case StayScene::ShangDian: return m_Character.ShangDianPlayerPos;
        case StayScene::ZongMen: return m_Character.ZongMenPlayerPos;
        default: return {};
    }
}

// Adds up the worn pieces, then the level row's share for the four base attributes. Missing data
// lowers the result instead of failing: without tables it is 0, and without a character or a level
// row it is the gear's sum alone.
int DataSvc::GetAllAttribute(NetWork::AttributeType attributeType) const {
    const ResSvc* tables = Tables("GetAllAttribute");
    if (!tables) return 0;
    int sum = 0;
    if (m_Gear.EquipDataDic) {
        for (const auto& [index, piece] : *m_Gear.EquipDataDic) {
            if (piece.EquipBoundState != NetWork::BoundState::InUse) continue;
            // Caught per piece: the throw comes before the addition, so a bad row costs only that
            // piece's share and the loop goes on.
            try {
                sum += PieceAttribute(*tables, piece, attributeType);
            } catch (const std::exception& error) {  // a missing row or a malformed attribute list
                engine::Log::Error("装备属性计算出错,Index:" + std::to_string(index) + " " + error.what());
            }
        }
    }
    using NetWork::AttributeType;
    // Other attribute types come from gear alone and return before the character record is needed.
    const bool fromBase = attributeType == AttributeType::HP || attributeType == AttributeType::MP ||
                          attributeType == AttributeType::Attack || attributeType == AttributeType::Defense;
    if (!fromBase) return sum;
    if (!m_Character.Data) {
        LogNoCharacter("GetAllAttribute");
        return sum;
    }
    constexpr int kPlayerAttributeType = 0;
    const AttributeCfg* base = tables->GetAttributeCfg(m_Character.Data->Level, kPlayerAttributeType);
    if (!base) {
        engine::Log::Error("获取 AttributeCfg 信息报错");
        return sum;
    }
    switch (attributeType) {
        case AttributeType::HP: return sum + base->HP;
        case AttributeType::MP: return sum + base->MP;
        case AttributeType::Attack: return sum + base->Attack;
        // Only Defense can get here, since fromBase has ruled out the types without a base value.
        default: return sum + base->Defense;
    }
}

// ----- items -----

void DataSvc::SetItemDataList(const std::vector<NetWork::ItemData>& itemDataList) {
    // Created even for an empty list, so GetItemDataList no longer returns null afterwards.
    if (!m_Items.ItemDataDic) m_Items.ItemDataDic.emplace();
    // Merges by ItemID: listed items overwrite their entries, the last one winning on a duplicate,
    // and held items that are not listed stay.
    for (const NetWork::ItemData& item : itemDataList) (*m_Items.ItemDataDic)[item.ItemID] = item;
}

// Points into the live map, so a change made through it takes effect at once but sends no
// ChangeItemNum. Null until the map is first created.
std::map<int, NetWork::ItemData>* DataSvc::GetItemDataList() {
    return m_Items.ItemDataDic ? &*m_Items.ItemDataDic : nullptr;
}

NetWork::ItemData* DataSvc::GetItemData(int itemID) {
    if (m_Items.ItemDataDic) {
        // A map entry keeps its address when others are added, so the pointer holds until this
        // entry is erased or the map goes.
        if (auto found = m_Items.ItemDataDic->find(itemID); found != m_Items.ItemDataDic->end()) return &found->second;
    }
    engine::Log::Error("获取了不存在的道具,id:" + std::to_string(itemID));
    return nullptr;
}

// Not holding an item is an ordinary answer here: it reads as 0 with no log entry, unlike
// GetItemData.
int DataSvc::GetItemNum(int itemID) const {
    if (!m_Items.ItemDataDic) return 0;
    const auto found = m_Items.ItemDataDic->find(itemID);
    return found == m_Items.ItemDataDic->end() ? 0 : found->second.Num;
}

void DataSvc::AddItemNum(int itemID, int num) {
    if (!m_Items.ItemDataDic) m_Items.ItemDataDic.emplace();
    // try_emplace leaves an existing entry untouched. A new one needs its ItemID filled in, while
    // a held one only grows: 3 held plus 2 gives 5.
    auto [entry, created] = m_Items.ItemDataDic->try_emplace(itemID);
    if (created) {
        entry->second.ItemID = itemID;
        entry->second.Num = num;
    } else {
        entry->second.Num += num;
    }
    EventCenter::Broadcast(EventSysType::ChangeItemNum, itemID);
}

void DataSvc::ReduceItem(int itemID, int num) {
    if (m_Items.ItemDataDic) {
        if (auto found = m_Items.ItemDataDic->find(itemID); found != m_Items.ItemDataDic->end()) {
            // The entry stays when its count reaches 0, so GetItemData still finds an item that
            // has run out.
            found->second.Num -= num;
            EventCenter::Broadcast(EventSysType::ChangeItemNum, itemID);
            return;
        }
    }
    engine::Log::Error("减少资源错误");
}

// Stores everything in the list and returns the gains by item id. Plain items count by amount and
// each equipment piece or treasure counts as one, so two pieces with ItemID 7 give gained[7] = 2.
DataSvc::ItemCounts DataSvc::AddItemList(const NetWork::ItemList& itemList) {
    ItemCounts gained;
    for (const auto& [itemID, num] : itemList.Items) {
        AddItemNum(itemID, num);
        gained[itemID] += num;
    }
    for (const NetWork::EquipData& piece : itemList.EquipDatas) {
        AddEquipData(piece);
        gained[piece.ItemID] += 1;
    }
    for (const NetWork::FaBaoData& fabao : itemList.FaBaoDatas) {
        AddFaBaoData(fabao);
        gained[fabao.ItemID] += 1;
    }
    return gained;
}

// Entries are taken one by one: one that is not held logs its error and the rest still go through.
void DataSvc::ReduceItemList(const NetWork::ItemList& itemList) {
    for (const auto& [itemID, num] : itemList.Items) ReduceItem(itemID, num);
    for (const NetWork::EquipData& piece : itemList.EquipDatas) ReductEquipData(piece);
    for (const NetWork::FaBaoData& fabao : itemList.FaBaoDatas) ReductFaBaoData(fabao);
}

int DataSvc::GetZiYuanAllNum() const {
    const ResSvc* tables = Tables("GetZiYuanAllNum");
    if (!tables) return 0;
    int sum = 0;
    // Resources not held add 0 through GetItemNum, so the table rows decide what is counted.
    for (const ItemCfg* row : tables->GetItemCfgList("ziyuan")) sum += GetItemNum(row->ID);
    return sum;
}

// ----- equipment pieces and treasures -----

std::optional<std::vector<NetWork::EquipData>> DataSvc::GetEquipDataList() const {
    return ListPieces(m_Gear.EquipDataDic);
}
// Replaces the whole map instead of merging. Each key must equal its piece's Index, because the
// find, replace and remove helpers look pieces up by Index.
void DataSvc::SetEquipDataList(std::map<int, NetWork::EquipData> equipDic) {
    m_Gear.EquipDataDic = std::move(equipDic);
}
void DataSvc::AddEquipData(const NetWork::EquipData& equipData) { PutPiece(m_Gear.EquipDataDic, equipData); }
void DataSvc::ReductEquipData(const NetWork::EquipData& equipData) {
    RemovePiece(m_Gear.EquipDataDic, equipData, "减少装备报错了，没有装备");
}
// Returns a copy, so an edit reaches the store only when it is passed to ChangeEquipItem.
NetWork::EquipData DataSvc::GetEquipItem(int index) const {
    return FindPiece(m_Gear.EquipDataDic, index, "没有该装备");
}
void DataSvc::ChangeEquipItem(const NetWork::EquipData& equipData) { ReplacePiece(m_Gear.EquipDataDic, equipData); }

// Treasures follow the same rules as equipment but live in a map of their own, so equal Index
// values in the two do not clash.
std::optional<std::vector<NetWork::FaBaoData>> DataSvc::GetFaBaoDataList() const {
    return ListPieces(m_Gear.FaBaoDataDic);
}
void DataSvc::SetFaBaoDataList(std::map<int, NetWork::FaBaoData> fabaoDic) {
    m_Gear.FaBaoDataDic = std::move(fabaoDic);
}
void DataSvc::AddFaBaoData(const NetWork::FaBaoData& fabaoData) { PutPiece(m_Gear.FaBaoDataDic, fabaoData); }
void DataSvc::ReductFaBaoData(const NetWork::FaBaoData& fabaoData) {
    RemovePiece(m_Gear.FaBaoDataDic, fabaoData, "减少法宝报错了，没有法宝");
}
NetWork::FaBaoData DataSvc::GetFaBaoItem(int index) const {
    return FindPiece(m_Gear.FaBaoDataDic, index, "没有该法宝");
}
void DataSvc::ChangeFaBaoItem(const NetWork::FaBaoData& fabaoData) { ReplacePiece(m_Gear.FaBaoDataDic, fabaoData); }
