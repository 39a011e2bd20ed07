#include "cultivation/XiuXingSys.h"

#include "cultivation/XiuXingWnd.h"
#include "cultivation/panel/CharacterMessageWnd.h"
#include "engine/core/Log.h"
#include "estate/scene/BuildingSys.h"

void XiuXingSys::InitSys() {
    SystemRoot::InitSys();
    Instance = this;
    LogInit("XiuXingSys");
    if (!BuildingSys::Instance) {
        engine::Log::Error("XiuXingSys: no BuildingSys started before it; the cultivation hall stays shut");
        return;
    }
    BuildingSys::Instance->SetBuildingFunction(NetWork::BuildingType::FuDi, [this](bool enter) {
        if (!enter) {
            SetUseDanYaoWndStage(false);
            SetDuJieWndStage(false, false, false);
        }
        SetXiuXingWndStage(enter);
    });
}

void XiuXingSys::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void XiuXingSys::SetShown(WindowRoot* wnd, bool isActive) {
    if (wnd && (isActive || wnd->isOpenWnd)) wnd->SetWndState(isActive);
}

void XiuXingSys::SetXiuXingWndStage(bool isActive) {
    SetShown(xiuXingWnd, isActive);
    if (!isActive) SetShown(characterMessageWnd, false);
}

// The other pages have no window of their own yet; the character panel
// stands for the Message page and goes when another page is switched on.
void XiuXingSys::SetFunctionWndStage(XiuXingFunctionType type, bool isActive) {
    if (type == XiuXingFunctionType::Message) SetShown(characterMessageWnd, isActive);
}
