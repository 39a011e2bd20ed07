/*
 * Assembles a player's battle attributes from table data. For each worn piece, the item row gives
 * the quality and the equipment row, and that row's type with the piece level and item level
 * selects an attribute text. The text splits into id and value pairs, which AddAttribute applies
 * to the working copy after scaling.
 */
#include "battle/damage/PlayerAttributes.h"

#include <cmath>

#include "base/text/StringTools.h"
#include "battle/damage/BattleTypes.h"
#include "tables/ConfigTables.h"

namespace {

// Truncated toward zero, as the attribute texts' values are added.
int Whole(float v) { return static_cast<int>(std::trunc(v)); }

// Most values are truncated per pair, before they are summed: 7 at quality 3 is 6.58 and adds 6.
// Speed keeps its fraction and multiplies, so two boosts of 10 percent give 1.21 times the row's
// speed.
void AddAttribute(AttributeCfg& out, int id, float v) {
    switch (static_cast<AttributeType>(id)) {
        case AttributeType::HP: out.HP += Whole(v); break;
        case AttributeType::MP: out.MP += Whole(v); break;
        case AttributeType::Attack: out.Attack += Whole(v); break;
        case AttributeType::Defense: out.Defense += Whole(v); break;
        case AttributeType::Speed: out.Speed *= 1.0f + v / 100.0f; break;  // a percentage
        case AttributeType::HPRecover: out.HPRecover += static_cast<float>(Whole(v)); break;
        case AttributeType::Critical: out.Critical += static_cast<float>(Whole(v)); break;
        case AttributeType::CritCounteract: out.CritCounteract += static_cast<float>(Whole(v)); break;
        case AttributeType::CrtiDamage: out.CrtiDamage += static_cast<float>(Whole(v)); break;
        case AttributeType::CritDamageReduce: out.CritDamageReduce += static_cast<float>(Whole(v)); break;
        case AttributeType::DamageDeepen: out.DamageDeepen += static_cast<float>(Whole(v)); break;
        case AttributeType::DamageReduce: out.DamageReduce += static_cast<float>(Whole(v)); break;
        default: break;  // other ids add nothing
    }
}

void AddPiece(const ConfigTables& tables, AttributeCfg& out, const NetWork::EquipData& piece) {
    const ItemCfg* item = tables.GetItemCfg(piece.ItemID);
    // An item id without a row adds nothing, and the remaining pieces still count.
    if (!item) return;
    const float q = EquipQualityFactor(item->Quality);
    const EquipCfg& equip = tables.GetEquipCfg(item->PropType);
    const EquipAttributeCfg& attributes = tables.GetEquipAttributeCfg(equip.EquipType, piece.Level, item->ItemLevel);
    // The first number is the attribute id and the second its value; shorter groups are skipped
    // and further numbers ignored.
    for (const std::vector<int>& pair : StringTools::SplitString(attributes.Attribute))
        if (pair.size() >= 2) AddAttribute(out, pair[0], q * static_cast<float>(pair[1]));
}

}  // namespace

// Quality 3 gives 0.94. The result is not clamped, so a quality above 5 scales up: 6 gives 1.03.
float EquipQualityFactor(int quality) { return 1.0f - 0.03f * static_cast<float>(5 - quality); }

std::optional<AttributeCfg> AssemblePlayerAttributes(const ConfigTables& tables, int level,
                                                     const std::vector<NetWork::EquipData>& equips) {
    const AttributeCfg* row = tables.GetAttributeCfg(level, static_cast<int>(MonsterLevelType::Player));
    if (!row) return std::nullopt;
    AttributeCfg out = *row;
    for (const NetWork::EquipData& piece : equips) AddPiece(tables, out, piece);
    return out;
}
