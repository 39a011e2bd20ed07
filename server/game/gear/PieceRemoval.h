#pragma once
// How equipment pieces and treasures leave a player for good: sold, broken
// down, staked at the dice table. The caller has checked that they may go
// (owned, unlocked, not worn, listed once); here they are deleted and taken
// out of every loadout plan in the same change, so no plan names a piece the
// player no longer has.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "net/proto/Records.h"
#include "server/storage/Database.h"

/// What RemovePieces took away, as it was stored.
struct RemovedPieces {
    std::vector<NetWork::EquipData> Equips;
    std::vector<NetWork::FaBaoData> FaBaos;
};

/// Deletes the character's equipment pieces equipIndexes and treasures fabaoIndexes (by Index) and removes them
/// from every plan; returns them as stored, in the order given. Throws std::runtime_error when one of them is not
/// the character's (the caller checks first) or is listed twice.
RemovedPieces RemovePieces(Database& db, std::int64_t characterId, const std::vector<int>& equipIndexes,
                           const std::vector<int>& fabaoIndexes);

/// The stored pieces of a request's item id -> pieces map (only each record's Index and ItemID are read), when
/// every listed piece is the character's, of the item id it is listed under, unlocked, not InUse and listed once;
/// nothing otherwise. Bound pieces pass.
std::optional<std::vector<NetWork::EquipData>> FreeListedPieces(
    Database& db, std::int64_t characterId, const std::map<int, std::vector<NetWork::EquipData>>& listed);
