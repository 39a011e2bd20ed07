#pragma once
// The drops of an open battle, decided by the server: a killed monster's
// roll and a mined ore vein's ore. Each one goes into the battle's ledger
// and the character's task counters; the caller stores the battle after.
#include <cstdint>
#include <string_view>

#include "server/game/battle/BattleSession.h"

struct ServerWorld;

/// What a monster's drop request got.
struct KillDrop {
    bool Counted = false;    // a kill on this map: counted and rolled
    bool OverBound = false;  // more drops of the DropID than the map's cages spawn monsters: refused
    ItemBill Items;          // the roll, already in the ledger (may be empty)
};

/// The drop of a monster of battle's map whose cage carries dropId: RollGroup(dropId, 1, the cage group's
/// MonsterLevel) over the QianKunDaiRandomCfg group dropId (no roll, logged, when the group is missing), added
/// to the ledger, with the kill counted (KillMonster, and KillPinJieMonster / KillPinJieAndWuXingMonster by the
/// monster's BigLevel and element 0). Nothing changes for a dropId no cage of the map carries or one past its
/// spawns.
KillDrop DropForKill(ServerWorld& world, std::int64_t characterId, BattleSession& battle, std::string_view dropId);

/// The ore of vein positionId of resourceId on battle's map: BaseCount + a whole number in [0, OffsetCount] of
/// Product, added to the ledger and counted (GetKuangShiNum += count, CaiKuangTimes += 1); the vein is then done.
/// Empty, changing nothing, when resourceId is not the map's MapResource, the vein is not in MapResourceCfg or
/// has given its ore, or the count comes out 0.
ItemBill DropForVein(ServerWorld& world, std::int64_t characterId, BattleSession& battle, int resourceId,
                     int positionId);
