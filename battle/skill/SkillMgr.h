#pragma once
// The skill executor every fighter shares: a cast plays the attack
// animation and effect, runs the skill's dashes, spawns its bullets (after
// their warning areas) and returns the fighter to Idle when the cast's time
// is up. One component on the battle root.
#include <functional>
#include <memory>

#include "engine/scene/Component.h"

class ConfigTables;
class TimerSvc;
class ResSvc;
class BattlerMgr;
class EntityBase;
struct SkillCfg;

class SkillMgr : public engine::Component {
public:
    void Init(const ConfigTables& tables, TimerSvc& timer, ResSvc& res, BattlerMgr& battlerMgr);
    /// The cast of skill `skillID` by `fighter`.
    void AttackEffect(EntityBase& fighter, int skillID);

    /// Runs `fn` after `ms` milliseconds of game time (the next timer step for
    /// ms <= 0) while `fighter` exists; the cast's timers go through here.
    void After(double ms, const std::shared_ptr<EntityBase>& fighter, std::function<void(EntityBase&)> fn);

    const ConfigTables& Tables() const { return *m_Tables; }
    ResSvc& Res() const { return *m_Res; }
    BattlerMgr& Battle() const { return *m_BattlerMgr; }

private:
    /// The skill's dashes, one after another.
    void CalcSkillMove(EntityBase& fighter, const SkillCfg& skill);

    const ConfigTables* m_Tables = nullptr;
    TimerSvc* m_Timer = nullptr;
    ResSvc* m_Res = nullptr;
    BattlerMgr* m_BattlerMgr = nullptr;
};
