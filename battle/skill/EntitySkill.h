#pragma once
// One cast's bullet spawner: finds each bullet's target, shows its warning
// area first when it has one, and spawns the bullets of every bullet row of
// the skill, at once or after their delays. It lives as long as the cast's
// timers and bullets hold it.
#include <memory>

#include "battle/damage/BattleTypes.h"
#include "engine/core/Math.h"
#include "engine/scene/NodeRef.h"

class EntityBase;
class SkillMgr;
struct SkillCfg;
struct SkillBulletCfg;

class EntitySkill : public std::enable_shared_from_this<EntitySkill> {
public:
    /// What a bullet aims at: a fighter's object, or a point (zero = none).
    struct Aim {
        engine::NodeRef obj;
        engine::Vec3 position{};
    };

    std::weak_ptr<EntityBase> m_Entity;
    const SkillCfg* m_SkillCfg = nullptr;
    EntityType entityType = EntityType::Enemy;
    engine::Vec3 LastPos{};  // the last target position found by this cast
    int BulletCount = 0;     // bullets (or warnings) spawned so far

    /// Starts spawning, after the skill's bullet delay.
    void Init(EntityBase& caster, const SkillCfg& skill, SkillMgr& skillMgr);
    int CalcBulletNum() const { return BulletCount; }
    /// The target of a bullet of `row`, remembered as LastPos when it is a point.
    Aim GetTarget(EntityBase& caster, const SkillBulletCfg& row);
    /// The bullet itself, at the caster's position now.
    void SpawnBullet(EntityBase& caster, const SkillBulletCfg& row, const Aim& aim, float angle);

private:
    void SpawnAll(EntityBase& caster);
    void SpawnRow(EntityBase& caster, const SkillBulletCfg& row);
    void LoadBulletPrefab(EntityBase& caster, const SkillBulletCfg& row, float angle);

    SkillMgr* m_SkillMgr = nullptr;
};
