/*
 * Edits the stored loadout plans of a dungeon difficulty. FindDifficulty checks that the
 * difficulty exists and is unlocked, and FindPlan builds on it to give an OpenPlan: the storage
 * key, the row with the limits, and a copy of the plan's contents. The handlers check the request
 * against that copy and then write through the key, so the copy is stale after the first write and
 * the checks must come before it. Adding a piece or treasure also binds and saves its own record,
 * whereas taking one out touches the plan alone.
 */
#include "server/game/gear/PlanHandlers.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/game/gear/GearReply.h"
#include "server/game/gear/GearStore.h"
#include "server/game/gear/Plans.h"
#include "server/game/player/CharacterStore.h"

using namespace NetWork;

namespace {

/// A difficulty the player may edit plans of: its row and its plans.
struct Difficulty {
    // Points into the config tables and is set whenever FindDifficulty returns a value.
    const FuBenCfg* Row = nullptr;
    std::vector<FangAnItem> Plans;
};

/// The dungeon's difficulty hardLevel, when the dungeon and the row exist, the player has the dungeon's record
/// and the difficulty is unlocked.
std::optional<Difficulty> FindDifficulty(RequestContext& context, const std::optional<std::string>& fubenId,
                                         int hardLevel) {
    const std::string id = fubenId.value_or("");
    const FuBenCfg* row = nullptr;
    // A dungeon has several rows, one of which is chosen by HardLevel; if two share a level, the
    // last one counts.
    if (const auto* rows = context.World.Tables.FuBenCfg.Find(id))
        for (const FuBenCfg& r : *rows)
            if (r.HardLevel == hardLevel) row = &r;
    if (row == nullptr) return std::nullopt;
    auto record = LoadFuBen(context.Db(), context.Session.CharacterId, id, context.World.Settings.DayResetHour);
    // The unlocked level itself is open: with UnLockHardLevel 3, level 3 passes and 4 is refused.
    if (!record || hardLevel > record->UnLockHardLevel) return std::nullopt;
    // The record is a local about to go away, so its plans are moved out instead of copied.
    return Difficulty{row, std::move(record->FangAnItemList[hardLevel])};
}

/// A plan a request names, with its difficulty's row.
struct OpenPlan {
    // Names the plan for the write functions of Plans.h.
    PlanKey Key;
    const FuBenCfg* Row = nullptr;
    FangAnItem Plan;

    // Looks at the contents as loaded, not at what has been written since.
    bool HoldsEquip(int index) const {
        return std::find(Plan.FangAnByEquip.begin(), Plan.FangAnByEquip.end(), index) != Plan.FangAnByEquip.end();
    }
    bool HoldsFaBao(int index) const { return Plan.FangAnByFaBaoDic.count(index) != 0; }
};

std::optional<OpenPlan> FindPlan(RequestContext& context, const std::optional<std::string>& fubenId, int hardLevel,
                                 int planIndex) {
    auto difficulty = FindDifficulty(context, fubenId, hardLevel);
    if (!difficulty) return std::nullopt;
    // Matches the plan's own Index, not its place in the list.
    for (FangAnItem& plan : difficulty->Plans)
        if (plan.Index == planIndex)
            return OpenPlan{{context.Session.CharacterId, *fubenId, hardLevel, planIndex}, difficulty->Row,
                            std::move(plan)};
    return std::nullopt;
}

/// A piece put into a plan loses its new mark and, when unbound, becomes bound; a worn one stays worn.
template <class Record, class BoundField>
void Bind(Record& record, BoundField Record::*bound) {
    // The field is passed as a member pointer because the records name it differently:
    // EquipBoundState for equipment, BoundState for treasures. InUse is left alone, so planning a
    // piece does not take it off the character.
    if (record.*bound == BoundState::UnBound) record.*bound = BoundState::Bound;
    record.NewItem = false;
}

/// True when piece may go into plan in place of except (-1: none): a grade the difficulty allows, and no other
/// piece of the plan in its slot.
bool FitsPlan(RequestContext& context, const OpenPlan& plan, const EquipData& piece, int except) {
    const ConfigTables& tables = context.World.Tables;
    // The difficulty's EquipLevel is the highest grade allowed, and an equal grade passes.
    if (ItemRowOf(tables, piece.ItemID).ItemLevel > plan.Row->EquipLevel) return false;
    const int slot = EquipRowOf(tables, piece.ItemID).EquipSlot;
    const auto pieces = LoadEquips(context.Db(), plan.Key.CharacterId);
    for (const int index : plan.Plan.FangAnByEquip) {
        // The plan holds just Indexes, so the pieces are loaded to learn their slots. An Index
        // with no piece behind it blocks no slot.
        const auto found = pieces.find(index);
        if (index != except && found != pieces.end() && EquipRowOf(tables, found->second.ItemID).EquipSlot == slot)
            return false;
    }
    return true;
}

/// True when no treasure of the plan but except (-1: none) is of the kind of treasure.
bool KindFree(RequestContext& context, const OpenPlan& plan, const FaBaoData& treasure, int except) {
    const ConfigTables& tables = context.World.Tables;
    // The kind is the Type of the FaBaoCfg row, so two different items of one Type exclude each
    // other.
    const std::string& kind = FaBaoRowOf(tables, treasure.ItemID).Type;
    const auto treasures = LoadFaBaos(context.Db(), plan.Key.CharacterId);
    for (const auto& [index, position] : plan.Plan.FangAnByFaBaoDic) {
        const auto found = treasures.find(index);
        // Skipping except lets a swap bring in a treasure of the same kind as the one going out.
        if (index != except && found != treasures.end() && FaBaoRowOf(tables, found->second.ItemID).Type == kind)
            return false;
    }
    return true;
}

bool PositionFree(const OpenPlan& plan, int position) {
    // The map runs from treasure to position, so finding who holds a position means going through
    // its values.
    for (const auto& [index, at] : plan.Plan.FangAnByFaBaoDic)
        if (at == position) return false;
    return true;
}

}  // namespace

Reply AddFuBenFangAn(RequestContext& context, const MsgAddFuBenFangAn& request) {
    const auto difficulty = FindDifficulty(context, request.FuBenID, request.HardLevel);
    if (!difficulty || difficulty->Plans.size() >= static_cast<std::size_t>(kMaxPlansPerDifficulty))
        return FailureReply(request);
    // The new plan is numbered by the current count: with plans 0 and 1 stored it becomes 2. At
    // five plans the request has already been refused.
    AddPlan(context.Db(), {context.Session.CharacterId, *request.FuBenID, request.HardLevel,
                           static_cast<int>(difficulty->Plans.size())});
    return Succeeded(request);
}

Reply DressFuBenEquip(RequestContext& context, const MsgDressFuBenEquip& request) {
    const auto plan = FindPlan(context, request.FuBenID, request.HardLevel, request.FangAnIndex);
    if (!plan) return FailureReply(request);
    auto piece = FindEquip(context.Db(), plan->Key.CharacterId, request.EquipIndex);
    // The plan's contents and the difficulty's limits decide here; the character's level and worn
    // pieces play no part.
    if (!piece || plan->HoldsEquip(piece->Index) || !FitsPlan(context, *plan, *piece, -1))
        return FailureReply(request);
    AppendPlanEquip(context.Db(), plan->Key, piece->Index);
    Bind(*piece, &EquipData::EquipBoundState);
    SaveEquip(context.Db(), plan->Key.CharacterId, *piece);
    return Succeeded(request);
}

Reply ChangeFuBenEquip(RequestContext& context, const MsgChangeFuBenEquip& request) {
    const auto plan = FindPlan(context, request.FuBenID, request.HardLevel, request.FangAnIndex);
    if (!plan) return FailureReply(request);
    const std::int64_t cid = plan->Key.CharacterId;
    const auto old = FindEquip(context.Db(), cid, request.OldIndex);
    auto fresh = FindEquip(context.Db(), cid, request.NewIndex);
    // The same Index given twice fails, as the plan cannot both hold it and not hold it. The slots
    // must be equal because FitsPlan alone would also accept a new piece for a different, empty
    // slot.
    if (!old || !fresh || !plan->HoldsEquip(old->Index) || plan->HoldsEquip(fresh->Index) ||
        EquipRowOf(context.World.Tables, old->ItemID).EquipSlot !=
            EquipRowOf(context.World.Tables, fresh->ItemID).EquipSlot ||
        !FitsPlan(context, *plan, *fresh, old->Index))
        return FailureReply(request);
    // The new piece goes to the end of the list and does not take the old one's place: in 4, 7, 9,
    // changing 4 to 12 gives 7, 9, 12. As the client keeps the same order, changing this would
    // make the two differ.
    AppendPlanEquip(context.Db(), plan->Key, fresh->Index);
    RemovePlanEquip(context.Db(), plan->Key, old->Index);
    Bind(*fresh, &EquipData::EquipBoundState);
    SaveEquip(context.Db(), cid, *fresh);
    return Succeeded(request);
}

Reply UnfixFuBenEquip(RequestContext& context, const MsgUnfixFuBenEquip& request) {
    const auto plan = FindPlan(context, request.FuBenID, request.HardLevel, request.FangAnIndex);
    // Membership in the plan is enough, so the piece's own record is not loaded, and it keeps its
    // binding.
    if (!plan || !plan->HoldsEquip(request.Index)) return FailureReply(request);
    RemovePlanEquip(context.Db(), plan->Key, request.Index);
    return Succeeded(request);
}

Reply DressFuBenFaBao(RequestContext& context, const MsgDressFuBenFaBao& request) {
    const auto plan = FindPlan(context, request.FuBenID, request.HardLevel, request.FangAnIndex);
    if (!plan) return FailureReply(request);
    auto treasure = FindFaBao(context.Db(), plan->Key.CharacterId, request.Index);
    const int position = request.DressPosition;
    // Positions count from 0: a FaBaoCount of 3 allows 0, 1 and 2. The range is checked here
    // because the position comes from the client.
    if (!treasure || plan->HoldsFaBao(treasure->Index) || position < 0 || position >= plan->Row->FaBaoCount ||
        !PositionFree(*plan, position) || !KindFree(context, *plan, *treasure, -1))
        return FailureReply(request);
    SetPlanFaBao(context.Db(), plan->Key, treasure->Index, position);
    Bind(*treasure, &FaBaoData::BoundState);
    // UseIndex is written back as loaded, since the position in a plan is separate from the one
    // where the character wears the treasure.
    SaveFaBao(context.Db(), plan->Key.CharacterId, *treasure);
    return Succeeded(request);
}

Reply ChangeFuBenFaBao(RequestContext& context, const MsgChangeFuBenFaBao& request) {
    const auto plan = FindPlan(context, request.FuBenID, request.HardLevel, request.FangAnIndex);
    if (!plan) return FailureReply(request);
    const auto worn = plan->Plan.FangAnByFaBaoDic.find(request.OldIndex);
    auto fresh = FindFaBao(context.Db(), plan->Key.CharacterId, request.NewIndex);
    // The old treasure must sit at the very position the request names. That makes a range check
    // or PositionFree unnecessary, as the position is one the plan already uses and is about to
    // give up.
    if (worn == plan->Plan.FangAnByFaBaoDic.end() || worn->second != request.DressPosition || !fresh ||
        plan->HoldsFaBao(fresh->Index) || !KindFree(context, *plan, *fresh, request.OldIndex))
        return FailureReply(request);
    // The old entry goes first, so the plan never has two treasures at one position between the
    // writes.
    RemovePlanFaBao(context.Db(), plan->Key, request.OldIndex);
    SetPlanFaBao(context.Db(), plan->Key, fresh->Index, request.DressPosition);
    Bind(*fresh, &FaBaoData::BoundState);
    SaveFaBao(context.Db(), plan->Key.CharacterId, *fresh);
    return Succeeded(request);
}

Reply UnfixFuBenFaBao(RequestContext& context, const MsgUnfixFuBenFaBao& request) {
    const auto plan = FindPlan(context, request.FuBenID, request.HardLevel, request.FangAnIndex);
    if (!plan || !plan->HoldsFaBao(request.Index)) return FailureReply(request);
    // Only the plan's entry goes; a treasure the character also wears stays worn.
    RemovePlanFaBao(context.Db(), plan->Key, request.Index);
    return Succeeded(request);
}
