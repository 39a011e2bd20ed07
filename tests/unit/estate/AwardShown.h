#pragma once
// What the reward pop-up shows, read off its cells: the alchemy tests
// compare it with the yield the server gave.
#include <map>

#include "engine/automation/Automation.h"
#include "engine/scene/Node.h"
#include "shell/item/ItemGroup.h"

/// Item id → count of the reward cells on show; empty while the pop-up is closed.
inline std::map<int, int> AwardShown(const engine::Automation& bot) {
    std::map<int, int> shown;
    if (!bot.IsActive("GameRoot/Canvas/Popup/GetItemWnd")) return shown;
    const engine::Node& list = *bot.Find("GetItemWnd.ContentObj");
    for (size_t i = 0; i < list.ChildCount(); ++i)
        if (list.Child(i)->ActiveSelf())
            if (const ItemGroup* cell = list.Child(i)->Get<ItemGroup>()) shown[cell->m_ItemID] = cell->m_Num;
    return shown;
}
