/*
 * Writes loadout-plan changes straight to three tables: fangan for the plans, fangan_equip for the
 * ordered equipment and fangan_fabao for the treasures with their positions. The functions check
 * no game rules; limits, slots and ownership are up to the callers.
 */
#include "server/game/gear/Plans.h"

void RemoveFromPlans(Database& db, std::int64_t characterId, const std::vector<int>& equipIndexes,
                     const std::vector<int>& fabaoIndexes) {
    // The delete names neither dungeon nor plan, which is how it reaches all the character's plans
    // at once.
    for (const int index : equipIndexes)
        db.Execute("DELETE FROM fangan_equip WHERE cid = ? AND equip_idx = ?", {characterId, std::int64_t{index}});
    for (const int index : fabaoIndexes)
        db.Execute("DELETE FROM fangan_fabao WHERE cid = ? AND fabao_idx = ?", {characterId, std::int64_t{index}});
}

namespace {

std::int64_t Int(int value) { return value; }

}  // namespace

void AddPlan(Database& db, const PlanKey& key) {
    db.Execute("INSERT INTO fangan(cid, fuben_id, hard_level, plan_index) VALUES (?, ?, ?, ?)",
               {key.CharacterId, key.FuBenID, Int(key.HardLevel), Int(key.Index)});
}

void AppendPlanEquip(Database& db, const PlanKey& key, int equipIndex) {
    // MAX without GROUP BY gives one row even for an empty plan, where COALESCE turns NULL into
    // -1, so the first piece gets seq 0. Later ones follow the highest: 0, 1, 3 leads to 4. Gaps
    // do no harm, as only the order counts.
    db.Execute(
        "INSERT INTO fangan_equip(cid, fuben_id, hard_level, plan_index, seq, equip_idx) "
        "SELECT ?, ?, ?, ?, COALESCE(MAX(seq), -1) + 1, ? FROM fangan_equip "
        "WHERE cid = ? AND fuben_id = ? AND hard_level = ? AND plan_index = ?",
        {key.CharacterId, key.FuBenID, Int(key.HardLevel), Int(key.Index), Int(equipIndex), key.CharacterId,
         key.FuBenID, Int(key.HardLevel), Int(key.Index)});
}

void RemovePlanEquip(Database& db, const PlanKey& key, int equipIndex) {
    // If the plan lacks the piece, MIN is NULL, the comparison with seq matches nothing and no row
    // is deleted.
    db.Execute(
        "DELETE FROM fangan_equip WHERE cid = ? AND fuben_id = ? AND hard_level = ? AND plan_index = ? AND seq = "
        "(SELECT MIN(seq) FROM fangan_equip WHERE cid = ? AND fuben_id = ? AND hard_level = ? AND plan_index = ? "
        "AND equip_idx = ?)",
        {key.CharacterId, key.FuBenID, Int(key.HardLevel), Int(key.Index), key.CharacterId, key.FuBenID,
         Int(key.HardLevel), Int(key.Index), Int(equipIndex)});
}

void SetPlanFaBao(Database& db, const PlanKey& key, int fabaoIndex, int position) {
    // A treasure already in the plan moves to the new position. Whether another treasure holds
    // that position is not checked here.
    db.Execute(
        "INSERT INTO fangan_fabao(cid, fuben_id, hard_level, plan_index, fabao_idx, position) VALUES (?, ?, ?, ?, ?, "
        "?) ON CONFLICT(cid, fuben_id, hard_level, plan_index, fabao_idx) DO UPDATE SET position = excluded.position",
        {key.CharacterId, key.FuBenID, Int(key.HardLevel), Int(key.Index), Int(fabaoIndex), Int(position)});
}

void RemovePlanFaBao(Database& db, const PlanKey& key, int fabaoIndex) {
    db.Execute(
        "DELETE FROM fangan_fabao WHERE cid = ? AND fuben_id = ? AND hard_level = ? AND plan_index = ? AND "
        "fabao_idx = ?",
        {key.CharacterId, key.FuBenID, Int(key.HardLevel), Int(key.Index), Int(fabaoIndex)});
}
