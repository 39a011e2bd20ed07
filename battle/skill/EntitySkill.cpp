/*
 * Turns one cast of a skill into aimed bullet nodes. SpawnAll walks the skill's bullet rows,
 * SpawnRow the bullets of a row, LoadBulletPrefab aims and shows the warning, and SpawnBullet
 * creates the node. The start, the later bullets of a row and bullets behind a warning can be put
 * off through SkillMgr::After. The pending callbacks, warnings and bullets hold the cast through
 * shared_from_this, so a shared_ptr must own it before Init. LastPos and BulletCount are shared by
 * the whole cast and depend on the order in which its bullets start.
 */
#include "battle/skill/EntitySkill.h"

#include "battle/damage/SplitTexts.h"
#include "battle/entity/EntityBase.h"
#include "battle/flow/BattlerMgr.h"
#include "battle/skill/BulletItem.h"
#include "battle/skill/SkillMgr.h"
#include "battle/skill/WarningFXItem.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "res/ResSvc.h"
#include "tables/ConfigTables.h"

using engine::Vec3;

namespace {

/// The first integer of group `i` of a list text, or `fallback` past its end.
int Nth(const std::vector<std::vector<int>>& groups, size_t i, int fallback = 0) {
    // An empty group gives the fallback too.
    return i < groups.size() && !groups[i].empty() ? groups[i][0] : fallback;
}

}  // namespace

void EntitySkill::Init(EntityBase& caster, const SkillCfg& skill, SkillMgr& skillMgr) {
    m_Entity = caster.shared_from_this();
    m_SkillCfg = &skill;
    entityType = caster.m_EntityType;
    m_SkillMgr = &skillMgr;
    // Without a delay the spawning runs inside this call; After would put it off to a later timer
    // step.
    if (skill.BulletDelayTime <= 0) {
        SpawnAll(caster);
        return;
    }
    skillMgr.After(skill.BulletDelayTime, caster.shared_from_this(),
                   [self = shared_from_this()](EntityBase& f) { self->SpawnAll(f); });
}

void EntitySkill::SpawnAll(EntityBase& caster) {
    for (const auto& group : SplitTexts::Groups(m_SkillCfg->SkillBullet))
        if (!group.empty()) SpawnRow(caster, m_SkillMgr->Tables().GetSkillBulletCfg(group[0]));
}

void EntitySkill::SpawnRow(EntityBase& caster, const SkillBulletCfg& row) {
    const auto& angles = SplitTexts::Groups(row.Offset);
    const auto& delays = SplitTexts::Groups(row.DelayTime);
    if (delays.empty()) {
        // Angles beyond the list are 0: Offset "0;36;72" with four bullets gives 0, 36, 72 and 0.
        for (int i = 0; i < row.BulletNum; ++i)
            LoadBulletPrefab(caster, row, static_cast<float>(Nth(angles, static_cast<size_t>(i))));
        return;
    }
    // Bullet i >= 1 waits its own delay counted from now, not from the one before.
    LoadBulletPrefab(caster, row, static_cast<float>(Nth(angles, 0)));
    for (int i = 1; i < row.BulletNum; ++i) {
        const auto n = static_cast<size_t>(i);
        const float angle = static_cast<float>(Nth(angles, n));
        // The delay list starts with bullet 1: "300;600" starts bullet 1 after 300 ms and bullet 2
        // after 600 ms, while bullet 3 gets 0 and comes at the next timer step. The row is
        // captured by reference, so the tables must outlive the timer.
        m_SkillMgr->After(Nth(delays, n - 1), caster.shared_from_this(),
                          [self = shared_from_this(), &row, angle](EntityBase& f) {
                              self->LoadBulletPrefab(f, row, angle);
                          });
    }
}

EntitySkill::Aim EntitySkill::GetTarget(EntityBase& caster, const SkillBulletCfg& row) {
    Aim aim;
    EntityBase* found = nullptr;
    switch (static_cast<SkillTargetType>(row.Target)) {
        case SkillTargetType::Self: found = &caster; break;
        case SkillTargetType::Enemy:
        case SkillTargetType::Teammate:
            found = caster.GetBulletTarget(caster.Position(), static_cast<SkillTargetType>(row.Target),
                                           static_cast<GetTargetType>(row.GetTargetType), row.ReleaseRange);
            break;
        case SkillTargetType::MoveDir: aim.position = Vec3(caster.GetMoveDir()); break;
        default: break;
    }
    if (found) {
        // Both are kept: the bullet aims at the node while it exists and at this position once it
        // is gone.
        aim.obj = found->obj;
        aim.position = Vec3(found->Position());
    }
    // When nobody is found LastPos keeps its older value, which later bullets of the cast fall
    // back on.
    if (!(aim.position == Vec3{})) LastPos = aim.position;
    return aim;
}

void EntitySkill::LoadBulletPrefab(EntityBase& caster, const SkillBulletCfg& row, float angle) {
    // The target is chosen before the warning and captured by value below, so the bullet goes for
    // the one that was warned about and does not search again.
    const Aim aim = GetTarget(caster, row);
    ++BulletCount;
    engine::Node* casterNode = caster.Object();
    if (row.WarningFX.empty()) {
        SpawnBullet(caster, row, aim, angle);
        return;
    }
    if (casterNode) {
        if (engine::Node* warning = m_SkillMgr->Res().LoadTemplate("Prefab/WarningFX/" + row.WarningFX, true, casterNode)) {
            warning->SetName(row.BulletPrefab);
            // The warning is a child of the caster, so a zero local position puts it on the caster
            // and it moves along.
            warning->SetLocalPosition({});
            if (auto* item = warning->Get<WarningFXItem>())
                item->Init(row, caster, shared_from_this(), aim.obj, aim.position.xy(), angle);
        }
    }
    // Waits the full WarningTime even if no warning node could be shown.
    m_SkillMgr->After(row.WarningTime, caster.shared_from_this(),
                      [self = shared_from_this(), &row, aim, angle](EntityBase& f) {
                          self->SpawnBullet(f, row, aim, angle);
                      });
}

void EntitySkill::SpawnBullet(EntityBase& caster, const SkillBulletCfg& row, const Aim& aim, float angle) {
    engine::Node* casterNode = caster.Object();
    if (!casterNode || !caster.Alive()) return;  // a fallen caster's delayed bullets never come
    engine::Node* bullet = m_SkillMgr->Res().LoadTemplate("Prefab/BulletItem/" + row.BulletPrefab, true);
    if (!bullet) return;
    bullet->SetName(row.BulletPrefab);
    // Must come before Init, which takes m_StartPos from this position and aims from it.
    bullet->SetWorldPosition(casterNode->WorldPosition());
    if (static_cast<SkillParent>(row.SkillParent) == SkillParent::Self) {
        bullet->SetParent(casterNode, true);
    } else {
        caster.battlerMgr->SetBulletParent(*bullet, static_cast<SkillParent>(row.SkillParent));
    }
    auto* item = bullet->Get<BulletItem>();
    if (!item) {
        engine::Log::Error("Prefab/BulletItem/" + row.BulletPrefab + " has no BulletItem");
        return;
    }
    item->Init(row, caster, shared_from_this(), aim.obj, aim.position, angle);
}
