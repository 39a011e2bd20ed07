/*
 * Maps the gear requests to the functions that serve them, one registration per message type, and
 * holds no rules or state of its own. The template argument picks the message and the last
 * argument its handler, so a new gear request needs a line here as well as its function.
 */
#include "server/game/gear/GearHandlers.h"

#include "server/game/gear/Bags.h"
#include "server/game/gear/Equip.h"
#include "server/game/gear/FaBao.h"
#include "server/game/gear/Forge.h"
#include "server/game/gear/PlanHandlers.h"
#include "server/game/gear/Resolve.h"

using namespace NetWork;

void RegisterGearHandlers(HandlerRegistry& registry, const ServerSettings&) {
    // Gear requests act on the session's character, so they are bound to the playing phase alone.
    constexpr PhaseMask kPlaying = static_cast<PhaseMask>(Phase::Playing);
    registry.On<MsgDressEquip>(kPlaying, DressEquip);
    registry.On<MsgChangeEquip>(kPlaying, ChangeEquip);
    registry.On<MsgUnfixEquip>(kPlaying, UnfixEquip);
    registry.On<MsgClickNewEquip>(kPlaying, ClickNewEquip);
    registry.On<MsgLockEquip>(kPlaying, LockEquip);
    registry.On<MsgUpEquipLevel>(kPlaying, UpEquipLevel);
    registry.On<MsgResolveEquip>(kPlaying, ResolveEquip);
    registry.On<MsgDuanZaoEquip>(kPlaying, DuanZaoEquip);
    registry.On<MsgUnlockQianKunDai>(kPlaying, UnlockQianKunDai);
    registry.On<MsgDressFaBao>(kPlaying, DressFaBao);
    registry.On<MsgChangeFaBao>(kPlaying, ChangeFaBao);
    registry.On<MsgUnfixFaBao>(kPlaying, UnfixFaBao);
    registry.On<MsgClickNewFaBao>(kPlaying, ClickNewFaBao);
    registry.On<MsgLockFaBao>(kPlaying, LockFaBao);
    registry.On<MsgAddFuBenFangAn>(kPlaying, AddFuBenFangAn);
    registry.On<MsgDressFuBenEquip>(kPlaying, DressFuBenEquip);
    registry.On<MsgChangeFuBenEquip>(kPlaying, ChangeFuBenEquip);
    registry.On<MsgUnfixFuBenEquip>(kPlaying, UnfixFuBenEquip);
    registry.On<MsgDressFuBenFaBao>(kPlaying, DressFuBenFaBao);
    registry.On<MsgChangeFuBenFaBao>(kPlaying, ChangeFuBenFaBao);
    registry.On<MsgUnfixFuBenFaBao>(kPlaying, UnfixFuBenFaBao);
}
