#pragma once
// Item lists written as text ("10010001_50;10000011_5": item id, "_", count,
// groups joined by ";") as the bounty awards and redeem-code rewards hold
// them, checked against the item table and granted through GrantItem.
#include <cstdint>
#include <string_view>

#include "net/proto/Records.h"
#include "server/game/rules/Inventory.h"
#include "server/storage/Database.h"

class ConfigTables;

/// The most a text's count or a developer's count may be.
inline constexpr std::int64_t kMaxListedCount = 1'000'000;

/// The list of text, counts of a repeated id added up. Throws std::invalid_argument unless every group is an
/// id and a count of 1 to kMaxListedCount.
ItemBill ParseItemBill(std::string_view text);
/// True when every id of bill is in ItemCfg and is neither equipment nor a treasure: lists the client adds to
/// its counts as they are.
bool ArePlainItems(const ConfigTables& tables, const ItemBill& bill);
/// Grants every entry of bill and returns what was granted (GrantItem's rules and errors).
NetWork::ItemList GrantBill(Database& db, const ConfigTables& tables, std::int64_t characterId, const ItemBill& bill);
