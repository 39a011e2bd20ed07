/*
 * Runs the map's traps: a shared base handles set-up and hits, and each kind adds its own cycle or
 * motion. InitJiGuan stores the row and the fighter; until then Update skips MoveTrap and a touch
 * has no effect. A hit goes through the bullet effect to the player's entity. Ground fire limits
 * its hits by switching its collider on and off, while the blade only moves its node.
 */
#include "battle/map/TrapBase.h"

#include "battle/entity/EntityTrap.h"
#include "battle/flow/BattlerMgr.h"
#include "battle/map/MapItemSupport.h"
#include "battle/skill/BulletEffectBase.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Node.h"
#include "tables/ConfigTables.h"

// ----- every trap -----

void TrapBase::InitJiGuan(const JiGuanCfg& row, EntityTrap& entity) {
    m_JiGuanCfg = &row;
    m_Entity = &entity;
    DelayTime = row.DelayTime;
    m_BulletEffect = &node().GetOrAdd<BulletEffectBase>();
    if (const TrapCfg* trap = entity.battlerMgr->Tables().GetTrapCfg(TrapID))
        m_BulletEffect->Init(entity, *trap);
    else
        engine::Log::Error("map data: the trap " + node().Path() + " has no TrapCfg row " + std::to_string(TrapID));
}

void TrapBase::Update(float dt) {
    if (m_JiGuanCfg && IsAction) MoveTrap(dt);
}

void TrapBase::OnTriggerEnter(const engine::Contact& contact) {
    if (!m_Entity || !m_BulletEffect || !IsPlayer(contact)) return;
    // Like the bullets, a trap stops hurting once the battle is over: a late
    // death would turn a won battle into a lost one.
    const BattlerMgr& battle = *m_Entity->battlerMgr;
    if (battle.m_BattleState == BattleState::GameOver) return;
    if (EntityBase* player = battle.GetEntity(&contact.otherNode)) m_BulletEffect->ActionEffect(*player);
}

// ----- ground fire -----

void DiHuoItem::Start() {
    // Must be found before SetBurning, which switches the collider off together with the flames.
    m_Collider = node().Get<engine::BoxCollider2D>();
    SetBurning(false);
}

void DiHuoItem::InitJiGuan(const JiGuanCfg& row, EntityTrap& entity) {
    TrapBase::InitJiGuan(row, entity);
    IntervalTime = row.IntervalTime;
    LifeTime = row.LifeTime;
}

void DiHuoItem::MoveTrap(float dt) {
    // A counter that runs out this frame lets the cycle go on in this frame,
    // so the burns keep their rhythm to the frame.
    if (m_CurrentDelayTime < DelayTime) {
        m_CurrentDelayTime += dt;
        if (m_CurrentDelayTime < DelayTime) return;
        // Only the time past the delay is passed on: with a delay of 2, a counter at 1.95 and dt
        // 0.1 reaches 2.05, leaving 0.05 for the burn.
        dt = m_CurrentDelayTime - DelayTime;
    }
    if (m_IntervalCount > 0) {
        m_IntervalCount -= dt;
        if (m_IntervalCount > 0) return;
        // The counter is now zero or below, and its overshoot belongs to the burn: 0.02 left minus
        // a dt of 0.05 gives -0.03, so 0.03 is counted.
        dt = -m_IntervalCount;
    }
    if (!m_Burning) SetBurning(true);
    m_LifeCount += dt;
    if (m_LifeCount < LifeTime) return;
    SetBurning(false);
    m_LifeCount = 0;
    m_IntervalCount = IntervalTime;
}

void DiHuoItem::SetBurning(bool burning) {
    m_Burning = burning;
    if (ImageGroupObj) ImageGroupObj->SetActive(burning);
    if (m_Collider) m_Collider->SetEnabled(burning);
}

// ----- rolling blade -----

void GunDaoItem::Start() {
    m_StartPosition = node().WorldPosition().xy();
    // The end is stored once as a world position, so the path stays fixed even if the marker moves
    // later. Without a marker both ends coincide and the blade stays at its start.
    m_EndPosition = EndPosition ? EndPosition->WorldPosition().xy() : m_StartPosition;
}

void GunDaoItem::InitJiGuan(const JiGuanCfg& row, EntityTrap& entity) {
    TrapBase::InitJiGuan(row, entity);
    MoveSpeed = row.MoveSpeed;
}

void GunDaoItem::MoveTrap(float dt) {
    const engine::Vec2 goal = m_Back ? m_StartPosition : m_EndPosition;
    // StepToward stops at the goal instead of passing it, so the distance left does drop below
    // kTurnDistance; the way back begins with the next call.
    if (StepToward(node(), goal, MoveSpeed * dt) < kTurnDistance) m_Back = !m_Back;
}
