#pragma once
// Pieces that change hands at the dice table: a staked piece, kept whole
// while the game runs, is stored again for whoever receives it. It keeps
// its item, level and suit, and gets a fresh Index from the receiver's own
// counter (indexes are never reused); it arrives unbound, unlocked and new.
#include <cstdint>

#include "net/proto/Records.h"
#include "server/storage/Database.h"

/// Stores piece for characterId as described above; returns it as stored.
NetWork::EquipData InsertEquipFor(Database& db, std::int64_t characterId, const NetWork::EquipData& piece);
/// Stores treasure for characterId as described above (not worn: slot 0); returns it as stored.
NetWork::FaBaoData InsertFaBaoFor(Database& db, std::int64_t characterId, const NetWork::FaBaoData& treasure);
