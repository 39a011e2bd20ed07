/*
 * Aims a warning area, limits its life and turns it while it is shown. Init takes the direction
 * from the live target, else the given point, else the cast's LastPos. The bullet comes from a
 * separate timer in EntitySkill, so removing this node does not cancel it.
 */
#include "battle/skill/WarningFXItem.h"

#include "battle/entity/EntityBase.h"
#include "battle/flow/BattlerMgr.h"
#include "battle/skill/EntitySkill.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "tables/BattleCfgs.h"

void WarningFXItem::Init(const SkillBulletCfg& row, EntityBase& caster, std::shared_ptr<EntitySkill> cast,
                         engine::NodeRef targetObj, engine::Vec2 targetPosition, float angle) {
    m_BulletCfg = &row;
    m_Entity = caster.shared_from_this();
    m_EntitySkill = std::move(cast);
    m_TargetObj = targetObj;
    m_TargetPosition = targetPosition;
    engine::Vec2 goal = m_EntitySkill->LastPos.xy();
    if (engine::Node* target = m_TargetObj.Get()) {
        goal = target->WorldPosition().xy();
    } else if (!(m_TargetPosition == engine::Vec2{})) {
        goal = m_TargetPosition;
    }
    node().FaceTowards(goal, angle);
    const double seconds = row.WarningTime / 1000.0;
    if (engine::Node* ani = node().FindChild("Ani")) m_Animator = ani->Get<engine::Animator>();
    // Plays a one-second clip over the whole warning: 2000 ms gives a speed of 0.5. A zero time is
    // left out because it would divide by zero.
    if (m_Animator && seconds > 0) m_Animator->Speed = static_cast<float>(1.0 / seconds);
    if (engine::World* world = node().GetWorld()) world->Destroy(&node(), seconds);
    m_Action = true;
}

void WarningFXItem::FixedUpdate(float) {
    if (!m_Action || node().DestroyPending()) return;
    const auto caster = m_Entity.lock();
    if (!caster || caster->battlerMgr->m_BattleState == BattleState::GameOver) {
        if (engine::World* world = node().GetWorld()) world->Destroy(&node());
        return;
    }
    // With the other move types the warning keeps the direction that Init gave it.
    if (static_cast<WarningMoveType>(m_BulletCfg->WarningMove) != WarningMoveType::LookTargetAndFollow) return;
    if (engine::Node* target = m_TargetObj.Get()) node().FaceTowards(target->WorldPosition().xy());
}
