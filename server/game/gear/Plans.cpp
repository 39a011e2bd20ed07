#include "server/game/gear/Plans.h"

void RemoveFromPlans(Database& db, std::int64_t characterId, const std::vector<int>& equipIndexes,
                     const std::vector<int>& fabaoIndexes) {
    for (const int index : equipIndexes)
        db.Execute("DELETE FROM fangan_equip WHERE cid = ? AND equip_idx = ?", {characterId, std::int64_t{index}});
    for (const int index : fabaoIndexes)
        db.Execute("DELETE FROM fangan_fabao WHERE cid = ? AND fabao_idx = ?", {characterId, std::int64_t{index}});
}
