#pragma once
// A player's attribute record for a battle: the level row of the attribute
// table with the worn equipment added, each piece scaled by its quality.
// The shared table row itself is never changed.
#include <optional>
#include <vector>

#include "net/proto/Records.h"
#include "tables/BattleCfgs.h"

class ConfigTables;

/// The player's row at `level` plus every piece of `equips` in list order;
/// none when the table has no player row for the level.
std::optional<AttributeCfg> AssemblePlayerAttributes(const ConfigTables& tables, int level,
                                                     const std::vector<NetWork::EquipData>& equips);
/// The factor a piece's attributes are scaled by: 1.00 at quality 5, 0.03 less per quality below.
float EquipQualityFactor(int quality);
