/*
 * Rules on which stalls and floors exist for a player, and the setup of the daily shop record.
 */
#include "server/game/shop/ShopRules.h"

#include <stdexcept>
#include <string>

#include "server/game/ServerWorld.h"
#include "server/game/player/GameDay.h"
#include "server/game/player/NewCharacter.h"

using NetWork::BuildingType;

// Compares enum values, so the stall types must stay contiguous between these two.
bool IsStall(BuildingType type) { return type >= BuildingType::Role_BS_ZiYuan && type <= BuildingType::Role_BS_AD; }

bool IsRobbableStall(BuildingType type) { return IsStall(type) && type != BuildingType::Role_BS_AD; }

// Each 9 levels open another floor: level 8 reaches floor 1, level 9 floor 2.
bool FloorOpen(int level, int floor) { return floor >= 1 && floor <= level / 9 + 1; }

int CharacterLevel(Database& db, std::int64_t characterId) {
    const auto level = db.QueryInt("SELECT level FROM character WHERE id = ?", {characterId});
    if (!level) throw std::runtime_error("there is no character " + std::to_string(characterId));
    return static_cast<int>(*level);
}

void PrepareShopRecord(ServerWorld& world, std::int64_t characterId) {
    if (!world.Db.QueryInt("SELECT 1 FROM shop_record WHERE cid = ?", {characterId}))
        SeedShopRecord(world, characterId);
    // Runs after seeding, so the record exists.
    ResetShopForToday(world, characterId);
}
