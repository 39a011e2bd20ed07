#pragma once
// The error log: every failure the player could not act on since start,
// oldest first, refilled on every open.
#include "shell/window/WindowRoot.h"

namespace engine {
class Button;
}

class LogErrorWnd : public WindowRoot {
public:
    engine::Button* MaskCloseButton = nullptr;
    engine::Node* ContentObj = nullptr;

    void Start() override;

protected:
    void InitWnd() override;
};
