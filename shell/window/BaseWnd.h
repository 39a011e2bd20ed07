#pragma once
// A building's function panel: production and upgrade pages.
#include "shell/window/WindowRoot.h"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine

class BaseWnd : public WindowRoot {
public:
    engine::Button* MaskCloseButton = nullptr;
    engine::Toggle* ProductionToggle = nullptr;
    engine::Toggle* UpBuildingToggle = nullptr;
    engine::Text* TipText = nullptr;
    engine::Button* CloseButton = nullptr;

    void Start() override;
};
