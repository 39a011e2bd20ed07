/*
 * Builds a new character's sex, portrait and name and sends them to the server. The sex toggles
 * and the arrow buttons change m_CurrentSex or m_LiHui and then go through ShowLiHui, which makes
 * the picture's path from both. Once the server has created the character, the window gives way to
 * the loading window and LoginSys goes on with the post-login sequence.
 */
#include "login/CreateCharacterWnd.h"

#include "base/core/PathDefine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "login/LoginSys.h"
#include "request/ProtocolMgr.h"
#include "shell/core/GameRoot.h"
#include "shell/window/LoadingWnd.h"

namespace {

const char* const kNameTaken = "该道号已存在";

}  // namespace

void CreateCharacterWnd::Start() {
    BoyToggle->OnValueChanged.AddListener([this](bool on) { OnSexToggle(on, true); });
    GirlToggle->OnValueChanged.AddListener([this](bool on) { OnSexToggle(on, false); });
    CheckNameButton->OnClick.AddListener([this] { ClickCheckName(); });
    CreateButton->OnClick.AddListener([this] { ClickCreate(); });
    NextLiHuiButton->OnClick.AddListener([this] { StepLiHui(1); });
    LastLiHuiButton->OnClick.AddListener([this] { StepLiHui(-1); });
}

void CreateCharacterWnd::InitWnd() {
    WindowRoot::InitWnd();
    // Set silently, so no listener runs; OnSexToggle is called by hand below, after m_LiHui is
    // back at 0, and draws the boy's portrait 0.
    BoyToggle->SetIsOnWithoutNotify(true);
    m_LiHui = 0;
    OnSexToggle(true, true);
    NameInPutField->SetText("");
}

void CreateCharacterWnd::OnSexToggle(bool on, bool isBoy) {
    // The toggle that goes off reports a change too; only the one turned on sets the sex. The
    // portrait number is kept across the switch.
    if (!on) return;
    m_CurrentSex = isBoy;
    ShowLiHui();
}

void CreateCharacterWnd::StepLiHui(int step) {
    // Adding kLiHuiCount keeps the sum from going negative: from 0 a step of -1 gives (0 - 1 + 3)
    // % 3 = 2, and from 2 a step of 1 gives 6 % 3 = 0.
    m_LiHui = (m_LiHui + step + kLiHuiCount) % kLiHuiCount;
    ShowLiHui();
}

void CreateCharacterWnd::ShowLiHui() {
    SetImage(CharacterImage, std::string(PathDefine::CharacterImage) + (m_CurrentSex ? "Boy_" : "Girl_") +
                                 std::to_string(m_LiHui));
}

bool CreateCharacterWnd::HasName() const {
    if (!NameInPutField->GetText().empty()) return true;
    GameRoot::AddTips("道号不能为空");
    return false;
}

void CreateCharacterWnd::ClickCheckName() {
    if (!HasName()) return;
    ProtocolMgr::CheckName(NameInPutField->GetText(),
                           [](bool free) { GameRoot::AddTips(free ? "该道号可以使用" : kNameTaken); });
}

void CreateCharacterWnd::ClickCreate() {
    if (!HasName()) return;
    ProtocolMgr::CreateCharacter(NameInPutField->GetText(), m_CurrentSex, m_LiHui, [this](bool created) {
        if (!created) return GameRoot::AddTips(kNameTaken);
        Close();
        if (GameRoot::Instance && GameRoot::Instance->loadingWnd) GameRoot::Instance->loadingWnd->SetWndState(true);
        if (LoginSys::Instance) LoginSys::Instance->LoginSuccessHandle(true);
    });
}
