#pragma once
// The 43 static game tables and their lookups. Load reads them in a fixed
// order from "ResConfig/<table>" texts; the first table that is missing,
// is not a JSON array of its record's shape, or repeats a key of a keyed
// table stops the load there (one error line), and the later tables stay
// empty. Lookups hand out the stored records (read-only).
//
// Lookup misses, by the callers' needs: none (null / nullopt), an empty
// list, an error log line and none, or a MissingKeyError naming the table
// and the key for tables whose keys the callers rely on.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/core/PathDefine.h"
#include "tables/BattleCfgs.h"
#include "tables/CharacterItemCfgs.h"
#include "tables/ShopTaskCfgs.h"
#include "tables/TableContainers.h"
#include "tables/TableReader.h"

/// The text of a table resource by path ("ResConfig/ItemCfg"), or none.
using TableSource = std::function<std::optional<std::string>(std::string_view path)>;

class ConfigTables {
public:
    ConfigTables() = default;
    ConfigTables(const ConfigTables&) = delete;
    ConfigTables& operator=(const ConfigTables&) = delete;

    std::vector<::PlotCfg> PlotDataList;
    std::vector<::CharacterCfg> CharacterDataList;
    std::vector<::BuildingCfg> BuildingCfg;
    std::vector<::ItemCfg> ItemCfg;
    std::vector<::CreateBuildingCfg> CreateBuildingCfg;
    std::vector<::CangKuCfg> CangKuCfg;
    std::vector<::XiuLianCfg> XiuLianCfg;
    KeyedTable<&CharacterAttributeCfg::ID> m_CharacterAttributeCfgDic;
    KeyedTable<&UseDanYaoCfg::ID> m_UseDanYaoCfgDic;
    KeyedTable<&LianDanCfg::ID> m_LianDanCfgDic;
    KeyedTable<&ZhiWuCfg::ZhiWuType> m_ZhiWuCfgDic;
    GroupedTable<&ChengJiuCfg::ChengJiuType> m_ChengJiuCfgDic;
    KeyedTable<&TaskEnumCfg::ID> m_TaskEnumCfgDic;
    KeyedTable<&XuanShangTaiCfg::Level> m_XuanShangTaiCfgDic;
    KeyedTable<&XuanShangTaskCfg::ID> m_XuanShangTaskCfgDic;
    KeyedTable<&SkillCfg::ID> m_SkillCfgDic;
    KeyedTable<&SkillMoveCfg::ID> m_SkillMoveCfgDic;
    KeyedTable<&SkillBulletCfg::ID> m_SkillBulletCfgDic;
    KeyedTable<&MonsterCfg::ID> m_MonsterCfgDic;
    std::vector<::AttributeCfg> AttributeCfg;
    KeyedTable<&MapCfg::ID> m_MapCfgDic;
    std::vector<BuildingPlotCfg> BulidingPlotCfg;
    KeyedTable<&EquipCfg::EquipID> EquipCfgDic;
    GroupedTable<&EquipAttributeCfg::EquipType> EquipAttributeCfgDic;
    GroupedTable<&EquipSuitCfg::EquipSuitID> EquipSuitCfgDic;
    KeyedTable<&AttributeEnumCfg::ID> AttributeEnumCfgDic;
    std::vector<DuanZaoEquipCfg> duanZaoEquipCfgs;
    std::vector<MapResourceCfg> mapResourceCfg;
    KeyedTable<&FaBaoCfg::ID> FaBaoCfgDic;
    GroupedTable<&FuBenCfg::ID> FuBenCfgDic;
    KeyedTable<&TrapCfg::ID> TrapCfgDic;
    KeyedTable<&BuffCfg::ID> BuffCfgDic;
    GroupedTable<&JiGuanCfg::MapID> JiGuanDic;
    KeyedTable<&QianKunDaiCfg::ID> QianKunDaiCfgDic;
    GroupedTable<&QianKunDaiRandomCfg::ID> QianKunDaiRandomCfgDic;
    /// Class-wide: one for every instance, read by the static lookup.
    static inline KeyedTable<&ShopRandomCfg::Index> m_ShopRandomCfgDic;
    std::vector<MapMonsterCfg> mapMonsterCfgs;
    std::vector<ShopGuardCfg> m_ShopGuardCfg;
    std::vector<ShopGuardAttributeCfg> m_ShopGuardAttributeCfg;
    std::vector<MapMonsterCageCfg> m_MapMonsterCageCfg;
    /// Class-wide: one for every instance, read by the static lookup.
    static inline KeyedTable<&MainTaskCfg::ID> m_MainTaskCfgDic;
    std::vector<BoBingCfg> m_BoBingCfg;
    std::vector<BoBingConsumeCfg> m_BoBingConsumeCfg;

    /// Calls visit(table name, resource path, container) for the 43 tables
    /// in load order.
    template <class Visit>
    void ForEachTable(Visit&& visit);

    /// Empties every table, then loads them in order from `source`; returns
    /// the failure that stopped the load (also logged at error level).
    std::optional<TableError> Load(const TableSource& source);
    /// Empties every table (the class-wide ones too).
    void Clear();

    // ----- character, cultivation, items, estate -----
    /// Scenes of one unlock stage by PlotType (1 black, 2 normal), each id once; none when nothing unlocks.
    std::optional<OrderedMap<int, std::vector<int>>> GetPlotUnlockID(int level) const;
    /// The lines of story scene `ID` by Order; none when the scene has no line.
    std::optional<OrderedMap<int, const ::PlotCfg*>> GetPlotCfgList(int ID) const;
    const ::CharacterCfg* GetCharacterCfg(int id) const;
    const ::BuildingCfg* GetBuildingCfg(int buildingType, int Level) const;
    /// Highest Level of the building type; 0 without rows.
    int GetBuildingMaxLevel(int buildingType) const;
    const ::ItemCfg* GetItemCfg(int id) const;
    std::vector<const ::ItemCfg*> GetItemCfgList(std::string_view propType) const;
    const ::XiuLianCfg* GetXiuLianCfg(int Level) const;
    const ::CreateBuildingCfg* GetCreateBuildingCfg(int buildingType, int level) const;
    const ::CangKuCfg* GetCangKuCfg(int level) const;
    const ::CangKuCfg* GetCangKuCfg(int level, int baseResType) const;
    const CharacterAttributeCfg& GetCharacterAttributeCfg(int level) const;
    const UseDanYaoCfg& GetUseDanYaoCfg(int itemID) const;
    const LianDanCfg& GetLianDanCfg(int danfangID) const;
    const ZhiWuCfg& GetZhiWuCfg(int zhiwutype) const;
    const BuildingPlotCfg* GetBulidingPlotCfg(int position, int baseResType) const;
    const EquipCfg& GetEquipCfg(std::string_view equipID) const;
    /// The row of (level, itemLevel) in the family's list; an empty record
    /// (logged) when the family has no such row.
    const EquipAttributeCfg& GetEquipAttributeCfg(std::string_view equipType, int level, int itemLevel) const;
    const std::vector<EquipSuitCfg>& GetEquipSuitCfgList(int suitID) const;
    const AttributeEnumCfg& GetAttributeEnumCfg(int attributeEnumID) const;
    const FaBaoCfg& GetFaBaoCfg(int id) const;
    const DuanZaoEquipCfg* GetDuanZaoEquipCfg(int level, std::string_view equipType) const;
    std::vector<const DuanZaoEquipCfg*> GetDuanZaoEquipCfgList(int level, int equipSlot) const;
    const QianKunDaiCfg* GetQianKunDaiCfg(std::string_view id) const;
    const std::vector<QianKunDaiRandomCfg>* GetQianKunDaiRandomCfg(std::string_view id) const;

    // ----- tasks and achievements -----
    const std::vector<ChengJiuCfg>& GetChengJiuCfgList(int chengjiu) const;
    /// The achievements listed by one hall, grouped by achievement type.
    OrderedMap<int, std::vector<const ChengJiuCfg*>> GetChengJiuCfgDic(int buildingType) const;
    const ChengJiuCfg* GetChengJiuCfg(int chengjiu, int order) const;
    const TaskEnumCfg& GetTaskEnumCfg(int taskType) const;
    const XuanShangTaiCfg& GetXuanShangTaiCfg(int level) const;
    const XuanShangTaskCfg& GetXuanShangTaskCfg(int id) const;
    std::vector<const XuanShangTaskCfg*> GetXuanShangTaskCfgList(int level) const;
    static const MainTaskCfg* GetMainTaskCfg(int id);

    // ----- battle and maps -----
    const SkillCfg& GetSkillCfg(int id) const;
    const SkillMoveCfg& GetSkillMoveCfg(int id) const;
    const SkillBulletCfg& GetSkillBulletCfg(int id) const;
    const MonsterCfg& GetMonsterCfg(int id) const;
    const MapCfg& GetMapCfg(int id) const;
    const ::AttributeCfg* GetAttributeCfg(int level, int monsterLevel) const;
    /// The abyss floors of one area by Floor; throws DuplicateKeyError for two maps on one floor.
    OrderedMap<int, const MapCfg*> GetShenYuanMapList(int type) const;
    std::vector<const MapResourceCfg*> GetMapResourceCfgList(int id) const;
    const MapResourceCfg* GetMapResourceCfg(int id, int position) const;
    const FuBenCfg* GetFuBenCfg(std::string_view id, int hardLevel) const;
    const FuBenCfg* GetFuBenCfg(int mapID) const;
    const std::vector<FuBenCfg>* GetFuBenCfgList(std::string_view id) const;
    const TrapCfg* GetTrapCfg(int id) const;
    const BuffCfg* GetBuffCfg(int id) const;
    const std::vector<JiGuanCfg>* GetJiGuanCfgList(int id) const;
    const JiGuanCfg* GetJiGuanCfg(int id, int position) const;
    const MapMonsterCfg* GetMapMonsterCfg(int mapID, int monsterGroupID) const;
    const MapMonsterCageCfg* GetMapMonsterCageCfg(int cageID, int position) const;

    // ----- shops and dice -----
    static const ShopRandomCfg* GetShopRandomCfg(int index);
    const ShopGuardCfg* GetShopGuardCfg(int floor, int guardCount) const;
    const ShopGuardAttributeCfg* GetShopGuardAttributeCfg(int floor, int robCount) const;
    const BoBingCfg* GetBoBingCfg(int sceneLevel, int touziLevel) const;
    /// The stake options of one grade; none (logged) when it has none.
    std::optional<std::vector<const BoBingConsumeCfg*>> GetBoBingConsumeCfg(int sceneLevel, int touziLevel) const;
};

template <class Visit>
void ConfigTables::ForEachTable(Visit&& visit) {
    namespace P = PathDefine;
    visit("PlotCfg", P::PlotCfg, PlotDataList);
    visit("CharacterCfg", P::CharacterCfg, CharacterDataList);
    visit("BuildingCfg", P::BuildingCfg, BuildingCfg);
    visit("ItemCfg", P::ItemCfg, ItemCfg);
    visit("CreateBuildingCfg", P::CreateBuildingCfg, CreateBuildingCfg);
    visit("CangKuCfg", P::CangKuCfg, CangKuCfg);
    visit("XiuLianCfg", P::XiuLianCfg, XiuLianCfg);
    visit("CharacterAttributeCfg", P::CharacterAttributeCfg, m_CharacterAttributeCfgDic);
    visit("UseDanYaoCfg", P::UseDanYaoCfg, m_UseDanYaoCfgDic);
    visit("LianDanCfg", P::LianDanCfg, m_LianDanCfgDic);
    visit("ZhiWuCfg", P::ZhiWuCfg, m_ZhiWuCfgDic);
    visit("ChengJiuCfg", P::ChengJiuCfg, m_ChengJiuCfgDic);
    visit("TaskEnumCfg", P::TaskEnumCfg, m_TaskEnumCfgDic);
    visit("XuanShangTaiCfg", P::XuanShangTaiCfg, m_XuanShangTaiCfgDic);
    visit("XuanShangTaskCfg", P::XuanShangTaskCfg, m_XuanShangTaskCfgDic);
    visit("SkillCfg", P::SkillCfg, m_SkillCfgDic);
    visit("SkillMoveCfg", P::SkillMoveCfg, m_SkillMoveCfgDic);
    visit("SkillBulletCfg", P::SkillBulletCfg, m_SkillBulletCfgDic);
    visit("MonsterCfg", P::MonsterCfg, m_MonsterCfgDic);
    visit("AttributeCfg", P::AttributeCfg, AttributeCfg);
    visit("MapCfg", P::MapCfg, m_MapCfgDic);
    visit("BulidingPlotCfg", P::BulidingPlotCfg, BulidingPlotCfg);
    visit("EquipCfg", P::EquipCfg, EquipCfgDic);
    visit("EquipAttributeCfg", P::EquipAttributeCfg, EquipAttributeCfgDic);
    visit("EquipSuitCfg", P::EquipSuitCfg, EquipSuitCfgDic);
    visit("AttributeEnumCfg", P::AttributeEnumCfg, AttributeEnumCfgDic);
    visit("DuanZaoEquipCfg", P::DuanZaoEquipCfg, duanZaoEquipCfgs);
    visit("MapResourceCfg", P::MapResourceCfg, mapResourceCfg);
    visit("FaBaoCfg", P::FaBaoCfg, FaBaoCfgDic);
    visit("FuBenCfg", P::FuBenCfg, FuBenCfgDic);
    visit("TrapCfg", P::TrapCfg, TrapCfgDic);
    visit("BuffCfg", P::BuffCfg, BuffCfgDic);
    visit("JiGuanCfg", P::JiGuanCfg, JiGuanDic);
    visit("QianKunDaiCfg", P::QianKunDaiCfg, QianKunDaiCfgDic);
    visit("QianKunDaiRandomCfg", P::QianKunDaiRandomCfg, QianKunDaiRandomCfgDic);
    visit("ShopRandomCfg", P::ShopRandomCfg, m_ShopRandomCfgDic);
    visit("MapMonsterCfg", P::MapMonsterCfg, mapMonsterCfgs);
    visit("ShopGuardCfg", P::ShopGuardCfg, m_ShopGuardCfg);
    visit("ShopGuardAttributeCfg", P::ShopGuardAttributeCfg, m_ShopGuardAttributeCfg);
    visit("MapMonsterCageCfg", P::MapMonsterCageCfg, m_MapMonsterCageCfg);
    visit("MainTaskCfg", P::MainTaskCfg, m_MainTaskCfgDic);
    visit("BoBingCfg", P::BoBingCfg, m_BoBingCfg);
    visit("BoBingConsumeCfg", P::BoBingConsumeCfg, m_BoBingConsumeCfg);
}

/// Reads one table's text from `source` into `table`; the problems found,
/// each naming the table, the row and the field. With `stopAtFirst` the
/// first problem ends the read (at most one is returned).
template <class Table>
std::vector<TableError> LoadTable(std::string_view name, std::string_view path, Table& table,
                                  const TableSource& source, bool stopAtFirst = true,
                                  std::vector<TableRecordOf<Table>>* keepRows = nullptr) {
    using R = TableRecordOf<Table>;
    std::vector<TableError> problems;
    auto text = source(path);
    if (!text) {
        problems.push_back({std::string(name), 0, "", "resource " + std::string(path) + " not found"});
        return problems;
    }
    std::vector<R> rows;
    UnknownKeyFn unknown;
    if (!stopAtFirst)
        unknown = [&](size_t row, std::string_view key) {
            problems.push_back({std::string(name), row, std::string(key), "no field of " + std::string(name) + " has this key"});
        };
    if (auto error = ReadTable(*text, rows, unknown)) {
        error->table = name;
        problems.push_back(*error);
        return problems;
    }
    if (keepRows) *keepRows = rows;
    for (const DuplicateRow& dup : FillTable(table, std::move(rows), stopAtFirst)) {
        std::string field;
        if constexpr (!std::is_same_v<Table, std::vector<R>>) field = std::string(FieldName(Table::KeyField));
        problems.push_back({std::string(name), dup.index + 1, field, "duplicate key " + dup.key});
    }
    return problems;
}
