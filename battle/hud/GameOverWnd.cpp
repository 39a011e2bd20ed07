/*
 * Reads the finished battle's outcome and gained items from dataSvc to fill the window, and on
 * closing hands over to BuildingSys when one exists.
 */
#include "battle/hud/GameOverWnd.h"

#include <iterator>

#include "base/core/PathDefine.h"
#include "engine/ui/Button.h"
#include "estate/scene/BuildingSys.h"
#include "shell/item/ItemGroup.h"
#include "state/DataSvc.h"

void GameOverWnd::Start() { CloseButton->OnClick.AddListener([this] { OnClose(); }); }

void GameOverWnd::Init(BattleType) {
    const bool won = dataSvc->IsWin();
    SetActive(SuccessImage, won);
    SetActive(FailImage, !won);
    const DataSvc::ItemCounts& gained = dataSvc->BattleGetDataList();
    // Steps once per cell, because the callback is not given the entry that belongs to it.
    auto it = gained.begin();
    FillList<ItemGroup>(GetItemGroupContent, gained.size(), PathDefine::ItemGroup, [&](ItemGroup& cell, size_t) {
        cell.Init(it->first, it->second, ShowItemType::Harvest, nullptr, ClickItemType::None);
        ++it;
    });
}

void GameOverWnd::OnClose() {
    Close();
    if (BuildingSys::Instance) BuildingSys::Instance->EnterScene();
}
