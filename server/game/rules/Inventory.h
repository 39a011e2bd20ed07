#pragma once
// Held item counts as the rules check and spend them. Every spending rule
// checks the whole bill first and takes nothing when any part is short, so
// a refused request leaves the bag as it was even before its savepoint is
// undone.
#include <cstdint>
#include <map>
#include <string_view>

#include "server/storage/Database.h"

/// Item id -> count, the bill of one request (64-bit so that products cannot overflow).
using ItemBill = std::map<int, std::int64_t>;

/// How many of itemId the character holds (0 when none).
std::int64_t HeldCount(Database& db, std::int64_t characterId, int itemId);
/// True when the character holds every count of bill.
bool HoldsAll(Database& db, std::int64_t characterId, const ItemBill& bill);
/// Takes every count of bill and returns true, or takes nothing and returns false when any is short.
/// Counts below 1 are refused the same way.
bool TakeAll(Database& db, std::int64_t characterId, const ItemBill& bill);
/// bill with every count multiplied by times.
ItemBill Times(const ItemBill& bill, std::int64_t times);
/// A table's item list ("itemId_count;itemId_count") as a bill: repeated ids summed, pairs of count 0 left out
/// (they ask and give nothing). Throws std::runtime_error for a group that is not two whole numbers or a negative
/// count, naming the text.
ItemBill BillOf(std::string_view pairs);
