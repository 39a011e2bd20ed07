/*
 * Resolves queued combat effects against the fighters' DamageUnit numbers, in stages whose order
 * matters. A buff added by an effect attaches and triggers within the same Update, while a buff
 * created by another buff's trigger waits for the next one. Queues are swapped into working lists
 * before they are walked, so code that runs meanwhile can push more. A buff remembers the attack
 * bonus it gave, and its removal subtracts exactly that amount.
 */
#include "battle/damage/DamageMgr.h"

#include <algorithm>

#include "battle/damage/SplitTexts.h"
#include "battle/entity/EntityBase.h"
#include "battle/flow/BattlerMgr.h"
#include "engine/core/Log.h"
#include "tables/ConfigTables.h"

namespace {

constexpr float kSummonFollowRange = 5.0f;

// A broken row (a buff or monster id without its row) costs only its own
// effect or buff step; the rest of the frame's work goes on.
template <class F>
void Guarded(const char* what, F&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("battle: a ") + what + " failed: " + e.what());
    }
}

// A missing parameter reads as 0. Ids travel as floats, which hold whole numbers exactly up to
// 16777216.
int IntParameter(const DamageInfo& info, size_t i) {
    return i < info.Parameter.size() ? static_cast<int>(info.Parameter[i]) : 0;
}

}  // namespace

void DamageMgr::Init(const ConfigTables& tables, BattlerMgr& battlerMgr) {
    m_Tables = &tables;
    m_BattlerMgr = &battlerMgr;
}

void DamageMgr::Update(float dt) {
    if (!m_Tables) return;
    ApplyEffects();
    AttachPending();
    TriggerAll();
    ExitAll(dt);
}

void DamageMgr::ApplyEffects() {
    // Effects pushed while this loop runs land in the other list, so they don't disturb the
    // iteration and are applied in the next Update.
    m_Working.swap(m_DamageInfoList);
    for (const DamageInfo& info : m_Working) Guarded("effect", [&] { Apply(info); });
    m_Working.clear();
}

void DamageMgr::Apply(const DamageInfo& info) {
    EntityBase* defender = info.Defencer;
    if (!defender) return;
    DamageUnit& unit = defender->damageUnit;
    switch (info.bulletEffect) {
        case BulletEffect::ReduceHp: {
            const float attack = info.Attacker ? info.Attacker->CalAttribute(BattleAttributeType::Attack) : 0;
            // With attack 50, defense 20 and multiplier 1.5 the damage is 45. With defense 60 the
            // result is negative and the clamp below makes it 0, so a strong defense never heals.
            float d = (attack - defender->CalAttribute(BattleAttributeType::Defense)) * info.SkillMultiplier;
            d = std::max(d, 0.0f);
            unit.CurrentHp -= d;
            defender->RefreshUI(BulletEffect::ReduceHp, -d);
            if (unit.CurrentHp <= 0) defender->Die();
            break;
        }
        case BulletEffect::AddHp: {
            const float h =
                (info.Attacker ? info.Attacker->CalAttribute(BattleAttributeType::Attack) : 0) * info.SkillMultiplier;
            // The interface gets the full heal even when the cap cuts it: 90 health plus 30 with
            // HpBase 100 leaves 100 but reports 30.
            unit.CurrentHp += h;
            if (unit.CurrentHp >= unit.HpBase) unit.CurrentHp = unit.HpBase;
            defender->RefreshUI(BulletEffect::AddHp, h);
            break;
        }
        case BulletEffect::AddHpCount:
            if (!info.Parameter.empty()) unit.CurrentHp += info.Parameter[0] * info.SkillMultiplier;
            break;
        case BulletEffect::ZhaoHuan:
            if (m_BattlerMgr && !info.Parameter.empty())
                m_BattlerMgr->LoadZhaoHuanMonster(IntParameter(info, 0), IntParameter(info, 1), *defender,
                                                  kSummonFollowRange);
            break;
        case BulletEffect::AddBuff: AddBuff(info); break;
        default: break;  // AddAttackCount, AddButtle and unknown codes do nothing
    }
}

void DamageMgr::AddBuff(const DamageInfo& info) {
    if (info.Parameter.empty()) return;
    Buff buff;
    buff.Attacker = info.Attacker;
    buff.Owner = info.Defencer;
    buff.BuffID = IntParameter(info, 0);
    buff.SkillMultiplier = info.SkillMultiplier;
    // A non-stacking buff is refused while one is active; a pending copy of
    // the same frame does not count, so both copies then become active.
    if (Cfg(buff.BuffID).CanAdd || !HasActive(buff.Owner, buff.BuffID)) PushBuffInfo(buff);
}

void DamageMgr::AttachPending() {
    m_Attaching.swap(m_EnterBuffList);
    for (const Buff& buff : m_Attaching) {
        // An owner's first buff opens its entry; later ones join the same list, which keeps the
        // attach order.
        if (std::vector<Buff>* list = ListOf(buff.Owner)) {
            list->push_back(buff);
        } else {
            m_BuffDic.emplace_back(buff.Owner, std::vector<Buff>{buff});
        }
    }
    m_Attaching.clear();
}

void DamageMgr::TriggerAll() {
    for (auto& [owner, buffs] : m_BuffDic)
        for (Buff& buff : buffs) Guarded("buff", [&] { BuffTrigger(buff); });
}

void DamageMgr::BuffTrigger(Buff& buff) {
    const BuffCfg& cfg = Cfg(buff.BuffID);
    DamageUnit& unit = buff.Owner->damageUnit;
    for (const auto& pair : SplitTexts::Groups(cfg.TriggerCondition)) {
        if (pair.size() < 2 || pair[0] != static_cast<int>(BuffTriggerCondition::HPPercent)) continue;
        const float maxHp = unit.CalAttribute(BattleAttributeType::MaxHp);
        // Every health condition has to hold. For the pair (1, 30), 40 of 100 health returns here
        // without counting a trigger, while exactly 30 passes.
        if (unit.CurrentHp / maxHp > static_cast<float>(pair[1]) / 100.0f) return;
    }
    ++buff.TriggerCount;
    for (const auto& pair : SplitTexts::Groups(cfg.BuffEffect)) {
        if (pair.empty()) continue;
        switch (static_cast<BuffEffect>(pair[0])) {
            case BuffEffect::AddAttackBonus:
                // A buff triggers in each Update while its conditions hold, so without this test
                // the bonus would grow every frame. A multiplier of 0.5 on AttackBase 100 adds 50
                // once.
                if (buff.TriggerCount == 1) {
                    unit.AttackBonus += buff.SkillMultiplier;
                    buff.AttackBonusGiven += buff.SkillMultiplier;
                }
                break;
            case BuffEffect::CreatBuff: {
                if (pair.size() < 2) break;
                Buff child;
                child.Attacker = buff.Attacker;
                child.Owner = buff.Owner;
                child.BuffID = pair[1];
                child.SkillMultiplier = buff.SkillMultiplier;
                if (Cfg(child.BuffID).CanAdd || !HasActive(child.Owner, child.BuffID)) PushBuffInfo(child);
                break;
            }
            default: break;
        }
    }
}

void DamageMgr::ExitAll(float dt) {
    bool any = false;
    // The |= doesn't short-circuit, so Ends runs for every buff and each timed one advances its
    // Duration, even after one has been found to end.
    for (auto& [owner, buffs] : m_BuffDic)
        for (Buff& buff : buffs) any |= buff.Ended = Ends(buff, Cfg(buff.BuffID), dt);
    if (!any) return;
    for (auto it = m_BuffDic.begin(); it != m_BuffDic.end();) {
        std::vector<Buff>& buffs = it->second;
        for (size_t i = 0; i < buffs.size();) {
            if (buffs[i].Ended) {
                RemoveBuff(buffs[i]);
                // Erasing shifts the next buff into slot i, so the index advances only when the
                // buff is kept.
                buffs.erase(buffs.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        it = buffs.empty() ? m_BuffDic.erase(it) : it + 1;
    }
}

bool DamageMgr::Ends(Buff& buff, const BuffCfg& cfg, float dt) const {
    // With an exit condition the Duration is ignored. The pair (1, 3) keeps the buff through two
    // triggers and ends it in the Update of the third.
    if (cfg.ExitCondition.has_value()) {
        // A present but empty exit text ends the buff at once.
        for (const auto& pair : SplitTexts::Groups(*cfg.ExitCondition))
            if (pair.size() >= 2 && pair[0] == static_cast<int>(BuffExitCondition::TriggerCount) &&
                buff.TriggerCount < pair[1])
                return false;
        return true;
    }
    // Time is added before the comparison: a Duration of 1 with steps of 0.25 ends in the fourth
    // Update.
    buff.Duration += dt;
    return buff.Duration >= cfg.Duration;
}

void DamageMgr::RemoveBuff(Buff& buff) {
    if (buff.Owner) buff.Owner->damageUnit.AttackBonus -= buff.AttackBonusGiven;
    // Zeroed so that a second call for the same buff takes nothing more away.
    buff.AttackBonusGiven = 0;
}

void DamageMgr::RemoveBuffInif(const Buff& buff) {
    for (auto it = m_BuffDic.begin(); it != m_BuffDic.end(); ++it) {
        std::vector<Buff>& buffs = it->second;
        for (auto b = buffs.begin(); b != buffs.end(); ++b) {
            // Matches by address, since an owner may hold several buffs with the same id. The
            // argument must refer to an entry of the active lists, such as one reached through
            // BuffsOf; a copy matches nothing.
            if (&*b != &buff) continue;
            RemoveBuff(*b);
            buffs.erase(b);
            if (buffs.empty()) m_BuffDic.erase(it);
            // Leaves at once, because the erasures have invalidated the iterators of both loops.
            return;
        }
    }
}

void DamageMgr::GameOverHandle() {
    m_DamageInfoList.clear();
    m_EnterBuffList.clear();
    m_BuffDic.clear();
}

const std::vector<Buff>* DamageMgr::BuffsOf(const EntityBase* owner) const {
    // The returned pointer refers into m_BuffDic and goes stale when owners are added or removed.
    for (const auto& [o, buffs] : m_BuffDic)
        if (o == owner) return &buffs;
    return nullptr;
}

std::vector<Buff>* DamageMgr::ListOf(const EntityBase* owner) {
    // Casting the const away is sound because this method is not const, so the list belongs to a
    // modifiable object.
    return const_cast<std::vector<Buff>*>(BuffsOf(owner));
}

bool DamageMgr::HasActive(const EntityBase* owner, int buffID) const {
    const std::vector<Buff>* buffs = BuffsOf(owner);
    return buffs && std::any_of(buffs->begin(), buffs->end(), [&](const Buff& b) { return b.BuffID == buffID; });
}

const BuffCfg& DamageMgr::Cfg(int buffID) const {
    // Throws instead of returning null, so callers can use the row directly and Guarded turns the
    // failure into a logged, skipped step.
    if (const BuffCfg* cfg = m_Tables->GetBuffCfg(buffID)) return *cfg;
    throw std::runtime_error("no BuffCfg row " + std::to_string(buffID));
}
