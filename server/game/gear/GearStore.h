#pragma once
// One stored equipment piece or treasure of a character, read and written
// back by the gear rules, and the table rows a piece's item leads to. A row
// missing from the tables is a content fault: the lookups throw, so the
// request fails with an error log instead of acting on a guess.
#include <cstdint>
#include <optional>

#include "net/proto/Records.h"
#include "server/storage/Database.h"
#include "tables/ConfigTables.h"

/// The character's piece Index, or nothing when it has none of that Index.
std::optional<NetWork::EquipData> FindEquip(Database& db, std::int64_t characterId, int index);
/// The character's treasure Index, or nothing.
std::optional<NetWork::FaBaoData> FindFaBao(Database& db, std::int64_t characterId, int index);
/// Writes back the piece's Level, EquipBoundState, LockState and NewItem.
void SaveEquip(Database& db, std::int64_t characterId, const NetWork::EquipData& piece);
/// Writes back the treasure's BoundState, LockState, NewItem and UseIndex.
void SaveFaBao(Database& db, std::int64_t characterId, const NetWork::FaBaoData& treasure);

/// The ItemCfg row of itemId; throws std::runtime_error when the tables lack it.
const ::ItemCfg& ItemRowOf(const ConfigTables& tables, int itemId);
/// The EquipCfg row of an equipment item (through its PropType); throws std::runtime_error when missing.
const EquipCfg& EquipRowOf(const ConfigTables& tables, int itemId);
/// The FaBaoCfg row of a treasure item; throws std::runtime_error when missing.
const FaBaoCfg& FaBaoRowOf(const ConfigTables& tables, int itemId);
