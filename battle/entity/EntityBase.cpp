/*
 * Carries out a fighter's commands, target searches and skill cooldowns. View changes go to the
 * controller and are skipped without one, state changes go to stateMgr, and the side lists come
 * from battlerMgr. An automatic cast runs from ReleaseSkillLogic through Cast and Attack to
 * SetSkillStage, and CalcSkillCD later makes the skill ready again. The manager pointers are used
 * without a null check, so they must be set before these methods run.
 */
#include "battle/entity/EntityBase.h"

#include <cmath>

#include "base/text/StringTools.h"
#include "battle/controller/Controller.h"
#include "battle/damage/SplitTexts.h"
#include "battle/flow/BattlerMgr.h"
#include "battle/skill/SkillMgr.h"
#include "battle/state/StateMgr.h"
#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "tables/ConfigTables.h"

using engine::Vec2;

namespace {

constexpr float kNoSkillRange = 99999;
// OwnSide and OtherSide return this by reference, so it has to outlive the call.
const std::vector<EntityBase*> kNoFighters;

}  // namespace

EntityBase::~EntityBase() {
    if (controller) controller->DetachEntity();
}

// ----- states and the view -----

void EntityBase::Move() {
    // Only Move has this guard; Idle and Die are requested even during a skill animation.
    if (!isAction) stateMgr->ChangeStatus(*this, AniState::Move);
}

void EntityBase::Idle() { stateMgr->ChangeStatus(*this, AniState::Idle); }

void EntityBase::Die() { stateMgr->ChangeStatus(*this, AniState::Die); }

bool EntityBase::Attack(const SkillCfg& skill) {
    // The state machine would refuse the change; the mana must not go first.
    if (currentAniState == AniState::Attack || !Alive()) return false;
    // The cost is not compared with the mana here. IsAutoCandidate does that before a skill is
    // chosen, so code that calls Attack directly must check first.
    damageUnit.CurrentMp -= static_cast<float>(skill.SkillConsume);
    stateMgr->ChangeStatus(*this, AniState::Attack, skill.ID);
    RefreshUI(BulletEffect::None, 0);
    return true;
}

bool EntityBase::Cast(SkillData& skill) {
    // A refused cast returns before the cooldown starts, so the skill stays ready.
    if (!Attack(*skill.SkillCfg)) return false;
    SetSkillStage(skill);
    return true;
}

void EntityBase::SetBlend(float blend) {
    if (controller) controller->SetBlend(blend);
}

void EntityBase::SetRun(bool run) {
    if (controller) controller->SetRun(run);
}

void EntityBase::SetDir(Vec2 dir) {
    if (controller) controller->Dir(dir);
}

void EntityBase::SetMoveSpeed(float speed) {
    if (controller) controller->MoveSpeed(speed);
}

void EntityBase::SetAction(int action) {
    if (controller) controller->SetAction(action);
}

void EntityBase::SetSkillMoveState(bool on, float speed) {
    if (controller) controller->SetSkillMoveState(on, speed);
}

void EntityBase::SetFX(const SkillCfg& skill) {
    if (controller) controller->SetFX(skill);
}

void EntityBase::AttackEffect(int skillID) { skillMgr->AttackEffect(*this, skillID); }

void EntityBase::SetBattleProps(const AttributeCfg& row) { damageUnit.SetFrom(row); }

void EntityBase::RefreshUI(BulletEffect effect, float count) {
    if (!controller) return;
    // The bars take fractions: 150 of 200 hit points is 0.75. Nothing is clamped here, so -20 of
    // 200 is passed on as -0.1.
    controller->SetHp(damageUnit.CurrentHp / CalAttribute(BattleAttributeType::MaxHp));
    controller->SetMp(damageUnit.CurrentMp / CalAttribute(BattleAttributeType::MaxMP));
    if (effect != BulletEffect::None) controller->ShowDamageText(effect, count);
}

void EntityBase::SetMessage(const std::string& name) {
    if (controller) controller->SetMessage(name, Level);
}

// The position is stored before the view handles the death, because later readers such as
// EntityMonster::OnDrop may ask for it once the scene object is gone.
void EntityBase::SetDie() {
    Position();  // remember where it fell
    if (controller) controller->SetDie();
    battlerMgr->Unregister(*this);
}

Vec2 EntityBase::GetMoveDir() { return controller ? controller->GetMoveDir() : Position(); }

// Each call with a live object refreshes the stored point, so the fallback is only as recent as
// the last such call.
Vec2 EntityBase::Position() const {
    if (const engine::Node* node = obj.Get()) m_LastPosition = node->WorldPosition().xy();
    return m_LastPosition;
}

// ----- sides and targets -----

const std::vector<EntityBase*>& EntityBase::OwnSide() const {
    if (m_EntityType != EntityType::Enemy && m_EntityType != EntityType::Teammate) return kNoFighters;
    return battlerMgr->EntityList(m_EntityType);
}

const std::vector<EntityBase*>& EntityBase::OtherSide() const {
    switch (m_EntityType) {
        case EntityType::Enemy: return battlerMgr->EntityList(EntityType::Teammate);
        case EntityType::Teammate: return battlerMgr->EntityList(EntityType::Enemy);
        default: return kNoFighters;
    }
}

// Null, an unregistered node, and an asked type other than Teammate or Enemy all give false. The
// match is by pointer identity in the side's current list.
bool EntityBase::GetEntityType(const engine::Node* other, EntityType asked) {
    EntityBase* entity = other ? battlerMgr->GetEntity(other) : nullptr;
    if (!entity) return false;
    const std::vector<EntityBase*>* list = nullptr;
    if (asked == EntityType::Teammate) list = &OwnSide();
    if (asked == EntityType::Enemy) list = &OtherSide();
    return list && std::find(list->begin(), list->end(), entity) != list->end();
}

// The range is inclusive. The fighter itself is not filtered out, so a list that contains it
// yields it at distance 0.
EntityBase* EntityBase::Nearest(const std::vector<EntityBase*>& list, float range) const {
    const Vec2 here = Position();
    EntityBase* best = nullptr;
    float bestDistance = 0;
    for (EntityBase* e : list) {
        const float d = Vec2::Distance(here, e->Position());
        if (d > range) continue;
        if (!best || d < bestDistance) {
            best = e;
            bestDistance = d;
        }
    }
    return best;
}

EntityBase* EntityBase::GetTarget() { return Nearest(OtherSide(), kTargetRange); }

Vec2 EntityBase::CalcTargetDir() {
    EntityBase* target = GetTarget();
    return target ? target->Position() - Position() : Vec2{};
}

// Only tells whether someone is in reach; the fighter found is not kept. Random and MoveDir skills
// need nobody, so they pass at once.
bool EntityBase::GetAutoSkillTarget(const SkillCfg& skill) {
    const std::vector<EntityBase*>* list = nullptr;
    switch (static_cast<SkillTargetType>(skill.Target)) {
        case SkillTargetType::Random:
        case SkillTargetType::MoveDir: return true;
        case SkillTargetType::Enemy: list = &OtherSide(); break;
        case SkillTargetType::Self:
        case SkillTargetType::Teammate: list = &OwnSide(); break;
        default: return false;
    }
    return Nearest(*list, skill.ReleaseRange) != nullptr;
}

// Distances are measured from `from`, not from this fighter, and the range limits the hit point
// picks too. Comparisons are strict, so the earlier fighter wins a tie: with hit points 80, 30 and
// 30, HpMin goes from 1e11 to 80 to 30 and keeps the second fighter.
EntityBase* EntityBase::GetBulletTarget(Vec2 from, SkillTargetType target, GetTargetType pick, float range) {
    const std::vector<EntityBase*>* list = nullptr;
    if (target == SkillTargetType::Enemy) list = &OtherSide();
    if (target == SkillTargetType::Teammate) list = &OwnSide();
    if (!list) return nullptr;
    EntityBase* best = nullptr;
    float bestValue = 0;
    switch (pick) {
        case GetTargetType::DisMin: bestValue = 99999; break;
        case GetTargetType::HpMin: bestValue = 1e11f; break;
        case GetTargetType::DisMax:
        case GetTargetType::HpMax: bestValue = 0; break;
        default: return nullptr;
    }
    for (EntityBase* e : *list) {
        const float d = Vec2::Distance(from, e->Position());
        if (d > range) continue;
        const float hp = e->damageUnit.CurrentHp;
        const bool better = (pick == GetTargetType::DisMin && d < bestValue) ||
                            (pick == GetTargetType::DisMax && d > bestValue) ||
                            (pick == GetTargetType::HpMin && hp < bestValue) ||
                            (pick == GetTargetType::HpMax && hp > bestValue);
        if (!better) continue;
        best = e;
        // Must hold the same quantity the pick compares, distance or hit points, or the next
        // comparison would mix the two.
        bestValue = pick == GetTargetType::DisMin || pick == GetTargetType::DisMax ? d : hp;
    }
    return best;
}

// ----- skills -----

bool EntityBase::IsAutoCandidate(const SkillData& skill) const {
    // Mana equal to the cost is enough.
    return !skill.IsSkillCD && damageUnit.CurrentMp >= static_cast<float>(skill.SkillCfg->SkillConsume) &&
           skill.GetAutoStage();
}

// The loop does not stop at a match, so the last qualifying skill in the list is returned.
// Priority is only a limit here and does not rank the skills. The pointer leads into skillDataList
// and is lost when that list grows or is cleared.
SkillData* EntityBase::ReleaseSkillLogic() {
    SkillData* chosen = nullptr;
    for (SkillData& skill : skillDataList) {
        if (!IsAutoCandidate(skill)) continue;
        if (skill.Priority <= SkillData::kMaxAutoPriority && GetAutoSkillTarget(*skill.SkillCfg)) chosen = &skill;
    }
    return chosen;
}

void EntityBase::SetSkillStage(SkillData& skill) {
    skill.IsSkillCD = true;
    skill.SkillsCount = skill.SkillCfg->SkillCD;
    if (skill.SkillButtonItem) skill.SkillButtonItem->ShowCooling(true);
}

// Each cooling skill has two clocks: SkillFillCount measures the cooldown and ends it, while
// SkillNumCount and SkillsCount only drive the number shown on the button.
void EntityBase::CalcSkillCD(float dt) {
    for (SkillData& skill : skillDataList) {
        if (!skill.IsSkillCD) continue;
        skill.SkillFillCount += dt;
        // The comparison is strict: with a cooldown of 3, a count of exactly 3 still cools until
        // the next step.
        if (skill.SkillFillCount > skill.SkillCfg->SkillCD) {
            skill.SkillFillCount = 0;
            skill.IsSkillCD = false;
            if (skill.SkillButtonItem) skill.SkillButtonItem->ShowCooling(false);
        }
        // Whole seconds down to one, then tenths.
        skill.SkillNumCount += dt;
        // A cooldown of 3 shows 3, 2, 1 and then 0.9, 0.8 and so on. Subtracting the step instead
        // of zeroing the clock carries the remainder forward.
        if (skill.SkillsCount > 1) {
            if (skill.SkillNumCount > 1) {
                skill.SkillNumCount -= 1;
                skill.SkillsCount -= 1;
            }
        } else if (skill.SkillNumCount >= 0.1f) {
            skill.SkillNumCount -= 0.1f;
            skill.SkillsCount -= 0.1f;
        }
        if (skill.SkillButtonItem) skill.SkillButtonItem->ShowCountdown(skill.SkillsCount);
    }
    // Covers skills that are not cooling as well, since the mana changes independently of
    // cooldowns.
    for (SkillData& skill : skillDataList)
        if (skill.SkillButtonItem)
            skill.SkillButtonItem->ShowLackMp(damageUnit.CurrentMp < static_cast<float>(skill.SkillCfg->SkillConsume));
}

// The large start value makes a fighter without skills count as already in range, so the monster
// logic idles instead of closing in.
float EntityBase::ShortestSkillRange() const {
    float shortest = kNoSkillRange;
    for (const SkillData& skill : skillDataList) shortest = std::min(shortest, skill.SkillCfg->ReleaseRange);
    return shortest;
}

// Only the first number of a group is used, as the skill id. Clearing first keeps a repeated Init
// from doubling the skills.
void EntityBase::LoadMonsterSkills(const std::string& skillText) {
    skillDataList.clear();
    for (const auto& group : SplitTexts::Groups(skillText))
        if (!group.empty()) AddSkill(battlerMgr->Tables().GetSkillCfg(group[0]), true);
}

// The reference holds only until the next skill is added, as the vector may reallocate. The
// address of cfg is stored, so the row must outlive the skill.
SkillData& EntityBase::AddSkill(const SkillCfg& cfg, bool isMonster) {
    SkillData& skill = skillDataList.emplace_back();
    skill.Index = static_cast<int32_t>(skillDataList.size() - 1);
    skill.SkillCfg = &cfg;
    skill.IsMonster = isMonster;
    skill.AutoRelease = cfg.AutoRelease;
    return skill;
}

// The excess is dropped, not carried over: with a check time of 0.1 and frames of 0.04, the third
// frame reaches 0.12, reports true and restarts from 0.
bool EntityBase::DecisionDue(float dt, float checkTime, float& counter) {
    counter += dt;
    if (counter < checkTime) return false;
    counter = 0;
    return true;
}

// The circle is centred on the origin, not on the fighter. The square root spreads points evenly
// over the area; a plain radius would crowd them at the centre. A draw of 0.25 with radius 10
// lands at distance 5.
Vec2 EntityBase::GetRandomPointInCircle(float radius) {
    engine::Random& random = engine::App::Get().GetRandom();
    const float angle = random.Range(0, 2 * engine::kPi);
    const float r = std::sqrt(random.Value01()) * radius;
    return {r * std::cos(angle), r * std::sin(angle)};
}
