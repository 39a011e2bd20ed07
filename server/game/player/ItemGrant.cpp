/*
 * Stores a gift and records it in the caller's ItemList in the same step. The item's table row
 * decides the path: equipment and treasures are created piece by piece, anything else raises a
 * held count. The item, count and piece limit are checked before the first write, so a gift
 * refused by them leaves nothing stored.
 */
#include "server/game/player/ItemGrant.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "server/game/player/CharacterStore.h"
#include "tables/ConfigTables.h"

void GrantItem(Database& db, const ConfigTables& tables, std::int64_t characterId, int itemId, std::int64_t count,
               NetWork::ItemList& granted) {
    const ::ItemCfg* item = tables.GetItemCfg(itemId);
    if (item == nullptr) throw std::invalid_argument("item " + std::to_string(itemId) + " is not in ItemCfg");
    if (count < 1) throw std::invalid_argument("a gift of item " + std::to_string(itemId) + " must be at least 1");
    const bool equip = item->Type == static_cast<int>(NetWork::ItemType::Equip);
    const bool fabao = item->Type == static_cast<int>(NetWork::ItemType::FaBao);
    // The limit covers pieces only, since each one costs its own stored row; a plain item's count
    // may be larger.
    if ((equip || fabao) && count > kMaxPiecesPerGrant)
        throw std::invalid_argument("a gift of " + std::to_string(count) + " pieces of item " + std::to_string(itemId) +
                                    " is more than " + std::to_string(kMaxPiecesPerGrant));
    if (equip) {
        for (std::int64_t i = 0; i < count; ++i) granted.EquipDatas.push_back(AddEquipPiece(db, characterId, itemId));
    } else if (fabao) {
        for (std::int64_t i = 0; i < count; ++i) granted.FaBaoDatas.push_back(AddFaBaoPiece(db, characterId, itemId));
    } else {
        AddItemCount(db, characterId, itemId, count);
        // Adds to what the list already holds, so gifts of 3 and then 2 show as 5. The sum is
        // 64-bit, which lets the check below run before narrowing.
        const std::int64_t total = granted.Items[itemId] + count;
        if (total > std::numeric_limits<int>::max())
            throw std::out_of_range("a gift of item " + std::to_string(itemId) + " does not fit the wire's int");
        granted.Items[itemId] = static_cast<int>(total);
    }
}
