/*
 * Starts a cast in one call and leaves the rest of it to timers, which go through After. The
 * progress of a cast is kept in the fighter and in the EntitySkill, not here, so many casts can
 * run side by side.
 */
#include "battle/skill/SkillMgr.h"

#include "battle/damage/SplitTexts.h"
#include "battle/entity/EntityBase.h"
#include "battle/skill/EntitySkill.h"
#include "shell/timer/TimerSvc.h"
#include "tables/ConfigTables.h"

void SkillMgr::Init(const ConfigTables& tables, TimerSvc& timer, ResSvc& res, BattlerMgr& battlerMgr) {
    m_Tables = &tables;
    m_Timer = &timer;
    m_Res = &res;
    m_BattlerMgr = &battlerMgr;
}

void SkillMgr::After(double ms, const std::shared_ptr<EntityBase>& fighter, std::function<void(EntityBase&)> fn) {
    m_Timer->AddTimeTask(
        [weak = std::weak_ptr<EntityBase>(fighter), fn = std::move(fn)](int) {
            // The task holds the fighter weakly, so a pending timer does not keep it alive.
            if (auto alive = weak.lock()) fn(*alive);
        },
        ms);
}

void SkillMgr::AttackEffect(EntityBase& fighter, int skillID) {
    const SkillCfg& skill = m_Tables->GetSkillCfg(skillID);
    fighter.SetAction(skill.AniAction);
    fighter.isAction = true;
    fighter.SetFX(skill);
    std::make_shared<EntitySkill>()->Init(fighter, skill, *this);
    CalcSkillMove(fighter, skill);
    // Comes after CalcSkillMove, which may set canControl from a dash row; a skill without CanMove
    // overrides that.
    if (!skill.CanMove) {
        fighter.canControl = false;
        fighter.IsSkill = true;
    }
    fighter.SetDir({});
    const bool canMove = skill.CanMove;
    After(skill.ReleaseTime, fighter.shared_from_this(), [canMove](EntityBase& f) {
        f.Idle();
        if (!canMove) f.IsSkill = false;
    });
}

void SkillMgr::CalcSkillMove(EntityBase& fighter, const SkillCfg& skill) {
    const auto self = fighter.shared_from_this();
    int delay = 0;
    for (const auto& group : SplitTexts::Groups(skill.SkillMoveList)) {
        if (group.empty()) continue;
        const SkillMoveCfg& move = m_Tables->GetSkillMoveCfg(group[0]);
        if (move.MoveDis == 0) continue;
        fighter.canControl = move.CanController;
        // MoveTime is in milliseconds: 3 units in 300 ms give a speed of 10.
        const float speed = move.MoveDis / (move.MoveTime / 1000.0f);
        // A running total from the start of the cast. Dashes with delay 100 and time 200, then
        // delay 50 and time 300, run from 100 to 300 and from 350 to 650.
        delay += move.DelayTime;
        if (delay <= 0) {
            fighter.SetSkillMoveState(true, speed);
        } else {
            After(delay, self, [speed](EntityBase& f) {
                f.canControl = false;
                f.SetSkillMoveState(true, speed);
            });
        }
        delay += static_cast<int>(move.MoveTime);
        After(delay, self, [](EntityBase& f) {
            f.SetSkillMoveState(false, 0);
            f.canControl = true;
        });
    }
}
