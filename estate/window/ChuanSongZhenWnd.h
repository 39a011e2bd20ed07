#pragma once
// The teleport window: the abyss caves the circle leads to, one entry each
// under Content; the mask closes it.
#include "shell/window/WindowRoot.h"

namespace engine {
class Button;
}

class ChuanSongZhenWnd : public WindowRoot {
public:
    engine::Node* Content = nullptr;
    engine::Button* MaskCloseButton = nullptr;

    void Start() override;
};
