#pragma once
// A small bar of held amounts: one prepared slot per item id, each with its
// icon ("Res_Image") and count ("Num_Text").
#include <vector>

#include "shell/window/WindowRoot.h"

class TopResWnd : public WindowRoot {
public:
    engine::Node* GroupObj = nullptr;

    /// Shows `itemIDs` (none = no slot) and keeps the list to refresh it.
    void Init(std::vector<int>* itemIDs);
    void RefreshUI();

protected:
    void ClearWnd() override;

private:
    void ShowSlot(size_t slot, int itemID);

    std::vector<int>* m_ItemIdList = nullptr;
};
