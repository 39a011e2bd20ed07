/*
 * Runs the map monsters and the summoned ones. Both load their skills and attributes in Init,
 * which needs monsterCfg, battlerMgr and Level set beforehand. On each due decision they try to
 * cast, and otherwise close in until their shortest skill range is reached. A summoned monster
 * first stays near its master, while a map monster's death reports the kill and may request a drop
 * that OnDrop receives.
 */
#include "battle/entity/EntityMonster.h"

#include "base/events/EventCenter.h"
#include "battle/controller/Controller.h"
#include "battle/flow/BattlerMgr.h"
#include "request/ProtocolMgr.h"
#include "tables/ConfigTables.h"

using engine::Vec2;

// warnRange is written back: a negative value takes the row's range, while a value set earlier is
// kept. A missing attribute row throws, so no monster fights with empty attributes.
void InitMonsterFighter(EntityBase& fighter, const MonsterCfg& cfg, float& warnRange) {
    fighter.damageUnit = DamageUnit{};
    if (warnRange < 0) warnRange = static_cast<float>(cfg.WarnRange);
    const AttributeCfg* row = fighter.battlerMgr->Tables().GetAttributeCfg(fighter.Level, cfg.MonsterLevelType);
    if (!row)
        throw std::runtime_error("no AttributeCfg row for level " + std::to_string(fighter.Level) + ", type " +
                                 std::to_string(cfg.MonsterLevelType));
    fighter.SetBattleProps(*row);
    // Monster speeds are authored per physics step (see MonsterController).
    fighter.SetMoveSpeed(cfg.MoveSpeed);
}

// ----- a map monster -----

void EntityMonster::Init() {
    LoadMonsterSkills(monsterCfg->Skill);
    InitMonsterFighter(*this, *monsterCfg, WarnRange);
    SetMessage(monsterCfg->Name);
}

EntityBase* EntityMonster::GetTarget() { return Nearest(OtherSide(), WarnRange); }

EntityBase* EntityMonster::GetTeammate() { return Nearest(OwnSide(), WarnRange); }

void EntityMonster::TickAILogic(float dt) {
    // DecisionDue stands first so that time is counted even while the other conditions hold the
    // monster back.
    if (!DecisionDue(dt, CheckTime, CheckCountTime) || !controller || IsSkill) return;
    EntityBase* target = GetTarget();
    EntityBase* mate = GetTeammate();
    if (!target) CanReduceMask = false;
    EntityBase* toward = target ? target : mate;
    Vec2 v = toward ? toward->Position() - Position() : Vec2{};
    if (v == Vec2{}) {
        Idle();
    } else if (SkillData* skill = ReleaseSkillLogic(); skill && Cast(*skill)) {
        CanReduceMask = true;
    } else if (v.Length() > ShortestSkillRange()) {
        Move();
    } else {
        v = {};
        Idle();
    }
    // IsSkill was false on entry, so if it is true here this step's own calls set it, and the walk
    // must stop in the same step.
    if (IsSkill) v = {};
    SetDir(v);
}

void EntityMonster::SetDie() {
    battlerMgr->killMonster(*monsterCfg);
    // Sent before the base call unregisters the fighter.
    EventCenter::Broadcast(EventSysType::MonsterDie, obj);
    EntityBase::SetDie();
    if (MapMonsterCage && !MapMonsterCage->DropID.empty()) {
        // Set before the request, so that a reply delivered during the call would still leave it
        // cleared.
        m_AwaitsDrop = true;
        ProtocolMgr::MonsterDrop(MapMonsterCage->DropID, CallBack<std::map<int, int>>(this, &EntityMonster::OnDrop));
    }
}

// The flag is cleared for every reply, even an empty one or one that comes when battlerMgr no
// longer holds this monster; neither of those creates items.
void EntityMonster::OnDrop(const std::map<int, int>& items) {
    m_AwaitsDrop = false;
    if (items.empty() || !battlerMgr->Holds(*this)) return;
    battlerMgr->CreatItem(Position(), items);
}

// ----- a summoned monster -----

void EntityZhaoHuanMonster::Init() {
    LoadMonsterSkills(monsterCfg->Skill);
    InitMonsterFighter(*this, *monsterCfg, WarnRange);
    const bool friendly = FollowEntity && FollowEntity->m_EntityType == EntityType::Teammate;
    SetMessage(monsterCfg->Name + (friendly ? "(友)" : ""));
}

EntityBase* EntityZhaoHuanMonster::GetTeammate() { return Nearest(OwnSide(), WarnRange); }

void EntityZhaoHuanMonster::TickAILogic(float dt) {
    if (!DecisionDue(dt, CheckTime, CheckCountTime) || !controller || IsSkill || !FollowEntity) return;
    const Vec2 here = Position();
    // Returning to the master comes before fighting. FollowRange must be set: at its default of -1
    // every distance passes this test and the monster would only walk back.
    if (Vec2::Distance(here, FollowEntity->Position()) >= FollowRange) {
        WalkTo(FollowEntity->Position());
        Move();
        return;
    }
    // The base search applies here, so targets are sought within kTargetRange and not WarnRange.
    EntityBase* target = GetTarget();
    EntityBase* mate = GetTeammate();
    if (!target) CanReduceMask = false;
    EntityBase* toward = target ? target : mate;
    const Vec2 v = toward ? toward->Position() - here : Vec2{};
    if (v == Vec2{}) {
        StandStill();
        Idle();
    } else if (SkillData* skill = ReleaseSkillLogic(); skill && Cast(*skill)) {
        CanReduceMask = true;
    } else if (v.Length() > ShortestSkillRange()) {
        Move();
        // toward cannot be null here, because v is not zero.
        WalkTo(toward->Position());
    } else {
        StandStill();
        Idle();
    }
    if (IsSkill) StandStill();
}

void EntityZhaoHuanMonster::StandStill() { SetDir({}); }
