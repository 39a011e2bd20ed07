#pragma once
// Opening spirit bags (QianKunDai) at the forge's workbench: each bag costs
// its QianKunDaiCfg.ConsumeCount (seal-breaking stones) and gives
// GetItemCount draws of its RangeID random group at the player's level.
#include "net/proto/Messages.h"
#include "server/game/Handler.h"
#include "server/game/RequestContext.h"

/// The most bags one request opens.
inline constexpr int kMaxBagsPerOpening = 100;

Reply UnlockQianKunDai(RequestContext& context, const NetWork::MsgUnlockQianKunDai& request);
