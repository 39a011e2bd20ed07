#pragma once
// The one battle a character has open: a dungeon difficulty or an abyss
// floor, from its challenge to its report. It belongs to the character, not
// to a connection, and is stored with every drop it hands out, so a battle
// survives reconnects and server restarts with its ledger: everything the
// server gave for this battle, the most the report may claim.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "server/game/rules/Inventory.h"
#include "server/storage/Database.h"

/// What the battle is for; the values are the MapCfg.MapType of the map fought.
enum class BattleKind : int {
    Abyss = 1,    // an abyss cave floor (MapType Challenge)
    Dungeon = 2,  // a dungeon difficulty (MapType FuBen)
};

struct BattleSession {
    BattleKind Kind = BattleKind::Abyss;
    int MapId = 0;
    std::string FuBenId;  // dungeon only
    int HardLevel = 0;    // dungeon only
    std::int64_t StartedAtMs = 0;
    ItemBill Ledger;                            // every drop handed out
    std::map<std::string, std::int64_t> Drops;  // monster drops handed out per DropID
    std::set<int> VeinsDone;                    // ore veins (PositionID) that gave their ore
};

/// Adds every count of more to into.
inline void AddCounts(ItemBill& into, const ItemBill& more) {
    for (const auto& [item, count] : more) into[item] += count;
}

/// Opens session for the character, closing one still open (it ends as a loss with no reward).
void OpenBattle(Database& db, std::int64_t characterId, const BattleSession& session);
/// The character's open battle, if any.
std::optional<BattleSession> LoadBattle(Database& db, std::int64_t characterId);
/// Stores what the open battle has handed out so far (its ledger, drops and veins).
void SaveBattleProgress(Database& db, std::int64_t characterId, const BattleSession& session);
/// Ends the character's open battle.
void CloseBattle(Database& db, std::int64_t characterId);
