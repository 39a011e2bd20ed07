#pragma once
// How the server gives a character an item: by the item's ItemCfg.Type,
// equipment (4) and treasures (5) become new pieces with fresh indexes, and
// everything else adds to the held count. Every gift goes through here so
// that the reply's ItemList lists exactly what was stored.
#include <cstdint>

#include "net/proto/Records.h"
#include "server/storage/Database.h"

class ConfigTables;

/// The most pieces (equipment or treasures) one gift may create.
inline constexpr std::int64_t kMaxPiecesPerGrant = 100;

/// Gives count (>= 1) of itemId to the character and adds it to granted: the count to Items, or each new piece
/// to EquipDatas / FaBaoDatas. Throws std::invalid_argument for an item the tables do not know, a count below 1
/// or more than kMaxPiecesPerGrant pieces.
void GrantItem(Database& db, const ConfigTables& tables, std::int64_t characterId, int itemId, std::int64_t count,
               NetWork::ItemList& granted);
