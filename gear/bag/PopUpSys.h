#pragma once
// The pop-up system: the single entry to the item description, which any
// tapped item cell opens (it sets the cells' hook when it starts).
#include "net/proto/Records.h"
#include "shell/core/SystemRoot.h"

class ItemIntroduceWnd;

class PopUpSys : public SystemRoot {
public:
    static inline PopUpSys* Instance = nullptr;

    ItemIntroduceWnd* itemIntroduceWnd = nullptr;

    /// Points the item cells' taps at the description.
    void InitSys() override;
    void OnDestroy() override;

    /// Opens the description of item `itemID` (without actions when `onlyShow`), or closes it.
    void SetItemIntroduceWndStage(bool isActive, int itemID = -1, bool onlyShow = false);
    /// Opens the description of a piece of equipment, or closes it.
    void SetItemIntroduceWndStage(bool isActive, const NetWork::EquipData& equip, bool onlyShow);
    /// Opens the description and remembers the treasure (nothing of it is drawn), or closes it.
    void SetItemIntroduceWndStage(bool isActive, const NetWork::FaBaoData& treasure, bool onlyShow);

private:
    /// Opens or closes the window; true when it is to be drawn.
    bool Open(bool isActive);
};
