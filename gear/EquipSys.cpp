/*
 * Passes each request on to the window concerned and does nothing when that window is not set.
 * InitSys publishes the instance and ties the forge hall's building to its window, for which
 * BuildingSys::Instance must already be set.
 */
#include "gear/EquipSys.h"

#include "engine/core/Log.h"
#include "estate/scene/BuildingSys.h"
#include "gear/forge/DuanZaoEquipWnd.h"
#include "gear/forge/DuanZaoFangWnd.h"
#include "gear/forge/DuanZaoFangWorkWnd.h"

void EquipSys::InitSys() {
    SystemRoot::InitSys();
    // Set before the check below, so the other windows can still be reached when the hall cannot
    // be registered.
    Instance = this;
    LogInit("EquipSys");
    if (!BuildingSys::Instance) {
        engine::Log::Error("EquipSys: no BuildingSys started before it; the forge hall stays shut");
        return;
    }
    BuildingSys::Instance->SetBuildingFunction(NetWork::BuildingType::LianQiGe,
                                               [this](bool enter) { SetDuanZaoFangWndStage(enter); });
}

void EquipSys::OnDestroy() {
    // Clears the pointer only if it is still this object, so a successor's registration survives.
    if (Instance == this) Instance = nullptr;
}

void EquipSys::SetDuanZaoFangWndStage(bool isActive) {
    if (duanZaoFangWnd) duanZaoFangWnd->SetWndState(isActive);
}

void EquipSys::SetDuanZaoEquipWndStage(bool isActive, int level) {
    if (!duanZaoEquipWnd) return;
    duanZaoEquipWnd->SetWndState(isActive);
    // Runs after the window has been opened; on closing, `level` is not used.
    if (isActive) duanZaoEquipWnd->Init(level);
}

void EquipSys::SetDuanZaoFangWorkWndWndStage(bool isActive) {
    if (duanZaoFangWorkWnd) duanZaoFangWorkWnd->SetWndState(isActive);
}

void EquipSys::ChangeDuanZaoEquipNum(const DuanZaoEquipCfg& equipCfg, int count) {
    if (duanZaoEquipWnd) duanZaoEquipWnd->ChangeEquipNum(equipCfg, count);
}

void EquipSys::OpenEquipMessage(const DuanZaoEquipCfg& duanZaoEquipCfg) {
    if (duanZaoEquipWnd) duanZaoEquipWnd->OpenMessage(duanZaoEquipCfg);
}
