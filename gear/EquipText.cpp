/*
 * Builds the lines by following table rows: the item's row leads through PropType to the equipment
 * kind, and the kind's type, the piece's level and the item's grade select the attribute row.
 * DescribeEquip puts together what the helpers return and keeps no state between calls.
 */
#include "gear/EquipText.h"

#include <algorithm>
#include <charconv>

#include "base/text/CalculateTools.h"
#include "base/text/StringTools.h"
#include "tables/ConfigTables.h"

namespace {

/// The value as the shortest decimal that reads back as the same float ("12", "12.5").
std::string ShortFloat(float value) {
    char buffer[32];
    // to_chars writes no terminator, so the string is cut at the end pointer it returns.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

std::string SkillLine(const ConfigTables& tables, const EquipCfg& kind, int quality) {
    const auto groups = StringTools::SplitString(kind.Skill);
    // Quality counts from 1 and the groups from 0: quality 3 reads group 2, and 0 or less falls
    // back to group 0. A quality past the last group gives no skill line.
    const size_t at = static_cast<size_t>(std::max(quality - 1, 0));
    if (at >= groups.size() || groups[at].empty()) return {};
    // Only the first number of the group is used, as the skill's id.
    const SkillCfg& skill = tables.GetSkillCfg(groups[at].front());
    return "激活技能《" + skill.Name + "》 LV：" + std::to_string(skill.Level);
}

std::vector<std::string> AttributeLines(const ConfigTables& tables, const EquipCfg& kind, const ItemCfg& item,
                                        int level) {
    const EquipAttributeCfg& row = tables.GetEquipAttributeCfg(kind.EquipType, level, item.ItemLevel);
    const float factor = CalculateTools::CalculateAttribute(item.Quality);
    std::vector<std::string> lines;
    for (const auto& pair : StringTools::SplitString(row.Attribute)) {
        // Stops after two lines, or at the first pair with fewer than two numbers, before either
        // number is read.
        if (pair.size() < 2 || lines.size() == 2) break;
        const AttributeEnumCfg& attribute = tables.GetAttributeEnumCfg(pair[0]);
        // The plus sign is chosen from the unscaled value; a negative number brings its own minus.
        // With a factor of 1.25, a value of 10 reads "+12.5", followed by "%" for a percent
        // attribute.
        lines.push_back(attribute.ShowName + " :  " + (pair[1] >= 0 ? "+" : "") +
                        ShortFloat(factor * static_cast<float>(pair[1])) + (attribute.IsPercent ? "%" : ""));
    }
    return lines;
}

/// Fills the bonus lines and returns the name prefix of the piece's suit.
std::string SuitLines(const ConfigTables& tables, const NetWork::EquipData& piece,
                      const std::vector<NetWork::EquipData>& pieces, std::array<std::string, 3>& lines) {
    // Suit 0 means the piece belongs to none: no prefix, and the bonus lines stay empty.
    if (piece.EquipSuit == 0) return {};
    const auto& rows = tables.GetEquipSuitCfgList(piece.EquipSuit);
    if (rows.empty()) return {};
    // The piece itself counts only if it is in `pieces` and in use.
    const auto worn = std::count_if(pieces.begin(), pieces.end(), [&](const NetWork::EquipData& other) {
        return other.EquipSuit == piece.EquipSuit && other.EquipBoundState == NetWork::BoundState::InUse;
    });
    for (const EquipSuitCfg& row : rows) {
        // Keeps the index below within the three slots: SuitNum 2, 3 and 4 go to 0, 1 and 2.
        if (row.SuitNum < 2 || row.SuitNum > 4) continue;
        const std::string line = "[" + std::to_string(row.SuitNum) + "件套] " + row.Introduce;
        lines[static_cast<size_t>(row.SuitNum - 2)] =
            worn >= row.SuitNum ? StringTools::SetStringColor(line, StringTools::TextColor::Zi) : line;
    }
    return "【" + rows.front().SuitName + "】";
}

}  // namespace

EquipText DescribeEquip(const ConfigTables& tables, const NetWork::EquipData& piece,
                        const std::vector<NetWork::EquipData>& pieces) {
    EquipText text;
    const ItemCfg* item = tables.GetItemCfg(piece.ItemID);
    // An item without a row gives a text with every field empty.
    if (!item) return text;
    const EquipCfg& kind = tables.GetEquipCfg(item->PropType);
    text.TypeLine = "类型： [" + std::to_string(item->ItemLevel) + "阶] " + StringTools::GetEquipSlotName(kind.EquipSlot) +
                    "(" + StringTools::GetEquipTypeName(kind.EquipType) + ")";
    // SuitLines does two jobs here: it returns the name prefix and fills text.Suits. Level 1 adds
    // no suffix, level 3 adds " +3".
    text.Name = SuitLines(tables, piece, pieces, text.Suits) + item->Name +
                (piece.Level != 1 ? " +" + std::to_string(piece.Level) : "");
    text.Skill = SkillLine(tables, kind, item->Quality);
    text.Attributes = AttributeLines(tables, kind, *item, piece.Level);
    return text;
}
