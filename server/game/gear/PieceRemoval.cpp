/*
 * Checks lists of pieces against what the character has stored, and deletes pieces from both the
 * bag and the loadout plans. A handler first passes its request to FreeListedPieces, which refuses
 * bad input with nullopt, then gives the resulting indexes to RemovePieces, which throws if one is
 * missing or repeated.
 */
#include "server/game/gear/PieceRemoval.h"

#include <set>
#include <stdexcept>
#include <string>

#include "server/game/gear/Plans.h"
#include "server/game/player/CharacterStore.h"

using namespace NetWork;

namespace {

/// The records of indexes out of stored, in the order given; throws for one missing or listed twice.
template <class Record>
std::vector<Record> PickStored(const std::map<int, Record>& stored, const std::vector<int>& indexes,
                               const char* what) {
    std::vector<Record> picked;
    std::set<int> seen;
    for (const int index : indexes) {
        const auto found = stored.find(index);
        // insert reports false for an index already seen, so the list 4, 4 throws at the second 4.
        if (found == stored.end() || !seen.insert(index).second)
            throw std::runtime_error(std::string("the ") + what + " " + std::to_string(index) +
                                     " cannot be removed: not the character's, or listed twice");
        picked.push_back(found->second);
    }
    return picked;
}

}  // namespace

RemovedPieces RemovePieces(Database& db, std::int64_t characterId, const std::vector<int>& equipIndexes,
                           const std::vector<int>& fabaoIndexes) {
    RemovedPieces removed;
    // Both lists are checked before the first delete, so a bad treasure index throws while the
    // pieces are still stored. An empty list skips its load.
    if (!equipIndexes.empty()) removed.Equips = PickStored(LoadEquips(db, characterId), equipIndexes, "piece");
    if (!fabaoIndexes.empty()) removed.FaBaos = PickStored(LoadFaBaos(db, characterId), fabaoIndexes, "treasure");
    for (const int index : equipIndexes)
        db.Execute("DELETE FROM equip WHERE cid = ? AND idx = ?", {characterId, std::int64_t{index}});
    for (const int index : fabaoIndexes)
        db.Execute("DELETE FROM fabao WHERE cid = ? AND idx = ?", {characterId, std::int64_t{index}});
    RemoveFromPlans(db, characterId, equipIndexes, fabaoIndexes);
    return removed;
}

std::optional<std::vector<NetWork::EquipData>> FreeListedPieces(
    Database& db, std::int64_t characterId, const std::map<int, std::vector<NetWork::EquipData>>& listed) {
    const std::map<int, EquipData> stored = LoadEquips(db, characterId);
    std::vector<EquipData> pieces;
    std::set<int> seen;
    for (const auto& [itemId, records] : listed) {
        for (const EquipData& record : records) {
            const auto found = stored.find(record.Index);
            if (found == stored.end() || !seen.insert(record.Index).second) return std::nullopt;
            // Lock and bound state are read from the stored piece, not from the request's record,
            // which may be out of date.
            const EquipData& piece = found->second;
            if (piece.ItemID != itemId || record.ItemID != itemId || piece.LockState ||
                piece.EquipBoundState == BoundState::InUse)
                return std::nullopt;
            pieces.push_back(piece);
        }
    }
    // An empty request gives an empty list, not nullopt, so a caller that needs pieces must test
    // for both.
    return pieces;
}
