#pragma once
// The character's loadout plans (FangAn) of each dungeon difficulty, as
// stored: a plan's equipment is a list (its order is the client's), its
// treasures a map from treasure to position. A plan only names pieces and
// treasures; what the character wears is kept apart, and a piece may be worn
// and in plans at once.
#include <cstdint>
#include <string>
#include <vector>

#include "server/storage/Database.h"

/// One plan: the character, the dungeon, the difficulty and the plan's number there.
struct PlanKey {
    std::int64_t CharacterId = 0;
    std::string FuBenID;
    int HardLevel = 0;
    int Index = 0;
};

/// Takes the character's equipment pieces equipIndexes and treasures fabaoIndexes (by Index) out of every plan of
/// every dungeon. Call it whenever a piece or treasure leaves the player (RemovePieces does).
void RemoveFromPlans(Database& db, std::int64_t characterId, const std::vector<int>& equipIndexes,
                     const std::vector<int>& fabaoIndexes);

/// Stores a new empty plan numbered key.Index.
void AddPlan(Database& db, const PlanKey& key);
/// Appends piece equipIndex to the end of the plan's equipment list.
void AppendPlanEquip(Database& db, const PlanKey& key, int equipIndex);
/// Removes the first occurrence of piece equipIndex from the plan's equipment list.
void RemovePlanEquip(Database& db, const PlanKey& key, int equipIndex);
/// Puts treasure fabaoIndex into the plan at position.
void SetPlanFaBao(Database& db, const PlanKey& key, int fabaoIndex, int position);
/// Takes treasure fabaoIndex out of the plan.
void RemovePlanFaBao(Database& db, const PlanKey& key, int fabaoIndex);
