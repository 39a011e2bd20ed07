/*
 * Trigger enter and exit only flip a flag; Update reads it to step the cart toward the current
 * waypoint, and m_Arrived keeps the win from being reported again on later frames.
 */
#include "battle/map/CarItem.h"

#include "battle/flow/BattleSys.h"
#include "battle/map/MapItemSupport.h"

void CarItem::OnTriggerEnter(const engine::Contact& contact) {
    if (IsPlayer(contact)) m_PlayerInside = true;
}

void CarItem::OnTriggerExit(const engine::Contact& contact) {
    if (IsPlayer(contact)) m_PlayerInside = false;
}

void CarItem::Update(float dt) {
    if (!IsAction || !m_PlayerInside || m_Arrived || m_Index >= CardPath.size()) return;
    const engine::Node* waypoint = CardPath[m_Index];
    if (!waypoint) return;
    // At speed 5 and dt 0.02 a step is 0.1 units; the index advances once less than kReachDistance
    // is left.
    if (StepToward(node(), waypoint->WorldPosition().xy(), MoveSpeed * dt) >= kReachDistance) return;
    if (++m_Index < CardPath.size()) return;
    m_Arrived = true;
    if (BattleSys::Instance) BattleSys::Instance->GameState(true);
}
