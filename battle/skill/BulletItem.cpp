/*
 * Drives one spawned bullet from its first aim to its end. Init stores the cast's data, aims the
 * node and sets m_Action last; until then FixedUpdate and OnTriggerEnter do nothing. FixedUpdate
 * moves the bullet by its MoveType and then, at the row's interval, hits again the nodes that the
 * trigger callbacks keep in m_StayColliderList. First touches and repeats both pass through
 * ActionBullet, which applies the damage type and hands the fighter to m_BulletEffect. That
 * component, when present, also decides how the bullet ends.
 */
#include "battle/skill/BulletItem.h"

#include "battle/entity/EntityBase.h"
#include "battle/flow/BattlerMgr.h"
#include "battle/skill/BulletEffectBase.h"
#include "battle/skill/EntitySkill.h"
#include "engine/physics/Contact.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "tables/BattleCfgs.h"

using engine::Vec2;

namespace {
constexpr float kArrived = 0.1f;
}

void BulletItem::Init(const SkillBulletCfg& row, EntityBase& caster, std::shared_ptr<EntitySkill> cast,
                      engine::NodeRef targetObj, engine::Vec3 targetPosition, float angle) {
    m_Entity = caster.shared_from_this();
    m_EntitySkill = std::move(cast);
    m_BulletCfg = &row;
    id = row.ID;
    m_TargetObj = targetObj;
    m_TargetPosition = targetPosition;
    m_StartPos = node().WorldPosition().xy();
    m_BulletEffect = node().Get<BulletEffectBase>();
    if (m_BulletEffect) m_BulletEffect->Init(*this, row);
    GetTarget(angle);
    // GetTarget may have removed the bullet; m_Action then stays false and no movement starts.
    if (node().DestroyPending()) return;
    switch (static_cast<BulletMoveType>(row.MoveType)) {
        case BulletMoveType::LookTarget:
            if (engine::Node* target = m_TargetObj.Get()) node().FaceTowards(target->WorldPosition().xy());
            ReachTarget();
            break;
        case BulletMoveType::Teleport:
            // Hits at once without waiting for a trigger contact. While the bullet lingers, Step
            // keeps it on its target.
            ActionBullet(m_TargetObj.Get());
            ReachTarget();
            break;
        // An orbit has no arrival of its own, so the linger time starts now and is how long the
        // bullet circles.
        case BulletMoveType::RotateMove: ReachTarget(); break;
        default: break;
    }
    m_Action = true;
}

void BulletItem::GetTarget(float angle) {
    Vec2 goal;
    if (engine::Node* target = m_TargetObj.Get()) {
        goal = target->WorldPosition().xy();
    } else if (!(m_TargetPosition == engine::Vec3{})) {
        // The zero vector means "no point", so a goal exactly at the origin falls through to
        // LastPos.
        goal = m_TargetPosition.xy();
    } else {
        goal = m_EntitySkill->LastPos.xy();
        // The cast's first bullet that finds nobody goes; later ones aim where the cast last aimed.
        if (m_EntitySkill->BulletCount == 1) {
            // LoadBulletPrefab raises BulletCount before it spawns, so the cast's first bullet
            // already reads 1 here.
            Remove();
            return;
        }
    }
    node().FaceTowards(goal, angle);
    // Moves out along the facing just set, so the turn has to come first.
    if (static_cast<BulletMoveType>(m_BulletCfg->MoveType) == BulletMoveType::RotateMove)
        node().Translate(node().Right() * m_BulletCfg->MoveDis, false);
}

void BulletItem::Remove() {
    if (engine::World* world = node().GetWorld()) world->Destroy(&node());
}

void BulletItem::ReachTarget() {
    if (m_BulletEffect) {
        m_BulletEffect->ReachTarget();
    } else {
        Remove();
    }
}

void BulletItem::FixedUpdate(float dt) {
    if (!m_Action || node().DestroyPending()) return;
    const auto caster = m_Entity.lock();
    // A fallen caster that still exists does not remove its bullets; ActionBullet only stops them
    // from having an effect.
    if (!caster || caster->battlerMgr->m_BattleState == BattleState::GameOver) {
        Remove();
        return;
    }
    Step(dt);
    RepeatHits(dt);
    m_FirstStep = false;
}

void BulletItem::Step(float dt) {
    engine::Node* target = m_TargetObj.Get();
    const float speed = m_BulletCfg->MoveSpeed;
    switch (static_cast<BulletMoveType>(m_BulletCfg->MoveType)) {
        case BulletMoveType::None:
        // Nothing moves or ends these by themselves: they end like a still
        // bullet, lingering their ContinueTime where they were placed.
        case BulletMoveType::AssignPosition:
            // Called on the first step only, because an override of ReachTarget may act again on
            // each call.
            if (m_FirstStep) ReachTarget();
            break;
        case BulletMoveType::FollowTarget: {
            // The target's node is gone, so the bullet ends where it is.
            if (!target) {
                ReachTarget();
                break;
            }
            const Vec2 goal = target->WorldPosition().xy();
            node().FaceTowards(goal);
            node().Translate(node().Right() * (speed * dt), false);
            // A lingering bullet keeps following and gets here again; m_Ending makes the repeated
            // calls harmless in the base effect.
            if (Vec2::Distance(node().WorldPosition().xy(), goal) <= kArrived) ReachTarget();
            break;
        }
        case BulletMoveType::Translate:
            node().Translate(node().Right() * (speed * dt), false);
            // Measures the straight line from the spawn point: at speed 2 a MoveDis of 10 is
            // reached after about five seconds.
            if (Vec2::Distance(node().WorldPosition().xy(), m_StartPos) >= m_BulletCfg->MoveDis) ReachTarget();
            break;
        case BulletMoveType::RotateMove:
            // MoveSpeed is a rate of turn here, not a distance. Without a target the bullet stands
            // still until its linger time is over.
            if (target) node().RotateAround(target->WorldPosition().xy(), speed * dt);
            break;
        case BulletMoveType::Teleport:
            // Follows in x and y only and keeps the bullet's own z.
            if (target) node().SetWorldPosition({target->WorldPosition().xy(), node().WorldPosition().z});
            break;
        case BulletMoveType::LookTarget: break;
    }
}

void BulletItem::RepeatHits(float dt) {
    // Zero or less means that only the first touch hits. The interval is in the unit of dt and is
    // not divided by 1000 as ContinueTime is: with 1 and a dt of 0.02, hits repeat about every 50
    // steps.
    if (m_BulletCfg->DamageInterval <= 0) return;
    m_DamageInterval += dt;
    if (m_DamageInterval < static_cast<float>(m_BulletCfg->DamageInterval)) return;
    m_DamageInterval = 0;
    // A ref whose node is gone gives null, which ActionBullet ignores.
    for (size_t i = 0; i < m_StayColliderList.size(); ++i) ActionBullet(m_StayColliderList[i].Get());
}

void BulletItem::ActionBullet(engine::Node* target) {
    const auto caster = m_Entity.lock();
    // A fallen caster's bullets fly on to their end but hurt and heal no one.
    if (!target || !caster || !caster->Alive()) return;
    // Stays false for a damage type not listed below, so such a bullet affects nobody.
    bool admits = false;
    switch (static_cast<DamageType>(m_BulletCfg->DamageType)) {
        case DamageType::OnlyTarget: admits = target->Ref() == m_TargetObj; break;
        case DamageType::TouchTargetNotSelf: admits = target != caster->Object(); break;
        case DamageType::TouchEnemy: admits = caster->GetEntityType(target, EntityType::Enemy); break;
        case DamageType::TouchTeammate: admits = caster->GetEntityType(target, EntityType::Teammate); break;
        case DamageType::TouchTarget: admits = true; break;
    }
    if (!admits || !m_BulletEffect) return;
    if (EntityBase* hit = caster->battlerMgr->GetEntity(target)) m_BulletEffect->ActionEffect(*hit);
}

bool BulletItem::IsFighter(const engine::Contact& contact) {
    // Looked up by name once, at the first contact, and then shared by all bullets.
    static const int entityLayer = engine::Layers::Index("Entity");
    return contact.otherLayer == entityLayer;
}

void BulletItem::OnTriggerEnter(const engine::Contact& contact) {
    if (m_Action && !node().DestroyPending() && IsFighter(contact)) ActionBullet(&contact.otherNode);
}

void BulletItem::OnTriggerStay(const engine::Contact& contact, float) {
    if (!IsFighter(contact)) return;
    // One entry per node, or a fighter would take several hits per interval.
    for (const engine::NodeRef& ref : m_StayColliderList)
        if (ref == contact.otherRef) return;
    m_StayColliderList.push_back(contact.otherRef);
}

void BulletItem::OnTriggerExit(const engine::Contact& contact) { std::erase(m_StayColliderList, contact.otherRef); }
