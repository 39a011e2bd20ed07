/*
 * Shows a herb field as locked, with its price, or plants it, depending on how far the herb plots
 * are unlocked. Init decides, and may be called repeatedly: until the field is planted, each
 * UnLockPlot event for herbs runs it again. That is also how a locked field's texts change when it
 * becomes the next in line. Once IsInit is set, Init returns at once, so the grid is not planted
 * twice.
 */
#include "estate/production/LingTianItem.h"

#include "base/events/EventCenter.h"
#include "engine/scene/Node.h"
#include "estate/plot/PlotPrice.h"
#include "estate/production/LingCaoItem.h"
#include "res/ResSvc.h"
#include "state/DataSvc.h"

void LingTianItem::Start() {
    EventCenter::AddListener(EventSysType::UnLockPlot,
                             CallBack<NetWork::BaseResType>(this, &LingTianItem::OnUnLockPlot));
}

void LingTianItem::OnDestroy() {
    if (!Started()) return;
    EventCenter::RemoveListener(EventSysType::UnLockPlot,
                                CallBack<NetWork::BaseResType>(this, &LingTianItem::OnUnLockPlot));
}

void LingTianItem::OnUnLockPlot(NetWork::BaseResType type) {
    // The event names a kind and no index, so each field compares its own Position again in Init.
    if (type == NetWork::BaseResType::LingCao) Init();
}

void LingTianItem::Init() {
    if (IsInit) return;
    ItemRoot::Init();
    const NetWork::PlotData* plot = dataSvc->GetPlotData(NetWork::BaseResType::LingCao);
    // CurrentUnLockPosition is the index of the next plot to unlock. At 2, fields 0 and 1 are
    // planted, field 2 leaves its texts to the marker, and field 3 onward show their price.
    // Without plot data the field counts as locked.
    const bool unlocked = plot && Position < plot->CurrentUnLockPosition;
    if (LockObj) SetActive(LockObj, !unlocked);
    if (!unlocked) {
        ShowPrice(plot && Position == plot->CurrentUnLockPosition);
        return;
    }
    Plant();
    IsInit = true;
}

// A locked field further on names its condition and, one per text, the first two pairs of its
// price; the next one leaves that to the unlock marker standing on it.
void LingTianItem::ShowPrice(bool markerShows) {
    const BuildingPlotCfg* row = resSvc->GetBulidingPlotCfg(Position, static_cast<int>(NetWork::BaseResType::LingCao));
    if (!row) return;
    SetText(UnLockContidionText, markerShows ? std::string() : plot_price::ConditionText(*row));
    const std::vector<std::pair<int, int>> price = plot_price::Pairs(*row);
    engine::Text* const texts[] = {LingShiText, LingMuText};
    for (size_t i = 0; i < std::size(texts); ++i) {
        // A text with no pair or no item row is set to empty, which also clears what an earlier
        // call wrote.
        const ItemCfg* cfg = !markerShows && i < price.size() ? resSvc->GetItemCfg(price[i].first) : nullptr;
        SetText(texts[i], cfg ? cfg->Name + " " + std::to_string(price[i].second) : std::string());
    }
}

void LingTianItem::Plant() {
    constexpr float kCentre = kSpacing * (kGridSide + 1) / 2;  // 0.625: the grid centred on the field
    for (int i = 1; i <= kGridSide; ++i)
        for (int j = 1; j <= kGridSide; ++j) {
            engine::Node* plant = resSvc->LoadTemplate(kPlantTemplate, false, &node());
            if (!plant) return;
            // Columns lie at x -0.375, -0.125, 0.125 and 0.375; rows use the same values for y,
            // from the top down.
            plant->SetLocalPosition({kSpacing * i - kCentre, -kSpacing * j + kCentre, 0});
            if (LingCaoItem* item = plant->Get<LingCaoItem>()) item->Init();
        }
}
