#pragma once
// A warning area on the ground: shown on the caster for the bullet's
// warning time before the bullet comes, its animation stretched to exactly
// that time, optionally turning to keep facing its target.
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/NodeRef.h"

namespace engine {
class Animator;
}
class EntityBase;
class EntitySkill;
struct SkillBulletCfg;

class WarningFXItem : public engine::Component {
public:
    engine::Animator* m_Animator = nullptr;  // on the child "Ani"
    std::weak_ptr<EntityBase> m_Entity;
    const SkillBulletCfg* m_BulletCfg = nullptr;
    std::shared_ptr<EntitySkill> m_EntitySkill;
    engine::Vec2 m_TargetPosition{};
    engine::NodeRef m_TargetObj;
    bool m_Action = false;

    void Init(const SkillBulletCfg& row, EntityBase& caster, std::shared_ptr<EntitySkill> cast,
              engine::NodeRef targetObj, engine::Vec2 targetPosition, float angle);
    void FixedUpdate(float dt) override;
};
