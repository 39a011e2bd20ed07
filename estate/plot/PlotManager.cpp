/*
 * Keeps the marker at CurrentUnLockPosition active and the family's others hidden. Start only
 * subscribes; Init does the showing, from the store's record or after asking the server, and runs
 * again on each unlock broadcast for this family.
 */
#include "estate/plot/PlotManager.h"

#include "base/events/EventCenter.h"
#include "engine/scene/Node.h"
#include "estate/plot/PlotUnLockItem.h"
#include "request/ProtocolMgr.h"
#include "state/DataSvc.h"

void PlotManager::Start() {
    EventCenter::AddListener(EventSysType::UnLockPlot,
                             CallBack<NetWork::BaseResType>(this, &PlotManager::OnUnLockPlot));
}

void PlotManager::OnDestroy() {
    if (!Started()) return;
    EventCenter::RemoveListener(EventSysType::UnLockPlot,
                                CallBack<NetWork::BaseResType>(this, &PlotManager::OnUnLockPlot));
}

void PlotManager::OnUnLockPlot(NetWork::BaseResType type) {
    if (type == ResType) Init();
}

void PlotManager::Init() {
    TakeServices();
    if (dataSvc->GetPlotData(ResType)) {
        ShowNextPlot();
        return;
    }
    // The reply may come after the node is gone, so the reference is checked before this object is
    // used. The reply's flag is not needed: ShowNextPlot returns when the store still has no
    // record.
    ProtocolMgr::GetPlotData(ResType, [self = node().Ref(), this](bool) {
        if (self.Get()) ShowNextPlot();
    });
}

void PlotManager::ShowNextPlot() {
    const NetWork::PlotData* plot = dataSvc->GetPlotData(ResType);
    if (!plot) return;
    const int next = plot->CurrentUnLockPosition;
    for (size_t i = 0; i < PlotItemList.size(); ++i)
        if (PlotItemList[i]) PlotItemList[i]->node().SetActive(static_cast<int>(i) == next);
    // A position past the last marker leaves them all hidden.
    if (next >= 0 && next < static_cast<int>(PlotItemList.size()) && PlotItemList[next])
        PlotItemList[next]->Init(*plot);
}
