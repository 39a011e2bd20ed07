#pragma once
// The character's loadout plans (FangAn) of each dungeon difficulty, as
// stored: a plan's equipment is a list (its order is the client's), its
// treasures a map from treasure to position. A plan only names pieces and
// treasures; what the character wears is kept apart.
#include <cstdint>
#include <vector>

#include "server/storage/Database.h"

/// Takes the character's equipment pieces equipIndexes and treasures fabaoIndexes (by Index) out of every plan of
/// every dungeon. Call it whenever a piece or treasure leaves the player (RemovePieces does).
void RemoveFromPlans(Database& db, std::int64_t characterId, const std::vector<int>& equipIndexes,
                     const std::vector<int>& fabaoIndexes);
