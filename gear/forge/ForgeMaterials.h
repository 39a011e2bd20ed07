#pragma once
// The materials of a forging row as the forging window moves them: a row's
// Consume is per piece; choosing a piece takes its materials out of the
// player's store at once (the server takes them when the pieces are forged),
// and taking a choice back returns them.
#include <string>
#include <utility>
#include <vector>

struct DuanZaoEquipCfg;
class ConfigTables;
class DataSvc;

namespace forge {

/// (item id, count per piece) of every material of `row`.
std::vector<std::pair<int, int>> Materials(const DuanZaoEquipCfg& row);
/// The materials held fewer of than one piece needs, in the row's order.
std::vector<int> ShortOfOnePiece(const DuanZaoEquipCfg& row, const DataSvc& store);
/// The pieces the held materials make, at most kMaxPieces.
int AffordablePieces(const DuanZaoEquipCfg& row, const DataSvc& store);
inline constexpr int kMaxPieces = 999999;
/// Takes `pieces` pieces' materials from the store; a negative count gives them back.
void TakeMaterials(const DuanZaoEquipCfg& row, int pieces, DataSvc& store);
/// The tip for materials short of one piece: their names in red, then " 材料不够了".
std::string ShortTip(const std::vector<int>& itemIDs, const ConfigTables& tables);

}  // namespace forge
