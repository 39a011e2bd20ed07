/*
 * Drives a fighter that wanders between random points and casts whenever a target and a ready
 * skill allow it. Init picks the first point, and TickAILogic replaces it on arrival.
 */
#include "battle/entity/EntitySoloPlayer.h"

#include "battle/flow/BattlerMgr.h"
#include "tables/BattleCfgs.h"

using engine::Vec2;

namespace {
// A tolerance, since a moving fighter rarely lands exactly on the point.
constexpr float kArrived = 0.1f;
}

void EntitySoloPlayer::Init() {
    damageUnit = DamageUnit{};
    SetMessage(CharacterBattleItem ? CharacterBattleItem->Name.value_or("") : "");
    m_MoveTargerPos = GetRandomPointInCircle(kWanderRadius);
}

void EntitySoloPlayer::SetBattleProps(const AttributeCfg& row) {
    EntityBase::SetBattleProps(row);
    SetMoveSpeed(row.Speed);
}

void EntitySoloPlayer::SetDie() {
    EntityBase::SetDie();
    // The player's fighter falling loses the shop battle; the other's wins it.
    battlerMgr->GameState(!IsMainPlayer);
}

Vec2 EntitySoloPlayer::GetDirInput() { return battlerMgr->GetDirInput(); }

// Leaves out the base class's automatic stage condition, so skills not marked automatic qualify
// too.
bool EntitySoloPlayer::IsAutoCandidate(const SkillData& skill) const {
    return !skill.IsSkillCD && damageUnit.CurrentMp >= static_cast<float>(skill.SkillCfg->SkillConsume);
}

void EntitySoloPlayer::TickAILogic(float dt) {
    if (!DecisionDue(dt, CheckTime, CheckCountTime) || !controller) return;
    if (Vec2::Distance(Position(), m_MoveTargerPos) <= kArrived) {
        m_MoveTargerPos = GetRandomPointInCircle(kWanderRadius);
        WalkTo(m_MoveTargerPos);
    }
    if (CalcTargetDir() != Vec2{}) {
        if (SkillData* skill = ReleaseSkillLogic(); skill && Cast(*skill)) {
            // The fighter halts for the cast but keeps its wander point, so a later step resumes
            // the same walk.
            SetDir({});
            return;
        }
    }
    WalkTo(m_MoveTargerPos);
    Move();
}
