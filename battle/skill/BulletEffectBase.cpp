/*
 * Turns the effect text of a bullet row or a trap row into queued damage entries, and ends the
 * bullet's node on arrival. The trap fields are looked at first and the bullet fields otherwise,
 * so whichever Init ran decides the source.
 */
#include "battle/skill/BulletEffectBase.h"

#include "battle/damage/DamageMgr.h"
#include "battle/damage/SplitTexts.h"
#include "battle/entity/EntityBase.h"
#include "battle/skill/BulletItem.h"
#include "battle/skill/EntitySkill.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "tables/BattleCfgs.h"

void BulletEffectBase::Init(BulletItem& bullet, const SkillBulletCfg& row) {
    m_BulletItem = &bullet;
    m_BulletCfg = &row;
}

void BulletEffectBase::Init(EntityBase& trap, const TrapCfg& row) {
    m_Entity = &trap;
    m_TrapCfg = &row;
}

void BulletEffectBase::ActionEffect(EntityBase& target) {
    const std::string* text = nullptr;
    float multiplier = 0;
    EntityBase* attacker = nullptr;
    if (m_TrapCfg) {
        text = &m_TrapCfg->ButtleEffect;
        multiplier = m_TrapCfg->TrapMultiplier;
        attacker = m_Entity;
    } else if (m_BulletItem && m_BulletCfg) {
        text = &m_BulletCfg->ButtleEffect;
        multiplier = m_BulletItem->m_EntitySkill->m_SkillCfg->SkillMultiplier;
        // Null when the caster no longer exists. BulletItem::ActionBullet holds the caster locked
        // while it calls here.
        attacker = m_BulletItem->m_Entity.lock().get();
    }
    if (!text || !target.damageMgr) return;
    for (const SplitTexts::Effect& effect : SplitTexts::Effects(*text))
        target.damageMgr->PushDamagerInfo({attacker, &target, effect.code, effect.parameters, multiplier});
}

void BulletEffectBase::ReachTarget() {
    if (m_Ending) return;  // the first end call decides
    m_Ending = true;
    engine::World* world = node().GetWorld();
    if (!world) return;
    const float lingerMs = m_BulletCfg ? m_BulletCfg->ContinueTime : 0;
    // ContinueTime is in milliseconds and Destroy takes seconds: 500 gives 0.5.
    world->Destroy(&node(), lingerMs > 0 ? lingerMs / 1000.0 : 0);
}

// Leaves m_Ending false, so a later arrival can turn the bullet again.
void DianDaoBullet::ReachTarget() {
    if (m_BulletItem) m_BulletItem->GetTarget(0);
    ++count;
}
