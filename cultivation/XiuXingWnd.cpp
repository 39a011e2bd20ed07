#include "cultivation/XiuXingWnd.h"

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "state/DataSvc.h"

void XiuXingWnd::Start() {
    const std::pair<engine::Toggle*, XiuXingFunctionType> pages[] = {{MessageToggle, XiuXingFunctionType::Message},
                                                                     {AttribugeToggle, XiuXingFunctionType::Attribute},
                                                                     {EquipToggle, XiuXingFunctionType::Equip},
                                                                     {SkillToggle, XiuXingFunctionType::Skill},
                                                                     {LingGenToggle, XiuXingFunctionType::LingGen}};
    for (const auto& page : pages)
        page.first->OnValueChanged.AddListener([this, type = page.second](bool on) { OnPage(type, on); });
    ReturnButton->OnClick.AddListener([this] { ClickReturn(); });
}

void XiuXingWnd::InitWnd() {
    WindowRoot::InitWnd();
    const NetWork::CharacterData* character = dataSvc->CharacterData();
    SetText(NameText, character && character->Name ? *character->Name : std::string());
    MessageToggle->SetIsOnWithoutNotify(true);
    OnPage(XiuXingFunctionType::Message, true);
}

void XiuXingWnd::ClearWnd() {
    if (XiuXingSys::Instance) XiuXingSys::Instance->SetFunctionWndStage(m_CurrentOpenWnd, false);
    WindowRoot::ClearWnd();
}

void XiuXingWnd::OnPage(XiuXingFunctionType type, bool isOn) {
    if (!isOpenWnd) return;  // a tab set while closed is drawn at the next opening
    if (isOn) m_CurrentOpenWnd = type;
    if (XiuXingSys::Instance) XiuXingSys::Instance->SetFunctionWndStage(type, isOn);
}

void XiuXingWnd::ClickReturn() {
    if (XiuXingSys::Instance) XiuXingSys::Instance->SetXiuXingWndStage(false);
    if (XiuXingSys::ReturnToMainWnd) XiuXingSys::ReturnToMainWnd();
}
