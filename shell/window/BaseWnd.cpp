/*
 * Wires the panel's controls: the upgrade toggle sets the tip text, and both close buttons close
 * the window.
 */
#include "shell/window/BaseWnd.h"

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

void BaseWnd::Start() {
    UpBuildingToggle->OnValueChanged.AddListener([this](bool isOn) {
        if (isOn) SetText(TipText, "建筑升级");
    });
    CloseButton->OnClick.AddListener([this] { Close(); });
    MaskCloseButton->OnClick.AddListener([this] { Close(); });
}
