#pragma once
// Editing a dungeon's loadout plans: adding a plan to a difficulty (at most
// five), and putting equipment and treasures into a plan, swapping and
// taking them out. A plan obeys its difficulty's limits (FuBenCfg.EquipLevel,
// FaBaoCount), one piece per slot and one treasure per kind, like the
// character. The client mirrors each change on a successful reply.
#include "net/proto/Messages.h"
#include "server/game/Handler.h"
#include "server/game/RequestContext.h"

/// The most plans one difficulty holds.
inline constexpr int kMaxPlansPerDifficulty = 5;

Reply AddFuBenFangAn(RequestContext& context, const NetWork::MsgAddFuBenFangAn& request);
Reply DressFuBenEquip(RequestContext& context, const NetWork::MsgDressFuBenEquip& request);
Reply ChangeFuBenEquip(RequestContext& context, const NetWork::MsgChangeFuBenEquip& request);
Reply UnfixFuBenEquip(RequestContext& context, const NetWork::MsgUnfixFuBenEquip& request);
Reply DressFuBenFaBao(RequestContext& context, const NetWork::MsgDressFuBenFaBao& request);
Reply ChangeFuBenFaBao(RequestContext& context, const NetWork::MsgChangeFuBenFaBao& request);
Reply UnfixFuBenFaBao(RequestContext& context, const NetWork::MsgUnfixFuBenFaBao& request);
