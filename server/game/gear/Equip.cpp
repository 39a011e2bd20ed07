/*
 * Changes the stored state of the session character's own equipment. The handlers load pieces by
 * Index as copies, refuse before SaveEquip when a check fails, and otherwise edit the copy and
 * write it back; without that save the change would be lost. EquipBoundState doubles as the worn
 * mark: InUse means worn, and taking a piece off leaves it Bound. Wearing and changing also
 * consult the piece's table rows, while upgrading pays a bill before it saves.
 */
#include "server/game/gear/Equip.h"

#include <stdexcept>
#include <string>

#include "server/game/gear/GearReply.h"
#include "server/game/gear/GearStore.h"
#include "server/game/player/CharacterStore.h"
#include "server/game/rules/Inventory.h"

using namespace NetWork;

namespace {

// An upgrade is refused at this level, so a piece at 19 can still reach 20.
constexpr int kMaxEquipLevel = 20;

int SlotOf(const ConfigTables& tables, const EquipData& piece) { return EquipRowOf(tables, piece.ItemID).EquipSlot; }

/// True when the character's realm reaches what the piece asks for.
bool MayWear(RequestContext& context, const EquipData& piece) {
    // Equal is enough: WearLevel 5 admits a character of level 5. The character is read from the
    // database, so the check uses the stored level.
    return EquipRowOf(context.World.Tables, piece.ItemID).WearLevel <= LoadCharacter(context.Db(), context.Session.CharacterId).Level;
}

/// True when some worn piece other than except sits in slot.
bool SlotTaken(RequestContext& context, int slot, int except) {
    // Goes through all the character's pieces, as the slot is not stored with the piece but found
    // through its item. The slot is compared last, so only worn pieces need their table rows here.
    for (const auto& [index, piece] : LoadEquips(context.Db(), context.Session.CharacterId))
        if (index != except && piece.EquipBoundState == BoundState::InUse &&
            SlotOf(context.World.Tables, piece) == slot)
            return true;
    return false;
}

}  // namespace

Reply DressEquip(RequestContext& context, const MsgDressEquip& request) {
    const std::int64_t cid = context.Session.CharacterId;
    auto piece = FindEquip(context.Db(), cid, request.Index);
    // The order matters: the piece must exist before it is dereferenced, and the cheap worn check
    // comes before the lookups in the database and tables.
    if (!piece || piece->EquipBoundState == BoundState::InUse || !MayWear(context, *piece) ||
        SlotTaken(context, SlotOf(context.World.Tables, *piece), piece->Index))
        return FailureReply(request);
    piece->EquipBoundState = BoundState::InUse;
    piece->NewItem = false;
    SaveEquip(context.Db(), cid, *piece);
    return Succeeded(request);
}

Reply ChangeEquip(RequestContext& context, const MsgChangeEquip& request) {
    const std::int64_t cid = context.Session.CharacterId;
    auto worn = FindEquip(context.Db(), cid, request.OldIndex);
    auto fresh = FindEquip(context.Db(), cid, request.NewIndex);
    // Naming the same piece twice fails, since it would have to be InUse as the old one and not
    // InUse as the new one. With both in the same slot, no SlotTaken check is needed: the slot is
    // freed by the piece that leaves it.
    if (!worn || !fresh || worn->EquipBoundState != BoundState::InUse ||
        fresh->EquipBoundState == BoundState::InUse ||
        SlotOf(context.World.Tables, *worn) != SlotOf(context.World.Tables, *fresh) || !MayWear(context, *fresh))
        return FailureReply(request);
    worn->EquipBoundState = BoundState::Bound;
    fresh->EquipBoundState = BoundState::InUse;
    fresh->NewItem = false;
    // Both records change, so both are saved; saving just the new one would leave two worn pieces
    // in one slot.
    SaveEquip(context.Db(), cid, *worn);
    SaveEquip(context.Db(), cid, *fresh);
    return Succeeded(request);
}

Reply UnfixEquip(RequestContext& context, const MsgUnfixEquip& request) {
    const std::int64_t cid = context.Session.CharacterId;
    auto piece = FindEquip(context.Db(), cid, request.Index);
    // Requiring InUse also keeps an unbound piece from being turned into a Bound one by this
    // request.
    if (!piece || piece->EquipBoundState != BoundState::InUse) return FailureReply(request);
    piece->EquipBoundState = BoundState::Bound;
    SaveEquip(context.Db(), cid, *piece);
    return Succeeded(request);
}

Reply ClickNewEquip(RequestContext& context, const MsgClickNewEquip& request) {
    const std::int64_t cid = context.Session.CharacterId;
    auto piece = FindEquip(context.Db(), cid, request.Index);
    if (!piece) return FailureReply(request);
    // Clearing a mark that is already clear succeeds too, so repeating the request does no harm.
    piece->NewItem = false;
    SaveEquip(context.Db(), cid, *piece);
    return Succeeded(request);
}

Reply LockEquip(RequestContext& context, const MsgLockEquip& request) {
    const std::int64_t cid = context.Session.CharacterId;
    auto piece = FindEquip(context.Db(), cid, request.Index);
    if (!piece) return FailureReply(request);
    // Two identical requests bring the lock back to where it was, so this one must not be repeated
    // blindly.
    piece->LockState = !piece->LockState;
    SaveEquip(context.Db(), cid, *piece);
    return Succeeded(request);
}

Reply UpEquipLevel(RequestContext& context, const MsgUpEquipLevel& request) {
    const std::int64_t cid = context.Session.CharacterId;
    auto piece = FindEquip(context.Db(), cid, request.Index);
    if (!piece || piece->Level >= kMaxEquipLevel) return FailureReply(request);
    const ConfigTables& tables = context.World.Tables;
    const EquipCfg& kind = EquipRowOf(tables, piece->ItemID);
    const int grade = ItemRowOf(tables, piece->ItemID).ItemLevel;
    const EquipAttributeCfg* row = nullptr;
    if (const auto* rows = tables.EquipAttributeCfg.Find(kind.EquipType))
        for (const EquipAttributeCfg& r : *rows)
            if (r.Level == piece->Level && r.ItemLevel == grade) row = &r;
    // Thrown before TakeAll, so a gap in the table costs the player nothing.
    if (row == nullptr)
        throw std::runtime_error("EquipAttributeCfg has no row for " + kind.EquipType + " at level " +
                                 std::to_string(piece->Level) + ", grade " + std::to_string(grade));
    if (!TakeAll(context.Db(), cid, BillOf(row->UpConsume))) return FailureReply(request);
    piece->Level += 1;
    SaveEquip(context.Db(), cid, *piece);
    return Succeeded(request);
}
