/*
 * Decides what a killed monster or a mined vein yields in an open battle. Both drop functions
 * match the request against the map's tables, work out the amount, and then record it in the
 * ledger, the battle's own tally and the task counters. The battle is changed in memory, and
 * saving it is left to the caller.
 */
#include "server/game/battle/BattleDrops.h"

#include <stdexcept>
#include <string>

#include "server/game/ServerWorld.h"
#include "server/game/battle/BattleMap.h"
#include "server/game/rules/RandomGroup.h"
#include "server/game/rules/TaskCounters.h"
#include "server/net/EventLog.h"
#include "tables/ConfigTables.h"

using NetWork::TaskType;

namespace {

// MonsterCfg has no element, so every monster counts as element Null (WuXingType 0).
constexpr int kMonsterElement = 0;

ItemBill Roll(ServerWorld& world, std::string_view dropId, int level) {
    const std::vector<QianKunDaiRandomCfg>* rows = world.Tables.QianKunDaiRandomCfg.Find(dropId);
    // A missing group gives an empty bill instead of an error to the caller, so the kill still
    // counts.
    if (rows == nullptr) {
        LogEvent(engine::LogLevel::Error, "drop_group_missing", {{"drop", dropId}, {"table", "QianKunDaiRandomCfg"}});
        return {};
    }
    return RollGroup(*rows, 1, level, world.Random);
}

void CountKill(ServerWorld& world, std::int64_t characterId, int monsterId) {
    const MonsterCfg* monster = world.Tables.MonsterCfg.Find(monsterId);
    // Thrown before the first counter moves, so a kill is never counted in part.
    if (monster == nullptr) throw std::runtime_error("monster " + std::to_string(monsterId) + " is not in MonsterCfg");
    CountTask(world, characterId, TaskType::KillMonster, {}, 1);
    CountTask(world, characterId, TaskType::KillPinJieMonster, {monster->BigLevel}, 1);
    CountTask(world, characterId, TaskType::KillPinJieAndWuXingMonster, {monster->BigLevel, kMonsterElement}, 1);
}

}  // namespace

KillDrop DropForKill(ServerWorld& world, std::int64_t characterId, BattleSession& battle, std::string_view dropId) {
    const std::vector<MapCage> cages = CagesOf(world.Tables, BattleMapOf(world.Tables, battle.MapId));
    const std::string id(dropId);
    const auto seen = battle.Drops.find(id);
    // The ordinal of this kill among those with the same drop id: two recorded kills make this the
    // third. It is stored only once a cage is found, so a refused request uses up no spawn.
    const std::int64_t n = (seen == battle.Drops.end() ? 0 : seen->second) + 1;
    const MapCage* source = DropSource(cages, dropId, n);
    KillDrop drop;
    if (source == nullptr) {
        // With n at 1 no cage carries the id at all; above 1, earlier kills were accepted and the
        // spawns have run out.
        drop.OverBound = n > 1;
        return drop;
    }
    CountKill(world, characterId, source->Cage->MonsterID);
    drop.Items = Roll(world, dropId, source->Group->MonsterLevel);
    drop.Counted = true;
    battle.Drops[id] = n;
    AddCounts(battle.Ledger, drop.Items);
    return drop;
}

ItemBill DropForVein(ServerWorld& world, std::int64_t characterId, BattleSession& battle, int resourceId,
                     int positionId) {
    const MapCfg& map = BattleMapOf(world.Tables, battle.MapId);
    if (resourceId != map.MapResource || battle.VeinsDone.count(positionId) != 0) return {};
    const MapResourceCfg* vein = nullptr;
    for (const MapResourceCfg& row : world.Tables.MapResourceCfg) {
        if (row.ID == resourceId && row.PositionID == positionId) {
            vein = &row;
            break;
        }
    }
    if (vein == nullptr) return {};
    if (world.Tables.GetItemCfg(vein->Product) == nullptr)
        throw std::runtime_error("ore " + std::to_string(vein->Product) + " of MapResourceCfg " +
                                 std::to_string(resourceId) + " is not in ItemCfg");
    // A BaseCount of 2 with an OffsetCount of 3 gives 2 to 5 ore. An offset of zero or less draws
    // no random number.
    const int extra = vein->OffsetCount > 0 ? world.Random.RangeInclusive(0, vein->OffsetCount) : 0;
    const std::int64_t count = std::int64_t{vein->BaseCount} + extra;
    // Returns before the vein is marked, so an empty yield does not use it up.
    if (count <= 0) return {};
    const ItemBill ore = {{vein->Product, count}};
    AddCounts(battle.Ledger, ore);
    battle.VeinsDone.insert(positionId);
    CountTask(world, characterId, TaskType::GetKuangShiNum, {}, count);
    CountTask(world, characterId, TaskType::CaiKuangTimes, {}, 1);
    return ore;
}
