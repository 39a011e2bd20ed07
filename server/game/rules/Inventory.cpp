/*
 * Reads, checks and spends held counts, and turns table text into the bills those checks take. A
 * spend runs the full check before its first update, so a short item late in the bill cannot leave
 * earlier ones already taken.
 */
#include "server/game/rules/Inventory.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "base/text/StringTools.h"

std::int64_t HeldCount(Database& db, std::int64_t characterId, int itemId) {
    return db.QueryInt("SELECT num FROM item WHERE cid = ? AND item_id = ?", {characterId, std::int64_t{itemId}})
        .value_or(0);
}

bool HoldsAll(Database& db, std::int64_t characterId, const ItemBill& bill) {
    for (const auto& [itemId, count] : bill)
        if (count < 1 || HeldCount(db, characterId, itemId) < count) return false;
    return true;
}

bool TakeAll(Database& db, std::int64_t characterId, const ItemBill& bill) {
    if (!HoldsAll(db, characterId, bill)) return false;
    for (const auto& [itemId, count] : bill)
        db.Execute("UPDATE item SET num = num - ? WHERE cid = ? AND item_id = ?",
                   {count, characterId, std::int64_t{itemId}});
    // Removes the rows just emptied, so a spent item has no row, which HeldCount reads as 0.
    db.Execute("DELETE FROM item WHERE cid = ? AND num = 0", {characterId});
    return true;
}

ItemBill Times(const ItemBill& bill, std::int64_t times) {
    ItemBill out;
    for (const auto& [itemId, count] : bill) out[itemId] = count * times;
    return out;
}

ItemBill BillOf(std::string_view pairs) {
    const auto bad = [&] { return std::runtime_error("\"" + std::string(pairs) + "\" is not a list of item_count pairs"); };
    std::vector<std::vector<int>> groups;
    try {
        groups = StringTools::SplitString(pairs);
    } catch (const std::exception&) {
        throw bad();
    }
    ItemBill bill;
    for (const std::vector<int>& group : groups) {
        if (group.size() != 2 || group[1] < 0) throw bad();
        // A 0 kept in the bill would make HoldsAll refuse all of it. "5_2;5_3;7_0" becomes 5 of
        // item 5.
        if (group[1] > 0) bill[group[0]] += group[1];
    }
    return bill;
}
