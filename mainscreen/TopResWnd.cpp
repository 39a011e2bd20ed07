/*
 * Fills prepared child slots of GroupObj from a list of item ids that the caller owns and must
 * keep alive until ClearWnd lets go of it. RefreshUI rereads the list and the amounts at each
 * call.
 */
#include "mainscreen/TopResWnd.h"

#include "res/ResSvc.h"
#include "state/DataSvc.h"

void TopResWnd::Init(std::vector<int>* itemIDs) {
    m_ItemIdList = itemIDs;
    RefreshUI();
}

void TopResWnd::RefreshUI() {
    if (!GroupObj) return;
    const size_t shown = m_ItemIdList ? m_ItemIdList->size() : 0;
    for (size_t i = 0; i < GroupObj->ChildCount(); ++i) {
        // With 3 ids and 5 slots, slots 3 and 4 are hidden; ids beyond the last slot are not
        // shown.
        SetActive(GroupObj->Child(i), i < shown);
        if (i < shown) ShowSlot(i, (*m_ItemIdList)[i]);
    }
}

void TopResWnd::ShowSlot(size_t slot, int itemID) {
    engine::Node* node = GroupObj->Child(slot);
    if (const ItemCfg* item = resSvc ? resSvc->GetItemCfg(itemID) : nullptr)
        SetImage(node->FindChild("Res_Image"), "UI/Icon/" + item->Icon);
    SetText(node->FindChild("Num_Text"), dataSvc ? dataSvc->GetItemNum(itemID) : 0);
}

void TopResWnd::ClearWnd() {
    // The caller's list itself is emptied, as the bar's owner expects.
    if (m_ItemIdList) m_ItemIdList->clear();
    m_ItemIdList = nullptr;
    WindowRoot::ClearWnd();
}
