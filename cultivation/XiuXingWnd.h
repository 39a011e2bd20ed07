#pragma once
// The cultivation window: the character's name over five page tabs (the
// character panel, attributes, equipment, skills, spiritual roots) and the
// way back to the estate. Each page switch is reported to XiuXingSys, which
// shows the window behind the page.
#include "cultivation/XiuXingSys.h"
#include "shell/window/WindowRoot.h"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine

class XiuXingWnd : public WindowRoot {
public:
    engine::Text* NameText = nullptr;
    engine::Toggle* MessageToggle = nullptr;
    engine::Toggle* AttribugeToggle = nullptr;
    engine::Toggle* EquipToggle = nullptr;
    engine::Toggle* SkillToggle = nullptr;
    engine::Toggle* LingGenToggle = nullptr;
    engine::Button* ReturnButton = nullptr;

    /// The page switched on last.
    XiuXingFunctionType m_CurrentOpenWnd = XiuXingFunctionType::Message;

    void Start() override;

protected:
    /// Opens on the Message page.
    void InitWnd() override;
    /// Reports the page shown as switched off.
    void ClearWnd() override;

private:
    void OnPage(XiuXingFunctionType type, bool isOn);
    void ClickReturn();
};
