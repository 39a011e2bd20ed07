#include "shell/window/MakeSureWnd.h"

#include "engine/ui/Button.h"

void MakeSureWnd::Init(const std::string& tip, std::function<void()> action) {
    m_Action = std::move(action);
    SetText(TipText, tip);
}

void MakeSureWnd::Start() {
    MakeSureButton->OnClick.AddListener([this] { OnMakeSure(); });
    CloseButton->OnClick.AddListener([this] { Close(); });
    MaskCloseButton->OnClick.AddListener([this] { Close(); });
}

void MakeSureWnd::OnMakeSure() {
    // Taken first: the action may open the dialog again with a new one.
    std::function<void()> action = std::move(m_Action);
    m_Action = nullptr;
    if (action) action();
    Close();
}
