#pragma once
// The alchemy room: the way to the recipe window, and the furnace while a
// refining burns. The five-second countdown belongs to the room, not to the
// panel: it keeps burning while the window is closed or the player is in
// another scene, and shows what came out when it ends.
#include <map>

#include "shell/window/WindowRoot.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine

class LianDanFangWnd : public WindowRoot {
public:
    /// Seconds a refining burns.
    static constexpr float kLianDanSec = 5;

    engine::Button* MaskCloseButton = nullptr;
    engine::Button* CloseButton = nullptr;
    engine::Button* ChooseButton = nullptr;
    engine::Node* DanYaoItemObj = nullptr;  // the furnace
    engine::Image* QualityImage = nullptr;
    engine::Image* ItemImage = nullptr;
    engine::Text* NameNumText = nullptr;
    engine::Slider* LianDanSlider = nullptr;  // the burn's progress
    engine::Text* TimeText = nullptr;
    engine::Text* LianDanTipText = nullptr;
    engine::Node* LianDanOverTipObj = nullptr;

    bool IsStartLianDan = false;
    float LianDanTime = 0;  // seconds left
    std::map<int, int> danyaoList;  // item id → count produced

    void Start() override;
    void OnDestroy() override;
    /// Lights the furnace for the server's yield `data`, shown when it is done.
    void StartLianDanHandle(const std::map<int, int>& data);

protected:
    /// Shows the furnace while a refining burns, else the way to the recipes.
    void InitWnd() override;

private:
    void ShowFurnace(bool burning);
    void ShowProduct();
    /// One frame of the burn, on the timer service so it never waits for the panel.
    void Burn(float dt);
    void Finish();

    int m_BurnTask = -1;
};
