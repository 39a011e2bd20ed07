/*
 * Checks the game's config tables against each other and against the ids the client relies on, and
 * gathers what it finds instead of stopping at the first problem. ValidateTables supplies a text
 * reader and a scene lookup over the content roots; ValidateContent hands them to a Validator,
 * which loads the tables on construction and then runs its checks. Rows are kept in two forms:
 * keyed containers for lookups and plain lists in file order for row numbers. Findings from
 * loading and checking go into one list, which Run moves out, so a Validator is good for one run.
 */
#include "ContentValidator.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <unordered_set>

#include "base/text/StringTools.h"
#include "engine/content/Resources.h"

namespace {

using Groups = std::vector<std::vector<int>>;

// The rows of every table as the file holds them, for row numbers: one list
// per table of ConfigTables, taken from its own list of tables (the leading
// void only absorbs the list's first comma).
template <class Void, class... Tables>
using RowsOf = std::tuple<std::vector<TableRecordOf<Tables>>...>;
// Turns one entry of the table list into a comma and its container type, dropping the name:
// containers A and B give RowsOf<void, A, B>. The tuple is later read by type with std::get, which
// compiles only while each record type occurs once in it.
#define LUMT_TABLE_CONTAINER(name, container) , container
using RawTables = RowsOf<void LUMT_CONFIG_TABLES(LUMT_TABLE_CONTAINER)>;
#undef LUMT_TABLE_CONTAINER

// The last realm level CheckGrowth asks rows for, inclusive: levels 1 to 72 each need theirs.
constexpr int kTopLevel = 72;
// The three task types CheckTasks tells apart. A main task may use the first two; a bounty may use
// these or kSubmitItem, and the type decides what its parameter has to look like.
constexpr int kGetLingCaoTimes = 100008;
constexpr int kLianDanTimes = 102001;
constexpr int kSubmitItem = 105001;
// This and kZhaoHuan are the first number of an effect group and decide how the numbers after it
// are read: a buff id after this one, a monster id and a level after kZhaoHuan. Groups with other
// first numbers are not looked into.
constexpr int kAddBuff = 10001;
constexpr int kZhaoHuan = 5;

// Holds the loaded tables and the problems found so far. The checks only read the tables and
// append problems, so a new check can be added anywhere in Run.
class Validator {
public:
    // Loads the tables one after another into `t` and, through the last argument of LoadTable,
    // into the list in `raw` with the same record type. The record type is derived from the
    // container, so a table added to the list is picked up here without a change.
    Validator(const TableSource& source, SceneLookup scenes) : scenes(std::move(scenes)) {
        t.ForEachTable([&](std::string_view name, std::string_view path, auto& table) {
            using R = TableRecordOf<std::decay_t<decltype(table)>>;
            // Load errors become ordinary problems and the loop goes on, so one broken table does
            // not keep the others from being checked.
            for (const TableError& e : LoadTable(name, path, table, source, false, &std::get<std::vector<R>>(raw)))
                Add(e.table, e.row, e.field, e.reason);
        });
        // Has to follow the loading, as it reads the raw ItemCfg rows. Item and CheckLiterals look
        // ids up in this set.
        for (const auto& item : Rows<ItemCfg>()) items.insert(item.ID);
    }

    // The order here only sets the order of the report; load errors come first because the
    // constructor has already added them. The list is moved out at the end, so call this once.
    std::vector<ContentProblem> Run() {
        CheckUniqueFirstMatchKeys();
        CheckGrowth();
        CheckItems();
        CheckGear();
        CheckEstate();
        CheckBattle();
        CheckMaps();
        CheckTasks();
        CheckShopsAndDice();
        CheckLiterals();
        return std::move(problems);
    }

private:
    // Picks the list by record type. Index i is reported as row i + 1 throughout the checks.
    template <class R>
    const std::vector<R>& Rows() const { return std::get<std::vector<R>>(raw); }

    // Row 0 stands for a problem with no row to point at, such as a missing one. The two trailing
    // fields stay empty, which makes ContentProblem::Text use its table form.
    void Add(std::string table, size_t row, std::string field, std::string message) {
        problems.push_back({std::move(table), row, std::move(field), std::move(message), {}, {}});
    }

    /// The groups of a number list, or none (reported) when it is not one.
    std::optional<Groups> Split(const char* table, size_t row, const char* field, const std::string& text) {
        // Keeps two cases apart for the callers: no value means the text could not be read and is
        // already reported, while an empty list is a valid result. A caller that needs at least
        // one group tests `groups && groups->empty()`, so bad text is not reported twice.
        try {
            return StringTools::SplitString(text);
        } catch (const std::exception&) {
            Add(table, row, field, "\"" + text + "\" is not a number list");
            return std::nullopt;
        }
    }

    // Looks only at whether the id exists; the kind of item is up to the caller.
    void Item(const char* table, size_t row, const char* field, int id) {
        if (!items.count(id)) Add(table, row, field, "item " + std::to_string(id) + " is not in ItemCfg");
    }

    /// Every group's first number names an item; with `pairs` each group is id_count.
    void ItemList(const char* table, size_t row, const char* field, const std::string& text, bool pairs = true) {
        // An empty list passes without a problem, so a field that must name something needs its
        // own test. With `pairs`, a group holding just an id is reported, id_0 passes and id_-1 is
        // reported. An unknown item with a bad count gives two problems.
        auto groups = Split(table, row, field, text);
        if (!groups) return;
        for (const auto& g : *groups) {
            if (g.empty()) continue;
            Item(table, row, field, g[0]);
            // A zero count is legal: a chain's final sentinel step shows an award never paid.
            if (pairs && (g.size() < 2 || g[1] < 0)) Add(table, row, field, "group of item " + std::to_string(g[0]) + " needs a count of 0 or more");
        }
    }

    // Checks the first number of each group against `target` and ignores the rest. An empty list
    // passes. The table type is a template parameter because only Contains is needed; `targetName`
    // is just the word used in the message.
    template <class Table>
    void Ids(const char* table, size_t row, const char* field, const std::string& text, const Table& target, const char* targetName) {
        auto groups = Split(table, row, field, text);
        if (!groups) return;
        for (const auto& g : *groups)
            if (!g.empty() && !target.Contains(g[0]))
                Add(table, row, field, std::string(targetName) + " " + std::to_string(g[0]) + " does not exist");
    }

    // The key is the pair of level and type. Callers pass type 0 for realm levels, dungeon limits
    // and shop guards, 1 for mechanisms, and the monster's own MonsterLevelType for monsters.
    void Attribute(const char* table, size_t row, const char* field, int level, int type) {
        if (!t.GetAttributeCfg(level, type))
            Add(table, row, field, "AttributeCfg has no row for level " + std::to_string(level) + ", type " + std::to_string(type));
    }

    // Both ends are allowed: with 1..4, the values 1 and 4 pass while 0 and 5 are reported.
    void Range(const char* table, size_t row, const char* field, int value, int low, int high) {
        if (value < low || value > high)
            Add(table, row, field, std::to_string(value) + " is outside " + std::to_string(low) + ".." + std::to_string(high));
    }

    /// Rows of a first-match table that an earlier row with the same key hides.
    template <class R, class Key>
    void UniqueBy(const char* table, const char* keyName, Key key) {
        // The key type is whatever the lambda returns, and it must be ordered to serve as a map
        // key; pairs and tuples of table fields are.
        std::map<decltype(key(std::declval<const R&>())), size_t> seen;
        const auto& rows = Rows<R>();
        for (size_t i = 0; i < rows.size(); ++i) {
            // A failed emplace leaves the first entry in place, so repeats are reported against
            // the row that wins: if rows 2, 5 and 9 share a key, 5 and 9 both name row 2.
            auto [it, added] = seen.emplace(key(rows[i]), i + 1);
            if (!added) Add(table, i + 1, keyName, "same key as row " + std::to_string(it->second) + ", so this row is never found");
        }
    }

    // The key name in each call is only text for the report and must be kept in step with the
    // fields the lambda returns.
    void CheckUniqueFirstMatchKeys() {
        UniqueBy<PlotCfg>("PlotCfg", "ID, Order", [](const auto& r) { return std::pair(r.ID, r.Order); });
        UniqueBy<CharacterCfg>("CharacterCfg", "ID", [](const auto& r) { return r.ID; });
        UniqueBy<BuildingCfg>("BuildingCfg", "Type, Level", [](const auto& r) { return std::pair(r.Type, r.Level); });
        UniqueBy<ItemCfg>("ItemCfg", "ID", [](const auto& r) { return r.ID; });
        UniqueBy<CangKuCfg>("CangKuCfg", "Level, CangKuType", [](const auto& r) { return std::pair(r.Level, r.CangKuType); });
        UniqueBy<XiuLianCfg>("XiuLianCfg", "ID", [](const auto& r) { return r.ID; });
        UniqueBy<AttributeCfg>("AttributeCfg", "Level, Type", [](const auto& r) { return std::pair(r.Level, r.Type); });
        // The reported name is spelled differently from the record type; CheckEstate uses the same
        // spelling, so the problems of this table appear under one name.
        UniqueBy<BuildingPlotCfg>("BulidingPlotCfg", "Position, BaseResType", [](const auto& r) { return std::pair(r.Position, r.BaseResType); });
        UniqueBy<EquipAttributeCfg>("EquipAttributeCfg", "EquipType, Level, ItemLevel",
                                    [](const auto& r) { return std::tuple(r.EquipType, r.Level, r.ItemLevel); });
        UniqueBy<DuanZaoEquipCfg>("DuanZaoEquipCfg", "Level, EquipType", [](const auto& r) { return std::pair(r.Level, r.EquipType); });
        UniqueBy<MapResourceCfg>("MapResourceCfg", "ID, PositionID", [](const auto& r) { return std::pair(r.ID, r.PositionID); });
        UniqueBy<FuBenCfg>("FuBenCfg", "ID, HardLevel", [](const auto& r) { return std::pair(r.ID, r.HardLevel); });
        UniqueBy<JiGuanCfg>("JiGuanCfg", "MapID, TrapPosition", [](const auto& r) { return std::pair(r.MapID, r.TrapPosition); });
        UniqueBy<QianKunDaiRandomCfg>("QianKunDaiRandomCfg", "ID, ItemID", [](const auto& r) { return std::pair(r.ID, r.ItemID); });
        UniqueBy<MapMonsterCfg>("MapMonsterCfg", "ID, MonsterGroupID", [](const auto& r) { return std::pair(r.ID, r.MonsterGroupID); });
        UniqueBy<ShopGuardCfg>("ShopGuardCfg", "ShopFloor, GuardCount", [](const auto& r) { return std::pair(r.ShopFloor, r.GuardCount); });
        UniqueBy<ShopGuardAttributeCfg>("ShopGuardAttributeCfg", "ShopFloor, GuardCount",
                                        [](const auto& r) { return std::pair(r.ShopFloor, r.GuardCount); });
        UniqueBy<MapMonsterCageCfg>("MapMonsterCageCfg", "ID, PositionID", [](const auto& r) { return std::pair(r.ID, r.PositionID); });
        UniqueBy<ChengJiuCfg>("ChengJiuCfg", "ChengJiuType, Order", [](const auto& r) { return std::pair(r.ChengJiuType, r.Order); });
        UniqueBy<BoBingCfg>("BoBingCfg", "SceneLevel, TouZiLevel", [](const auto& r) { return std::pair(r.SceneLevel, r.TouZiLevel); });
    }

    // Covers the character's progress: realm levels, recipes, pills and ranks. The level loop
    // looks for missing rows, so it reports them at row 0.
    void CheckGrowth() {
        for (int level = 1; level <= kTopLevel; ++level) {
            if (!t.GetXiuLianCfg(level)) Add("XiuLianCfg", 0, "ID", "realm level " + std::to_string(level) + " has no row");
            if (!t.CharacterAttributeCfg.Contains(level))
                Add("CharacterAttributeCfg", 0, "ID", "realm level " + std::to_string(level) + " has no row");
            Attribute("AttributeCfg", 0, "Level", level, 0);
        }
        const auto& attrs = Rows<CharacterAttributeCfg>();
        for (size_t i = 0; i < attrs.size(); ++i)
            if (auto groups = Split("CharacterAttributeCfg", i + 1, "UnLockPeiFang", attrs[i].UnLockPeiFang))
                for (const auto& g : *groups) {
                    // A group is type_recipe: 2_7 needs a recipe 7 whose Type is 2. A group with
                    // fewer than two numbers leaves the recipe null, and the null test comes
                    // first, so its numbers are not read.
                    const LianDanCfg* recipe = g.size() >= 2 ? t.LianDanCfg.Find(g[1]) : nullptr;
                    if (!recipe || recipe->Type != g[0])
                        Add("CharacterAttributeCfg", i + 1, "UnLockPeiFang", "group needs a LianDanCfg recipe of that DanYaoType");
                }
        const auto& recipes = Rows<LianDanCfg>();
        for (size_t i = 0; i < recipes.size(); ++i) {
            const auto& r = recipes[i];
            Range("LianDanCfg", i + 1, "Type", r.Type, 1, 2);
            ItemList("LianDanCfg", i + 1, "Consume", r.Consume);
            // Only the first number of the first group counts as the product. The empty list is
            // handled in the branch below, and text that could not be read enters neither branch
            // because Split has reported it.
            if (auto groups = Split("LianDanCfg", i + 1, "Production", r.Production); groups && !groups->empty()) {
                const ItemCfg* pill = t.GetItemCfg((*groups)[0][0]);
                if (!pill || (pill->PropType != "xiuweidan" && pill->PropType != "dujiedan"))
                    Add("LianDanCfg", i + 1, "Production", "must name a pill item");
            } else if (groups) {
                Add("LianDanCfg", i + 1, "Production", "names no pill");
            }
            if (auto groups = Split("LianDanCfg", i + 1, "Num", r.Num); groups && groups->empty())
                Add("LianDanCfg", i + 1, "Num", "names no yield");
        }
        // One half of a check in both directions: here each pill row must be an item, and
        // CheckItems asks that each pill item has a row here.
        const auto& pills = Rows<UseDanYaoCfg>();
        for (size_t i = 0; i < pills.size(); ++i) Item("UseDanYaoCfg", i + 1, "ID", pills[i].ID);
        const auto& ranks = Rows<ZhiWuCfg>();
        for (size_t i = 0; i < ranks.size(); ++i) {
            Range("ZhiWuCfg", i + 1, "ZhiWuType", ranks[i].ZhiWuType, 1, 6);
            ItemList("ZhiWuCfg", i + 1, "GongXianDian", ranks[i].GongXianDian);
            ItemList("ZhiWuCfg", i + 1, "ChengJiuDian", ranks[i].ChengJiuDian);
            ItemList("ZhiWuCfg", i + 1, "UpLevelAward", ranks[i].UpLevelAward);
        }
        // A separate loop, because the row checks above can only find a wrong rank, not one that
        // is absent.
        for (int rank = 1; rank <= 6; ++rank)
            if (!t.ZhiWuCfg.Contains(rank)) Add("ZhiWuCfg", 0, "ZhiWuType", "rank " + std::to_string(rank) + " has no row");
    }

    // An item's Type, PropType and UseEffect decide which other table it must be found in, so each
    // condition below pairs one of these with its table. One item can fail several of them.
    void CheckItems() {
        const auto& rows = Rows<ItemCfg>();
        for (size_t i = 0; i < rows.size(); ++i) {
            const ItemCfg& item = rows[i];
            const size_t row = i + 1;
            Range("ItemCfg", row, "Type", item.Type, 1, 7);
            Range("ItemCfg", row, "Quality", item.Quality, 1, 5);
            ItemList("ItemCfg", row, "ResolveHarvest", item.ResolveHarvest);
            // Equipment is tied to its kind by the PropType word, whereas treasures on the next
            // check are tied by their own item id.
            if (item.Type == 4 && !t.EquipCfg.Contains(item.PropType))
                Add("ItemCfg", row, "PropType", "equipment kind \"" + item.PropType + "\" is not in EquipCfg");
            if (item.Type == 5 && !t.FaBaoCfg.Contains(item.ID)) Add("ItemCfg", row, "ID", "treasure has no FaBaoCfg row");
            if ((item.PropType == "xiuweidan" || item.PropType == "dujiedan") && !t.UseDanYaoCfg.Contains(item.ID))
                Add("ItemCfg", row, "ID", "pill has no UseDanYaoCfg row");
            if (item.PropType == "qiankundai" && !t.QianKunDaiCfg.Contains(item.UseParameter))
                Add("ItemCfg", row, "UseParameter", "spirit bag \"" + item.UseParameter + "\" is not in QianKunDaiCfg");
            // The parameter may be either the key of a random group or a plain item list. The
            // group is tried first and only text that is no such key is read as a list. Empty text
            // gets its own message because ItemList would let it pass.
            if (item.UseEffect == 1 && !t.QianKunDaiRandomCfg.Find(item.UseParameter)) {
                if (item.UseParameter.empty())
                    Add("ItemCfg", row, "UseParameter", "a gift needs an item list or a random group");
                else
                    ItemList("ItemCfg", row, "UseParameter", item.UseParameter);
            }
            // Only the presence of a number is checked here, not its size. Text that is not a
            // number list has been reported by Split and is not reported again as empty.
            if (item.UseEffect == 2 || item.UseEffect == 3)
                if (auto groups = Split("ItemCfg", row, "UseParameter", item.UseParameter); groups && groups->empty())
                    Add("ItemCfg", row, "UseParameter", "the use effect needs an amount");
        }
        const auto& bags = Rows<QianKunDaiCfg>();
        for (size_t i = 0; i < bags.size(); ++i) {
            ItemList("QianKunDaiCfg", i + 1, "ConsumeCount", bags[i].ConsumeCount);
            // Links the bag to its contents: RangeID must be a group key, and the loop below
            // checks that the items in the groups exist.
            if (!t.QianKunDaiRandomCfg.Find(bags[i].RangeID))
                Add("QianKunDaiCfg", i + 1, "RangeID", "group \"" + bags[i].RangeID + "\" is not in QianKunDaiRandomCfg");
        }
        const auto& contents = Rows<QianKunDaiRandomCfg>();
        for (size_t i = 0; i < contents.size(); ++i) Item("QianKunDaiRandomCfg", i + 1, "ItemID", contents[i].ItemID);
    }

    // Follows equipment from the item to its kind, from the kind to its family and from there to
    // the attribute rows, then checks treasures and forging recipes.
    void CheckGear() {
        static const std::set<std::string> kEquipTypes = {"jian", "gong", "shan", "hujia", "yaoshi", "xie"};
        const auto& kinds = Rows<EquipCfg>();
        for (size_t i = 0; i < kinds.size(); ++i) {
            const EquipCfg& kind = kinds[i];
            Range("EquipCfg", i + 1, "EquipSlot", kind.EquipSlot, 1, 4);
            if (!kEquipTypes.count(kind.EquipType)) Add("EquipCfg", i + 1, "EquipType", "unknown family \"" + kind.EquipType + "\"");
            // Independent of the family test above it: a family can be known and still have no
            // attribute rows, and an unknown one without rows gives two problems.
            if (!t.EquipAttributeCfg.Find(kind.EquipType))
                Add("EquipCfg", i + 1, "EquipType", "family \"" + kind.EquipType + "\" has no EquipAttributeCfg rows");
            Ids("EquipCfg", i + 1, "Skill", kind.Skill, t.SkillCfg, "skill");
        }
        // Goes from the items to the attribute rows their tier needs. Items whose kind is missing
        // are skipped, since CheckItems has reported them; a family without rows was reported in
        // the loop above.
        for (const ItemCfg& item : Rows<ItemCfg>()) {
            const EquipCfg* kind = item.Type == 4 ? t.EquipCfg.Find(item.PropType) : nullptr;
            if (!kind) continue;
            const auto* family = t.EquipAttributeCfg.Find(kind->EquipType);
            // An item of tier 3 needs a row with Level 1 and ItemLevel 3; a row with Level 2 and
            // ItemLevel 3 does not count. Reported at row 0 because the row is missing, with the
            // item's id in the message.
            if (family && std::none_of(family->begin(), family->end(), [&](const auto& r) { return r.Level == 1 && r.ItemLevel == item.ItemLevel; }))
                Add("EquipAttributeCfg", 0, "ItemLevel", "no level-1 row of \"" + kind->EquipType + "\" for item " + std::to_string(item.ID) + "'s tier " + std::to_string(item.ItemLevel));
        }
        const auto& attrs = Rows<EquipAttributeCfg>();
        for (size_t i = 0; i < attrs.size(); ++i) {
            Ids("EquipAttributeCfg", i + 1, "Attribute", attrs[i].Attribute, t.AttributeEnumCfg, "attribute");
            ItemList("EquipAttributeCfg", i + 1, "UpConsume", attrs[i].UpConsume);
        }
        const auto& treasures = Rows<FaBaoCfg>();
        for (size_t i = 0; i < treasures.size(); ++i) {
            Item("FaBaoCfg", i + 1, "ID", treasures[i].ID);
            // Skill is a single number here, unlike the number list of the same name in EquipCfg,
            // so it is looked up directly and not through Ids.
            if (!t.SkillCfg.Contains(treasures[i].Skill))
                Add("FaBaoCfg", i + 1, "Skill", "skill " + std::to_string(treasures[i].Skill) + " does not exist");
        }
        const auto& forge = Rows<DuanZaoEquipCfg>();
        for (size_t i = 0; i < forge.size(); ++i) {
            Range("DuanZaoEquipCfg", i + 1, "EquipSlot", forge[i].EquipSlot, 1, 4);
            ItemList("DuanZaoEquipCfg", i + 1, "Consume", forge[i].Consume);
            if (auto groups = Split("DuanZaoEquipCfg", i + 1, "Production", forge[i].Production))
                for (const auto& g : *groups) {
                    // Stricter than ItemList: the product must exist and also have Type 4, the
                    // equipment type CheckItems uses.
                    const ItemCfg* made = t.GetItemCfg(g[0]);
                    if (!made || made->Type != 4) Add("DuanZaoEquipCfg", i + 1, "Production", "item " + std::to_string(g[0]) + " is not equipment");
                }
        }
    }

    // Checks the value ranges and building costs of the estate tables.
    void CheckEstate() {
        const auto& plots = Rows<BuildingPlotCfg>();
        for (size_t i = 0; i < plots.size(); ++i) {
            Range("BulidingPlotCfg", i + 1, "BaseResType", plots[i].BaseResType, 1, 3);
            ItemList("BulidingPlotCfg", i + 1, "UpConsume", plots[i].UpConsume);
        }
        const auto& stores = Rows<CangKuCfg>();
        for (size_t i = 0; i < stores.size(); ++i) Range("CangKuCfg", i + 1, "CangKuType", stores[i].CangKuType, 1, 2);
        const auto& buildings = Rows<BuildingCfg>();
        for (size_t i = 0; i < buildings.size(); ++i) {
            const int type = buildings[i].Type;
            // The valid types lie in three separate blocks, which Range cannot express with its
            // single interval: 14 and 101 pass, 15 and 100 are reported. A new building type
            // outside the blocks needs this line extended.
            if (!((type >= 1 && type <= 14) || (type >= 101 && type <= 111) || (type >= 1001 && type <= 1007)))
                Add("BuildingCfg", i + 1, "Type", std::to_string(type) + " is not a BuildingType");
        }
    }

    // Shared by bullets and traps, whose effect fields have the same form. Empty groups are
    // skipped before the first number is read.
    void CheckEffects(const char* table, size_t row, const char* field, const std::string& text) {
        auto groups = Split(table, row, field, text);
        if (!groups) return;
        for (const auto& g : *groups) {
            if (g.empty()) continue;
            // The length test stands before the lookup, so a group holding only the effect number
            // is reported instead of being read past its end.
            if (g[0] == kAddBuff && (g.size() < 2 || !t.BuffCfg.Contains(g[1])))
                Add(table, row, field, "added buff is not in BuffCfg");
            if (g[0] == kZhaoHuan) {
                // Expects effect, monster and level. A group shorter than three numbers leaves the
                // monster null and gets the same message as an unknown monster; this is also what
                // makes reading g[2] in the else branch valid.
                const MonsterCfg* monster = g.size() >= 3 ? t.MonsterCfg.Find(g[1]) : nullptr;
                if (!monster) Add(table, row, field, "summoned monster is not in MonsterCfg");
                else Attribute(table, row, field, g[2], monster->MonsterLevelType);
            }
        }
    }

    // Checks the references from skills to bullets, from bullets and traps to buffs and monsters,
    // and from monster sets through cages to attribute rows.
    void CheckBattle() {
        const auto& skills = Rows<SkillCfg>();
        for (size_t i = 0; i < skills.size(); ++i) {
            Ids("SkillCfg", i + 1, "SkillBullet", skills[i].SkillBullet, t.SkillBulletCfg, "bullet");
            Ids("SkillCfg", i + 1, "SkillMoveList", skills[i].SkillMoveList, t.SkillMoveCfg, "skill move");
            Range("SkillCfg", i + 1, "Target", skills[i].Target, 1, 5);
        }
        const auto& bullets = Rows<SkillBulletCfg>();
        for (size_t i = 0; i < bullets.size(); ++i) {
            const SkillBulletCfg& b = bullets[i];
            CheckEffects("SkillBulletCfg", i + 1, "ButtleEffect", b.ButtleEffect);
            Range("SkillBulletCfg", i + 1, "MoveType", b.MoveType, 0, 6);
            Range("SkillBulletCfg", i + 1, "SkillParent", b.SkillParent, 1, 3);
            Range("SkillBulletCfg", i + 1, "DamageType", b.DamageType, 1, 5);
            // An empty list is allowed. Otherwise 4 bullets need at least 3 delays: 2 are
            // reported, and more than 3 pass. The size is cast to int because BulletNum - 1 can be
            // negative, and a comparison with an unsigned size would turn that into a huge number.
            if (auto delays = Split("SkillBulletCfg", i + 1, "DelayTime", b.DelayTime);
                delays && !delays->empty() && static_cast<int>(delays->size()) < b.BulletNum - 1)
                Add("SkillBulletCfg", i + 1, "DelayTime", "needs one delay per bullet after the first");
        }
        const auto& traps = Rows<TrapCfg>();
        for (size_t i = 0; i < traps.size(); ++i) CheckEffects("TrapCfg", i + 1, "ButtleEffect", traps[i].ButtleEffect);
        // Buffs have their own loop because only the added buff is checked in BuffEffect;
        // CheckEffects would also read groups starting with kZhaoHuan as summons.
        const auto& buffs = Rows<BuffCfg>();
        for (size_t i = 0; i < buffs.size(); ++i)
            if (auto groups = Split("BuffCfg", i + 1, "BuffEffect", buffs[i].BuffEffect))
                for (const auto& g : *groups)
                    if (g[0] == kAddBuff && (g.size() < 2 || !t.BuffCfg.Contains(g[1])))
                        Add("BuffCfg", i + 1, "BuffEffect", "created buff is not in BuffCfg");
        const auto& monsters = Rows<MonsterCfg>();
        for (size_t i = 0; i < monsters.size(); ++i) {
            Ids("MonsterCfg", i + 1, "Skill", monsters[i].Skill, t.SkillCfg, "skill");
            Range("MonsterCfg", i + 1, "MonsterLevelType", monsters[i].MonsterLevelType, 0, 4);
        }
        // One row is one monster of a cage, and rows sharing an ID form the cage. The list is used
        // again by the monster sets below.
        const auto& cages = Rows<MapMonsterCageCfg>();
        for (size_t i = 0; i < cages.size(); ++i)
            if (!t.MonsterCfg.Contains(cages[i].MonsterID))
                Add("MapMonsterCageCfg", i + 1, "MonsterID", "monster " + std::to_string(cages[i].MonsterID) + " does not exist");
        const auto& sets = Rows<MapMonsterCfg>();
        for (size_t i = 0; i < sets.size(); ++i) {
            // Tells a cage that does not exist from one whose monsters are unknown. The latter was
            // reported by the cage loop, so the search below passes over it.
            bool any = false;
            for (const MapMonsterCageCfg& cage : cages) {
                if (cage.ID != sets[i].CageID) continue;
                any = true;
                // The level comes from the set and the type from the monster, so a cage with three
                // known monsters needs an attribute row for each of their types at the set's
                // level.
                if (const MonsterCfg* m = t.MonsterCfg.Find(cage.MonsterID))
                    Attribute("MapMonsterCfg", i + 1, "MonsterLevel", sets[i].MonsterLevel, m->MonsterLevelType);
            }
            if (!any) Add("MapMonsterCfg", i + 1, "CageID", "cage " + std::to_string(sets[i].CageID) + " is not in MapMonsterCageCfg");
        }
        const auto& spots = Rows<MapResourceCfg>();
        for (size_t i = 0; i < spots.size(); ++i) Item("MapResourceCfg", i + 1, "Product", spots[i].Product);
        const auto& mechanisms = Rows<JiGuanCfg>();
        for (size_t i = 0; i < mechanisms.size(); ++i) {
            if (!t.MapCfg.Contains(mechanisms[i].MapID))
                Add("JiGuanCfg", i + 1, "MapID", "map " + std::to_string(mechanisms[i].MapID) + " does not exist");
            // Mechanisms take their values from type 1 rows at TrapLevel.
            Attribute("JiGuanCfg", i + 1, "TrapLevel", mechanisms[i].TrapLevel, 1);
        }
    }

    /// True when a cage of the map's monster set spawns `monster`.
    bool Spawns(const MapCfg& map, int monster) const {
        // Joins three tables: the map's MapMonster gives the sets, a set's CageID gives the cage
        // rows, and a cage row names the monster. The raw rows are scanned because an ID may occur
        // in many rows of either table. False when the map has no set.
        for (const MapMonsterCfg& set : Rows<MapMonsterCfg>())
            if (set.ID == map.MapMonster)
                for (const MapMonsterCageCfg& cage : Rows<MapMonsterCageCfg>())
                    if (cage.ID == set.CageID && cage.MonsterID == monster) return true;
        return false;
    }

    // Checks the maps, then the dungeons built on them and the story scenes.
    void CheckMaps() {
        // Collects the floors of each area while the maps are read; gaps can only be judged once
        // the last map is in.
        std::map<int, std::set<int>> floors;
        const auto& maps = Rows<MapCfg>();
        for (size_t i = 0; i < maps.size(); ++i) {
            const MapCfg& map = maps[i];
            const size_t row = i + 1;
            Range("MapCfg", row, "MapType", map.MapType, 1, 3);
            // Area and Floor are checked for maps of type 1 alone, so other types can hold any
            // value there without upsetting the floor count.
            if (map.MapType == 1) {
                Range("MapCfg", row, "Area", map.Area, 1, 4);
                // The insert reports whether the floor was new. A repeat is reported here and
                // leaves the set unchanged, so it does not disturb the gap check below.
                if (!floors[map.Area].insert(map.Floor).second) Add("MapCfg", row, "Floor", "two maps on one floor of the area");
            }
            // 0 means the map has no monster set, and the same goes for MapResource below; any
            // other value must be found.
            if (map.MapMonster != 0 && std::none_of(Rows<MapMonsterCfg>().begin(), Rows<MapMonsterCfg>().end(),
                                                    [&](const auto& s) { return s.ID == map.MapMonster; }))
                Add("MapCfg", row, "MapMonster", "monster set " + std::to_string(map.MapMonster) + " is not in MapMonsterCfg");
            if (map.MapResource != 0 && t.GetMapResourceCfgList(map.MapResource).empty())
                Add("MapCfg", row, "MapResource", "ore set " + std::to_string(map.MapResource) + " is not in MapResourceCfg");
            // The lookup may be empty, in which case scene names are left unchecked.
            if (scenes && !scenes(map.SceneName)) Add("MapCfg", row, "SceneName", "no scene named " + map.SceneName);
            ItemList("MapCfg", row, "Award", map.Award);
            if (auto plays = Split("MapCfg", row, "PlayPlot", map.PlayPlot)) CheckPlays("MapCfg", row, *plays);
            // Only the first group is the goal. Its first number must be 1 to 4, and an empty list
            // passes.
            if (auto goal = Split("MapCfg", row, "SuccessCondition", map.SuccessCondition); goal && !goal->empty()) {
                const auto& g = (*goal)[0];
                Range("MapCfg", row, "SuccessCondition", g[0], 1, 4);
                // Goal 4 needs three numbers, the second being the monster. The length is tested
                // first, so a short group is reported without reading g[1], and the monster must
                // come from a cage of this very map, not just exist.
                if (g[0] == 4 && (g.size() < 3 || !Spawns(map, g[1])))
                    Add("MapCfg", row, "SuccessCondition", "the monster to kill is spawned by no cage of the map");
            }
        }
        // The set holds distinct numbers in order, so starting at 1 and ending at its own size
        // proves there is no gap. Floors 1, 2, 4 give size 3 but end at 4 and are reported.
        for (const auto& [area, set] : floors)
            if (!set.empty() && (*set.begin() != 1 || *set.rbegin() != static_cast<int>(set.size())))
                Add("MapCfg", 0, "Floor", "floors of area " + std::to_string(area) + " are not 1..n without gaps");
        const auto& dungeons = Rows<FuBenCfg>();
        for (size_t i = 0; i < dungeons.size(); ++i) {
            const MapCfg* map = t.MapCfg.Find(dungeons[i].MapID);
            // A dungeon must point at a map of type 2; a missing map and a map of another type get
            // the same message.
            if (!map || map->MapType != 2) Add("FuBenCfg", i + 1, "MapID", "map " + std::to_string(dungeons[i].MapID) + " is not a dungeon map");
            Attribute("FuBenCfg", i + 1, "LimitLevel", dungeons[i].LimitLevel, 0);
            // Passing false means the award needs only item ids, without counts.
            ItemList("FuBenCfg", i + 1, "Award", dungeons[i].Award, false);
        }
        std::map<int, std::set<int>> orders;
        const auto& lines = Rows<PlotCfg>();
        for (size_t i = 0; i < lines.size(); ++i) {
            orders[lines[i].ID].insert(lines[i].Order);
            // A speaker is required for lines with PlotType 2 only.
            if (lines[i].PlotType == 2 && !t.GetCharacterCfg(lines[i].Character))
                Add("PlotCfg", i + 1, "Character", "speaker " + std::to_string(lines[i].Character) + " is not in CharacterCfg");
        }
        for (const auto& [scene, set] : orders)
            if (*set.begin() != 1 || *set.rbegin() != static_cast<int>(set.size()))
                Add("PlotCfg", 0, "Order", "lines of scene " + std::to_string(scene) + " are not numbered 1..n");
    }

    // Takes groups that are already split, so the caller deals with unreadable text. 1_100 passes
    // if story scene 100 exists, while 2_100 or a lone 1 is reported. The field name is fixed, as
    // both callers check a PlayPlot field.
    void CheckPlays(const char* table, size_t row, const Groups& plays) {
        for (const auto& g : plays)
            if (g.size() < 2 || (g[0] != 1 && g[0] != 3) || !t.GetPlotCfgList(g[1]))
                Add(table, row, "PlayPlot", "each group must be 1_scene or 3_scene of an existing story scene");
    }

    // Shared by main tasks, bounties and achievements, which name the column differently; hence
    // the field argument.
    void CheckTaskType(const char* table, size_t row, const char* field, int type) {
        if (!t.TaskEnumCfg.Contains(type)) Add(table, row, field, "task type " + std::to_string(type) + " is not in TaskEnumCfg");
    }

    // Beyond checking that references exist, this rejects tasks whose type would leave the player
    // unable to finish them.
    void CheckTasks() {
        const auto& mains = Rows<MainTaskCfg>();
        for (size_t i = 0; i < mains.size(); ++i) {
            const MainTaskCfg& task = mains[i];
            CheckTaskType("MainTaskCfg", i + 1, "TaskType", task.TaskType);
            // Narrower than the test before it: a type can be listed in TaskEnumCfg and still not
            // be one of the two that are counted.
            if (task.TaskType != kGetLingCaoTimes && task.TaskType != kLianDanTimes)
                Add("MainTaskCfg", i + 1, "TaskType", "the client never counts this type, so the task cannot finish");
            // 0 ends the chain of main tasks; any other value must be a task id.
            if (task.NextTaskID != 0 && !t.MainTaskCfg.Contains(task.NextTaskID))
                Add("MainTaskCfg", i + 1, "NextTaskID", "task " + std::to_string(task.NextTaskID) + " does not exist");
            if (auto plays = Split("MainTaskCfg", i + 1, "PlayPlot", task.PlayPlot)) CheckPlays("MainTaskCfg", i + 1, *plays);
        }
        const auto& bounties = Rows<XuanShangTaskCfg>();
        for (size_t i = 0; i < bounties.size(); ++i) {
            const XuanShangTaskCfg& task = bounties[i];
            CheckTaskType("XuanShangTaskCfg", i + 1, "XuanShangType", task.XuanShangType);
            if (!t.XuanShangTaiCfg.Contains(task.Level))
                Add("XuanShangTaskCfg", i + 1, "Level", "board level " + std::to_string(task.Level) + " is not in XuanShangTaiCfg");
            ItemList("XuanShangTaskCfg", i + 1, "Award", task.Award);
            // The type decides the form of the parameter: item ids without required counts for
            // kSubmitItem, empty text for the two counted types. A type outside these three is
            // rejected whatever its parameter.
            if (task.XuanShangType == kSubmitItem) ItemList("XuanShangTaskCfg", i + 1, "TaskParameter", task.TaskParameter, false);
            else if (task.XuanShangType == kGetLingCaoTimes || task.XuanShangType == kLianDanTimes) {
                if (!task.TaskParameter.empty()) Add("XuanShangTaskCfg", i + 1, "TaskParameter", "a counted task must have no parameter");
            } else {
                Add("XuanShangTaskCfg", i + 1, "XuanShangType", "the client never counts this type, so the task cannot finish");
            }
        }
        const auto& steps = Rows<ChengJiuCfg>();
        for (size_t i = 0; i < steps.size(); ++i) {
            CheckTaskType("ChengJiuCfg", i + 1, "ChengJiuType", steps[i].ChengJiuType);
            ItemList("ChengJiuCfg", i + 1, "Award", steps[i].Award);
            // The empty test is needed because all_of is true for an empty range. Only the digits
            // 0 to 9 pass, so "-5", "1.5" and "10 " are all reported.
            const std::string& p = steps[i].Parameter;
            if (p.empty() || !std::all_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; }))
                Add("ChengJiuCfg", i + 1, "Parameter", "\"" + p + "\" is not a decimal integer");
        }
    }

    // Covers the shop's offers and guards, then the dice rooms with their grades and stakes.
    void CheckShopsAndDice() {
        const auto& offers = Rows<ShopRandomCfg>();
        for (size_t i = 0; i < offers.size(); ++i) {
            Item("ShopRandomCfg", i + 1, "ItemID", offers[i].ItemID);
            ItemList("ShopRandomCfg", i + 1, "Price", offers[i].Price);
            if (offers[i].BuyCount <= 0) Add("ShopRandomCfg", i + 1, "BuyCount", "the daily limit must be above 0");
        }
        const auto& guards = Rows<ShopGuardCfg>();
        // Read as an item list in which each group needs a count, whatever the field's name
        // suggests.
        for (size_t i = 0; i < guards.size(); ++i) ItemList("ShopGuardCfg", i + 1, "RandomID", guards[i].RandomID);
        const auto& robbed = Rows<ShopGuardAttributeCfg>();
        for (size_t i = 0; i < robbed.size(); ++i) {
            Attribute("ShopGuardAttributeCfg", i + 1, "GuardLevel", robbed[i].GuardLevel, 0);
            // Only FaBaoCfg is consulted; CheckGear has already asked that the ids in that table
            // are items.
            Ids("ShopGuardAttributeCfg", i + 1, "FaBaoItemID", robbed[i].FaBaoItemID, t.FaBaoCfg, "treasure");
        }
        const auto& grades = Rows<BoBingCfg>();
        // Filled from the grade rows themselves, so the completeness check below covers the rooms
        // that occur in the table and needs no list of its own.
        std::set<int> rooms;
        for (size_t i = 0; i < grades.size(); ++i) {
            const BoBingCfg& g = grades[i];
            rooms.insert(g.SceneLevel);
            Range("BoBingCfg", i + 1, "TouZiLevel", g.TouZiLevel, 0, 10);
            if (auto faces = Split("BoBingCfg", i + 1, "ShowTouZiNum", g.ShowTouZiNum))
                for (const auto& f : *faces) Range("BoBingCfg", i + 1, "ShowTouZiNum", f[0], 1, 6);
            // Both the room and the grade must match: an option for the same grade in another room
            // does not serve.
            if (g.IsNeed && std::none_of(Rows<BoBingConsumeCfg>().begin(), Rows<BoBingConsumeCfg>().end(), [&](const auto& c) {
                    return c.SceneLevel == g.SceneLevel && c.TouZiLevel == g.TouZiLevel;
                }))
                Add("BoBingCfg", i + 1, "IsNeed", "a staked grade has no BoBingConsumeCfg option");
        }
        // A room must have all eleven grades, 0 to 10. A room with 0 to 9 gets one problem, for
        // grade 10.
        for (int room : rooms)
            for (int grade = 0; grade <= 10; ++grade)
                if (!FirstGrade(room, grade))
                    Add("BoBingCfg", 0, "TouZiLevel", "room " + std::to_string(room) + " lacks grade " + std::to_string(grade));
        const auto& stakes = Rows<BoBingConsumeCfg>();
        for (size_t i = 0; i < stakes.size(); ++i) ItemList("BoBingConsumeCfg", i + 1, "Consume", stakes[i].Consume);
    }

    // Scans in file order and returns the first match, or null if the room lacks the grade. The
    // pointer goes into `raw`; the caller here uses it only as a yes or no.
    const BoBingCfg* FirstGrade(int room, int grade) const {
        for (const BoBingCfg& g : Rows<BoBingCfg>())
            if (g.SceneLevel == room && g.TouZiLevel == grade) return &g;
        return nullptr;
    }

    // The ids and words below are written out in the code, so no table refers to them and the
    // other checks would not notice one going missing. Problems are reported at row 0.
    void CheckLiterals() {
        for (int id : {10010001, 10020001, 10000011, 10030001, 10040001, 20100061, 40700015})
            if (!items.count(id)) Add("ItemCfg", 0, "ID", "the client's item " + std::to_string(id) + " is missing");
        // A missing weapon is skipped here because the loop above has reported its id.
        if (const ItemCfg* sword = t.GetItemCfg(40700015)) {
            const EquipCfg* kind = t.EquipCfg.Find(sword->PropType);
            auto groups = kind ? Split("EquipCfg", 0, "Skill", kind->Skill) : std::nullopt;
            // The kind's skill list must reach as far as the weapon's quality: quality 3 needs at
            // least three groups. Quality below 1 is refused as well, and so are a missing kind
            // and an unreadable list, which both leave `groups` without a value.
            if (!groups || static_cast<int>(groups->size()) < sword->Quality || sword->Quality < 1)
                Add("EquipCfg", 0, "Skill", "the elder's weapon 40700015 has no skill for its quality");
        }
        // Needs both rows; one message covers either being absent.
        for (int id : {50100055, 50100115, 50200025, 50200035, 50200045, 50200065})
            if (!items.count(id) || !t.FaBaoCfg.Contains(id))
                Add("FaBaoCfg", 0, "ID", "the elder's treasure " + std::to_string(id) + " needs ItemCfg and FaBaoCfg rows");
        const SkillCfg* bare = t.SkillCfg.Find(40100011);
        if (!bare || bare->SkillConsume != 0) Add("SkillCfg", 0, "ID", "skill 40100011 must exist and cost no MP");
        const MapCfg* story = t.MapCfg.Find(40001);
        // The null test comes first, and the story moments are looked at only when the map exists
        // with the right type, so a wrong map gives one problem, not two.
        if (!story || story->MapType != 3) Add("MapCfg", 0, "ID", "story map 40001 must exist with MapType 3");
        else if (auto plays = Split("MapCfg", 0, "PlayPlot", story->PlayPlot)) {
            // Compares the first number of each group, where 1 is the story before the battle and
            // 3 the one after it. CheckPlays tests whether the scenes themselves exist.
            auto has = [&](int moment) { return std::any_of(plays->begin(), plays->end(), [&](const auto& g) { return g[0] == moment; }); };
            if (!has(1) || !has(3)) Add("MapCfg", 0, "PlayPlot", "map 40001 needs a before-battle and an after-battle story");
        }
        if (!t.GetPlotCfgList(100)) Add("PlotCfg", 0, "ID", "story scene 100 is missing");
        // At least one item must carry each of these words, since a lookup by word would otherwise
        // come back empty.
        for (const char* word : {"xiuweidan", "dujiedan", "qiankundai", "ziyuan"})
            if (t.GetItemCfgList(word).empty()) Add("ItemCfg", 0, "PropType", std::string("no item has PropType \"") + word + "\"");
    }

    // Keyed access, used to answer whether an id exists and to fetch the row behind it.
    ConfigTables t;
    // Rows in file order, used where a problem needs a row number or where repeated keys must stay
    // visible.
    RawTables raw;
    SceneLookup scenes;
    std::unordered_set<int> items;
    std::vector<ContentProblem> problems;
};

}  // namespace

// Has two forms, chosen by whether `file` is set. With it, where "Panel" and field "rect" read
// "file: Panel.rect: message", and the middle part drops out when both are empty. Without it, the
// result is "ItemCfg row 3, field ID: message", or "ItemCfg field ID: message" for row 0.
std::string ContentProblem::Text() const {
    if (!file.empty()) {
        std::string spot = where;
        if (!field.empty()) spot += "." + field;
        return file + ": " + (spot.empty() ? "" : spot + ": ") + message;
    }
    std::string text = table;
    if (row > 0) text += " row " + std::to_string(row);
    if (!field.empty()) text += (row > 0 ? ", field " : " field ") + field;
    return text + ": " + message;
}

// A new Validator for each call, so nothing carries over from one validation to the next. The
// source is only read while the Validator is being constructed.
std::vector<ContentProblem> ValidateContent(const TableSource& source, const SceneLookup& scenes) {
    return Validator(source, scenes).Run();
}

// The lambdas hold the local Resources by reference. That works because validation is finished
// before this function returns, and the problems keep their own strings.
std::vector<ContentProblem> ValidateTables(const std::vector<std::string>& roots) {
    const engine::Resources resources(roots);
    // A scene counts as present when its text can be loaded from under "Scenes/"; its contents are
    // not examined.
    return ValidateContent([&](std::string_view path) { return resources.LoadText(path); },
                           [&](const std::string& scene) { return resources.LoadText("Scenes/" + scene).has_value(); });
}
