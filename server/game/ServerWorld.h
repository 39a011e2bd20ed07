#pragma once
// What every handler may use: the database, the game tables, the settings,
// the clock and the game's random numbers. Owned by the game service and
// used on its logic thread only (the clock may be read anywhere).
#include "engine/platform/Random.h"
#include "server/game/ServerClock.h"
#include "server/game/ServerSettings.h"
#include "server/storage/Database.h"

class ConfigTables;

struct ServerWorld {
    Database& Db;
    const ConfigTables& Tables;
    const ServerSettings& Settings;
    ServerClock& Clock;
    engine::Random& Random;  // seeded (--seed) so tests replay the same rolls
};
