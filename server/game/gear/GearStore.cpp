/*
 * Finds and writes back a character's single pieces and treasures, and leads from an item id to
 * its table rows. The find functions return copies, so a change reaches the database only through
 * the matching save. An absent piece is an ordinary outcome and gives an empty optional, while an
 * absent table row throws.
 */
#include "server/game/gear/GearStore.h"

#include <stdexcept>
#include <string>

#include "server/game/player/CharacterStore.h"

using namespace NetWork;

namespace {

// Widens an int to the 64 bits that characterId has, for the statement parameters.
std::int64_t Int(int value) { return value; }

}  // namespace

std::optional<NetWork::EquipData> FindEquip(Database& db, std::int64_t characterId, int index) {
    // Loads all the character's pieces to pick one, so callers that need several are better served
    // by LoadEquips itself.
    const auto pieces = LoadEquips(db, characterId);
    const auto found = pieces.find(index);
    if (found == pieces.end()) return std::nullopt;
    return found->second;
}

std::optional<NetWork::FaBaoData> FindFaBao(Database& db, std::int64_t characterId, int index) {
    const auto treasures = LoadFaBaos(db, characterId);
    const auto found = treasures.find(index);
    if (found == treasures.end()) return std::nullopt;
    return found->second;
}

void SaveEquip(Database& db, std::int64_t characterId, const NetWork::EquipData& piece) {
    // The values follow the order of the question marks. This only updates: a piece with no stored
    // row is not created, and changes to other fields, such as ItemID, are not written.
    db.Execute("UPDATE equip SET level = ?, bound_state = ?, locked = ?, new_item = ? WHERE cid = ? AND idx = ?",
               {Int(piece.Level), Int(static_cast<int>(piece.EquipBoundState)), Int(piece.LockState ? 1 : 0),
                Int(piece.NewItem ? 1 : 0), characterId, Int(piece.Index)});
}

void SaveFaBao(Database& db, std::int64_t characterId, const NetWork::FaBaoData& treasure) {
    // Unlike SaveEquip it writes no level, but it does write UseIndex, so a treasure's position
    // must be right in the record before saving.
    db.Execute("UPDATE fabao SET bound_state = ?, locked = ?, new_item = ?, use_index = ? WHERE cid = ? AND idx = ?",
               {Int(static_cast<int>(treasure.BoundState)), Int(treasure.LockState ? 1 : 0),
                Int(treasure.NewItem ? 1 : 0), Int(treasure.UseIndex), characterId, Int(treasure.Index)});
}

const ::ItemCfg& ItemRowOf(const ConfigTables& tables, int itemId) {
    const ::ItemCfg* item = tables.GetItemCfg(itemId);
    if (item == nullptr) throw std::runtime_error("item " + std::to_string(itemId) + " is not in ItemCfg");
    return *item;
}

const EquipCfg& EquipRowOf(const ConfigTables& tables, int itemId) {
    const ::ItemCfg& item = ItemRowOf(tables, itemId);
    // The item id leads to ItemCfg, and that row's PropType is the key into EquipCfg; a break in
    // either step throws with its own message.
    const EquipCfg* row = tables.EquipCfg.Find(item.PropType);
    if (row == nullptr)
        throw std::runtime_error("item " + std::to_string(itemId) + " names equipment \"" + item.PropType +
                                 "\", which EquipCfg lacks");
    return *row;
}

const FaBaoCfg& FaBaoRowOf(const ConfigTables& tables, int itemId) {
    // Treasures are keyed by the item id directly, so ItemCfg is not consulted.
    const FaBaoCfg* row = tables.FaBaoCfg.Find(itemId);
    if (row == nullptr) throw std::runtime_error("treasure " + std::to_string(itemId) + " is not in FaBaoCfg");
    return *row;
}
