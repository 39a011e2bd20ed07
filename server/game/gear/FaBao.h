#pragma once
// The character's own treasures: wearing one at a position 0 .. fabao.slots-1,
// changing and taking it off, its new mark and its lock. Two treasures of the
// same FaBaoCfg.Type are never worn at once. The client mirrors each change
// on a successful reply.
#include "net/proto/Messages.h"
#include "server/game/Handler.h"
#include "server/game/RequestContext.h"

/// Wears a treasure not worn yet at a free DressPosition.
Reply DressFaBao(RequestContext& context, const NetWork::MsgDressFaBao& request);
/// Swaps the treasure worn at DressPosition (OldIndex) for NewIndex; the old one stays Bound.
Reply ChangeFaBao(RequestContext& context, const NetWork::MsgChangeFaBao& request);
/// Takes a worn treasure off; it stays Bound.
Reply UnfixFaBao(RequestContext& context, const NetWork::MsgUnfixFaBao& request);
Reply ClickNewFaBao(RequestContext& context, const NetWork::MsgClickNewFaBao& request);
/// Flips the lock, as the client flips its copy.
Reply LockFaBao(RequestContext& context, const NetWork::MsgLockFaBao& request);
