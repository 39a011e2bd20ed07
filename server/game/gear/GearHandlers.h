#pragma once
// The equipment, treasure, forge and loadout-plan requests.
#include "server/game/HandlerRegistry.h"
#include "server/game/ServerSettings.h"

/// Serves equipment (7003-7007, 7010), forging and resolving (7008, 7009), spirit bags (7011), treasures
/// (10003-10007) and loadout plans (11003-11009) to playing connections.
void RegisterGearHandlers(HandlerRegistry& registry, const ServerSettings& settings);
