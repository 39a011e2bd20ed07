/*
 * Parses item lists written as text, checks them against the item table and grants them entry by
 * entry.
 */
#include "server/game/tasks/ItemBills.h"

#include <stdexcept>
#include <string>

#include "base/text/StringTools.h"
#include "server/game/player/ItemGrant.h"
#include "tables/ConfigTables.h"

ItemBill ParseItemBill(std::string_view text) {
    ItemBill bill;
    for (const std::vector<int>& group : StringTools::SplitString(text)) {
        if (group.size() != 2 || group[0] < 1 || group[1] < 1 || group[1] > kMaxListedCount)
            throw std::invalid_argument("\"" + std::string(text) + "\" is not a list of item ids and counts");
        // "1001_5;1001_7" becomes one entry of 12. The limit above applies to each group, so a
        // summed entry may exceed kMaxListedCount.
        bill[group[0]] += group[1];
    }
    return bill;
}

bool ArePlainItems(const ConfigTables& tables, const ItemBill& bill) {
    for (const auto& [itemId, count] : bill) {
        const ::ItemCfg* item = tables.GetItemCfg(itemId);
        // An unknown id fails the whole bill, as does a single piece of equipment or treasure; an
        // empty bill passes.
        if (item == nullptr || item->Type == static_cast<int>(NetWork::ItemType::Equip) ||
            item->Type == static_cast<int>(NetWork::ItemType::FaBao))
            return false;
    }
    return true;
}

NetWork::ItemList GrantBill(Database& db, const ConfigTables& tables, std::int64_t characterId, const ItemBill& bill) {
    NetWork::ItemList granted;
    // Every call gets the same list, so the result gathers all entries.
    for (const auto& [itemId, count] : bill) GrantItem(db, tables, characterId, itemId, count, granted);
    return granted;
}
