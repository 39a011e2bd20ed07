/*
 * Puts treasures on, swaps them and takes them off, and keeps their new mark and lock. Each
 * handler loads by index, checks, changes the copy and saves it, and a refusal saves nothing. A
 * treasure is worn when its BoundState is InUse, and UseIndex then tells its position. Blocked
 * holds the two rules across treasures, one per position and one per kind, and is asked both when
 * dressing and when swapping.
 */
#include "server/game/gear/FaBao.h"

#include "server/game/gear/GearReply.h"
#include "server/game/gear/GearStore.h"
#include "server/game/player/CharacterStore.h"

using namespace NetWork;

namespace {

/// True when a worn treasure other than except sits at position, or is of the kind of itemId.
bool Blocked(RequestContext& context, int position, int itemId, int except) {
    const std::string& kind = FaBaoRowOf(context.World.Tables, itemId).Type;
    for (const auto& [index, treasure] : LoadFaBaos(context.Db(), context.Session.CharacterId)) {
        // Taking a treasure off leaves its old UseIndex in place, so the position means something
        // only while the state is InUse.
        if (index == except || treasure.BoundState != BoundState::InUse) continue;
        // Either match is enough: a treasure of the same kind blocks even when it sits at another
        // position.
        if (treasure.UseIndex == position || FaBaoRowOf(context.World.Tables, treasure.ItemID).Type == kind)
            return true;
    }
    return false;
}

bool InRange(RequestContext& context, int position) {
    // Positions start at 0, so 4 slots allow 0 to 3.
    return position >= 0 && position < context.World.Settings.FaBao.Slots;
}

}  // namespace

Reply DressFaBao(RequestContext& context, const MsgDressFaBao& request) {
    const std::int64_t cid = context.Session.CharacterId;
    auto treasure = FindFaBao(context.Db(), cid, request.Index);
    // Blocked reads the treasure's ItemID, so the null test must come before it.
    if (!treasure || treasure->BoundState == BoundState::InUse || !InRange(context, request.DressPosition) ||
        Blocked(context, request.DressPosition, treasure->ItemID, treasure->Index))
        return FailureReply(request);
    treasure->BoundState = BoundState::InUse;
    treasure->UseIndex = request.DressPosition;
    treasure->NewItem = false;
    SaveFaBao(context.Db(), cid, *treasure);
    return Succeeded(request);
}

Reply ChangeFaBao(RequestContext& context, const MsgChangeFaBao& request) {
    const std::int64_t cid = context.Session.CharacterId;
    auto worn = FindFaBao(context.Db(), cid, request.OldIndex);
    auto fresh = FindFaBao(context.Db(), cid, request.NewIndex);
    // The position needs no range check here, because it must equal the one where the old treasure
    // is already worn. Passing worn->Index as the exception allows a swap for the same kind, while
    // a third treasure of that kind worn elsewhere still refuses it. One index given for both
    // fails the state tests.
    if (!worn || !fresh || worn->BoundState != BoundState::InUse || worn->UseIndex != request.DressPosition ||
        fresh->BoundState == BoundState::InUse || Blocked(context, request.DressPosition, fresh->ItemID, worn->Index))
        return FailureReply(request);
    // The old one leaves the position first: one worn treasure per position is kept by the store too.
    worn->BoundState = BoundState::Bound;
    SaveFaBao(context.Db(), cid, *worn);
    fresh->BoundState = BoundState::InUse;
    fresh->UseIndex = request.DressPosition;
    fresh->NewItem = false;
    SaveFaBao(context.Db(), cid, *fresh);
    return Succeeded(request);
}

Reply UnfixFaBao(RequestContext& context, const MsgUnfixFaBao& request) {
    const std::int64_t cid = context.Session.CharacterId;
    auto treasure = FindFaBao(context.Db(), cid, request.Index);
    if (!treasure || treasure->BoundState != BoundState::InUse) return FailureReply(request);
    // UseIndex is left as it is; dressing sets it anew.
    treasure->BoundState = BoundState::Bound;
    SaveFaBao(context.Db(), cid, *treasure);
    return Succeeded(request);
}

Reply ClickNewFaBao(RequestContext& context, const MsgClickNewFaBao& request) {
    const std::int64_t cid = context.Session.CharacterId;
    auto treasure = FindFaBao(context.Db(), cid, request.Index);
    if (!treasure) return FailureReply(request);
    // This needs no state check, so worn and unworn treasures alike lose the mark.
    treasure->NewItem = false;
    SaveFaBao(context.Db(), cid, *treasure);
    return Succeeded(request);
}

Reply LockFaBao(RequestContext& context, const MsgLockFaBao& request) {
    const std::int64_t cid = context.Session.CharacterId;
    auto treasure = FindFaBao(context.Db(), cid, request.Index);
    if (!treasure) return FailureReply(request);
    // The result depends on the stored state, so a repeated request undoes the first.
    treasure->LockState = !treasure->LockState;
    SaveFaBao(context.Db(), cid, *treasure);
    return Succeeded(request);
}
