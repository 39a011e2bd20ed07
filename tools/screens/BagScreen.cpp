#include "tools/screens/BagScreen.h"

#include <vector>

#include "gear/bag/PopUpSys.h"
#include "mainscreen/MainSys.h"
#include "res/ResSvc.h"
#include "state/DataSvc.h"
#include "tools/screens/ScreenFixture.h"

namespace {

constexpr int kEnergyPill = 20400011;  // 精力丹, used a chosen count at a time

// Every prop of the tables held, a few of each, so the page runs past the view.
void HoldEveryProp() {
    std::vector<NetWork::ItemData> bag;
    int count = 1;
    for (const ItemCfg& row : ResSvc::Instance->ItemCfg)
        if (row.Type == static_cast<int>(NetWork::ItemType::Item)) bag.push_back({1001, row.ID, count++ % 13 + 1});
    DataSvc::Instance->SetItemDataList(bag);
}

}  // namespace

void StageBagFull(ScreenStage&) {
    HoldEveryProp();
    MainSys::Instance->SetKnapsackWndStage(true);
}

void StageBagEquipment(ScreenStage& stage) {
    MainSys::Instance->SetKnapsackWndStage(true);
    stage.bot.Frames(1);  // a window opened this frame starts before its toggles listen
    stage.bot.Click("GameRoot/Canvas/Function/KnapsackWnd/Panel/EquipToggle");
}

void StageItemDescription(ScreenStage&) {
    HoldEveryProp();
    PopUpSys::Instance->SetItemIntroduceWndStage(true, kEnergyPill);
}

void StageEquipDescription(ScreenStage&) {
    PopUpSys::Instance->SetItemIntroduceWndStage(true, DataSvc::Instance->GetEquipItem(screen_fixture::kSuitPiece),
                                                 false);
}

void StageTreasureDescription(ScreenStage&) {
    PopUpSys::Instance->SetItemIntroduceWndStage(true, DataSvc::Instance->GetFaBaoItem(screen_fixture::kTreasure),
                                                 false);
}
