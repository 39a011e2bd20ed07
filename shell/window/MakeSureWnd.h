#pragma once
// The confirm dialog: a question with an action that runs only on confirm.
// Cancel, the close button and the mask drop the action unrun.
#include <functional>
#include <string>

#include "shell/window/WindowRoot.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class MakeSureWnd : public WindowRoot {
public:
    engine::Button* MaskCloseButton = nullptr;
    engine::Text* TipText = nullptr;
    engine::Button* MakeSureButton = nullptr;
    engine::Button* CloseButton = nullptr;

    /// Shows `tip` and keeps `action` for the confirm button.
    void Init(const std::string& tip, std::function<void()> action);

    void Start() override;

private:
    void OnMakeSure();

    std::function<void()> m_Action;
};
