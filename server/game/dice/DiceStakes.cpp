/*
 * Turns the dice tables into stake options and matches a player's merged item list against them.
 * StakeOptionsOf walks the grades, looks up their rows through GradeCfg and converts the consume
 * rows with OptionOf, which throws on content that cannot be staked. SplitStakes then runs a
 * Splitter: Search settles one grade per recursion step, Try books an option and undoes it when
 * the later grades cannot be paid, and AllUsed accepts a split only when nothing is left over.
 */
#include "server/game/dice/DiceStakes.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/text/StringTools.h"
#include "tables/ConfigTables.h"

using namespace NetWork;

namespace {

/// The first "itemId_count" pair of a Consume text.
std::pair<int, std::int64_t> FirstPair(std::string_view consume) {
    std::vector<std::vector<int>> groups;
    // A text that SplitString throws on leaves groups empty, so it ends in the same error as one
    // whose first group is not a pair.
    try {
        groups = StringTools::SplitString(consume);
    } catch (const std::exception&) {
    }
    if (groups.empty() || groups.front().size() != 2)
        throw std::runtime_error("BoBingConsumeCfg Consume \"" + std::string(consume) + "\" is not itemId_count");
    return {groups.front()[0], groups.front()[1]};
}

StakeOption OptionOf(const ConfigTables& tables, const BoBingConsumeCfg& row) {
    const auto [itemId, count] = FirstPair(row.Consume);
    const ::ItemCfg* item = tables.GetItemCfg(itemId);
    if (item == nullptr)
        throw std::runtime_error("BoBingConsumeCfg " + std::to_string(row.ID) + " stakes item " +
                                 std::to_string(itemId) + ", which is not in ItemCfg");
    switch (static_cast<ItemType>(item->Type)) {
        case ItemType::Equip:
            // The count in the pair is ignored for pieces: "7_3" on an equipment item still asks
            // for one piece.
            return {itemId, 1, StakeKind::Equip};
        case ItemType::FaBao:
            return {itemId, 1, StakeKind::FaBao};
        case ItemType::HuoBi:
        case ItemType::Item:
        case ItemType::Materials:
        case ItemType::Specialty:
        case ItemType::Resource:
            // A count below 1 ends in the same throw as an item type not listed here, so a count
            // option built here takes at least one item.
            if (count >= 1) return {itemId, count, StakeKind::Count};
            break;
    }
    throw std::runtime_error("BoBingConsumeCfg " + std::to_string(row.ID) + " asks for a stake that cannot be paid");
}

/// The depth-first search of SplitStakes over the grades from `at` on.
class Splitter {
public:
    // Both arguments are kept by reference and must outlive the splitter; the counts are copied to
    // m_Left because the search draws them down.
    Splitter(const std::vector<GradeStakeOptions>& grades, const ItemList& list)
        : m_Grades(grades), m_List(list), m_Left(list.Items.begin(), list.Items.end()),
          m_EquipUsed(list.EquipDatas.size(), false), m_FaBaoUsed(list.FaBaoDatas.size(), false) {}

    bool Search(std::size_t at) {
        // Without any grades this is reached at once, and only a list with no pieces and no
        // nonzero count passes.
        if (at == m_Grades.size()) return AllUsed();
        // With 3 of an item, a first grade offering 1 or 2 and a second asking 1, the search tries
        // 1 and 1, finds one left over, backs up and settles on 2 and 1.
        for (const StakeOption& option : m_Grades[at].Options)
            if (Try(at, option)) return true;
        return false;
    }
    // Call only after Search returned true, and once, since it moves the result out: success
    // leaves one stake per grade in m_Chosen, while a failed search has popped them all.
    std::vector<Stake> Take() { return std::move(m_Chosen); }

private:
    bool Try(std::size_t at, const StakeOption& option) {
        Stake stake{m_Grades[at].Grade, option.ItemId, option.Count, option.Kind, std::nullopt, std::nullopt};
        std::vector<bool>* used = nullptr;
        std::size_t piece = 0;
        if (option.Kind == StakeKind::Count) {
            // An item the list lacks gets a zero entry here, which AllUsed still accepts.
            std::int64_t& left = m_Left[option.ItemId];
            if (left < option.Count) return false;
            left -= option.Count;
        } else {
            used = option.Kind == StakeKind::Equip ? &m_EquipUsed : &m_FaBaoUsed;
            const auto found = FirstFree(option.Kind, option.ItemId);
            if (!found) return false;
            piece = *found;
            (*used)[piece] = true;
            if (option.Kind == StakeKind::Equip) stake.Equip = m_List.EquipDatas[piece];
            else stake.FaBao = m_List.FaBaoDatas[piece];
        }
        m_Chosen.push_back(std::move(stake));
        if (Search(at + 1)) return true;
        // Undo the booking completely, so the next option sees the counts and flags as they were
        // before this one.
        m_Chosen.pop_back();
        if (used != nullptr) (*used)[piece] = false;
        else m_Left[option.ItemId] += option.Count;
        return false;
    }
    // Trying only the first free piece loses no solution: another piece of the same item id would
    // leave the later grades the same choice of ids.
    std::optional<std::size_t> FirstFree(StakeKind kind, int itemId) const {
        const std::size_t n = kind == StakeKind::Equip ? m_List.EquipDatas.size() : m_List.FaBaoDatas.size();
        for (std::size_t i = 0; i < n; ++i) {
            const bool taken = kind == StakeKind::Equip ? m_EquipUsed[i] : m_FaBaoUsed[i];
            const int id = kind == StakeKind::Equip ? m_List.EquipDatas[i].ItemID : m_List.FaBaoDatas[i].ItemID;
            if (!taken && id == itemId) return i;
        }
        return std::nullopt;
    }
    bool AllUsed() const {
        const auto none = [](const auto& entry) { return entry.second == 0; };
        const auto yes = [](bool b) { return b; };
        return std::all_of(m_Left.begin(), m_Left.end(), none) &&
               std::all_of(m_EquipUsed.begin(), m_EquipUsed.end(), yes) &&
               std::all_of(m_FaBaoUsed.begin(), m_FaBaoUsed.end(), yes);
    }

    const std::vector<GradeStakeOptions>& m_Grades;
    const ItemList& m_List;
    std::map<int, std::int64_t> m_Left;
    std::vector<bool> m_EquipUsed;
    std::vector<bool> m_FaBaoUsed;
    std::vector<Stake> m_Chosen;
};

}  // namespace

int RoomLevelCount(const ConfigTables& tables) {
    // The set counts a level once however many grade rows it has: levels 0, 0, 1 give 2.
    std::set<int> levels;
    for (const BoBingCfg& row : tables.BoBingCfg) levels.insert(row.SceneLevel);
    return static_cast<int>(levels.size());
}

const BoBingCfg* GradeCfg(const ConfigTables& tables, int roomLevel, int grade) {
    const auto found = std::find_if(tables.BoBingCfg.begin(), tables.BoBingCfg.end(), [&](const BoBingCfg& row) {
        return row.SceneLevel == roomLevel && row.TouZiLevel == grade;
    });
    // Points into the table itself, so the result must not outlive the table's rows.
    return found == tables.BoBingCfg.end() ? nullptr : &*found;
}

std::vector<GradeStakeOptions> StakeOptionsOf(const ConfigTables& tables, int roomLevel) {
    std::vector<GradeStakeOptions> grades;
    for (int grade = static_cast<int>(BoBingTouZiLevel::YiXiu); grade <= static_cast<int>(BoBingTouZiLevel::ChaJinHua);
         ++grade) {
        const BoBingCfg* cfg = GradeCfg(tables, roomLevel, grade);
        // A missing row counts as a grade that needs no stake, not as a content error.
        if (cfg == nullptr || !cfg->IsNeed) continue;
        GradeStakeOptions options{grade, {}};
        // Options keep the table's row order, which is also the order Search tries them in when
        // several splits would fit.
        for (const BoBingConsumeCfg& row : tables.BoBingConsumeCfg)
            if (row.SceneLevel == roomLevel && row.TouZiLevel == grade) options.Options.push_back(OptionOf(tables, row));
        if (options.Options.empty())
            throw std::runtime_error("BoBingConsumeCfg has no stake for room level " + std::to_string(roomLevel) +
                                     " grade " + std::to_string(grade));
        grades.push_back(std::move(options));
    }
    return grades;
}

std::optional<std::vector<Stake>> SplitStakes(const std::vector<GradeStakeOptions>& grades, const ItemList& list) {
    Splitter splitter(grades, list);
    if (!splitter.Search(0)) return std::nullopt;
    return splitter.Take();
}
