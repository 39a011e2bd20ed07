#pragma once
// The pill window: the realm and its cultivation progress, the attributes
// now and at the next level, the cultivation pills the realm allows with a
// row each to eat one, and the satiety. Once the top sub-level's points
// suffice it offers the tribulation instead.
#include "shell/window/WindowRoot.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class UseDanYaoWnd : public WindowRoot {
public:
    static constexpr const char* kRowTemplate = "Prefab/UIItem/DanYaoItem";

    engine::Button* MaskCloseButton = nullptr;
    engine::Button* CloseButton = nullptr;
    engine::Text* LevelText = nullptr;
    engine::Image* XiuWeiZhiSlider = nullptr;  // the progress fill
    engine::Button* DuJieButton = nullptr;
    engine::Text* XiuWeiZhiNumText = nullptr;
    engine::Node* AttributeGroupObj = nullptr;  // "Attack", "Defense", "Hp", "ZhenYuan"
    engine::Node* DanYaoContent = nullptr;      // one DanYaoItem per pill held
    engine::Text* BaoShiDuText = nullptr;

    void Start() override;

protected:
    void InitWnd() override;
    /// Stops redrawing and tells the character panel the window closed.
    void ClearWnd() override;

private:
    void Redraw();
    void ShowProgress();
    void ShowAttributes();
    void ShowPills();
    void ShowSatiety();
};
