/*
 * Shows the player's belongings one page at a time in a single shared grid. A toggle, the opening
 * of the window or the close of the item description leads to ShowPage, which copies the matching
 * records from the data service into a member list, sorts it and hands the grid a size and a fill
 * function. That function reads the member list by index, so the list has to be complete before
 * Show is called and stay unchanged while its page is up.
 */
#include "gear/bag/KnapsackWnd.h"

#include <algorithm>

#include "base/core/PathDefine.h"
#include "base/events/EventCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "gear/ChooseEquipComparer.h"
#include "res/ResSvc.h"
#include "state/DataSvc.h"

using NetWork::ItemType;

void KnapsackWnd::Start() {
    MaskCloseButton->OnClick.AddListener([this] { Close(); });
    CloseButton->OnClick.AddListener([this] { Close(); });
    const std::pair<engine::Toggle*, ItemType> pages[] = {{ItemToggle, ItemType::Item},
                                                          {MaterialsToggle, ItemType::Materials},
                                                          {EquipToggle, ItemType::Equip},
                                                          {FaBaoToggle, ItemType::FaBao}};
    // The type is captured by value under its own name, so the listener does not depend on the
    // local array, which is gone once Start returns.
    for (const auto& [toggle, type] : pages)
        toggle->OnValueChanged.AddListener([this, type = type](bool on) {
            // Changing page also reports the toggle that went off; only the one switched on draws.
            if (on) ShowPage(type);
        });
    EventCenter::AddListener(EventSysType::ItemIntroduceWndClose,
                             CallBack<>(this, &KnapsackWnd::OnItemIntroduceWndClose));
    m_Listening = true;
}

void KnapsackWnd::OnDestroy() {
    if (!m_Listening) return;
    EventCenter::RemoveListener(EventSysType::ItemIntroduceWndClose,
                                CallBack<>(this, &KnapsackWnd::OnItemIntroduceWndClose));
}

void KnapsackWnd::InitWnd() {
    WindowRoot::InitWnd();
    // A window opens before its first Start, so the grid is taken here.
    m_Cells.Attach(ContentObj, PathDefine::ItemGroup);
    // Switching an already-on toggle reports nothing, so the page is drawn here either way.
    ItemToggle->SetIsOnWithoutNotify(true);
    ShowPage(ItemType::Item);
}

// The subscription lasts until OnDestroy, so the event also reaches a closed bag, which must not
// draw.
void KnapsackWnd::OnItemIntroduceWndClose() {
    if (isOpenWnd) ShowPage(m_CurrentItemType);
}

void KnapsackWnd::ShowPage(ItemType type) {
    // Remembered so that the redraw after a description closes returns to the same page, not to
    // the first one.
    m_CurrentItemType = type;
    switch (type) {
        case ItemType::Item:
        case ItemType::Materials:
            ShowItems(type);
            break;
        case ItemType::Equip:
            ShowEquips();
            break;
        case ItemType::FaBao:
            ShowTreasures();
            break;
        default:
            // Zero cells clears away what the previous page left in the shared grid.
            m_Cells.Show(0, [](ItemGroup&, size_t) {});
            break;
    }
}

void KnapsackWnd::ShowItems(ItemType type) {
    m_Items.clear();
    const ItemRows rows(*resSvc);
    // With no item data the list stays empty and the grid is shown with no cells.
    if (const auto* items = dataSvc->GetItemDataList())
        for (const auto& [itemID, data] : *items) {
            const ItemCfg* row = rows.Find(itemID);
            // Skips ids without a config row, entries whose count has fallen to 0 and items of
            // another page. Props and materials share one store and are told apart by the row's
            // Type.
            if (row && data.Num > 0 && row->Type == static_cast<int>(type)) m_Items.emplace_back(itemID, data.Num);
        }
    SortByGrade(m_Items, rows, [](const std::pair<int, int>& item) { return item.first; });
    m_Cells.Show(m_Items.size(), [this](ItemGroup& cell, size_t i) {
        cell.Init(m_Items[i].first, m_Items[i].second, ShowItemType::Normal, nullptr, ClickItemType::None);
    });
}

void KnapsackWnd::ShowEquips() {
    // The list is a copy of its own, so sorting does not reorder the data service's records.
    m_Equips = dataSvc->GetEquipDataList().value_or(std::vector<NetWork::EquipData>{});
    SortEquips(m_Equips, ItemRows(*resSvc));
    m_Cells.Show(m_Equips.size(), [this](ItemGroup& cell, size_t i) {
        if (const ItemCfg* row = resSvc->GetItemCfg(m_Equips[i].ItemID)) cell.Init(m_Equips[i], *row, false);
    });
}

void KnapsackWnd::ShowTreasures() {
    m_Treasures = dataSvc->GetFaBaoDataList().value_or(std::vector<NetWork::FaBaoData>{});
    // Treasures in use are left out, and this runs before sorting so that grid indexes match the
    // final list.
    std::erase_if(m_Treasures,
                  [](const NetWork::FaBaoData& treasure) { return treasure.BoundState == NetWork::BoundState::InUse; });
    SortByGrade(m_Treasures, *resSvc);
    m_Cells.Show(m_Treasures.size(),
                 [this](ItemGroup& cell, size_t i) { cell.Init(m_Treasures[i], nullptr, ClickItemType::None, -1); });
}
