/*
 * Reads a map's cages and goal from the config tables and weighs a battle's running time and
 * handed-out drops against them. CagesOf fixes the cage order that DropSource then walks, and
 * PlausibleWin joins GoalOf, the session's start time and its Drops into one answer. No state is
 * kept here, and each MapCage points into the tables, so it is valid only while those rows stay in
 * place.
 */
#include "server/game/battle/BattleMap.h"

#include <algorithm>
#include <stdexcept>

#include "base/text/StringTools.h"
#include "tables/ConfigTables.h"

namespace {

// The goals (SuccessConditionType) the report checks beyond the time.
constexpr int kSurvivalTime = 2;
constexpr int kKillCount = 3;
constexpr int kKillMonster = 4;

constexpr std::int64_t kMsPerSecond = 1000;

// An empty list gives false: all_of alone would say true, and a kill goal would then wait for
// drops that no cage can give.
bool EveryCageDrops(const std::vector<MapCage>& cages) {
    return !cages.empty() &&
           std::all_of(cages.begin(), cages.end(), [](const MapCage& c) { return !c.Cage->DropID.empty(); });
}

std::int64_t AllDrops(const std::map<std::string, std::int64_t>& drops) {
    std::int64_t total = 0;
    for (const auto& [id, count] : drops) total += count;
    return total;
}

// Params leaves out the goal's type, so at 0 is the number right after the type in
// SuccessCondition.
int Param(const MapGoal& goal, std::size_t at, const MapCfg& map) {
    if (goal.Params.size() <= at)
        throw std::runtime_error("MapCfg " + std::to_string(map.ID) + " has goal " + std::to_string(goal.Type) +
                                 " without its parameters");
    return goal.Params[at];
}

}  // namespace

const MapCfg& BattleMapOf(const ConfigTables& tables, int mapId) {
    const MapCfg* map = tables.MapCfg.Find(mapId);
    if (map == nullptr) throw std::runtime_error("battle map " + std::to_string(mapId) + " is not in MapCfg");
    return *map;
}

std::vector<MapCage> CagesOf(const ConfigTables& tables, const MapCfg& map) {
    std::vector<MapCage> cages;
    for (const MapMonsterCfg& group : tables.MapMonsterCfg) {
        if (group.ID != map.MapMonster) continue;
        for (const MapMonsterCageCfg& cage : tables.MapMonsterCageCfg)
            if (cage.ID == group.CageID) cages.push_back({&group, &cage});
    }
    return cages;
}

const MapCage* DropSource(const std::vector<MapCage>& cages, std::string_view dropId, std::int64_t n) {
    std::int64_t spawned = 0;
    for (const MapCage& cage : cages) {
        if (cage.Cage->DropID != dropId) continue;
        spawned += std::max(cage.Cage->MaxCreatTimes, 0);
        // With cages of 3 and 2 spawns, n = 4 is past the first total of 3 but within the second
        // of 5, so the second cage is returned. The lower bound keeps n = 0 from matching the
        // first cage.
        if (n >= 1 && n <= spawned) return &cage;
    }
    return nullptr;
}

std::int64_t MostKillsOf(const std::vector<MapCage>& cages, const std::map<std::string, std::int64_t>& drops,
                         int monsterId) {
    // A DropID's drops may each have come from any of its cages, so every one of them may stand for monsterId,
    // up to the spawns of the cages that hold it.
    std::int64_t kills = 0;
    for (const auto& [dropId, count] : drops) {
        std::int64_t spawns = 0;
        for (const MapCage& cage : cages)
            if (cage.Cage->DropID == dropId && cage.Cage->MonsterID == monsterId)
                spawns += std::max(cage.Cage->MaxCreatTimes, 0);
        // With 3 spawns of monsterId, 5 drops count as 3 kills and 2 drops as 2.
        kills += std::min(count, spawns);
    }
    return kills;
}

MapGoal GoalOf(const MapCfg& map) {
    const std::vector<std::vector<int>> groups = StringTools::SplitString(map.SuccessCondition);
    // Without a first group the goal keeps Type 0, which PlausibleWin judges by time alone.
    if (groups.empty() || groups.front().empty()) return {};
    const std::vector<int>& first = groups.front();
    return {first.front(), std::vector<int>(first.begin() + 1, first.end())};
}

bool PlausibleWin(const MapCfg& map, const std::vector<MapCage>& cages, const BattleSession& battle, std::int64_t nowMs,
                  int minSeconds) {
    const MapGoal goal = GoalOf(map);
    std::int64_t seconds = minSeconds;
    if (goal.Type == kSurvivalTime) seconds = std::max<std::int64_t>(seconds, Param(goal, 0, map));
    // With minSeconds 30 and a survival time of 60, a report 59999 ms after the start fails and
    // one at 60000 ms passes.
    if (nowMs - battle.StartedAtMs < seconds * kMsPerSecond) return false;
    // Kills are seen only through the drops they ask for, so a map with a silent cage cannot be judged by them.
    if (!EveryCageDrops(cages)) return true;
    if (goal.Type == kKillCount) return AllDrops(battle.Drops) >= Param(goal, 0, map);
    if (goal.Type == kKillMonster) return MostKillsOf(cages, battle.Drops, Param(goal, 0, map)) >= Param(goal, 1, map);
    return true;
}
