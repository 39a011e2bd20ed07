/*
 * Writes a piece into the receiver's equip or fabao rows and returns the record that matches the
 * new row. Both functions copy the piece, reset its owner and state fields, draw an index and then
 * insert; removing the giver's row is not done here.
 */
#include "server/game/dice/PieceTransfer.h"

#include "server/game/player/CharacterStore.h"

using namespace NetWork;

EquipData InsertEquipFor(Database& db, std::int64_t characterId, const EquipData& piece) {
    EquipData stored = piece;
    stored.CharacterID = static_cast<int>(characterId);
    stored.EquipBoundState = BoundState::UnBound;
    stored.LockState = false;
    stored.NewItem = true;
    stored.Index = NewEquipIndex(db, characterId);
    // The literal 0 and 1 are LockState and NewItem as set above. Change them together, or the
    // returned record will differ from the row.
    db.Execute(
        "INSERT INTO equip(cid, idx, item_id, level, suit, bound_state, locked, new_item) VALUES (?, ?, ?, ?, ?, ?, 0, 1)",
        {characterId, std::int64_t{stored.Index}, std::int64_t{stored.ItemID}, std::int64_t{stored.Level},
         std::int64_t{stored.EquipSuit}, std::int64_t{static_cast<int>(BoundState::UnBound)}});
    return stored;
}

FaBaoData InsertFaBaoFor(Database& db, std::int64_t characterId, const FaBaoData& treasure) {
    FaBaoData stored = treasure;
    stored.CharacterID = static_cast<int>(characterId);
    stored.BoundState = BoundState::UnBound;
    stored.LockState = false;
    stored.NewItem = true;
    stored.UseIndex = 0;
    stored.Index = NewFaBaoIndex(db, characterId);
    // The literals 0, 1, 0 stand for LockState, NewItem and UseIndex and must match the fields set
    // above.
    db.Execute(
        "INSERT INTO fabao(cid, idx, item_id, bound_state, locked, new_item, use_index) VALUES (?, ?, ?, ?, 0, 1, 0)",
        {characterId, std::int64_t{stored.Index}, std::int64_t{stored.ItemID},
         std::int64_t{static_cast<int>(BoundState::UnBound)}});
    return stored;
}
