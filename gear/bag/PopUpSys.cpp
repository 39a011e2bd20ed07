/*
 * Routes taps on item cells to the one description window. InitSys gives ItemGroup two callbacks,
 * for plain items and for equipment, and both end in an overload that first switches the window
 * and then fills it. That order is needed because opening blanks the window.
 */
#include "gear/bag/PopUpSys.h"

#include "gear/bag/ItemIntroduceWnd.h"
#include "shell/item/ItemGroup.h"

void PopUpSys::InitSys() {
    SystemRoot::InitSys();
    Instance = this;
    LogInit("PopUpSys");
    ItemGroup::SetIntroduce({
        [this](int itemID, bool onlyShow) { SetItemIntroduceWndStage(true, itemID, onlyShow); },
        [this](const NetWork::EquipData& equip, bool onlyShow) { SetItemIntroduceWndStage(true, equip, onlyShow); },
    });
}

void PopUpSys::OnDestroy() {
    // Only the current instance clears the shared hook, so destroying an older one leaves its
    // successor's callbacks in place.
    if (Instance != this) return;
    Instance = nullptr;
    ItemGroup::SetIntroduce({});
}

bool PopUpSys::Open(bool isActive) {
    // False for a missing window as well as for a close, so callers fill it only when it is really
    // open.
    if (!itemIntroduceWnd) return false;
    itemIntroduceWnd->SetWndState(isActive);
    return isActive;
}

void PopUpSys::SetItemIntroduceWndStage(bool isActive, int itemID, bool onlyShow) {
    if (Open(isActive)) itemIntroduceWnd->InitItem(itemID, onlyShow);
}

void PopUpSys::SetItemIntroduceWndStage(bool isActive, const NetWork::EquipData& equip, bool onlyShow) {
    if (Open(isActive)) itemIntroduceWnd->InitItem(equip, onlyShow);
}

void PopUpSys::SetItemIntroduceWndStage(bool isActive, const NetWork::FaBaoData& treasure, bool /*onlyShow*/) {
    if (Open(isActive)) itemIntroduceWnd->InitItem(treasure);
}
