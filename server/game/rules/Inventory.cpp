#include "server/game/rules/Inventory.h"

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
    db.Execute("DELETE FROM item WHERE cid = ? AND num = 0", {characterId});
    return true;
}

ItemBill Times(const ItemBill& bill, std::int64_t times) {
    ItemBill out;
    for (const auto& [itemId, count] : bill) out[itemId] = count * times;
    return out;
}
