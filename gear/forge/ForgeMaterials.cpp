/*
 * Turns a forging row's per-piece costs into checks, store changes and a tip. Materials parses the
 * row, and the functions that need its costs go through it, so they agree on the list.
 */
#include "gear/forge/ForgeMaterials.h"

#include <algorithm>

#include "base/text/StringTools.h"
#include "request/RequestPattern.h"
#include "state/DataSvc.h"
#include "tables/ConfigTables.h"

namespace forge {

std::vector<std::pair<int, int>> Materials(const DuanZaoEquipCfg& row) { return request::Pairs(row.Consume); }

std::vector<int> ShortOfOnePiece(const DuanZaoEquipCfg& row, const DataSvc& store) {
    std::vector<int> shortOf;
    for (const auto& [item, perPiece] : Materials(row))
        if (store.GetItemNum(item) < perPiece) shortOf.push_back(item);
    return shortOf;
}

int AffordablePieces(const DuanZaoEquipCfg& row, const DataSvc& store) {
    int pieces = kMaxPieces;
    // The scarcest material decides: holding 7 at 3 each and 9 at 2 each gives min(2, 4) = 2.
    // Costs of 0 or less are skipped, which also avoids dividing by zero; with no cost left the
    // result is kMaxPieces.
    for (const auto& [item, perPiece] : Materials(row))
        if (perPiece > 0) pieces = std::min(pieces, store.GetItemNum(item) / perPiece);
    return pieces;
}

// Holdings are not checked here, so a caller that takes must do so first.
void TakeMaterials(const DuanZaoEquipCfg& row, int pieces, DataSvc& store) {
    for (const auto& [item, perPiece] : Materials(row)) {
        if (pieces > 0)
            store.ReduceItem(item, pieces * perPiece);
        else
            store.AddItemNum(item, -pieces * perPiece);
    }
}

std::string ShortTip(const std::vector<int>& itemIDs, const ConfigTables& tables) {
    std::string names;
    for (int item : itemIDs) {
        const ItemCfg* row = tables.GetItemCfg(item);
        if (!names.empty()) names += ", ";
        names += (row ? row->Name : std::to_string(item)) + " ";
    }
    return StringTools::SetStringColor(names, StringTools::TextColor::Red) + " 材料不够了";
}

}  // namespace forge
