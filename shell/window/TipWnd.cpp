/*
 * Shows a tip and runs its stored action when either button is pressed.
 */
#include "shell/window/TipWnd.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void TipWnd::InitWnd() {
    WindowRoot::InitWnd();
    SetActive(MessageText, false);
}

void TipWnd::ShowTips(std::function<void()> action, const std::string& tips, const std::string& message) {
    SetActive(TipPanel, true);
    SetText(TipText, tips);
    SetText(MessageText, message);
    Action = std::move(action);
}

void TipWnd::Start() {
    NextButton->OnClick.AddListener([this] { Continue(); });
    CloseButton->OnClick.AddListener([this] { Continue(); });
}

void TipWnd::Continue() {
    // Moved out and cleared before the call, so a second press finds nothing left to run.
    std::function<void()> action = std::move(Action);
    Action = nullptr;
    if (action) action();
    SetActive(TipPanel, false);
}
