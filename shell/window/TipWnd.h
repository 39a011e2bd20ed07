#pragma once
// A tip panel with a continuation: the stored action runs once, on next or
// close, and the panel hides.
#include <functional>
#include <string>

#include "shell/window/WindowRoot.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class TipWnd : public WindowRoot {
public:
    engine::Button* CloseButton = nullptr;
    engine::Button* NextButton = nullptr;
    engine::Node* TipPanel = nullptr;
    engine::Text* TipText = nullptr;
    engine::Text* MessageText = nullptr;

    /// Shows the panel with `tips` (and `message` set on the message line,
    /// which stays as its owner shows it) and keeps `action` for next or close.
    void ShowTips(std::function<void()> action, const std::string& tips, const std::string& message);

    void Start() override;

protected:
    void InitWnd() override;

private:
    void Continue();

    std::function<void()> Action;
};
