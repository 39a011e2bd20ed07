/*
 * Builds a player's skill ids in a fixed order: the weapon or bare-hand skill is always at index
 * 0, and the treasures' skills follow in the order given.
 */
#include "battle/flow/PlayerSkills.h"

#include "battle/damage/SplitTexts.h"
#include "battle/flow/BattlerMgr.h"
#include "tables/ConfigTables.h"

namespace {
constexpr int kWeaponSlot = 1;
}

std::vector<int> PlayerSkills(const ConfigTables& tables, const std::vector<NetWork::EquipData>& equips,
                              const std::vector<int>& treasureItemIDs) {
    std::vector<int> skills;
    for (const NetWork::EquipData& piece : equips) {
        const ItemCfg* item = tables.GetItemCfg(piece.ItemID);
        if (!item) continue;
        const EquipCfg& equip = tables.GetEquipCfg(item->PropType);
        if (equip.EquipSlot != kWeaponSlot) continue;
        const auto& groups = SplitTexts::Groups(equip.Skill);
        // Quality counts from 1, so quality 3 reads group 2. Quality 0 gives -1, which wraps to a
        // huge size_t and fails the same bounds test.
        const auto n = static_cast<size_t>(item->Quality - 1);
        if (n < groups.size() && !groups[n].empty()) skills.push_back(groups[n][0]);
        break;
    }
    if (skills.empty()) skills.push_back(BattlerMgr::kBareHandSkill);
    for (int treasure : treasureItemIDs) skills.push_back(tables.GetFaBaoCfg(treasure).Skill);
    return skills;
}
