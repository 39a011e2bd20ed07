#pragma once
// The skills a player fights with: one from the first weapon worn (by its
// quality), the bare-hand skill without one, then one per treasure.
#include <vector>

#include "net/proto/Records.h"

class ConfigTables;

std::vector<int> PlayerSkills(const ConfigTables& tables, const std::vector<NetWork::EquipData>& equips,
                              const std::vector<int>& treasureItemIDs);
