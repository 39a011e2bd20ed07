/*
 * Gives a map trap its attributes from the table row for its Level, which must be set before Init
 * runs.
 */
#include "battle/entity/EntityTrap.h"

#include "battle/flow/BattlerMgr.h"
#include "tables/ConfigTables.h"

void EntityTrap::Init() {
    damageUnit = DamageUnit{};
    const AttributeCfg* row = battlerMgr->Tables().GetAttributeCfg(Level, static_cast<int>(MonsterLevelType::Normale));
    if (!row) throw std::runtime_error("no AttributeCfg row for trap level " + std::to_string(Level));
    SetBattleProps(*row);
}
