#pragma once
// The 43 game tables and their lookups. Load reads them in a fixed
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

#include "base/core/PathDefine.h"
#include "tables/BattleCfgs.h"
#include "tables/CharacterItemCfgs.h"
#include "tables/ShopTaskCfgs.h"
#include "tables/TableContainers.h"
#include "tables/TableReader.h"

/// The text of a table resource by path ("ResConfig/ItemCfg"), or none.
using TableSource = std::function<std::optional<std::string>(std::string_view path)>;

/// The 43 tables in load order, one line each: T(table, container). The
/// table's name is its member's name, its file's name ("ResConfig/<table>")
/// and the name its errors give; the container says its shape (a plain
/// array, rows keyed by a field, or rows grouped by a field).
#define LUMT_CONFIG_TABLES(T)                                           \
    T(PlotCfg, std::vector<::PlotCfg>)                                  \
    T(CharacterCfg, std::vector<::CharacterCfg>)                        \
    T(BuildingCfg, std::vector<::BuildingCfg>)                          \
    T(ItemCfg, std::vector<::ItemCfg>)                                  \
    T(CreateBuildingCfg, std::vector<::CreateBuildingCfg>)              \
    T(CangKuCfg, std::vector<::CangKuCfg>)                              \
    T(XiuLianCfg, std::vector<::XiuLianCfg>)                            \
    T(CharacterAttributeCfg, KeyedTable<&::CharacterAttributeCfg::ID>)  \
    T(UseDanYaoCfg, KeyedTable<&::UseDanYaoCfg::ID>)                    \
    T(LianDanCfg, KeyedTable<&::LianDanCfg::ID>)                        \
    T(ZhiWuCfg, KeyedTable<&::ZhiWuCfg::ZhiWuType>)                     \
    T(ChengJiuCfg, GroupedTable<&::ChengJiuCfg::ChengJiuType>)          \
    T(TaskEnumCfg, KeyedTable<&::TaskEnumCfg::ID>)                      \
    T(XuanShangTaiCfg, KeyedTable<&::XuanShangTaiCfg::Level>)           \
    T(XuanShangTaskCfg, KeyedTable<&::XuanShangTaskCfg::ID>)            \
    T(SkillCfg, KeyedTable<&::SkillCfg::ID>)                            \
    T(SkillMoveCfg, KeyedTable<&::SkillMoveCfg::ID>)                    \
    T(SkillBulletCfg, KeyedTable<&::SkillBulletCfg::ID>)                \
    T(MonsterCfg, KeyedTable<&::MonsterCfg::ID>)                        \
    T(AttributeCfg, std::vector<::AttributeCfg>)                        \
    T(MapCfg, KeyedTable<&::MapCfg::ID>)                                \
    /* the file's spelling; its record is BuildingPlotCfg */            \
    T(BulidingPlotCfg, std::vector<::BuildingPlotCfg>)                  \
    T(EquipCfg, KeyedTable<&::EquipCfg::EquipID>)                       \
    T(EquipAttributeCfg, GroupedTable<&::EquipAttributeCfg::EquipType>) \
    T(EquipSuitCfg, GroupedTable<&::EquipSuitCfg::EquipSuitID>)         \
    T(AttributeEnumCfg, KeyedTable<&::AttributeEnumCfg::ID>)            \
    T(DuanZaoEquipCfg, std::vector<::DuanZaoEquipCfg>)                  \
    T(MapResourceCfg, std::vector<::MapResourceCfg>)                    \
    T(FaBaoCfg, KeyedTable<&::FaBaoCfg::ID>)                            \
    T(FuBenCfg, GroupedTable<&::FuBenCfg::ID>)                          \
    T(TrapCfg, KeyedTable<&::TrapCfg::ID>)                              \
    T(BuffCfg, KeyedTable<&::BuffCfg::ID>)                              \
    T(JiGuanCfg, GroupedTable<&::JiGuanCfg::MapID>)                     \
    T(QianKunDaiCfg, KeyedTable<&::QianKunDaiCfg::ID>)                  \
    T(QianKunDaiRandomCfg, GroupedTable<&::QianKunDaiRandomCfg::ID>)    \
    T(MapMonsterCfg, std::vector<::MapMonsterCfg>)                      \
    T(ShopRandomCfg, KeyedTable<&::ShopRandomCfg::Index>)               \
    T(ShopGuardCfg, std::vector<::ShopGuardCfg>)                        \
    T(ShopGuardAttributeCfg, std::vector<::ShopGuardAttributeCfg>)      \
    T(MapMonsterCageCfg, std::vector<::MapMonsterCageCfg>)              \
    T(MainTaskCfg, KeyedTable<&::MainTaskCfg::ID>)                      \
    T(BoBingCfg, std::vector<::BoBingCfg>)                              \
    T(BoBingConsumeCfg, std::vector<::BoBingConsumeCfg>)

/// One set of the tables, owned by whoever loads it (the client's ResSvc,
/// the server, a test) and handed to its readers by reference; two sets
/// never share a row.
///
/// Each member is named after its table, so inside the class a record type
/// is spelled with a leading "::" (ItemCfg alone names the member).
class ConfigTables {
public:
    ConfigTables() = default;
    ConfigTables(const ConfigTables&) = delete;
    ConfigTables& operator=(const ConfigTables&) = delete;

#define LUMT_CONFIG_TABLE_MEMBER(table, container) container table;
    LUMT_CONFIG_TABLES(LUMT_CONFIG_TABLE_MEMBER)
#undef LUMT_CONFIG_TABLE_MEMBER

    /// Calls visit(table name, resource path, container) for the 43 tables
    /// in load order.
    template <class Visit>
    void ForEachTable(Visit&& visit);

    /// Empties every table, then loads them in order from `source`; returns
    /// the failure that stopped the load (also logged at error level).
    std::optional<TableError> Load(const TableSource& source);
    /// Empties every table.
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
    const ::CharacterAttributeCfg& GetCharacterAttributeCfg(int level) const;
    const ::UseDanYaoCfg& GetUseDanYaoCfg(int itemID) const;
    const ::LianDanCfg& GetLianDanCfg(int danfangID) const;
    const ::ZhiWuCfg& GetZhiWuCfg(int zhiwutype) const;
    const ::BuildingPlotCfg* GetBulidingPlotCfg(int position, int baseResType) const;
    const ::EquipCfg& GetEquipCfg(std::string_view equipID) const;
    /// The row of (level, itemLevel) in the family's list; an empty record
    /// (logged) when the family has no such row.
    const ::EquipAttributeCfg& GetEquipAttributeCfg(std::string_view equipType, int level, int itemLevel) const;
    const std::vector<::EquipSuitCfg>& GetEquipSuitCfgList(int suitID) const;
    const ::AttributeEnumCfg& GetAttributeEnumCfg(int attributeEnumID) const;
    const ::FaBaoCfg& GetFaBaoCfg(int id) const;
    const ::DuanZaoEquipCfg* GetDuanZaoEquipCfg(int level, std::string_view equipType) const;
    std::vector<const ::DuanZaoEquipCfg*> GetDuanZaoEquipCfgList(int level, int equipSlot) const;
    const ::QianKunDaiCfg* GetQianKunDaiCfg(std::string_view id) const;
    const std::vector<::QianKunDaiRandomCfg>* GetQianKunDaiRandomCfg(std::string_view id) const;

    // ----- tasks and achievements -----
    const std::vector<::ChengJiuCfg>& GetChengJiuCfgList(int chengjiu) const;
    /// The achievements listed by one hall, grouped by achievement type.
    OrderedMap<int, std::vector<const ::ChengJiuCfg*>> GetChengJiuCfgDic(int buildingType) const;
    const ::ChengJiuCfg* GetChengJiuCfg(int chengjiu, int order) const;
    const ::TaskEnumCfg& GetTaskEnumCfg(int taskType) const;
    const ::XuanShangTaiCfg& GetXuanShangTaiCfg(int level) const;
    const ::XuanShangTaskCfg& GetXuanShangTaskCfg(int id) const;
    std::vector<const ::XuanShangTaskCfg*> GetXuanShangTaskCfgList(int level) const;
    const ::MainTaskCfg* GetMainTaskCfg(int id) const;

    // ----- battle and maps -----
    const ::SkillCfg& GetSkillCfg(int id) const;
    const ::SkillMoveCfg& GetSkillMoveCfg(int id) const;
    const ::SkillBulletCfg& GetSkillBulletCfg(int id) const;
    const ::MonsterCfg& GetMonsterCfg(int id) const;
    const ::MapCfg& GetMapCfg(int id) const;
    const ::AttributeCfg* GetAttributeCfg(int level, int monsterLevel) const;
    /// The abyss floors of one area by Floor; throws DuplicateKeyError for two maps on one floor.
    OrderedMap<int, const ::MapCfg*> GetShenYuanMapList(int type) const;
    std::vector<const ::MapResourceCfg*> GetMapResourceCfgList(int id) const;
    const ::MapResourceCfg* GetMapResourceCfg(int id, int position) const;
    const ::FuBenCfg* GetFuBenCfg(std::string_view id, int hardLevel) const;
    const ::FuBenCfg* GetFuBenCfg(int mapID) const;
    const std::vector<::FuBenCfg>* GetFuBenCfgList(std::string_view id) const;
    const ::TrapCfg* GetTrapCfg(int id) const;
    const ::BuffCfg* GetBuffCfg(int id) const;
    const std::vector<::JiGuanCfg>* GetJiGuanCfgList(int id) const;
    const ::JiGuanCfg* GetJiGuanCfg(int id, int position) const;
    const ::MapMonsterCfg* GetMapMonsterCfg(int mapID, int monsterGroupID) const;
    const ::MapMonsterCageCfg* GetMapMonsterCageCfg(int cageID, int position) const;

    // ----- shops and dice -----
    const ::ShopRandomCfg* GetShopRandomCfg(int index) const;
    const ::ShopGuardCfg* GetShopGuardCfg(int floor, int guardCount) const;
    const ::ShopGuardAttributeCfg* GetShopGuardAttributeCfg(int floor, int robCount) const;
    const ::BoBingCfg* GetBoBingCfg(int sceneLevel, int touziLevel) const;
    /// The stake options of one grade; none (logged) when it has none.
    std::optional<std::vector<const ::BoBingConsumeCfg*>> GetBoBingConsumeCfg(int sceneLevel, int touziLevel) const;
};

template <class Visit>
void ConfigTables::ForEachTable(Visit&& visit) {
#define LUMT_CONFIG_TABLE_VISIT(table, container) visit(#table, PathDefine::table, table);
    LUMT_CONFIG_TABLES(LUMT_CONFIG_TABLE_VISIT)
#undef LUMT_CONFIG_TABLE_VISIT
}

/// Reads one table's text from `source` into `table`; the problems found,
/// each naming the table, the row and the field. With `stopAtFirst` the
/// first problem ends the read (at most one is returned).
template <class Table>
std::vector<TableError> LoadTable(std::string_view name, std::string_view path, Table& table, const TableSource& source,
                                  bool stopAtFirst = true, std::vector<TableRecordOf<Table>>* keepRows = nullptr) {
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
            problems.push_back(
                {std::string(name), row, std::string(key), "no field of " + std::string(name) + " has this key"});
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
