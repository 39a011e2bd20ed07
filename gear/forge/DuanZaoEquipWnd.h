#pragma once
// The forging window of the anvil: the forgeable pieces of the forge tier
// on four pages (weapon, armour, waist ornament, shoes), the counts chosen
// on every page, a detail panel per piece, and the start of the forging.
// The chosen pieces' materials are out of the store while the window is
// open; the mask gives them back, a started forging spends them.
#include <map>

#include "net/proto/NetEnums.h"
#include "shell/window/WindowRoot.h"

struct DuanZaoEquipCfg;

namespace engine {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace engine

class DuanZaoEquipWnd : public WindowRoot {
public:
    static constexpr const char* kNothingToForgeTip = "当前没有需要炼制的装备";
    static constexpr const char* kForgeFailedLog = "锻造装备出错";

    engine::Button* MaskCloseButton = nullptr;
    engine::Toggle* WuQiToggle = nullptr;
    engine::Toggle* HuJiaToggle = nullptr;
    engine::Toggle* YaoShiToggle = nullptr;
    engine::Toggle* XieZiToggle = nullptr;
    engine::Node* EquipContent_Obj = nullptr;
    engine::Button* StartDuanZaoButton = nullptr;
    engine::Node* IntroduceWnd_Obj = nullptr;
    engine::Button* IntroduceMaskCloseButton = nullptr;
    engine::Image* EquipImage = nullptr;
    engine::Text* PinJieText = nullptr;
    engine::Node* ConsumeGroupObj = nullptr;
    engine::Text* IntroduceText = nullptr;

    /// Pieces chosen per forging row, over all pages.
    std::map<const DuanZaoEquipCfg*, int> EquipCfgCountDic;
    int m_CurrentLevel = 0;

    void Start() override;
    /// Starts a choice at forge tier `level` on the weapon page.
    void Init(int level);
    void ChangeEquipNum(const DuanZaoEquipCfg& equipCfg, int count);
    void OpenMessage(const DuanZaoEquipCfg& equipCfg);

protected:
    /// Opens without the detail panel.
    void InitWnd() override;

private:
    void ShowPage(int equipSlot);
    void ClickStart();
    void OnDuanZao(const NetWork::Result& result, const std::map<int, int>& forged);
    /// Gives back the materials of every chosen piece, then closes.
    void ClickMaskClose();
};
