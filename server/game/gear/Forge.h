#pragma once
// Forging at the anvil: the player picks DuanZaoEquipCfg rows and a piece
// count for each, pays their Consume per piece, and the server rolls every
// piece from the row's Production. The tier of a row may not pass the fire
// sources the player has unlocked.
#include "net/proto/Messages.h"
#include "server/game/Handler.h"
#include "server/game/RequestContext.h"

/// The most pieces one forging makes.
inline constexpr int kMaxForgedPieces = 100;

Reply DuanZaoEquip(RequestContext& context, const NetWork::MsgDuanZaoEquip& request);
