/*
 * Takes a plot's price from the inventory piece by piece while the player stands on the marker.
 * Init draws the price less what the plot record says is paid; OnTriggerEnter starts the feed,
 * Update paces FeedStep, and stepping off reports the pieces to the server. Each piece leaves the
 * inventory at once and is tallied in the store, so FeedStep takes what is owed as the price less
 * the paid amount and less the tally. When nothing is owed, UnLock asks the server for the plot.
 */
#include "estate/plot/PlotUnLockItem.h"

#include "base/events/EventCenter.h"
#include "engine/core/Log.h"
#include "engine/physics/Contact.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "estate/plot/PlotPrice.h"
#include "request/ProtocolMgr.h"
#include "res/ResSvc.h"
#include "state/DataSvc.h"

namespace {
const char* const kPlayerTag = "Player";
constexpr int kConditionZhiWu = 1;  // UpCondition: the sect rank; otherwise the realm level
}  // namespace

void PlotUnLockItem::Init(const NetWork::PlotData& plotData) {
    ItemRoot::Init();
    m_PlotCfg = resSvc->GetBulidingPlotCfg(Position, static_cast<int>(ResType));
    m_ConsumeObjToItemID.clear();
    if (!m_PlotCfg) {
        engine::Log::Error("plot marker: no BulidingPlotCfg row for position " + std::to_string(Position));
        // With a null row the marker stays idle, since IsNextPlot refuses every contact.
        return;
    }
    const std::vector<std::pair<int, int>> price = plot_price::Pairs(*m_PlotCfg);
    // A pair beyond the last display is not drawn but is still owed; FeedStep handles it with a
    // null display.
    for (size_t i = 0; i < price.size() && i < ConsumeList.size(); ++i) {
        const auto [item, need] = price[i];
        engine::Node* display = ConsumeList[i];
        m_ConsumeObjToItemID[item] = display;
        const auto paid = plotData.ConsumeItemDic.find(item);
        // A need of 10 with 4 paid shows 6; an item missing from the record counts as nothing
        // paid.
        const int remaining = need - (paid == plotData.ConsumeItemDic.end() ? 0 : paid->second);
        SetActive(display, remaining > 0);
        if (remaining <= 0) continue;
        if (const ItemCfg* cfg = resSvc->GetItemCfg(item))
            SetImage(display->FindChild("Consume_Image"), "UI/Icon/" + cfg->Icon);
        SetText(display->FindChild("Consume_Text"), remaining);
    }
    SetText(UnLockContidionText, plot_price::ConditionText(*m_PlotCfg));
}

// Also checks the row and the store, which MeetsCondition uses unchecked, so it has to be called
// first.
bool PlotUnLockItem::IsNextPlot(const engine::Contact& contact) {
    if (contact.otherTag != kPlayerTag || !m_PlotCfg || !dataSvc) return false;
    const NetWork::PlotData* plot = dataSvc->GetPlotData(ResType);
    return plot && plot->CurrentUnLockPosition == Position;
}

bool PlotUnLockItem::MeetsCondition() const {
    const NetWork::CharacterData* character = dataSvc->CharacterData();
    if (!character) return false;
    const int value = m_PlotCfg->UpCondition == kConditionZhiWu ? static_cast<int>(character->ZhiWu) : character->Level;
    // Reaching the value exactly is enough.
    return value >= m_PlotCfg->UpParameter;
}

void PlotUnLockItem::OnTriggerEnter(const engine::Contact& contact) {
    if (!IsNextPlot(contact) || !MeetsCondition()) return;
    // Every step onto the marker waits kFirstFeedSec anew before pieces are taken.
    m_EnterTime = 0;
    IsConsumeItem = true;
}

void PlotUnLockItem::OnTriggerExit(const engine::Contact& contact) {
    // A marker hidden under the player (its plot paid) is no step off: the unlock takes the feed.
    if (!node().ActiveInHierarchy() || !IsNextPlot(contact)) return;
    IsConsumeItem = false;
    ReportFeed();
}

void PlotUnLockItem::Update(float dt) {
    if (!IsConsumeItem) return;
    m_EnterTime += dt;
    if (m_EnterTime < kFirstFeedSec) return;
    m_ReductTime += dt;
    if (m_ReductTime < kFeedStepSec) return;
    // Set to zero rather than reduced by the step, so a long frame still takes one piece and not
    // several.
    m_ReductTime = 0;
    FeedStep();
}

// One piece of the first pair still owed that the inventory holds; unlocks once nothing is owed.
void PlotUnLockItem::FeedStep() {
    const NetWork::PlotData* plot = dataSvc->GetPlotData(ResType);
    if (!plot) return;
    const std::vector<std::pair<int, int>> price = plot_price::Pairs(*m_PlotCfg);
    size_t satisfied = 0;
    for (const auto& [item, need] : price) {
        const auto paid = plot->ConsumeItemDic.find(item);
        // A need of 10 with 4 paid and 3 fed on this marker leaves 3.
        const int remaining = need - (paid == plot->ConsumeItemDic.end() ? 0 : paid->second) -
                              dataSvc->GetUnLockPlotAddItem(ResType, item);
        engine::Node* display = m_ConsumeObjToItemID.count(item) ? m_ConsumeObjToItemID[item] : nullptr;
        if (remaining <= 0) {
            if (display) SetActive(display, false);
            ++satisfied;
            continue;
        }
        // An item the player has run out of is passed over without counting as satisfied: later
        // pairs can still be fed, but the plot stays locked.
        if (dataSvc->GetItemNum(item) < 1) continue;
        dataSvc->ReduceItem(item, 1);
        dataSvc->AddUnLockPlotAddItem(ResType, item, 1);
        if (display) SetText(display->FindChild("Consume_Text"), remaining - 1);
        // One piece per call. The last piece returns here too, so the unlock comes with the next
        // step, once every pair is found satisfied.
        return;
    }
    // A row with an empty price passes at once, as 0 equals 0.
    if (satisfied != price.size()) return;
    // Hidden before the request, so that OnTriggerExit takes the player's leaving for an unlock
    // and does not report the same pieces.
    node().SetActive(false);
    UnLock();
}

void PlotUnLockItem::UnLock() {
    IsConsumeItem = false;
    // Copied so that the reply can broadcast the type even if this marker is gone by then.
    const NetWork::BaseResType type = ResType;
    ProtocolMgr::UnLockPlot(type, [self = node().Ref(), type](NetWork::Result result) {
        if (result != NetWork::Result::Success) {
            engine::Log::Error("解锁地块失败了");
            return;
        }
        // PlotManager listens to this and runs Init again for the family.
        EventCenter::Broadcast(EventSysType::UnLockPlot, type);
        // The reference is looked up after the broadcast, since a listener may have removed the
        // marker.
        if (engine::Node* marker = self.Get()) marker->SetActive(false);
    });
}

void PlotUnLockItem::ReportFeed() {
    const DataSvc::ItemCounts feed = dataSvc->GetUnLockPlotItemDic(ResType);
    bool fed = false;
    // Entries with a count of zero do not make a feed, so stepping off without having paid sends
    // nothing.
    for (const auto& [item, count] : feed) fed = fed || count > 0;
    if (!fed) return;
    ProtocolMgr::UnLockConsumePlot(ResType, feed, [](NetWork::Result result) {
        if (result != NetWork::Result::Success) engine::Log::Error("修复建筑添加道具失败了");
    });
}
