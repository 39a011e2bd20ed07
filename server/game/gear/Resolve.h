#pragma once
// Breaking equipment down at the forge hall: the listed pieces leave the
// player (and every loadout plan) and give their ItemCfg.ResolveHarvest
// materials, the harvest line the client shows.
#include "net/proto/Messages.h"
#include "server/game/Handler.h"
#include "server/game/RequestContext.h"

Reply ResolveEquip(RequestContext& context, const NetWork::MsgResolveEquip& request);
