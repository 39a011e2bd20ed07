#pragma once
// The checks every shop request starts with: which stalls exist, which
// floors a character may stand on (one per realm reached: floor f opens at
// level 9 × (f − 1), floor 1 always), and the shop record that guarding and
// robbing read, brought to today first.
#include <cstdint>

#include "net/proto/NetEnums.h"
#include "server/storage/Database.h"

struct ServerWorld;

/// True for the merchant stalls 1001 (resources) to 1006 (the advert stall).
bool IsStall(NetWork::BuildingType type);
/// True for the stalls a player may rob: every stall but the advert stall.
bool IsRobbableStall(NetWork::BuildingType type);
/// True when a character of level may stand on floor: 1 <= floor <= level / 9 + 1.
bool FloorOpen(int level, int floor);
/// The character's level; throws std::runtime_error when the character is gone.
int CharacterLevel(Database& db, std::int64_t characterId);
/// Creates the character's shop record when it has none, then applies the daily reset of its turns.
void PrepareShopRecord(ServerWorld& world, std::int64_t characterId);
