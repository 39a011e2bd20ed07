#pragma once
// The pill recipes a character knows. They are derived, never stored: the
// settings' starter recipes, then the UnLockPeiFang pairs (pill kind,
// recipe id) of every CharacterAttributeCfg level up to the character's.
// A tribulation makes the client append the new level's recipes itself, so
// the two sides agree without a write.
#include <map>
#include <vector>

#include "net/proto/NetEnums.h"

class ConfigTables;
struct ServerSettings;

/// DanYaoType -> recipe ids, each once: the starters first, then the levels in table order. Throws std::runtime_error
/// for a recipe that LianDanCfg lacks or a pill kind that does not exist (a content or settings fault).
std::map<NetWork::DanYaoType, std::vector<int>> KnownRecipes(const ConfigTables& tables, const ServerSettings& settings,
                                                             int level);
