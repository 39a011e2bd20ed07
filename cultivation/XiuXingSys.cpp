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

void XiuXingSys::SetXiuXingWndStage(bool isActive) {
    if (xiuXingWnd) xiuXingWnd->SetWndState(isActive);
    if (!isActive && characterMessageWnd && characterMessageWnd->isOpenWnd) characterMessageWnd->SetWndState(false);
}

// The other pages have no window of their own yet; the character panel
// stands for the Message page and goes when another page is switched on.
void XiuXingSys::SetFunctionWndStage(XiuXingFunctionType type, bool isActive) {
    if (type != XiuXingFunctionType::Message || !characterMessageWnd) return;
    if (isActive || characterMessageWnd->isOpenWnd) characterMessageWnd->SetWndState(isActive);
}
