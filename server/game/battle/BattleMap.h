#pragma once
// What the tables say a battle map can hand out and how it is won: its
// monster cages (MapCfg.MapMonster -> the MapMonsterCfg groups -> every
// MapMonsterCageCfg row of each group's cage), their drops and spawns, and
// the map's goal. The server cannot see a fight, so these bound what a
// report may claim: no more drops of a DropID than its cages spawn monsters,
// no kill goal met with fewer drops than kills, no win sooner than the map
// allows.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "server/game/battle/BattleSession.h"

class ConfigTables;
struct MapCfg;
struct MapMonsterCfg;
struct MapMonsterCageCfg;

/// One monster cage of a map: its group (the monsters' level) and its cage row (monster, spawns, drop).
struct MapCage {
    const MapMonsterCfg* Group = nullptr;
    const MapMonsterCageCfg* Cage = nullptr;
};

/// The row of mapId; throws std::runtime_error when MapCfg lacks it (a fault of the tables: battles open only on
/// maps the tables name).
const MapCfg& BattleMapOf(const ConfigTables& tables, int mapId);

/// The map's cages in table order (groups, then cage positions).
std::vector<MapCage> CagesOf(const ConfigTables& tables, const MapCfg& map);
/// The cage the nth drop (from 1) of dropId is counted to: the cages that carry dropId take its drops in table
/// order, each as many as it spawns monsters (MaxCreatTimes). Null when no cage carries dropId or n is past the
/// last spawn.
const MapCage* DropSource(const std::vector<MapCage>& cages, std::string_view dropId, std::int64_t n);
/// The most kills of monsterId that the drops handed out (per DropID) can stand for.
std::int64_t MostKillsOf(const std::vector<MapCage>& cages, const std::map<std::string, std::int64_t>& drops,
                         int monsterId);

/// The map's goal: the first group of MapCfg.SuccessCondition, a SuccessConditionType and its parameters.
struct MapGoal {
    int Type =
        0;  // 1 ProtectCar, 2 SurvivalTime (S), 3 SkillMonsterCount (N), 4 SkillMonsterID (M, N), 5 ActionMechanism
    std::vector<int> Params;
};
MapGoal GoalOf(const MapCfg& map);

/// True when the battle may have been won by nowMs: at least max(minSeconds, the survival time of a goal-2 map)
/// after its start, and, on a kill goal (3, 4) of a map whose every cage drops, with at least as many drops as
/// the goal needs kills. Throws std::runtime_error for a kill or survival goal without its parameters.
bool PlausibleWin(const MapCfg& map, const std::vector<MapCage>& cages, const BattleSession& battle, std::int64_t nowMs,
                  int minSeconds);
