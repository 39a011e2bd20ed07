#pragma once
// A skill's bullet on its scene object: it flies, follows, orbits or sticks
// by its movement type and hands its effect list to every fighter it
// touches that its damage type admits. Hitting does not use it up; it ends
// by its movement, its linger time, or the end of the battle.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/NodeRef.h"

class EntityBase;
class EntitySkill;
class BulletEffectBase;
struct SkillBulletCfg;

class BulletItem : public engine::Component {
public:
    std::weak_ptr<EntityBase> m_Entity;
    const SkillBulletCfg* m_BulletCfg = nullptr;
    std::shared_ptr<EntitySkill> m_EntitySkill;
    int id = 0;
    engine::Vec3 m_TargetPosition{};
    engine::NodeRef m_TargetObj;
    bool m_Action = false;
    engine::Vec2 m_StartPos{};
    BulletEffectBase* m_BulletEffect = nullptr;
    float m_DamageInterval = 0;
    std::vector<engine::NodeRef> m_StayColliderList;  // fighters inside now

    void Init(const SkillBulletCfg& row, EntityBase& caster, std::shared_ptr<EntitySkill> cast,
              engine::NodeRef targetObj, engine::Vec3 targetPosition, float angle);
    /// Turns the bullet toward its goal plus `angle` degrees (and, orbiting,
    /// out to its radius); the cast's first bullet without any goal removes itself.
    void GetTarget(float angle);
    /// The hit rule: `target` gets the effects when the damage type admits it
    /// (never once the caster has fallen).
    void ActionBullet(engine::Node* target);
    /// Removes the bullet at the end of this frame.
    void Remove();

    void FixedUpdate(float dt) override;
    void OnTriggerEnter(const engine::Contact& contact) override;
    void OnTriggerStay(const engine::Contact& contact, float dt) override;
    void OnTriggerExit(const engine::Contact& contact) override;

private:
    void Step(float dt);
    void RepeatHits(float dt);
    void ReachTarget();
    static bool IsFighter(const engine::Contact& contact);

    bool m_FirstStep = true;
};
