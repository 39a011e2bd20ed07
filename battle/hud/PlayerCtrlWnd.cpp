#include "battle/hud/PlayerCtrlWnd.h"

void PlayerCtrlWnd::InitWnd() {
    WindowRoot::InitWnd();
    currentDir = {};
}

void PlayerCtrlWnd::InitSkillGroup(std::vector<SkillData>& skills, bool usable) {
    SkillDatas = &skills;
    m_CanReleaseSkill = usable;
}

void PlayerCtrlWnd::SetTaskTip(const std::string&) {}
void PlayerCtrlWnd::SetTaskTipAction(bool) {}
