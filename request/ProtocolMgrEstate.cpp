// The estate: resource plots, the scene the player stays in, hand-ins and alchemy.
#include "request/ProtocolMgr.h"
#include "request/RequestPattern.h"
#include "res/ResSvc.h"
#include "state/DataSvc.h"

using namespace NetWork;
using request::Answer;
using request::Send;
using request::Store;
using request::Succeeded;

// Sends the estate requests and, once the server reports success, applies their effect to the
// local store. The handlers change the store first and call the callback last, so a screen
// refreshed from the callback sees the new state. The unlock methods edit the plot record that
// GetPlotData stores. When no record is held for the resource type, they skip the edit and still
// report the result.
void ProtocolMgr::GetPlotData(BaseResType baseResType, CallBack<bool> callback) {
    MsgGetPlotData msg;
    msg.BaseResType = baseResType;
    Send(msg, [callback](MsgGetPlotData& r) {
        if (r.PlotData) Store().SetPlotData(*r.PlotData);
        Answer(callback, r.PlotData.has_value());
    });
}

void ProtocolMgr::UnLockPlot(BaseResType baseResType, ResultCallBack callback) {
    MsgUnLockPlot msg;
    msg.BaseResType = baseResType;
    Send(msg, [callback, baseResType](MsgUnLockPlot& r) {
        if (Succeeded(r.Result)) {
            DataSvc& store = Store();
            store.ClearUnLockPlotItemDic(baseResType);
            if (PlotData* plot = store.GetPlotData(baseResType)) {
                plot->ConsumeItemDic.clear();
                // Mark first, then move on: at position 3, entry 3 becomes true and the position
                // goes to 4. Incrementing first would mark the wrong plot.
                plot->PlotItemLockDic[plot->CurrentUnLockPosition] = true;
                ++plot->CurrentUnLockPosition;
                store.SetPlotData(*plot);
            }
        }
        Answer(callback, r.Result);
    });
}

void ProtocolMgr::UnLockConsumePlot(BaseResType baseResType, const ItemMap& addItemList, ResultCallBack callback) {
    MsgUnLockConsumePlot msg;
    msg.BaseResType = baseResType;
    msg.AddItemDic = addItemList;
    Send(msg, [callback, baseResType, addItemList](MsgUnLockConsumePlot& r) {
        if (Succeeded(r.Result)) {
            DataSvc& store = Store();
            if (PlotData* plot = store.GetPlotData(baseResType)) {
                // Payments add up over several calls: 3 already paid plus 2 now gives 5, and an
                // item not yet in the map starts from 0. UnLockPlot empties the map once the plot
                // is opened.
                for (const auto& [item, count] : addItemList) plot->ConsumeItemDic[item] += count;
                store.SetPlotData(*plot);
            }
            store.ClearUnLockPlotItemDic(baseResType);
        }
        Answer(callback, r.Result);
    });
}

void ProtocolMgr::ChangeStayScene(StayScene stayScene, CallBack<Result, engine::Vec2> callback) {
    MsgChangeStayScene msg;
    msg.StayScene = stayScene;
    Send(msg, [callback, stayScene](MsgChangeStayScene& r) {
        // The callback gets this zero position when the change fails, so it must check the result
        // before placing the player.
        engine::Vec2 position{0, 0};
        if (Succeeded(r.Result))
            position = Store().ChangeStayScene(stayScene);
        else
            request::LogError("切换场景报错", request::kProtocolError);
        Answer(callback, r.Result, position);
    });
}

void ProtocolMgr::AddResItem(const ItemMap& itemDatas, ResultCallBack callback) {
    MsgAddResItem msg;
    msg.ItemDic = itemDatas;
    request::SendForResult(msg, std::move(callback));
}

void ProtocolMgr::GetPeiFang(CallBack<Result, std::map<DanYaoType, std::vector<int>>> callback) {
    Send(MsgGetLianDanPeiFang{}, [callback](MsgGetLianDanPeiFang& r) { Answer(callback, r.Result, r.PeiFangDic); });
}

void ProtocolMgr::LianDan(int peiFangID, int lianDanNum, CallBack<Result, ItemMap> callback) {
    MsgLianDan msg;
    msg.PeiFangID = peiFangID;
    msg.LianDanCount = lianDanNum;
    Send(msg, [callback, peiFangID, lianDanNum](MsgLianDan& r) {
        if (Succeeded(r.Result)) {
            // The energy is worked out here from the recipe's row and the requested count: 5 per
            // round for 3 rounds costs 15. The pills, in contrast, are taken from the reply.
            const int energy = request::Tables().GetLianDanCfg(peiFangID).ConsumeEnergy * lianDanNum;
            DataSvc& store = Store();
            for (const auto& [item, count] : r.DanyaoDic) store.AddItemNum(item, count);
            store.ReduceEnergy(energy);
            // The task advances by the rounds asked for, not by the number of pills received.
            store.TaskChange(TaskType::LianDanTimes, lianDanNum, {});
        }
        Answer(callback, r.Result, r.DanyaoDic);
    });
}
