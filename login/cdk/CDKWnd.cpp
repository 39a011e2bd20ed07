/*
 * Sends the typed code to the server and shows its answer. An empty code stops at a tip; otherwise
 * OnDuiHuan gets the result, and on success it shows the items and closes the window.
 */
#include "login/cdk/CDKWnd.h"

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "request/ProtocolMgr.h"
#include "shell/core/GameRoot.h"

void CDKWnd::Start() {
    MaskCloseButton->OnClick.AddListener([this] { Close(); });
    DuiHuanButton->OnClick.AddListener([this] { ClickDuiHuan(); });
}

void CDKWnd::InitWnd() {
    WindowRoot::InitWnd();
    CDKInputField->SetText("");
}

void CDKWnd::ClickDuiHuan() {
    const std::string& code = CDKInputField->GetText();
    if (code.empty()) {
        GameRoot::AddTips(kEmptyCodeTip);
        return;
    }
    // The window lives as long as the root scene, so the reply always finds it.
    ProtocolMgr::DuiHuanCDK(code, [this](NetWork::CDKResult result, std::string tip,
                                         std::optional<ProtocolMgr::ItemMap> items) { OnDuiHuan(result, tip, items); });
}

void CDKWnd::OnDuiHuan(const NetWork::CDKResult& result, const std::string& resultTip,
                       const std::optional<std::map<int, int>>& items) {
    if (result == NetWork::CDKResult::Success) {
        // A success that brings no items is shown as an empty reward list.
        GameRoot::ShowAwart(items.value_or(std::map<int, int>{}));
        Close();
    }
    // Reached after a success too, so the server's text shows for either outcome.
    GameRoot::AddTips(resultTip);
}
