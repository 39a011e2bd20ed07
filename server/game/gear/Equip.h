#pragma once
// The character's own equipment: wearing, changing and taking off a piece
// (one per EquipCfg.EquipSlot), its new mark, its lock and its upgrade. The
// client makes the same change to its copy on a successful reply, so each
// rule changes exactly the fields the client changes.
#include "net/proto/Messages.h"
#include "server/game/Handler.h"
#include "server/game/RequestContext.h"

/// Wears a piece not worn yet into its free slot; the realm must reach the piece's WearLevel.
Reply DressEquip(RequestContext& context, const NetWork::MsgDressEquip& request);
/// Swaps the worn OldIndex for NewIndex of the same slot: the new one worn, the old one Bound.
Reply ChangeEquip(RequestContext& context, const NetWork::MsgChangeEquip& request);
/// Takes a worn piece off; it stays Bound.
Reply UnfixEquip(RequestContext& context, const NetWork::MsgUnfixEquip& request);
Reply ClickNewEquip(RequestContext& context, const NetWork::MsgClickNewEquip& request);
/// Flips the lock: the client flips its own copy, so the server never sets a value.
Reply LockEquip(RequestContext& context, const NetWork::MsgLockEquip& request);
/// Raises a piece by one level (up to 20) for the UpConsume of its current EquipAttributeCfg row.
Reply UpEquipLevel(RequestContext& context, const NetWork::MsgUpEquipLevel& request);
