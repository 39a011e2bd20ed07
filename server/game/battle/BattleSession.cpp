/*
 * Keeps each character's open battle as one battle_session row, with the ledger, drop counts and
 * finished veins as JSON text. OpenBattle writes the whole row, SaveBattleProgress rewrites only
 * those three columns, LoadBattle rebuilds the session and CloseBattle deletes it. The text
 * writers and the parsing in LoadBattle must agree on the format, or stored battles can no longer
 * be read.
 */
#include "server/game/battle/BattleSession.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

using nlohmann::json;

namespace {

std::string LedgerText(const ItemBill& ledger) {
    json out = json::object();
    // JSON object keys are strings, so 3 of item 101 are stored as {"101":3}; LedgerOf turns the
    // key back into a number.
    for (const auto& [item, count] : ledger) out[std::to_string(item)] = count;
    return out.dump();
}

std::string DropsText(const std::map<std::string, std::int64_t>& drops) { return json(drops).dump(); }

std::string VeinsText(const std::set<int>& veins) { return json(veins).dump(); }

json Parsed(const std::string& text, const char* column) {
    // The false argument makes a syntax error return a discarded value instead of throwing, so the
    // error raised below can name the column.
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) throw std::runtime_error(std::string("battle_session.") + column + " is not JSON");
    return parsed;
}

ItemBill LedgerOf(const std::string& text) {
    ItemBill ledger;
    const json parsed = Parsed(text, "ledger");
    for (const auto& [item, count] : parsed.items()) ledger[std::stoi(item)] = count.get<std::int64_t>();
    return ledger;
}

}  // namespace

void OpenBattle(Database& db, std::int64_t characterId, const BattleSession& session) {
    const bool dungeon = session.Kind == BattleKind::Dungeon;
    // An abyss battle stores null for the dungeon id and difficulty, whatever the session holds in
    // those fields.
    const SqlValue fuben = dungeon ? SqlValue(session.FuBenId) : SqlValue{};
    const SqlValue hard = SqlOrNull(dungeon ? std::optional<std::int64_t>(session.HardLevel) : std::nullopt);
    // On a conflict every column is replaced, including the ledger, drops and veins. Any column
    // left out of the update list would carry over from the former battle into the new one.
    db.Execute(
        "INSERT INTO battle_session(cid, kind, map_id, fuben_id, hard_level, started_at, ledger, drops_per_dropid, "
        "veins_done) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(cid) DO UPDATE SET kind = excluded.kind, "
        "map_id = excluded.map_id, fuben_id = excluded.fuben_id, hard_level = excluded.hard_level, "
        "started_at = excluded.started_at, ledger = excluded.ledger, drops_per_dropid = excluded.drops_per_dropid, "
        "veins_done = excluded.veins_done",
        {characterId, std::int64_t{static_cast<int>(session.Kind)}, std::int64_t{session.MapId}, fuben, hard,
         session.StartedAtMs, LedgerText(session.Ledger), DropsText(session.Drops), VeinsText(session.VeinsDone)});
}

std::optional<BattleSession> LoadBattle(Database& db, std::int64_t characterId) {
    std::optional<BattleSession> found;
    db.Query(
        "SELECT kind, map_id, fuben_id, hard_level, started_at, ledger, drops_per_dropid, veins_done "
        "FROM battle_session WHERE cid = ?",
        {characterId}, [&](const SqlRow& row) {
            BattleSession session;
            session.Kind = static_cast<BattleKind>(row.Int32(0));
            session.MapId = row.Int32(1);
            // Null columns leave the defaults in place, an empty FuBenId and HardLevel 0, which is
            // how an abyss battle comes back.
            if (!row.IsNull(2)) session.FuBenId = row.Text(2);
            if (!row.IsNull(3)) session.HardLevel = row.Int32(3);
            session.StartedAtMs = row.Int(4);
            session.Ledger = LedgerOf(row.Text(5));
            session.Drops = Parsed(row.Text(6), "drops_per_dropid").get<std::map<std::string, std::int64_t>>();
            session.VeinsDone = Parsed(row.Text(7), "veins_done").get<std::set<int>>();
            // Set only once every column has been read, so no half-filled session is returned;
            // without a row the result stays empty.
            found = std::move(session);
        });
    return found;
}

void SaveBattleProgress(Database& db, std::int64_t characterId, const BattleSession& session) {
    // Being a plain update, it does not bring back a closed battle. It leaves started_at alone, so
    // PlausibleWin keeps measuring from the challenge and not from the last drop.
    db.Execute("UPDATE battle_session SET ledger = ?, drops_per_dropid = ?, veins_done = ? WHERE cid = ?",
               {LedgerText(session.Ledger), DropsText(session.Drops), VeinsText(session.VeinsDone), characterId});
}

void CloseBattle(Database& db, std::int64_t characterId) {
    db.Execute("DELETE FROM battle_session WHERE cid = ?", {characterId});
}
