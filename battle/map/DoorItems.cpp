/*
 * Times how long the player stays in a door and shows the progress as an image fill. The trigger
 * callbacks set the flag that Update reads, and at the full time Update calls Open, which each
 * concrete door defines.
 */
#include "battle/map/DoorItems.h"

#include <algorithm>

#include "battle/flow/BattleSys.h"
#include "battle/map/MapItemSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

// ----- standing in a door -----

void StandDoorItem::Start() { SetFill(0); }

void StandDoorItem::OnTriggerEnter(const engine::Contact& contact) {
    if (IsPlayer(contact)) m_PlayerInside = true;
}

void StandDoorItem::OnTriggerExit(const engine::Contact& contact) {
    if (!IsPlayer(contact)) return;
    m_PlayerInside = false;
    Reset();
}

void StandDoorItem::Update(float dt) {
    if (!m_PlayerInside) return;
    m_EnterTime += dt;
    // After 2 seconds the fill is 2 / 5 = 0.4; the cap holds it at 1 when the last frame
    // overshoots.
    SetFill(std::min(m_EnterTime / kStandSec, 1.0f));
    if (m_EnterTime >= kStandSec) Open();
}

void StandDoorItem::Reset() {
    m_EnterTime = 0;
    SetFill(0);
}

void StandDoorItem::SetFill(float fill) {
    if (JinDu_Image) JinDu_Image->FillAmount = fill;
}

// ----- the two doors -----

void BattleDoorItem::Open() {
    m_PlayerInside = false;  // the battle is over: no more counting
    if (BattleSys::Instance) BattleSys::Instance->GameOver();
}

void FuBenDoorItem::Open() {
    // The inside flag stays set, so a player who remains in the door starts a new five-second
    // count.
    Reset();
    if (OpenFuBenWnd)
        OpenFuBenWnd(FuBenID);
    else
        engine::Log::Warn("FuBenDoorItem: the dungeon window is not available for dungeon " + FuBenID);
}
