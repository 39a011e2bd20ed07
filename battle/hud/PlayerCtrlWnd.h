#pragma once
// The battle HUD: the floating joystick, one button per skill of the
// player's fighter, the goal line and the all-manual switch. On a desktop
// the arrow keys steer and A, S, D, F, G cast the first five skills.
#include <string>
#include <vector>

#include "battle/entity/SkillData.h"
#include "shell/ui/FloatingJoystick.h"
#include "shell/window/WindowRoot.h"

namespace engine {
class Button;
class InputField;
class Text;
class Toggle;
struct PointerEvent;
}  // namespace engine

class PlayerCtrlWnd : public WindowRoot, public FloatingJoystick {
public:
    /// The skill slots the keys A, S, D, F and G cast, in that order.
    static constexpr int kKeySlots = 5;

    engine::Text* TaskTipText = nullptr;
    engine::Node* SkillGroupObj = nullptr;
    engine::Toggle* YiJianToggle = nullptr;
    engine::Text* YiJianTipText = nullptr;
    engine::InputField* GetSkill_InputField = nullptr;
    engine::Button* GetSkillButton = nullptr;

    /// One button per skill of `skills` (kept by the fighter), usable or not.
    void InitSkillGroup(std::vector<SkillData>& skills, bool usable);
    void SetTaskTip(const std::string& text);
    /// Shows or hides the goal line's panel.
    void SetTaskTipAction(bool shown);

    void Start() override;
    void Update(float dt) override;

protected:
    void InitWnd() override;

private:
    void ShowControls();
    void OnTouchDown(const engine::PointerEvent& e);
    void OnTouchDrag(const engine::PointerEvent& e);
    void OnTouchUp(const engine::PointerEvent& e);
    void CastByKeys();
    void OnYiJianToggle(bool on);
    /// The developer aid: gives the fighter the skill whose id is typed in.
    void AddTypedSkill();

    std::vector<SkillData>* SkillDatas = nullptr;
    bool m_CanReleaseSkill = true;
};
