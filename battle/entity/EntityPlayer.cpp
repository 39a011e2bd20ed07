/*
 * Sets up the player's fighter and casts its skills, either on a timer through TickAILogic or on
 * request through ReleaskSkill. Neither path steers the fighter. Its death ends the battle as
 * lost, after the base class has unregistered it.
 */
#include "battle/entity/EntityPlayer.h"

#include "battle/controller/Controller.h"
#include "battle/flow/BattlerMgr.h"
#include "state/DataSvc.h"
#include "tables/BattleCfgs.h"

using engine::Vec2;

void EntityPlayer::Init() {
    damageUnit = DamageUnit{};
    const NetWork::CharacterData* own = DataSvc::Instance ? DataSvc::Instance->CharacterData() : nullptr;
    std::string name;
    // The battle record's name wins over the stored character's, but the look comes from the
    // stored character alone.
    if (CharacterBattleItem) {
        name = CharacterBattleItem->Name.value_or("");
    } else if (own) {
        name = own->Name.value_or("");
    }
    SetMessage(name);
    if (controller && own) controller->SetLook(own->Sex ? "player_boy" : "player_girl");
}

void EntityPlayer::SetBattleProps(const AttributeCfg& row) {
    EntityBase::SetBattleProps(row);
    SetMoveSpeed(row.Speed);
}

void EntityPlayer::SetDie() {
    EntityBase::SetDie();
    battlerMgr->GameState(false);
}

Vec2 EntityPlayer::GetDirInput() { return battlerMgr->GetDirInput(); }

void EntityPlayer::TickAILogic(float dt) {
    if (!DecisionDue(dt, CheckTime, CheckCountTime) || !controller) return;
    // Holds back even skills that need no target while no enemy is near; ReleaskSkill has no such
    // condition.
    if (CalcTargetDir() == Vec2{}) return;
    if (SkillData* skill = ReleaseSkillLogic()) Cast(*skill);
}

// Does not consult the automatic stage or the priority, so skills excluded from automatic casting
// can still be released here.
bool EntityPlayer::ReleaskSkill(int index) {
    for (SkillData& skill : skillDataList) {
        if (skill.Index != index) continue;
        if (skill.IsSkillCD || damageUnit.CurrentMp < static_cast<float>(skill.SkillCfg->SkillConsume) ||
            !GetAutoSkillTarget(*skill.SkillCfg))
            return false;
        return Cast(skill);
    }
    return false;
}
