#pragma once
// The battle's effect queue. Bullets and traps never change numbers
// themselves: they push DamageInfo records here, and once per frame the
// queue applies damage, healing, summons and buffs, attaches pending buffs,
// triggers every active buff and ends those whose time or count is up.
// One component on the battle root, reused by every battle.
#include <utility>
#include <vector>

#include "battle/damage/DamageInfo.h"
#include "engine/scene/Component.h"

class BattlerMgr;
class ConfigTables;
struct BuffCfg;

class DamageMgr : public engine::Component {
public:
    void Init(const ConfigTables& tables, BattlerMgr& battlerMgr);

    void PushDamagerInfo(const DamageInfo& info) { m_DamageInfoList.push_back(info); }
    void PushBuffInfo(const Buff& buff) { m_EnterBuffList.push_back(buff); }

    /// Triggers `buff` when its condition holds on its owner (counted, effects applied).
    void BuffTrigger(Buff& buff);
    /// Takes back the attack bonus `buff` gave.
    void RemoveBuff(Buff& buff);
    /// RemoveBuff, then drops the buff from its owner's list (and the owner's key when it empties).
    void RemoveBuffInif(const Buff& buff);

    /// Ends the battle's effects: the queue, the pending buffs and the active
    /// buffs are dropped; attack bonuses are not taken back.
    void GameOverHandle();

    /// The four stages: effects, attach, trigger, exit.
    void Update(float dt) override;

    /// Active buffs of `owner` in attach order; null when it has none.
    const std::vector<Buff>* BuffsOf(const EntityBase* owner) const;
    size_t QueuedCount() const { return m_DamageInfoList.size(); }
    size_t PendingBuffCount() const { return m_EnterBuffList.size(); }

private:
    using BuffList = std::pair<EntityBase*, std::vector<Buff>>;

    void ApplyEffects();
    void Apply(const DamageInfo& info);
    void AddBuff(const DamageInfo& info);
    void AttachPending();
    void TriggerAll();
    void ExitAll(float dt);
    bool Ends(Buff& buff, const BuffCfg& cfg, float dt) const;
    bool HasActive(const EntityBase* owner, int buffID) const;
    std::vector<Buff>* ListOf(const EntityBase* owner);
    const BuffCfg& Cfg(int buffID) const;

    const ConfigTables* m_Tables = nullptr;
    BattlerMgr* m_BattlerMgr = nullptr;
    std::vector<DamageInfo> m_DamageInfoList;
    std::vector<DamageInfo> m_Working;  // the queue being applied, so effects may push more
    std::vector<Buff> m_EnterBuffList;
    std::vector<Buff> m_Attaching;
    std::vector<BuffList> m_BuffDic;  // owner -> active buffs, in the order owners got their first
};
