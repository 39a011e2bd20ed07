/*
 * Fills the configuration tables from a source and answers lookups on them. Load clears and
 * refills the tables and stops at the first failure; after that the getters only read. Tables held
 * as plain rows are scanned in table order, so the first match wins, while keyed tables are asked
 * through Find or At. A miss shows in the return type: pointer getters give null, some after
 * logging an error, and list getters give an empty or absent result. Returned pointers and
 * references lead into the tables, so Load and Clear can invalidate them.
 */
#include "tables/ConfigTables.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace {

// Returns the address of the stored row, not a copy. When several rows match, the earliest in the
// table is used.
template <class R, class Pred>
const R* FirstRow(const std::vector<R>& rows, Pred pred) {
    auto it = std::find_if(rows.begin(), rows.end(), pred);
    return it == rows.end() ? nullptr : &*it;
}

// Collects pointers in table order. No match gives an empty vector and is not logged.
template <class R, class Pred>
std::vector<const R*> AllRows(const std::vector<R>& rows, Pred pred) {
    std::vector<const R*> found;
    for (const R& row : rows)
        if (pred(row)) found.push_back(&row);
    return found;
}

/// `found`, or none after the error line `text`.
template <class T>
T* OrLog(T* found, const char* text) {
    // Passes the pointer through unchanged, so a lookup can be wrapped in place. Logging does not
    // stop the caller, which still has to test for null.
    if (!found) engine::Log::Error(text);
    return found;
}

}  // namespace

std::optional<TableError> ConfigTables::Load(const TableSource& source) {
    // Starts from empty tables so that rows of an earlier load cannot mix with the new ones.
    Clear();
    std::optional<TableError> failure;
    ForEachTable([&](std::string_view name, std::string_view path, auto& table) {
        // Returning from the lambda skips just this one table, so the test is repeated for each
        // later one until the walk ends.
        if (failure) return;
        auto problems = LoadTable(name, path, table, source);
        // Keeps only the first problem of the first failing table. Tables loaded before it stay
        // filled, so a returned error means the set is incomplete.
        if (!problems.empty()) failure = std::move(problems.front());
    });
    if (failure) engine::Log::Error(failure->Text());
    return failure;
}

void ConfigTables::Clear() {
    ForEachTable([](std::string_view, std::string_view, auto& table) { ClearTable(table); });
}

// ----- character, cultivation, items, estate -----

std::optional<OrderedMap<int, std::vector<int>>> ConfigTables::GetPlotUnlockID(int level) const {
    OrderedMap<int, std::vector<int>> found;
    for (const ::PlotCfg& row : PlotCfg) {
        // Takes only plot types 1 and 2 that unlock at exactly this level; scenes of lower levels
        // are not included.
        if (row.Unlock != level || (row.PlotType != 1 && row.PlotType != 2)) continue;
        // Inside a member function the bare name PlotCfg means the table, so the record type is
        // written ::PlotCfg. The same holds for the other tables.
        std::vector<int>& ids = found[row.PlotType];
        // A scene has one row per line, all with the same ID, so each ID is kept once. Three rows
        // of scene 12 with type 1 give [12] under key 1.
        if (std::find(ids.begin(), ids.end(), row.ID) == ids.end()) ids.push_back(row.ID);
    }
    // No value means nothing unlocks at this level, so a map that is returned has at least one
    // scene in it.
    if (found.empty()) return std::nullopt;
    return found;
}

std::optional<OrderedMap<int, const ::PlotCfg*>> ConfigTables::GetPlotCfgList(int ID) const {
    OrderedMap<int, const ::PlotCfg*> lines;
    // Order is the key of a line within its scene. Two rows with the same ID and Order throw,
    // because one of the lines would otherwise be lost. An unknown scene gives no value.
    for (const ::PlotCfg& row : PlotCfg)
        if (row.ID == ID && !lines.Add(row.Order, &row))
            throw DuplicateKeyError("PlotCfg scene " + std::to_string(ID), "Order " + std::to_string(row.Order));
    if (lines.empty()) return std::nullopt;
    return lines;
}

const ::CharacterCfg* ConfigTables::GetCharacterCfg(int id) const {
    return FirstRow(CharacterCfg, [&](const auto& r) { return r.ID == id; });
}

const ::BuildingCfg* ConfigTables::GetBuildingCfg(int buildingType, int Level) const {
    return FirstRow(BuildingCfg, [&](const auto& r) { return r.Type == buildingType && r.Level == Level; });
}

int ConfigTables::GetBuildingMaxLevel(int buildingType) const {
    // Takes the maximum over the building's rows, so their order in the table does not matter.
    // Rows for levels 1, 3 and 2 give 3; a type without rows gives 0.
    int level = 0;
    for (const ::BuildingCfg& row : BuildingCfg)
        if (row.Type == buildingType) level = std::max(level, row.Level);
    return level;
}

const ::ItemCfg* ConfigTables::GetItemCfg(int id) const {
    return FirstRow(ItemCfg, [&](const auto& r) { return r.ID == id; });
}

std::vector<const ::ItemCfg*> ConfigTables::GetItemCfgList(std::string_view propType) const {
    return AllRows(ItemCfg, [&](const auto& r) { return r.PropType == propType; });
}

const ::XiuLianCfg* ConfigTables::GetXiuLianCfg(int Level) const {
    // The level is compared with ID, the running realm level, and not with BigLevel or
    // LittleLevel.
    return FirstRow(XiuLianCfg, [&](const auto& r) { return r.ID == Level; });
}

const ::CreateBuildingCfg* ConfigTables::GetCreateBuildingCfg(int buildingType, int level) const {
    return FirstRow(CreateBuildingCfg, [&](const auto& r) { return r.Type == buildingType && r.Level == level; });
}

const ::CangKuCfg* ConfigTables::GetCangKuCfg(int level) const {
    // Ignores the resource kind, so with several kinds at one level it returns whichever comes
    // first. Use the overload with baseResType for the capacity of a particular resource.
    return FirstRow(CangKuCfg, [&](const auto& r) { return r.Level == level; });
}

const ::CangKuCfg* ConfigTables::GetCangKuCfg(int level, int baseResType) const {
    return FirstRow(CangKuCfg, [&](const auto& r) { return r.Level == level && r.CangKuType == baseResType; });
}

const CharacterAttributeCfg& ConfigTables::GetCharacterAttributeCfg(int level) const {
    // At returns a reference, so there is no null to test here; the table name goes along with the
    // key. The other getters that return references work the same way.
    return CharacterAttributeCfg.At(level, "CharacterAttributeCfg");
}

const UseDanYaoCfg& ConfigTables::GetUseDanYaoCfg(int itemID) const { return UseDanYaoCfg.At(itemID, "UseDanYaoCfg"); }

const LianDanCfg& ConfigTables::GetLianDanCfg(int danfangID) const { return LianDanCfg.At(danfangID, "LianDanCfg"); }

const ZhiWuCfg& ConfigTables::GetZhiWuCfg(int zhiwutype) const { return ZhiWuCfg.At(zhiwutype, "ZhiWuCfg"); }

const BuildingPlotCfg* ConfigTables::GetBulidingPlotCfg(int position, int baseResType) const {
    return FirstRow(BulidingPlotCfg,
                    [&](const auto& r) { return r.Position == position && r.BaseResType == baseResType; });
}

const EquipCfg& ConfigTables::GetEquipCfg(std::string_view equipID) const { return EquipCfg.At(equipID, "EquipCfg"); }

const EquipAttributeCfg& ConfigTables::GetEquipAttributeCfg(std::string_view equipType, int level,
                                                            int itemLevel) const {
    // Records are read-only, so one shared empty record serves every miss.
    static const ::EquipAttributeCfg empty;
    // Two steps: the family is found by key, then its rows are searched for the enhancement level
    // and item tier together.
    const auto& rows = EquipAttributeCfg.At(equipType, "EquipAttributeCfg");
    if (const auto* row = FirstRow(rows, [&](const auto& r) { return r.Level == level && r.ItemLevel == itemLevel; }))
        return *row;
    // A missing level or tier is logged and answered with the empty record, so the caller gets a
    // valid reference but no real attributes.
    engine::Log::Error("获取装备属性出错了");
    return empty;
}

const std::vector<EquipSuitCfg>& ConfigTables::GetEquipSuitCfgList(int suitID) const {
    return EquipSuitCfg.At(suitID, "EquipSuitCfg");
}

const AttributeEnumCfg& ConfigTables::GetAttributeEnumCfg(int attributeEnumID) const {
    return AttributeEnumCfg.At(attributeEnumID, "AttributeEnumCfg");
}

const FaBaoCfg& ConfigTables::GetFaBaoCfg(int id) const { return FaBaoCfg.At(id, "FaBaoCfg"); }

const DuanZaoEquipCfg* ConfigTables::GetDuanZaoEquipCfg(int level, std::string_view equipType) const {
    // Expects one piece per level and equipment type, and logs when there is none.
    // GetDuanZaoEquipCfgList filters by slot instead and may come back empty without a log line.
    return OrLog(FirstRow(DuanZaoEquipCfg, [&](const auto& r) { return r.Level == level && r.EquipType == equipType; }),
                 "获取锻造装备数据报错");
}

std::vector<const DuanZaoEquipCfg*> ConfigTables::GetDuanZaoEquipCfgList(int level, int equipSlot) const {
    return AllRows(DuanZaoEquipCfg, [&](const auto& r) { return r.Level == level && r.EquipSlot == equipSlot; });
}

const QianKunDaiCfg* ConfigTables::GetQianKunDaiCfg(std::string_view id) const {
    return OrLog(QianKunDaiCfg.Find(id), "获取 QianKunDaiCfg 信息报错");
}

const std::vector<QianKunDaiRandomCfg>* ConfigTables::GetQianKunDaiRandomCfg(std::string_view id) const {
    return OrLog(QianKunDaiRandomCfg.Find(id), "获取 QianKunDaiRandomCfgDic 信息报错");
}

// ----- tasks and achievements -----

const std::vector<ChengJiuCfg>& ConfigTables::GetChengJiuCfgList(int chengjiu) const {
    return ChengJiuCfg.At(chengjiu, "ChengJiuCfg");
}

OrderedMap<int, std::vector<const ChengJiuCfg*>> ConfigTables::GetChengJiuCfgDic(int buildingType) const {
    OrderedMap<int, std::vector<const ::ChengJiuCfg*>> found;
    // The table is grouped by achievement type, so every group is searched. A type enters the
    // result only when one of its rows belongs to the building, which means no list in it is
    // empty.
    for (const auto& [type, rows] : ChengJiuCfg)
        for (const ::ChengJiuCfg& row : rows)
            if (row.BuildingType == buildingType) found[type].push_back(&row);
    return found;
}

const ChengJiuCfg* ConfigTables::GetChengJiuCfg(int chengjiu, int order) const {
    // The list is a reference to the stored group, so the pointer stays usable after this call. An
    // Order that is not in the group gives null without a log line.
    return FirstRow(GetChengJiuCfgList(chengjiu), [&](const auto& r) { return r.Order == order; });
}

const TaskEnumCfg& ConfigTables::GetTaskEnumCfg(int taskType) const { return TaskEnumCfg.At(taskType, "TaskEnumCfg"); }

const XuanShangTaiCfg& ConfigTables::GetXuanShangTaiCfg(int level) const {
    return XuanShangTaiCfg.At(level, "XuanShangTaiCfg");
}

const XuanShangTaskCfg& ConfigTables::GetXuanShangTaskCfg(int id) const {
    return XuanShangTaskCfg.At(id, "XuanShangTaskCfg");
}

std::vector<const XuanShangTaskCfg*> ConfigTables::GetXuanShangTaskCfgList(int level) const {
    // The table is keyed by id, so a search by level has to go over its plain rows.
    return AllRows(XuanShangTaskCfg.Rows(), [&](const auto& r) { return r.Level == level; });
}

const MainTaskCfg* ConfigTables::GetMainTaskCfg(int id) const {
    return OrLog(MainTaskCfg.Find(id), "获取 MainTaskCfg 信息报错");
}

// ----- battle and maps -----

const SkillCfg& ConfigTables::GetSkillCfg(int id) const { return SkillCfg.At(id, "SkillCfg"); }
const SkillMoveCfg& ConfigTables::GetSkillMoveCfg(int id) const { return SkillMoveCfg.At(id, "SkillMoveCfg"); }
const SkillBulletCfg& ConfigTables::GetSkillBulletCfg(int id) const { return SkillBulletCfg.At(id, "SkillBulletCfg"); }
const MonsterCfg& ConfigTables::GetMonsterCfg(int id) const { return MonsterCfg.At(id, "MonsterCfg"); }
const MapCfg& ConfigTables::GetMapCfg(int id) const { return MapCfg.At(id, "MapCfg"); }

const ::AttributeCfg* ConfigTables::GetAttributeCfg(int level, int monsterLevel) const {
    // monsterLevel is compared with Type, the fighter class, while level is the level within that
    // class.
    return FirstRow(AttributeCfg, [&](const auto& r) { return r.Level == level && r.Type == monsterLevel; });
}

OrderedMap<int, const MapCfg*> ConfigTables::GetShenYuanMapList(int type) const {
    OrderedMap<int, const ::MapCfg*> floors;
    // Builds a floor-to-map index for one area. If two maps of area 3 both claim floor 5, it
    // throws and names both numbers. Unlike GetPlotCfgList, an area without maps gives an empty
    // map.
    for (const ::MapCfg& map : MapCfg)
        if (map.Area == type && !floors.Add(map.Floor, &map))
            throw DuplicateKeyError("MapCfg area " + std::to_string(type), "Floor " + std::to_string(map.Floor));
    return floors;
}

std::vector<const MapResourceCfg*> ConfigTables::GetMapResourceCfgList(int id) const {
    return AllRows(MapResourceCfg, [&](const auto& r) { return r.ID == id; });
}

const MapResourceCfg* ConfigTables::GetMapResourceCfg(int id, int position) const {
    return OrLog(FirstRow(MapResourceCfg, [&](const auto& r) { return r.ID == id && r.PositionID == position; }),
                 "获取地图资源报错");
}

const FuBenCfg* ConfigTables::GetFuBenCfg(std::string_view id, int hardLevel) const {
    const ::FuBenCfg* found = nullptr;
    // An unknown dungeon and a missing difficulty both leave `found` null, so they share one error
    // line.
    if (const auto* rows = FuBenCfg.Find(id))
        found = FirstRow(*rows, [&](const auto& r) { return r.HardLevel == hardLevel; });
    return OrLog(found, "获取副本信息报错");
}

const FuBenCfg* ConfigTables::GetFuBenCfg(int mapID) const {
    // Dungeons are keyed by id, so finding one by map means searching the difficulties of each
    // group. The first row that uses the map is returned.
    for (const auto& [id, rows] : FuBenCfg)
        if (const auto* found = FirstRow(rows, [&](const auto& r) { return r.MapID == mapID; })) return found;
    // The cast gives OrLog a typed pointer; its T cannot be deduced from a bare nullptr.
    return OrLog(static_cast<const ::FuBenCfg*>(nullptr), "通过MapID获取副本信息报错");
}

const std::vector<FuBenCfg>* ConfigTables::GetFuBenCfgList(std::string_view id) const {
    return OrLog(FuBenCfg.Find(id), "获取副本List信息报错");
}

const TrapCfg* ConfigTables::GetTrapCfg(int id) const { return OrLog(TrapCfg.Find(id), "获取陷阱信息报错"); }

const BuffCfg* ConfigTables::GetBuffCfg(int id) const { return OrLog(BuffCfg.Find(id), "获取Buff信息报错"); }

const std::vector<JiGuanCfg>* ConfigTables::GetJiGuanCfgList(int id) const {
    return OrLog(JiGuanCfg.Find(id), "获取 JiGuanCfg 信息报错");
}

const JiGuanCfg* ConfigTables::GetJiGuanCfg(int id, int position) const {
    const auto* rows = GetJiGuanCfgList(id);
    // A map without mechanisms has already been logged by GetJiGuanCfgList. An unused position on
    // a map that has some gives null silently.
    return rows ? FirstRow(*rows, [&](const auto& r) { return r.TrapPosition == position; }) : nullptr;
}

const MapMonsterCfg* ConfigTables::GetMapMonsterCfg(int mapID, int monsterGroupID) const {
    return OrLog(
        FirstRow(MapMonsterCfg, [&](const auto& r) { return r.ID == mapID && r.MonsterGroupID == monsterGroupID; }),
        "获取 MapMonsterCfg 信息报错");
}

const MapMonsterCageCfg* ConfigTables::GetMapMonsterCageCfg(int cageID, int position) const {
    // Rows are told apart by ID and PositionID together, so the cage id alone is not enough to
    // pick a spawner.
    return OrLog(FirstRow(MapMonsterCageCfg, [&](const auto& r) { return r.ID == cageID && r.PositionID == position; }),
                 "获取 MapMonsterCageCfg 信息报错");
}

// ----- shops and dice -----

const ShopRandomCfg* ConfigTables::GetShopRandomCfg(int index) const {
    return OrLog(ShopRandomCfg.Find(index), "获取 ShopRandomCfg 信息报错");
}

const ShopGuardCfg* ConfigTables::GetShopGuardCfg(int floor, int guardCount) const {
    return OrLog(
        FirstRow(ShopGuardCfg, [&](const auto& r) { return r.ShopFloor == floor && r.GuardCount == guardCount; }),
        "获取 ShopGuardCfg 信息报错");
}

const ShopGuardAttributeCfg* ConfigTables::GetShopGuardAttributeCfg(int floor, int robCount) const {
    // robCount is matched against the GuardCount column, here in the guard attribute table and not
    // the one GetShopGuardCfg reads.
    return OrLog(FirstRow(ShopGuardAttributeCfg,
                          [&](const auto& r) { return r.ShopFloor == floor && r.GuardCount == robCount; }),
                 "获取 ShopGuardAttributeCfg 信息报错");
}

const BoBingCfg* ConfigTables::GetBoBingCfg(int sceneLevel, int touziLevel) const {
    return OrLog(
        FirstRow(BoBingCfg, [&](const auto& r) { return r.SceneLevel == sceneLevel && r.TouZiLevel == touziLevel; }),
        "获取 BoBingCfg 信息报错");
}

std::optional<std::vector<const BoBingConsumeCfg*>> ConfigTables::GetBoBingConsumeCfg(int sceneLevel,
                                                                                      int touziLevel) const {
    // Several rows may share a scene level and dice level, so all of them are returned, where
    // GetBoBingCfg takes the first.
    auto rows = AllRows(BoBingConsumeCfg,
                        [&](const auto& r) { return r.SceneLevel == sceneLevel && r.TouZiLevel == touziLevel; });
    // Turns an empty result into no value after logging it, so a list that is returned holds at
    // least one row.
    if (rows.empty()) {
        engine::Log::Error("获取 BoBingConsumeCfgList 信息报错");
        return std::nullopt;
    }
    return rows;
}
