#pragma once
// The lines that describe a piece of equipment wherever its details show
// (the item description, the equipment window's detail panel): its type,
// its name with suit prefix and level, the skill it activates, its first two
// attributes scaled by quality, and its suit bonuses coloured by how many
// pieces of the suit are worn.
#include <array>
#include <string>
#include <vector>

#include "net/proto/Records.h"

class ConfigTables;

struct EquipText {
    /// "类型： [n阶] slot(kind)".
    std::string TypeLine;
    /// "【suit】name +level" (no suit: no prefix; level 1: no level).
    std::string Name;
    /// "激活技能《name》 LV：n"; empty when the kind has no skill.
    std::string Skill;
    /// One line per attribute pair of the level's row, at most two.
    std::vector<std::string> Attributes;
    /// The 2-, 3- and 4-piece bonus lines; empty where the suit has none (and all without a suit).
    std::array<std::string, 3> Suits;
};

/// Describes `piece`; `pieces` are every piece the player owns (the worn ones count for the suit).
EquipText DescribeEquip(const ConfigTables& tables, const NetWork::EquipData& piece,
                        const std::vector<NetWork::EquipData>& pieces);
