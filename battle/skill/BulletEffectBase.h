#pragma once
// What a bullet or a trap does to a fighter it hits: one DamageInfo per
// group of its effect list, pushed to the target's effect queue. Nothing is
// applied here. DianDaoBullet is a bullet that never ends: on reaching its
// goal it turns to the next one.
#include "engine/scene/Component.h"

class BulletItem;
class EntityBase;
struct SkillBulletCfg;
struct TrapCfg;

class BulletEffectBase : public engine::Component {
public:
    const SkillBulletCfg* m_BulletCfg = nullptr;
    BulletItem* m_BulletItem = nullptr;
    const TrapCfg* m_TrapCfg = nullptr;
    EntityBase* m_Entity = nullptr;  // the trap's fighter

    /// For a bullet.
    void Init(BulletItem& bullet, const SkillBulletCfg& row);
    /// For a trap, whose fighter is the attacker.
    void Init(EntityBase& trap, const TrapCfg& row);
    virtual void ActionEffect(EntityBase& target);
    /// The bullet reached its goal: it goes, at once or after its linger time.
    virtual void ReachTarget();

private:
    bool m_Ending = false;
};

class DianDaoBullet : public BulletEffectBase {
public:
    int count = 1;
    /// Turns to the next goal instead of ending; removed only with the battle.
    void ReachTarget() override;
};
