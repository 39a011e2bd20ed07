/*
 * Lists rewards as item cells and closes on a tap of the mask.
 */
#include "shell/window/GetItemWnd.h"

#include <iterator>

#include "base/core/PathDefine.h"
#include "engine/ui/Button.h"
#include "shell/item/ItemGroup.h"

void GetItemWnd::Init(const std::map<int, int>& items) {
    // A map has no index access, so this iterator steps along as FillList binds the cells.
    auto it = items.begin();
    FillList<ItemGroup>(ContentObj, items.size(), PathDefine::ItemGroup, [&](ItemGroup& cell, size_t) {
        cell.Init(it->first, it->second, ShowItemType::Harvest, nullptr, ClickItemType::None);
        ++it;
    });
}

void GetItemWnd::Start() { MaskCloseButton->OnClick.AddListener([this] { Close(); }); }
