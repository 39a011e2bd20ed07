#pragma once
// The battle HUD: the floating joystick, one button per skill of the
// player's fighter, the goal line and the all-manual switch.
#include <string>
#include <vector>

#include "battle/entity/SkillData.h"
#include "engine/core/Math.h"
#include "shell/window/WindowRoot.h"

class PlayerCtrlWnd : public WindowRoot {
public:
    /// The joystick vector: unit length or zero.
    engine::Vec2 currentDir{};

    /// One button per skill of `skills` (kept by the fighter), usable or not.
    void InitSkillGroup(std::vector<SkillData>& skills, bool usable);
    void SetTaskTip(const std::string& text);
    void SetTaskTipAction(bool shown);

protected:
    void InitWnd() override;

private:
    std::vector<SkillData>* SkillDatas = nullptr;
    bool m_CanReleaseSkill = true;
};
